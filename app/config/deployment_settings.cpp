/*
 * Looks a setting up in the overrides, then the environment, then the settings file, and gives the
 * first one found. One mutex guards the overrides and the file's table, which is parsed at the
 * first lookup that gets that far and kept until reload.
 */
#include "config/deployment_settings.h"

#include <QFile>
#include <QMutex>
#include <optional>

namespace zuvo {

namespace {
QMutex g_mutex;
QHash<QString, QString> g_overrides;
std::optional<QHash<QString, QString>> g_file;
} // namespace

QHash<QString, QString> DeploymentSettings::parseFile(const QString &path)
{
    QHash<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString v = line.mid(eq + 1).trimmed();
        // Only a matching pair of quotes is stripped. The length check leaves a lone quote as it
        // is, since that both starts and ends the text.
        if (v.size() >= 2 &&
            ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
            v = v.mid(1, v.size() - 2);
        // A repeated key keeps its last value.
        out.insert(line.left(eq).trimmed(), v);
    }
    return out;
}

QString DeploymentSettings::value(const char *key)
{
    QMutexLocker lock(&g_mutex);
    const QString k = QString::fromLatin1(key);
    if (auto it = g_overrides.constFind(k); it != g_overrides.constEnd())
        return *it;
    // A variable set to empty counts as not given and falls through to the file.
    const QString fromEnv = qEnvironmentVariable(key);
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (!g_file) {
        // Read straight from the environment, since value() would lock the non-recursive g_mutex a
        // second time.
        const QString path = qEnvironmentVariable("ZUVO_SETTINGS");
        g_file = path.isEmpty() ? QHash<QString, QString>() : parseFile(path);
    }
    return g_file->value(k);
}

void DeploymentSettings::setOverride(const char *key, const QString &value)
{
    QMutexLocker lock(&g_mutex);
    if (value.isEmpty())
        g_overrides.remove(QString::fromLatin1(key));
    else
        g_overrides.insert(QString::fromLatin1(key), value);
}

void DeploymentSettings::clearOverrides()
{
    QMutexLocker lock(&g_mutex);
    g_overrides.clear();
}

void DeploymentSettings::reload()
{
    QMutexLocker lock(&g_mutex);
    g_file.reset();
}

} // namespace zuvo
