#pragma once
// Handing an export's bytes to the user: through the host's save dialog (the file then holds exactly
// these bytes, whatever stood there before), or as one file of a private folder through the share
// sheet. Each screen keeps its own ports for the two channels, so a test records them.

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo::export_files {

// Title, suggested name, extensions and the bytes; the chosen path, none when cancelled.
using SaveFile =
    std::function<QCoro::Task<std::optional<QString>>(QString, QString, QStringList, QByteArray)>;
// Paths, their MIME types and the subject.
using ShareFiles = std::function<QCoro::Task<>(QStringList, QStringList, QString)>;

SaveFile hostSaveFile();
ShareFiles hostShareFiles();

inline const QString kXlsxMime =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The dialog's path once the file there holds the bytes (replaced and flushed unless it already holds
// exactly them); none when the user cancelled. Throws when the file cannot be written.
QCoro::Task<std::optional<QString>> save(SaveFile saveFile, QByteArray bytes, QString title, QString fileName,
                                         QString extension);
QCoro::Task<> share(ShareFiles shareFiles, QByteArray bytes, QString fileName, QString mime, QString subject);

} // namespace zuvo::export_files
