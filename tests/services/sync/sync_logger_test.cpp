// The sync log file: header once, rows numbered from the preference, cells escaped.

#include "platform/preferences_store.h"
#include "services/sync/sync_logger.h"
#include "support/fake_clock.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

QString logText()
{
    QFile f(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/synctime.md");
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty log.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
}

TEST(SyncLoggerTest, TwoWritesOnAFreshInstallGiveTheHeaderAndRowsOneAndTwo)
{
    SyncLogger::forgetFile();
    installFakeClock(QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7)));
    // The name tests three rules for a table cell: the pipe is escaped, the line break becomes a
    // space and the trailing space goes, which gives "A\|B Traders".
    zuvo::waitFor(SyncLogger::logSync(QString("G-1"), "A|B\nTraders ", "full_sync, duration=3s", "OK"));
    zuvo::waitFor(SyncLogger::logSync(std::nullopt, "(none)", "No active company selected", "FAILED"));
    EXPECT_EQ(logText(),
              "# Sync Time Log\n\n"
              "| # | Sync date | Sync time | Company name | Company GUID | # Vouchers | Voucher types "
              "| Status | Notes |\n"
              "|---|---|---|---|---|---|---|---|---|\n"
              "| 1 | 2025-03-03 | 09:05:07 | A\\|B Traders | G-1 | 0 | — | OK | full_sync, duration=3s |\n"
              "| 2 | 2025-03-03 | 09:05:07 | (none) | — | 0 | — | FAILED | No active company selected |\n");
    // The preference holds the last number used, not the next one.
    EXPECT_EQ(PreferencesStore::instance().integer("sync_row_index"), 2);
    const auto last = zuvo::waitFor(SyncLogger::lastSuccessfulSync());
    ASSERT_TRUE(last);
    // The later FAILED row does not count, so the answer comes from row 1.
    EXPECT_EQ(*last, QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7)));
}

TEST(SyncLoggerTest, AFailedRunLeavesTheLastSuccessUnchangedAndNumberingGoesOn)
{
    SyncLogger::forgetFile();
    // With 41 stored as the last number, the next row must be 42, even though the file itself was
    // just forgotten.
    PreferencesStore::instance().setValue("sync_row_index", 41);
    zuvo::waitFor(SyncLogger::logSync(std::nullopt, "(none)", "x", "FAILED"));
    // The only row written since the file was forgotten is a failed one, so there is no success to
    // report.
    EXPECT_FALSE(zuvo::waitFor(SyncLogger::lastSuccessfulSync()));
    EXPECT_TRUE(logText().endsWith("| x |\n"));
    EXPECT_TRUE(logText().contains("\n| 42 | "));
}

} // namespace
} // namespace zuvo::test
