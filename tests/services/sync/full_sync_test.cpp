// The sync engine end to end: the Tally simulator, the test PostgreSQL cluster and the local store.

#include "services/sync/background_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class FullSync : public test::SyncFixture
{
};

TEST_F(FullSync, FullThenIncrementalLeavesTheCloudEqualToTheBooks)
{
    selectCompany();
    std::vector<std::pair<double, QString>> progress;
    SyncService sync;
    const SyncResult result =
        zuvo::waitFor(sync.syncAllData([&](double f, const QString &m) { progress.emplace_back(f, m); }));
    EXPECT_EQ(result, SyncService::zeroResult());
    expectCloudEqualsBooks();
    EXPECT_EQ(syncProcess(), "complete");
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    EXPECT_TRUE(m_log[0].notes.startsWith("full_sync, duration=")) << m_log[0].notes.toStdString();
    // The log row counts the master rows written, which a fresh full sync leaves in the cloud.
    const QString written = QStringLiteral("s, groups=%1, ledgers=%2, stock=%3")
                                .arg(count("groups"))
                                .arg(count("ledgers"))
                                .arg(count("stock_items"));
    EXPECT_GT(count("ledgers"), 0);
    EXPECT_TRUE(m_log[0].notes.endsWith(written))
        << m_log[0].notes.toStdString() << " / " << written.toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(0.0, QStringLiteral("Preparing fresh full sync...")));
    EXPECT_EQ(progress.back(), std::make_pair(1.0, QStringLiteral("All data synced")));
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].first, progress[i - 1].first) << progress[i].second.toStdString();
    EXPECT_TRUE(
        m_lines.filter(QRegularExpression(QStringLiteral("^\\[SYNC  40%\\] Voucher types synced \\| \\+")))
            .size() == 1)
        << m_lines.join('\n').left(3000).toStdString();

    // Alter some vouchers; the incremental sync fetches only those.
    control("POST", "/_sim/alter",
            Json{{"company", m_company.toStdString()}, {"count", 5}, {"salt", 3}}.dump());
    control("DELETE", "/_sim/requests");
    m_log.clear();
    zuvo::waitFor(sync.syncIncrementalData([](double, const QString &) {}));
    expectCloudEqualsBooks();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    // Only vouchers changed: the incremental run wrote no master rows.
    EXPECT_TRUE(m_log[0].notes.endsWith("s, groups=0, ledgers=0, stock=0")) << m_log[0].notes.toStdString();
    const Json requests = control("GET", "/_sim/requests");
    int voucherBatches = 0;
    for (const Json &r : requests["requests"])
        if (const std::string label = r["label"].get<std::string>();
            label.find("Voucher") != std::string::npos && label.find("Type") == std::string::npos)
            ++voucherBatches;
    EXPECT_GT(voucherBatches, 0);
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[INCR] fetched 5 new voucher(s)")).size() == 1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
}

TEST_F(FullSync, AnAuditorIsRefusedAndABusyRunReturnsAtOnce)
{
    selectCompany();
    const auto refused = [this](QCoro::Task<SyncResult> run) {
        try {
            zuvo::waitFor(std::move(run));
            ADD_FAILURE() << "an auditor synced";
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), "role_restricted: sync_data");
        }
    };
    m_role = "auditor";
    SyncService sync;
    refused(sync.syncAllData({}));
    refused(sync.syncIncrementalData({}));
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_TRUE(m_log.empty());

    // A second run while one is busy: zero counts at once, and the background status says why.
    m_role = "owner";
    SyncService first;
    SyncService second;
    // A named lambda: the coroutine keeps using it after the first suspension.
    const auto runFirst = [&first]() -> QCoro::Task<SyncResult> {
        const SyncProgressCallback noProgress;
        co_return co_await first.syncAllData(noProgress);
    };
    QCoro::Task<SyncResult> running = runFirst();
    ASSERT_TRUE(SyncService::isSyncRunning());
    EXPECT_EQ(zuvo::waitFor(second.syncIncrementalData({})), SyncService::zeroResult());
    EXPECT_EQ(second.lastOutcome(), SyncRunOutcome::busy);
    EXPECT_EQ(zuvo::waitFor(second.syncAllData({})), SyncService::zeroResult());
    EXPECT_EQ(second.lastOutcome(), SyncRunOutcome::busy);
    m_role = "auditor"; // the right check comes before the busy check
    refused(second.syncAllData({}));
    m_role = "owner";
    BackgroundSyncService background;
    zuvo::waitFor(background.startFullSync(m_guid, m_company));
    const BackgroundSyncStatus status = background.status().value();
    EXPECT_FALSE(status.running);
    EXPECT_FALSE(status.completed);
    EXPECT_EQ(status.error, BackgroundSyncService::kBusyMessage);
    EXPECT_EQ(status.companyName, m_company);
    EXPECT_TRUE(SyncService::isSyncRunning());

    EXPECT_EQ(zuvo::waitFor(std::move(running)), SyncService::zeroResult());
    EXPECT_EQ(first.lastOutcome(), SyncRunOutcome::completed);
    EXPECT_FALSE(SyncService::isSyncRunning());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
}

TEST_F(FullSync, DroppedConnectionMidBatchIsRetriedAndARerunConverges)
{
    selectCompany();
    // The second voucher batch request is dropped once; the batch is retried.
    control("POST", "/_sim/faults",
            Json{{"faults",
                  Json::array({Json{{"kind", "drop"}, {"match", "Voucher"}, {"skip", 2}, {"count", 1}}})}}
                .dump());
    SyncService sync;
    zuvo::waitFor(sync.syncAllData({}));
    expectCloudEqualsBooks();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    // A re-run rebuilds the copy without duplicates.
    zuvo::waitFor(sync.syncAllData({}));
    expectCloudEqualsBooks();
}

} // namespace
