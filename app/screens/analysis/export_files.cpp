#include "screens/analysis/export_files.h"

#include "platform/plugin_channels.h"
#include "platform/private_files.h"
#include "services/exporters/export_file_ports.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>
#include <stdexcept>

namespace zuvo::export_files {

namespace {

QCoro::Task<> shareThroughHost(QStringList paths, QStringList mimeTypes, QString subject)
{
    const QVariantMap arguments{{QStringLiteral("paths"), paths},
                                {QStringLiteral("mimeTypes"), mimeTypes},
                                {QStringLiteral("subject"), subject}};
    const QString channel = QLatin1String(channels::kShare);
    const QString method = QStringLiteral("shareFiles");
    co_await PluginChannels::invoke(channel, method, arguments);
}

} // namespace

SaveFile hostSaveFile()
{
    return [](QString title, QString name, QStringList extensions, QByteArray bytes) {
        return saveThroughHost(std::move(title), std::move(name), std::move(extensions), std::move(bytes));
    };
}

ShareFiles hostShareFiles()
{
    return [](QStringList paths, QStringList mimes, QString subject) {
        return shareThroughHost(std::move(paths), std::move(mimes), std::move(subject));
    };
}

QCoro::Task<std::optional<QString>> save(SaveFile saveFile, QByteArray bytes, QString title, QString fileName,
                                         QString extension)
{
    const QStringList extensions{extension};
    const std::optional<QString> path = co_await saveFile(title, fileName, extensions, bytes);
    if (!path)
        co_return std::nullopt;
    // The host's dialog writes the bytes it was given; whatever else stands there is replaced.
    if (!fileHoldsBytes(*path, bytes))
        writeBytes(*path, bytes);
    co_return path;
}

// A private folder of its own for each share (0700, a name no one can guess), so no other user can
// plant the file and two shares never overwrite each other. The share sheet has its own copy once
// it answers; the folder goes with it.
QCoro::Task<> share(ShareFiles shareFiles, QByteArray bytes, QString fileName, QString mime, QString subject)
{
    QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("zuvo-export-XXXXXX")));
    if (!folder.isValid() || !PrivateFiles::restrictFolder(folder.path()))
        throw std::runtime_error(QStringLiteral("Could not write %1").arg(fileName).toStdString());
    const QString path = folder.filePath(fileName);
    if (!PrivateFiles::writeNew(path, bytes))
        throw std::runtime_error(QStringLiteral("Could not write %1").arg(fileName).toStdString());
    const QStringList paths{path}, mimes{mime};
    co_await shareFiles(paths, mimes, subject);
}

} // namespace zuvo::export_files
