// A sync that lost rows is not "OK": a stock-closing month that Tally fails to give is lost rows,
// not an empty month (the company is not marked complete, the log row names the month, and the next
// sync fetches it again), and so are report lines the cloud refuses.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/stock_closing_refetch.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace zuvo;

namespace {

class LostRows : public test::SyncFixture
{
protected:
    void SetUp() override
    {
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Six months of books, all of them in the past on this clock.
        m_clock = &test::installFakeClock(QDateTime(QDate(2024, 9, 20), QTime(11, 0)));
        selectCompany();
    }

    void failStockClosing(int skip)
    {
        control("POST", "/_sim/faults",
                Json{{"faults",
                      Json::array({Json{
                          {"kind", "status"}, {"match", "StockClosing"}, {"skip", skip}, {"count", 1}}})}}
                    .dump());
    }

    // The run's failure text; empty when it succeeded.
    QString run(bool full)
    {
        try {
            if (full)
                test::driveWithFakeClock(*m_clock, m_sync.syncAllData({}));
            else
                test::driveWithFakeClock(*m_clock, m_sync.syncIncrementalData({}));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // Item closing rows per month end, from the cloud.
    std::map<QString, qint64> closingRows()
    {
        const PgResult r = exec(QStringLiteral("SELECT closing_date, COUNT(*) FROM ") +
                                AwsSyncService::_getSchemaName(m_guid) +
                                QStringLiteral(".stock_item_closing_balance GROUP BY closing_date"));
        std::map<QString, qint64> out;
        for (int i = 0; i < int(r.rows.size()); ++i)
            out[r.text(i, 0)] = r.text(i, 1).toLongLong();
        return out;
    }

    // The generator's item rows per month end, up to the current month.
    std::map<QString, qint64> booksClosingRows()
    {
        std::map<QString, qint64> out;
        const Json books = summary();
        for (const Json &m : books["stock_closing"]) {
            const QString end = QString::fromStdString(m["month_end"].get<std::string>());
            if (end <= QStringLiteral("20240930"))
                out[end] = m["item_rows"].get<qint64>();
        }
        return out;
    }

    // "Jun 2024" -> "20240630"
    static QString monthEnd(const QString &label)
    {
        const QDate first = QDate::fromString(QStringLiteral("1 ") + label, QStringLiteral("d MMM yyyy"));
        return SyncService::_formatDate(first.addMonths(1).addDays(-1));
    }

    // The one lost month a failure text names, as its month end.
    static QString lostMonth(const QString &failure)
    {
        static const QRegularExpression named(
            QStringLiteral("stock closing not fetched for 1 month\\(s\\): ([A-Z][a-z]{2} \\d{4})$"));
        const auto m = named.match(failure);
        return m.hasMatch() ? monthEnd(m.captured(1)) : QString();
    }

    int stockClosingRequests()
    {
        int n = 0;
        const Json seen = control("GET", "/_sim/requests");
        for (const Json &r : seen["requests"])
            n += r["label"].get<std::string>() == "StockClosing" ? 1 : 0;
        return n;
    }

    test::FakeClock *m_clock = nullptr;
    SyncService m_sync;
};

TEST_F(LostRows, AFullSyncThatLostAMonthIsNotCompleteAndARerunFetchesIt)
{
    failStockClosing(2);
    const QMap<QString, QString> before = cloudRows();
    const QString failure = run(true);
    const QString lost = lostMonth(failure);
    ASSERT_FALSE(lost.isEmpty()) << failure.toStdString();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_EQ(m_log[0].notes, "full_sync, error=" + failure);
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[SYNC 100%]")).isEmpty());
    // The run is not published: readers see the cloud as it was.
    EXPECT_EQ(cloudRows(), before);
    EXPECT_EQ(freshCopies(), 0);
    std::map<QString, qint64> expected = booksClosingRows();
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(StockClosingRefetch::pendingSince(m_guid), lost.left(6) + QStringLiteral("01"));

    control("DELETE", "/_sim/faults");
    m_log.clear();
    EXPECT_EQ(run(true), QString());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    EXPECT_EQ(syncProcess(), "complete");
    EXPECT_EQ(closingRows(), expected);
    EXPECT_EQ(StockClosingRefetch::pendingSince(m_guid), std::nullopt);
}

TEST_F(LostRows, AnIncrementalSyncKeepsALostMonthAndTheNextOneFetchesIt)
{
    ASSERT_EQ(run(true), QString());
    const std::map<QString, qint64> expected = booksClosingRows();
    ASSERT_EQ(closingRows(), expected);

    // New vouchers make the incremental sync refresh the closing figures; its first month fails.
    control("POST", "/_sim/alter",
            Json{{"company", m_company.toStdString()}, {"count", 3}, {"salt", 5}}.dump());
    failStockClosing(0);
    m_log.clear();
    const QString failure = run(false);
    const QString lost = lostMonth(failure);
    ASSERT_FALSE(lost.isEmpty()) << failure.toStdString();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_EQ(m_log[0].notes, "incremental, error=" + failure);
    EXPECT_EQ(closingRows(), expected); // the lost month keeps its earlier figures
    EXPECT_EQ(StockClosingRefetch::pendingSince(m_guid), lost.left(6) + QStringLiteral("01"));

    // Nothing changed since, yet the next run fetches the lost month again.
    control("DELETE", "/_sim/faults");
    control("DELETE", "/_sim/requests");
    m_log.clear();
    EXPECT_EQ(run(false), QString());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    EXPECT_GT(stockClosingRequests(), 0);
    EXPECT_EQ(
        m_lines.filter(QStringLiteral("[INCR] stock closing from ") + lost.left(6) + QStringLiteral("01"))
            .size(),
        1);
    EXPECT_EQ(closingRows(), expected);
    EXPECT_EQ(StockClosingRefetch::pendingSince(m_guid), std::nullopt);

    // And once fetched, a quiet run asks Tally for no closing figures at all.
    control("DELETE", "/_sim/requests");
    EXPECT_EQ(run(false), QString());
    EXPECT_EQ(stockClosingRequests(), 0);
}

TEST_F(LostRows, ReportLinesTheCloudRefusesFailTheRun)
{
    SyncPorts program;
    installDefaultSyncPorts(program);
    SyncPorts::instance().syncReports = program.syncReports;
    ASSERT_EQ(run(true), QString());
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK");

    // From now on the cloud refuses every Trial Balance line.
    exec(QStringLiteral("ALTER TABLE ") + AwsSyncService::_getSchemaName(m_guid) +
         QStringLiteral(".reports ADD CONSTRAINT no_trial_balance CHECK (type <> 'TrialBalance') NOT VALID"));
    control("POST", "/_sim/alter",
            Json{{"company", m_company.toStdString()}, {"count", 2}, {"salt", 4}}.dump());
    m_log.clear();
    const QString failure = run(false);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("lost "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("no_trial_balance"))) << failure.toStdString();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_EQ(m_log[0].notes, "incremental, error=" + failure);
}

} // namespace
