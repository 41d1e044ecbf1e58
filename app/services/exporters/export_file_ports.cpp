/*
 * Gets an export's bytes into the file the user picked: saveExport() awaits the dialog port,
 * compares the file with the bytes and writes only when they differ.
 */
#include "services/exporters/export_file_ports.h"

#include "platform/plugin_channels.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace zuvo {

StockExportPorts StockExportPorts::defaults()
{
    return StockExportPorts{saveThroughHost, fileHoldsBytes, writeBytes};
}

bool fileHoldsBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Comparing sizes first spares reading a file that cannot match.
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    return file.readAll() == bytes;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit() moves it over the target, so a failed or
    // short write leaves the former content in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
}

QCoro::Task<std::optional<QString>> saveExport(StockExportPorts ports, QString title, QString fileName,
                                               QStringList extensions, QByteArray bytes)
{
    auto saving = ports.saveFile(title, fileName, extensions, bytes);
    const std::optional<QString> path = co_await std::move(saving);
    // An empty path is treated like a cancelled dialog.
    if (!path || path->isEmpty())
        co_return std::nullopt;
    // The host's dialog may have written these very bytes already; anything else there is replaced.
    if (!ports.fileHolds(*path, bytes))
        ports.writeFile(*path, bytes);
    co_return path;
}

} // namespace zuvo
