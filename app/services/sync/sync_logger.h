#pragma once
// The sync log `synctime.md`: one Markdown table row per sync, numbered across the installation
// (`sync_row_index`), and the time of the last successful sync (`last_sync_at_ms`).
// File failures never stop a sync: they are swallowed and the row number stays used.

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo {

class SyncLogger
{
public:
    SyncLogger() = delete;

    static QCoro::Task<> initFile();
    static QCoro::Task<> logSync(std::optional<QString> companyGuid, QString companyName, QString notes,
                                 QString status);
    static QCoro::Task<std::optional<QDateTime>> lastSuccessfulSync();

    static QString _escape(const QString &text);
    static QString _pad(int value);

    // Forgets the held file path (tests start each case in a fresh folder).
    static void forgetFile();

private:
    static QCoro::Task<QString> _getFile();
};

} // namespace zuvo
