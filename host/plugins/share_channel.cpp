/*
 * Puts files into one folder under a name not yet taken, and text on the clipboard. Both placing
 * methods get their target from shareFolder and freeName; one writes bytes from memory, the other
 * copies a file from disk. They return the final path, which can differ from the requested name,
 * and throw on failure.
 */
#include "plugins/share_channel.h"

#include "plugins/save_dialog_channel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

namespace zuvo::host {

namespace {
// Keeps the last path component and counts up from 2 until nothing of that name exists: with
// "bill.pdf" taken the result is "bill (2).pdf". An empty name becomes "file".
QString freeName(const QString &folder, const QString &fileName)
{
    const QFileInfo info(fileName.isEmpty() ? QStringLiteral("file") : QFileInfo(fileName).fileName());
    QString candidate = QDir(folder).filePath(info.fileName());
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        // The name is split at its first dot, so a taken "a.tar.gz" becomes "a (2).tar.gz".
        const QString suffix =
            info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
        candidate =
            QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(info.baseName()).arg(n).arg(suffix));
    }
    return candidate;
}
} // namespace

QString ShareChannel::shareFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    const QString folder = QDir(base).filePath(QStringLiteral("Zuvo"));
    // mkpath also succeeds when the folder exists, so this can run on every call.
    QDir().mkpath(folder);
    return folder;
}

QString ShareChannel::placeInShareFolder(const QString &fileName, const QByteArray &bytes)
{
    const QString path = freeName(shareFolder(), fileName);
    writeFileOrThrow(path, bytes);
    return path;
}

QString ShareChannel::copyIntoShareFolder(const QString &sourcePath)
{
    const QString path = freeName(shareFolder(), sourcePath);
    // QFile::copy refuses to overwrite, which is why a free name is chosen first.
    if (!QFile::copy(sourcePath, path))
        throw std::runtime_error(QStringLiteral("Could not copy %1").arg(sourcePath).toStdString());
    return path;
}

void ShareChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    if (method == QLatin1String("shareFiles")) {
        QStringList placed;
        for (const QString &path : arguments.value(QStringLiteral("paths")).toStringList())
            placed << copyIntoShareFolder(path);
        QDesktopServices::openUrl(QUrl::fromLocalFile(shareFolder()));
        respond(id, placed);
    } else if (method == QLatin1String("shareText")) {
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(arguments.value(QStringLiteral("text")).toString());
        respond(id, QStringLiteral("copied"));
    } else {
        unknownMethod(id, method);
    }
}

} // namespace zuvo::host
