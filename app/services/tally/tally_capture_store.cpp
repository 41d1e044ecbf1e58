#include "services/tally/tally_capture_store.h"

#include "config/app_config.h"
#include "platform/private_files.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace zuvo {

namespace {

// A folder name that could climb out of the capture folder ("", ".", "..", "...") becomes "_".
QString safeFolderName(const QString &cleaned)
{
    static const QRegularExpression onlyDots(QStringLiteral("^\\.*$"));
    return onlyDots.match(cleaned).hasMatch() ? QStringLiteral("_") : cleaned;
}

} // namespace

std::optional<QString> TallyCaptureStore::firstElementText(const QString &request, const QString &tag)
{
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>([\\s\\S]*?)</%1>").arg(tag));
    const QRegularExpressionMatch m = re.match(request);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).trimmed();
}

QString TallyCaptureStore::sanitize(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                          u == '.' || u == '_' || u == ' ' || u == '-';
        out.append(keep ? c : QChar(u'_'));
    }
    return out.trimmed();
}

QString TallyCaptureStore::fnv1a(const QString &text)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 0x100000001b3ULL;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

QString TallyCaptureStore::filePath(const QString &request)
{
    const QString base = AppConfig::captureBaseDir();
    if (base.isEmpty())
        return {};
    const QString company =
        safeFolderName(sanitize(firstElementText(request, QStringLiteral("SVCURRENTCOMPANY"))
                                    .value_or(QStringLiteral("_no_company"))));
    QString id =
        firstElementText(request, QStringLiteral("ID"))
            .value_or(firstElementText(request, QStringLiteral("TYPE")).value_or(QStringLiteral("req")));
    id = sanitize(id);
    const QString path = base + QLatin1Char('/') + company + QLatin1Char('/') + id + QStringLiteral("__") +
                         fnv1a(request) + QStringLiteral(".xml");
    const QString root = QDir::cleanPath(base) + QLatin1Char('/');
    if (!QDir::cleanPath(path).startsWith(root)) {
        log::line(log::kCapture, QStringLiteral("refused a capture path outside ") + base);
        return {};
    }
    return path;
}

std::optional<QByteArray> TallyCaptureStore::read(const QString &request)
{
    const QString path = filePath(request);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void TallyCaptureStore::write(const QString &request, const QByteArray &bytes)
{
    const QString path = filePath(request);
    if (path.isEmpty())
        return;
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath())) {
        log::line(log::kCapture, QStringLiteral("write failed: cannot create the folder of ") + path);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        log::line(log::kCapture, QStringLiteral("write failed: ") + file.errorString());
    else // a new file takes the umask's mode; its folder (0700) keeps it private meanwhile
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace zuvo
