// The full sync's voucher stage fetches and parses the next month while it writes one: the months
// are still written in order and told in order, and a failure on either side stops the run with
// nothing left running and the cloud as it was before the run.

#include "full_run_fixture.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/tally/tally_voucher_requests.h"
#include "support/ceilings.h"
#include "utils/log.h"
#include "utils/sync_threads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPromise>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

using namespace zuvo;

namespace {

const QStringList kMonths = {"Apr 2024", "May 2024", "Jun 2024", "Jul 2024", "Aug 2024", "Sep 2024"};

class VoucherStage : public test::FullRunFixture
{
protected:
    // Six months of books, all of them in the past on this clock.
    void SetUp() override { setUpAt(QDateTime(QDate(2024, 9, 20), QTime(11, 0))); }

    void fault(Json rule)
    {
        control("POST", "/_sim/faults", Json{{"faults", Json::array({std::move(rule)})}}.dump());
    }

    // Where the first console line holding the text is; -1 when none does.
    qsizetype lineOf(const QString &text, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < m_lines.size(); ++i)
            if (m_lines[i].contains(text))
                return i;
        return -1;
    }

    // The console lines' indexes of the Tally requests for the months' voucher GUIDs, in order.
    QList<qsizetype> guidRequests() const
    {
        QList<qsizetype> at;
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].startsWith(QLatin1String("[TALLY] -> VoucherGUIDs")))
                at << i;
        return at;
    }

    int tallyRequests() { return int(control("GET", "/_sim/requests")["requests"].size()); }

    // The failed run left the cloud as it was; with Tally mended, the next run writes the books whole.
    void expectTheCloudAsItWasThenWholeOnTheNextRun(const QMap<QString, QString> &before)
    {
        EXPECT_EQ(cloudRows(), before);
        EXPECT_EQ(freshCopies(), 0);
        control("DELETE", "/_sim/faults");
        m_log.clear();
        ASSERT_EQ(runFull(), QString());
        EXPECT_EQ(m_log[0].status, "OK");
        expectCloudEqualsBooks();
    }

    // Holds the sync's thread from the first request for a month's GUIDs, so no reply is parsed,
    // until Tally is asked for month 2's GUIDs (or the ceiling passes); the future says whether the
    // request came. The hold begins with the voucher stage: the masters' COPY texts are made on the
    // same thread.
    QFuture<bool> holdParsesUntilMonth2IsAsked()
    {
        auto hold = m_hold = std::make_shared<Hold>();
        hold->done.start();
        log::setSink([this, hold](const QString &line) {
            m_lines << line;
            if (!line.startsWith(QLatin1String("[TALLY] -> VoucherGUIDs")))
                return;
            const int lists = ++hold->guidLists;
            if (lists == 1)
                SyncThreads::pool().start([hold] {
                    hold->done.addResult(hold->asked.tryAcquire(1, int(test::kAnswerCeiling.count())));
                    hold->done.finish();
                });
            else if (lists == 2)
                hold->asked.release();
        });
        return hold->done.future();
    }

    // After the run: a hold that never began (no month was asked for) says so.
    void endHoldNeverBegun()
    {
        if (m_hold && m_hold->guidLists == 0) {
            m_hold->done.addResult(false);
            m_hold->done.finish();
        }
    }

    struct Hold
    {
        QPromise<bool> done;
        std::atomic<int> guidLists{0};
        QSemaphore asked;
    };
    std::shared_ptr<Hold> m_hold;

    // Month 4's batch, the first of the second half, is held by Tally until the sync builds one of
    // its copy's indexes (or the ceiling passes); then `atFirst` runs and the batch is let go by a
    // batch request of the test's own. Gives where each index statement came among the console lines.
    std::shared_ptr<QList<qsizetype>> holdMonth4UntilAnIndex(std::function<void()> atFirst = {})
    {
        fault(Json{{"kind", "slow"},
                   {"match", "VoucherBatch"},
                   {"skip", 3},
                   {"count", 1},
                   {"delay_ms", test::kAnswerCeiling.count()},
                   {"until_answered", 1}});
        const QStringList list =
            CompanySchemaDdl::indexesAfterRows(AwsSyncService::_freshCopySchemaName(m_guid));
        const QSet<QString> indexes(list.begin(), list.end());
        const std::string release =
            TallyVoucherRequests::voucherBatch(m_company, "20240701", "20240731", {m_guid}).toStdString();
        auto built = std::make_shared<QList<qsizetype>>();
        AwsSyncService::instance().setStatementObserver(
            [this, indexes, release, built, atFirst](const QString &sql) {
                if (!indexes.contains(sql))
                    return;
                *built << m_lines.size();
                if (built->size() > 1)
                    return;
                if (atFirst)
                    atFirst();
                control("POST", "/", release);
            });
        return built;
    }

    // Where a month's arrival and its end were told: [in, done].
    std::pair<qsizetype, qsizetype> monthLines(int month) const
    {
        const QString label = kMonths[month - 1];
        return {lineOf(QStringLiteral("[RESUME] month %1/%2 %3: fetched ")
                           .arg(month)
                           .arg(kMonths.size())
                           .arg(label)),
                lineOf(QStringLiteral("%] %1 done | +").arg(label))};
    }
};

TEST_F(VoucherStage, TheNextMonthIsFetchedWhileOneIsWrittenAndEverythingIsToldInOrder)
{
    // A slow Tally: month 2's batch is still on its way while month 1 is written.
    fault(Json{{"kind", "slow"}, {"match", "VoucherBatch"}, {"skip", 1}, {"count", 1}, {"delay_ms", 400}});
    ASSERT_EQ(runFull(), QString());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();

    const QList<qsizetype> requests = guidRequests();
    ASSERT_EQ(requests.size(), kMonths.size());
    qsizetype previousDone = -1;
    for (qsizetype i = 0; i < kMonths.size(); ++i) {
        SCOPED_TRACE(kMonths[i].toStdString());
        const qsizetype told = lineOf(QStringLiteral("[RESUME] month %1/%2 %3: fetched ")
                                          .arg(i + 1)
                                          .arg(kMonths.size())
                                          .arg(kMonths[i]));
        const qsizetype done = lineOf(QStringLiteral("%] %1 done | +").arg(kMonths[i]));
        ASSERT_GE(told, 0);
        ASSERT_GT(done, told);
        // Months are written one after another, in order.
        EXPECT_GT(told, previousDone);
        previousDone = done;
        // The month after is asked of Tally before this one is written.
        if (i + 1 < kMonths.size()) {
            EXPECT_LT(requests[i + 1], done);
        }
        // Its batch progress comes after the month before it is done, and before its own end.
        const qsizetype doneBefore =
            i > 0 ? lineOf(QStringLiteral("%] %1 done | +").arg(kMonths[i - 1])) : -1;
        for (qsizetype at = 0; at < m_lines.size(); ++at) {
            if (!m_lines[at].startsWith(QLatin1String("[SYNC ")) ||
                !m_lines[at].contains(QStringLiteral("%] %1: ").arg(kMonths[i])))
                continue;
            EXPECT_LT(at, done) << m_lines[at].toStdString();
            EXPECT_GT(at, doneBefore) << m_lines[at].toStdString();
        }
    }
}

TEST_F(VoucherStage, TheNextMonthIsAskedOfTallyWhileThisMonthsRepliesAreStillParsed)
{
    // A month that waited for its own parses before the next was begun kept Tally idle meanwhile.
    QFuture<bool> held = holdParsesUntilMonth2IsAsked();
    ASSERT_EQ(runFull(), QString());
    endHoldNeverBegun();
    held.waitForFinished();
    EXPECT_TRUE(held.result()) << "month 2 was asked of Tally only once month 1's replies were parsed";
    const QList<qsizetype> requests = guidRequests();
    ASSERT_EQ(requests.size(), kMonths.size());
    const qsizetype month1 = lineOf(QStringLiteral("[RESUME] month 1/6 Apr 2024: fetched "));
    ASSERT_GE(month1, 0);
    EXPECT_LT(requests[1], month1);
    // Still one month ahead at most: month 3 waits for month 1 to be written.
    const qsizetype written1 = lineOf(QStringLiteral("%] Apr 2024 done | +"));
    ASSERT_GE(written1, 0);
    EXPECT_GT(requests[2], written1);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();
}

TEST_F(VoucherStage, AMonthsCutReplyFoundWhileTheNextMonthIsAskedStopsBothWithTheCloudAsItWas)
{
    // Month 1's reply is cut, and its parse, held, finds it only once month 2 is under way.
    fault(Json{{"kind", "malformed"}, {"match", "VoucherBatch"}, {"count", 1}, {"cut_fraction", 0.5}});
    const QMap<QString, QString> before = cloudRows();
    QFuture<bool> held = holdParsesUntilMonth2IsAsked();
    const QString failure = runFull();
    endHoldNeverBegun();
    held.waitForFinished();
    EXPECT_TRUE(held.result());
    ASSERT_FALSE(failure.isEmpty());
    EXPECT_TRUE(failure.contains(QLatin1String("Apr 2024"))) << failure.toStdString();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_FALSE(SyncService::isSyncRunning());
    // Nothing of either month was written, and no month after them was begun.
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 1/6")), 0);
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 2/6")), 0);
    EXPECT_EQ(guidRequests().size(), 2);
    expectTheCloudAsItWasThenWholeOnTheNextRun(before);
}

TEST_F(VoucherStage, AReplyCutWhileAMonthsLinesGoByCopyStopsTheRunWithTheCloudAsItWas)
{
    // The next batch Tally answers once month 1's ledger lines go out is cut: its parse meets the
    // lines' COPY texts on the sync's thread.
    const QString copy =
        QStringLiteral("COPY ") + AwsSyncService::_freshCopySchemaName(m_guid) + ".voucher_ledger_entries (";
    const QMap<QString, QString> before = cloudRows();
    int copies = 0;
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) {
        if (sql.startsWith(copy) && ++copies == 1)
            fault(
                Json{{"kind", "malformed"}, {"match", "VoucherBatch"}, {"count", 1}, {"cut_fraction", 0.5}});
    });
    const QString failure = runFull();
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_GE(copies, 1);
    ASSERT_FALSE(failure.isEmpty());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month %1/6").arg(kMonths.size())), 0);
    expectTheCloudAsItWasThenWholeOnTheNextRun(before);
}

TEST_F(VoucherStage, RepliesAreParsedOnTheSyncsOwnThreadsNotTheGlobalPool)
{
    // Each thread that allocates gets a heap arena of its own that keeps its peak: parsed on the
    // global pool's many threads, a full sync held its peak memory several times over.
    std::mutex guard;
    int parses = 0;
    QStringList elsewhere;
    SyncService::setVoucherWorkObserver([&](SyncService::VoucherWork work, bool begins) {
        if (work != SyncService::VoucherWork::parse || !begins)
            return;
        QThread *const thread = QThread::currentThread();
        const std::lock_guard<std::mutex> lock(guard);
        ++parses;
        if (!SyncThreads::pool().contains(thread))
            elsewhere << (QThreadPool::globalInstance()->contains(thread) ? QStringLiteral("global pool")
                                                                          : QStringLiteral("other thread"));
    });
    const auto unwatch = qScopeGuard([] { SyncService::setVoucherWorkObserver(nullptr); });
    ASSERT_EQ(runFull(), QString());
    EXPECT_GE(parses, kMonths.size());
    EXPECT_EQ(elsewhere, QStringList()) << parses << " parses";
    expectCloudEqualsBooks();
}

TEST_F(VoucherStage, ATallyFailureOnTheMonthAheadStopsTheRunOnceTheMonthBeforeIsWritten)
{
    // Month 2's GUID list fails while month 1 is written.
    fault(Json{{"kind", "status"}, {"match", "VoucherGUIDs"}, {"skip", 1}, {"count", 1}});
    const QMap<QString, QString> before = cloudRows();
    const QString failure = runFull();
    ASSERT_FALSE(failure.isEmpty());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_EQ(m_log[0].notes, "full_sync, error=" + failure);
    EXPECT_FALSE(SyncService::isSyncRunning());

    // Month 1 was written whole, month 2 was never begun; the copy they went to is gone and readers
    // see the cloud as it was.
    const qsizetype told = lineOf(QStringLiteral("[RESUME] month 1/6 Apr 2024: fetched "));
    ASSERT_GE(told, 0);
    static const QRegularExpression fetched(QStringLiteral("fetched (\\d+) vouchers"));
    EXPECT_GT(fetched.match(m_lines[told]).captured(1).toInt(), 0) << m_lines[told].toStdString();
    EXPECT_GE(lineOf(QStringLiteral("%] Apr 2024 done | +")), 0);
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 2/6")), 0);
    expectTheCloudAsItWasThenWholeOnTheNextRun(before);
    EXPECT_EQ(syncProcess(), "complete");
}

TEST_F(VoucherStage, ACloudFailureStopsTheMonthAheadAndLeavesNothingRunning)
{
    openAdmin();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Month 2 stays on its way while month 1's headers are written; then the session ends.
    fault(Json{{"kind", "slow"}, {"match", "VoucherBatch"}, {"skip", 1}, {"delay_ms", 300}});
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    // The run writes to its copy aside, the headers by COPY.
    const QString headers =
        QStringLiteral("COPY ") + AwsSyncService::_freshCopySchemaName(m_guid) + ".vouchers (";
    const QMap<QString, QString> before = cloudRows();
    bool terminated = false;
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) {
        if (terminated || !sql.startsWith(headers))
            return;
        terminated = true;
        endSession(pid);
    });
    const QString failure = runFull();
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_TRUE(terminated);
    EXPECT_TRUE(failure.startsWith("Lost the cloud database connection while writing vouchers: "))
        << failure.toStdString();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_LT(lineOf(QStringLiteral("%] Apr 2024 done")), 0);
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 2/6")), 0);
    EXPECT_EQ(cloudRows(), before);

    // The month fetched ahead ended with the run: Tally hears nothing more from it.
    const int asked = tallyRequests();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(tallyRequests(), asked);

    control("DELETE", "/_sim/faults");
    m_log.clear();
    ASSERT_EQ(runFull(), QString()); // a new connection by itself
    EXPECT_EQ(m_log[0].status, "OK");
    expectCloudEqualsBooks();
}

TEST_F(VoucherStage, LateMonthsBuildTheCopysIndexesWhileTallyIsAskedAndNeverAmidAMonthsWrite)
{
    const std::shared_ptr<QList<qsizetype>> built = holdMonth4UntilAnIndex();
    ASSERT_EQ(runFull(), QString());
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectCloudEqualsBooks();

    // Not in the first half, whose rows would each pay for the indexes; then while month 4 is
    // still on its way, and never while a month is written.
    const auto [in3, done3] = monthLines(3);
    const auto [in4, done4] = monthLines(4);
    ASSERT_GE(done3, 0);
    ASSERT_GT(in4, done3);
    ASSERT_FALSE(built->isEmpty());
    EXPECT_GT(built->front(), done3);
    EXPECT_LT(built->front(), in4);
    for (int month = 1; month <= kMonths.size(); ++month) {
        const auto [in, done] = monthLines(month);
        ASSERT_GE(in, 0);
        for (const qsizetype at : *built)
            EXPECT_FALSE(at > in && at <= done) << kMonths[month - 1].toStdString() << " at line " << at;
    }
    // The published copy has every index, those built after the months too.
    const QString schema = AwsSyncService::_getSchemaName(m_guid);
    static const QRegularExpression named(QStringLiteral("^CREATE INDEX IF NOT EXISTS (\\w+) ON "));
    const QStringList indexes = CompanySchemaDdl::indexesAfterRows(schema);
    for (const QString &sql : indexes) {
        const QString name = named.match(sql).captured(1);
        ASSERT_FALSE(name.isEmpty()) << sql.toStdString();
        EXPECT_EQ(scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = '%1' AND indexname = '%2'")
                             .arg(schema, name.toLower())),
                  "1")
            << name.toStdString();
    }
}

TEST_F(VoucherStage, AnIndexThatFailsWhileAMonthIsAskedStopsItAndTheMonthAheadWithTheCloudAsItWas)
{
    openAdmin();
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    const QMap<QString, QString> before = cloudRows();
    const std::shared_ptr<QList<qsizetype>> built = holdMonth4UntilAnIndex([this, pid] { endSession(pid); });
    const QString failure = runFull();
    AwsSyncService::instance().setStatementObserver(nullptr);
    ASSERT_FALSE(built->isEmpty());
    ASSERT_FALSE(failure.isEmpty());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "FAILED");
    EXPECT_EQ(m_log[0].notes, "full_sync, error=" + failure);
    EXPECT_FALSE(SyncService::isSyncRunning());
    // Month 3 was written, month 4 (on its way when the index failed) never was, and no month after
    // the one Tally may have been asked for as month 4's batch came in.
    EXPECT_GE(monthLines(3).second, 0);
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 4/6")), 0);
    EXPECT_LT(lineOf(QStringLiteral("[RESUME] month 5/6")), 0);
    EXPECT_LE(guidRequests().size(), 5);
    expectTheCloudAsItWasThenWholeOnTheNextRun(before);
}

} // namespace
