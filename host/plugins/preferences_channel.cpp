/*
 * Answers preference calls from one per-user INI file through QSettings. A fresh QSettings is
 * opened on the same names for every call, so the channel itself holds no cached values.
 */
#include "plugins/preferences_channel.h"

#include <QSettings>

namespace zuvo::host {

void PreferencesChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zuvo"), QStringLiteral("Zuvo"));
    const QString key = arguments.value(QStringLiteral("key")).toString();
    if (method == QLatin1String("getAll")) {
        QVariantMap all;
        for (const QString &k : s.allKeys())
            all.insert(k, s.value(k));
        respond(id, all);
    } else if (method == QLatin1String("setValue") && !key.isEmpty()) {
        // An empty or absent key never gets here; such a call falls through to unknownMethod.
        s.setValue(key, arguments.value(QStringLiteral("value")));
        // status() can report a failed write only after the flush, so sync() comes first.
        s.sync();
        respond(id, s.status() == QSettings::NoError);
    } else if (method == QLatin1String("remove") && !key.isEmpty()) {
        s.remove(key);
        respond(id, true);
    } else if (method == QLatin1String("clear")) {
        s.clear();
        respond(id, true);
    } else {
        unknownMethod(id, method);
    }
}

} // namespace zuvo::host
