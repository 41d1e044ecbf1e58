// What a sync tells its caller and the console as it goes: the fractions and messages of the full
// and the incremental run, one "[SYNC nnn%] " line per report, and the background status percent.

#include "services/sync/background_sync_status.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_progress_reporter.h"
#include "services/sync/sync_service.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

using Progress = std::vector<std::pair<double, QString>>;

// One raw fraction leaves the reporter in two forms. The console tag prints it as it came, while
// the callback gets it clamped to 0..1, so 1.2 prints as 120% and is passed on as 1.0.
TEST(SyncProgressReporter, PrintsThePercentPaddedAndPassesTheFractionClamped)
{
    struct Case
    {
        double fraction;
        const char *tag;
        double passed;
    };
    QStringList lines;
    log::setSink([&lines](const QString &line) { lines << line; });
    Progress seen;
    SyncProgressReporter report([&seen](double f, const QString &m) { seen.emplace_back(f, m); });
    // The tag keeps three places for the number, which -10 fills with its sign. 0.875 is exact in
    // binary, so its 87.5 is a true tie and must print as 88.
    const std::vector<Case> cases = {{0.0, "[SYNC   0%] ", 0.0}, {0.02, "[SYNC   2%] ", 0.02},
                                     {0.4, "[SYNC  40%] ", 0.4}, {0.875, "[SYNC  88%] ", 0.875},
                                     {1.0, "[SYNC 100%] ", 1.0}, {1.2, "[SYNC 120%] ", 1.0},
                                     {-0.1, "[SYNC -10%] ", 0.0}};
    // Elapsed times and the time stamp differ from run to run, so the tail of the line is checked
    // by form alone. The percent class admits spaces and a minus for the padded and negative
    // cases.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\[SYNC [ \d-]{3}%\] step \d \| \+\d+ms \| total \d+\.\ds \| \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3})?$)"));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.tag);
        // The modulo keeps the step number to one digit, which is all that the pattern above
        // accepts after "step".
        const QString message = QStringLiteral("step %1").arg(i % 10);
        report(c.fraction, message);
        EXPECT_EQ(SyncProgressReporter::tag(c.fraction), QString::fromLatin1(c.tag));
        // One more line is expected after each report. This has to stop the test on failure, since
        // last() below needs a list that isn't empty.
        ASSERT_EQ(lines.size(), qsizetype(i + 1));
        EXPECT_TRUE(lines.last().startsWith(QString::fromLatin1(c.tag) + message + QStringLiteral(" | +")))
            << lines.last().toStdString();
        EXPECT_TRUE(shape.match(lines.last()).hasMatch()) << lines.last().toStdString();
        EXPECT_EQ(seen.back(), std::make_pair(c.passed, message));
    }
    log::setSink(nullptr);
}

// The status takes a fraction and gives a whole percent, rounded and held to 0..100: 0.427 becomes
// 43. Rounding also means that 0.996 already shows as 100.
TEST(BackgroundSyncStatus, PercentIsTheWholeClampedPercent)
{
    for (const auto &[fraction, percent] : std::vector<std::pair<double, int>>{
             {0.427, 43}, {1.2, 100}, {-0.1, 0}, {0.0, 0}, {0.996, 100}, {0.5, 50}}) {
        BackgroundSyncStatus status;
        status.percent = fraction;
        EXPECT_EQ(status.percentInt(), percent) << fraction;
    }
}

class SyncProgress : public test::SyncFixture
{
protected:
    // The "[SYNC nnn%] message" heads of the console lines, in order.
    QStringList syncHeads() const
    {
        QStringList heads;
        // Cutting at the first " | +" drops the timings, which can't be predicted, and leaves tag
        // and message. Other console lines in m_lines are skipped.
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("[SYNC ")))
                heads << line.left(line.indexOf(QStringLiteral(" | +")));
        return heads;
    }

    // Every report printed exactly one console line, in the same order.
    void expectOneLinePerReport(const Progress &progress, qsizetype fromLine)
    {
        // The tag is rebuilt from the fraction the callback received, which is already clamped.
        // The heads therefore match only while the sync reports fractions within 0..1.
        QStringList expected;
        for (const auto &[fraction, message] : progress)
            expected << SyncProgressReporter::tag(fraction) + message;
        // fromLine counts earlier "[SYNC" heads, not console lines, so that the heads of a
        // previous run are left out.
        EXPECT_EQ(syncHeads().mid(fromLine), expected);
    }

    // A different length ends this helper before it indexes past the shorter list, but the calling
    // test carries on. Fractions are compared with a small tolerance because they may come from
    // floating-point arithmetic.
    static void expectSequence(const Progress &seen, const Progress &expected)
    {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].first, expected[i].first, 1e-9) << expected[i].second.toStdString();
            EXPECT_EQ(seen[i].second, expected[i].second);
        }
    }
};

TEST_F(SyncProgress, TheFullAndTheIncrementalRunReportTheirSteps)
{
    // The month labels expected further down end at October 2024, the month set here, so the date
    // and the labels have to be changed together.
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2024, 10, 15), QTime(11, 0)));
    // The default ports go into a local set, from which syncReports alone is copied to the shared
    // instance. The instance's other ports stay as they were.
    SyncPorts program;
    installDefaultSyncPorts(program);
    SyncPorts::instance().syncReports = program.syncReports; // the saved reports as the program syncs them
    selectCompany();
    SyncService sync;
    Progress full;
    test::driveWithFakeClock(
        clock, sync.syncAllData([&full](double f, const QString &m) { full.emplace_back(f, m); }));
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();
    expectOneLinePerReport(full, 0);

    // Masters before the vouchers, references, closing and reports after them.
    const Progress head = {{0.0, "Preparing fresh full sync..."},
                           {0.0, "Starting sync…"},
                           {0.02, "Syncing godowns…"},
                           {0.05, "Godowns synced"},
                           {0.06, "Syncing groups…"},
                           {0.1, "Groups synced"},
                           {0.12, "Syncing ledgers…"},
                           {0.2, "Ledgers synced"},
                           {0.22, "Syncing stock items…"},
                           {0.25, "Stock items synced"},
                           {0.27, "Syncing stock groups…"},
                           {0.3, "Stock groups synced"},
                           {0.32, "Syncing voucher types…"},
                           {0.4, "Voucher types synced"}};
    const Progress tail = {{0.9, "Linking references…"},
                           {0.94, "Building stock closing snapshots…"},
                           {0.98, "Syncing reports…"},
                           {1.0, "All data synced"}};
    // With 14 head and 4 tail entries, at least 19 reports are needed. This guards the iterator
    // arithmetic below and the unsigned subtraction in the loop, and demands at least one voucher
    // report in between.
    ASSERT_GT(full.size(), head.size() + tail.size());
    expectSequence(Progress(full.begin(), full.begin() + qsizetype(head.size())), head);
    expectSequence(Progress(full.end() - qsizetype(tail.size()), full.end()), tail);

    // One window per month from April to October; within one, batches as done / total.
    const QStringList labels = {"Apr 2024", "May 2024", "Jun 2024", "Jul 2024",
                                "Aug 2024", "Sep 2024", "Oct 2024"};
    // The seven windows share the stretch from 0.4 to 0.88 equally, about 0.0686 each.
    const double n = labels.size();
    static const QRegularExpression batch(
        QStringLiteral(R"(^([A-Z][a-z]{2} \d{4}): (\d+) / (\d+) vouchers$)"));
    QStringList done;
    for (size_t i = head.size(); i < full.size() - tail.size(); ++i) {
        const auto &[fraction, message] = full[i];
        if (message.endsWith(QLatin1String(" done"))) {
            // Five characters are the length of " done", so the bare month label remains.
            done << message.chopped(5);
            // The label has just been added, so the size counts this window as finished: April
            // gives 0.4 + 0.48 * 1 / 7, about 0.4686, and October gives 0.88.
            EXPECT_NEAR(fraction, 0.4 + 0.48 * done.size() / n, 1e-9) << message.toStdString();
            continue;
        }
        const auto m = batch.match(message);
        ASSERT_TRUE(m.hasMatch()) << message.toStdString();
        // The index equals the number of windows finished before this one. For "Jun 2024: 50 / 100
        // vouchers" it is 2 and x is 0.5, so the expected fraction is 0.4 + 0.48 * 2.5 / 7, about
        // 0.5714.
        const double window = labels.indexOf(m.captured(1));
        const double x = m.captured(2).toDouble() / m.captured(3).toDouble();
        EXPECT_NEAR(fraction, 0.4 + 0.48 * (window + x) / n, 1e-9) << message.toStdString();
    }
    // Comparing whole lists shows that each month finished exactly once and in calendar order.
    EXPECT_EQ(done, labels);

    // Incremental runs: nothing changed, then three vouchers altered.
    struct Case
    {
        int altered;
        Progress expected;
    };
    // Both incremental runs open with these ten reports and part ways only after the fetch of new
    // vouchers.
    const Progress masters = {{0.01, "Connecting to Tally & cloud…"},
                              {0.03, "Checking what changed since last sync…"},
                              {0.04, "Syncing godowns…"},
                              {0.06, "Syncing groups…"},
                              {0.08, "Syncing ledgers…"},
                              {0.1, "Syncing stock items…"},
                              {0.12, "Syncing stock groups…"},
                              {0.14, "Syncing voucher types…"},
                              {0.15, "Syncing vouchers…"},
                              {0.22, "Syncing vouchers · Fetching new vouchers…"}};
    // The shared opening is copied before the rest is appended, so masters stays unchanged for the
    // next case.
    const auto join = [&masters](Progress rest) {
        Progress all = masters;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // The order matters, because both cases use the same service and the same books. The run
    // without changes must come first, straight after the full sync and before any voucher is
    // altered.
    const std::vector<Case> cases = {
        {0, join({{0.85, "Syncing vouchers · No new vouchers"},
                  {0.95, "No changes to refresh"},
                  {0.97, "Linking references…"},
                  {1.0, "Sync complete"}})},
        {3, join({{0.71, "Syncing vouchers · Saving 3 new vouchers…"},
                  {0.85, "Syncing vouchers · Saved 3 new vouchers"},
                  {0.87, "Syncing stock closing balances…"},
                  {0.92, "Syncing reports…"},
                  {0.97, "Linking references…"},
                  {1.0, "Sync complete"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.altered);
        if (c.altered > 0)
            control("POST", "/_sim/alter",
                    Json{{"company", m_company.toStdString()}, {"count", c.altered}, {"salt", 9}}.dump());
        // The request list is emptied after the alteration and before the sync, so that the count
        // below isn't fed by the full sync or by the previous case.
        control("DELETE", "/_sim/requests");
        // Two starting points are kept because they index different lists: this one the filtered
        // heads, the next one all console lines.
        const qsizetype fromLine = syncHeads().size();
        const qsizetype fromConsole = m_lines.size();
        Progress seen;
        test::driveWithFakeClock(clock, sync.syncIncrementalData([&seen](double f, const QString &m) {
            seen.emplace_back(f, m);
        }));
        expectSequence(seen, c.expected);
        expectOneLinePerReport(seen, fromLine);
        // Closing figures and reports are asked for only when something changed.
        const Json requests = control("GET", "/_sim/requests");
        // Just zero or not matters here, as the number of such requests isn't fixed by this test.
        int closing = 0;
        for (const Json &r : requests["requests"]) {
            const std::string label = r["label"].get<std::string>();
            closing += (label == "StockClosing" || label == "Stock Summary") ? 1 : 0;
        }
        // Comparing the two conditions checks both directions: a changed run must ask for these
        // figures, and an unchanged one must not.
        EXPECT_EQ(closing > 0, c.altered > 0) << requests.dump().substr(0, 2000);
        EXPECT_EQ(m_lines.mid(fromConsole).filter(QStringLiteral("Report sync: saved ")).size(),
                  c.altered > 0 ? 1 : 0);
    }
    // Checked once after both runs, so the comparison also covers the three altered vouchers.
    expectCloudEqualsBooks();
}

} // namespace
