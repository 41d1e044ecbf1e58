#pragma once
// How an export reaches a file the user picks: the host's save dialog, the check that the file already
// holds the bytes, and the write. The stock screens and the free-form answers' export share them.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo {

struct StockExportPorts
{
    // Title, proposed name, allowed extensions, bytes: the chosen path, or none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString, QString, QStringList, QByteArray)> saveFile;
    // True when the file at the path holds exactly these bytes.
    std::function<bool(const QString &, const QByteArray &)> fileHolds;
    // Replaces the file's content and flushes it to the disk; throws on failure.
    std::function<void(const QString &, const QByteArray &)> writeFile;

    // The host's save plug-in and the file helpers below.
    static StockExportPorts defaults();
};

bool fileHoldsBytes(const QString &path, const QByteArray &bytes);
void writeBytes(const QString &path, const QByteArray &bytes);

// Asks for a path and makes the file hold the bytes (unless it holds exactly them already): the
// chosen path, or none when the dialog was cancelled.
QCoro::Task<std::optional<QString>> saveExport(StockExportPorts ports, QString title, QString fileName,
                                               QStringList extensions, QByteArray bytes);

} // namespace zuvo
