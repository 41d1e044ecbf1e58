/*
 * Feeds a TallyStepMonitor scripted probe answers under a fake clock and checks which status
 * pictures it publishes and when. The probes read a World that the test changes between passes,
 * and a Recorder keeps what the monitor emits, so a test moves the clock and then compares the
 * pass count with the pictures seen. The last test swaps in the default probes and an in-test
 * server, and waits for a real answer instead of moving a clock.
 */
#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/tally_step_monitor.h"
#include "support/ceilings.h"
#include "support/closed_port.h"
#include "support/fake_clock.h"
#include "support/fake_power_shell.h"
#include "support/fake_tally_server.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace std::chrono_literals;

namespace {

// What the probes answer; the test changes it between passes.
struct World
{
    // The defaults describe a machine with nothing running, which is also the monitor's starting
    // picture, so a pass over an untouched World publishes nothing.
    bool process = false;
    bool port = false;
    bool reachable = false;
    std::vector<TallyLoadedCompany> companies;
    std::optional<QString> title;
    int passes = 0;
};

// The probes hold the World by reference: a change made by the test is seen at the next pass, and
// the World has to outlive the monitor. The tests declare it first for that reason.
TallyStepMonitor::Probes probesOf(World &w)
{
    return {
        [&w]() -> QCoro::Task<bool> {
            // Passes are counted in this probe alone, so one pass adds one and not four.
            ++w.passes;
            co_return w.process;
        },
        [&w]() -> QCoro::Task<bool> { co_return w.port; },
        [&w]() -> QCoro::Task<PreflightResult> {
            PreflightResult r;
            r.tallyReachable = w.reachable;
            r.tallyCompanies = w.companies;
            co_return r;
        },
        [&w]() -> QCoro::Task<std::optional<QString>> { co_return w.title; },
    };
}

struct Recorder
{
    explicit Recorder(TallyStepMonitor &monitor)
    {
        QObject::connect(&monitor, &TallyStepMonitor::statusStream,
                         [this](const TallySetupStatus &s) { seen.push_back(s); });
        QObject::connect(&monitor, &TallyStepMonitor::streamClosed, [this] { closed = true; });
    }
    std::vector<TallySetupStatus> seen;
    bool closed = false;
};

} // namespace

TEST(TallySetupStatus, EqualityIgnoresTitleAndTimeButFollowsCompanyOrder)
{
    const TallyLoadedCompany a{"Alpha", "g-a"};
    const TallyLoadedCompany b{"Beta", "g-b"};
    TallySetupStatus one;
    one.openCompanies = {a, b};
    TallySetupStatus titled = one;
    titled.windowTitle = QStringLiteral("TallyPrime");
    titled.checkedAt = QDateTime::currentDateTime();
    TallySetupStatus swapped = one;
    swapped.openCompanies = {b, a};
    TallySetupStatus flagged = one;
    flagged.portOpen = true;
    EXPECT_EQ(one, titled);
    EXPECT_EQ(qHash(one), qHash(titled));
    EXPECT_NE(one, swapped);
    EXPECT_NE(one, flagged);
    // Each company gives its GUID, a bar and its name, joined by U+0001 in list order. The swapped
    // list would give Beta's part first, hence a different key.
    EXPECT_EQ(one.openCompanyKey(), QStringLiteral("g-a|Alpha\u0001g-b|Beta"));
}

TEST(TallyStepMonitor, PublishesOnlyChangedPicturesEveryThreeSeconds)
{
    auto &clock = test::installFakeClock();
    World w;
    TallyStepMonitor monitor(probesOf(w));
    Recorder rec(monitor);

    monitor.start(); // nothing running: the first pass equals the starting picture
    clock.advance(6s);
    // One pass runs at the start, then one at 3 s and one at 6 s.
    EXPECT_EQ(w.passes, 3);
    EXPECT_TRUE(rec.seen.empty());

    w.process = w.port = w.reachable = true; // Tally up, no company loaded
    clock.advance(3s);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_TRUE(rec.seen[0].processRunning && rec.seen[0].portOpen && rec.seen[0].xmlReachable);
    EXPECT_FALSE(rec.seen[0].companyOpen);
    EXPECT_EQ(rec.seen[0].checkedAt, clock.now());

    w.title = QStringLiteral("TallyPrime - Gold"); // the title alone publishes nothing
    clock.advance(3s);
    EXPECT_EQ(rec.seen.size(), 1u);

    w.companies = {{"Alpha", "g-a"}, {"Beta", "g-b"}};
    clock.advance(3s);
    // The same two companies in the other order count as a change, which makes this the third
    // picture.
    w.companies = {{"Beta", "g-b"}, {"Alpha", "g-a"}};
    clock.advance(3s);
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_TRUE(rec.seen[1].companyOpen);
    EXPECT_EQ(rec.seen[2].openCompanies[0].name, QStringLiteral("Beta"));
    EXPECT_EQ(monitor.lastStatus(), rec.seen[2]);
}

TEST(TallyStepMonitor, StopsRestartsAndClosesItsStream)
{
    auto &clock = test::installFakeClock();
    World w;
    TallyStepMonitor monitor(probesOf(w));
    Recorder rec(monitor);
    monitor.start();
    monitor.stop();
    clock.advance(9s);
    EXPECT_EQ(w.passes, 1);
    monitor.start();
    monitor.start(); // a second start replaces the timer rather than adding one
    clock.advance(3s);
    // One pass came from the first start, two from the starts just made and one from the timer. A
    // timer left over from the earlier start would make it 5.
    EXPECT_EQ(w.passes, 4);
    monitor.dispose();
    EXPECT_TRUE(rec.closed);
    // The World changes after the disposal, so a pass that still ran would show up as a published
    // picture as well as in the count.
    w.process = true;
    clock.advance(9s);
    EXPECT_EQ(w.passes, 4);
    EXPECT_TRUE(rec.seen.empty());
}

TEST(TallyStepMonitor, RealProbesAgainstAnInTestTally)
{
    test::NoPowerShell none; // no PowerShell here: the title stays empty, the answer shows it running
    test::FakeTallyServer tally;
    tally.reply(200, "<ENVELOPE><COMPANY NAME=\"A&amp;B\"><GUID>g-1</GUID></COMPANY></ENVELOPE>");
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, tally.url());
    zuvo::waitFor(AppConfig::load());

    // The port probe looks at a closed port while the XML request goes to the fake server's URL,
    // so the two flags must come out different.
    const test::ClosedPort closed;
    TallyStepMonitor monitor(TallyStepMonitor::defaultProbes(closed.port()));
    Recorder rec(monitor);
    monitor.start();
    // The first pass ends within the preflight's own time-out; the ceiling is only for a hang.
    EXPECT_TRUE(zuvo::test::waitUntil([&] { return !rec.seen.empty(); }, test::kAnswerCeiling));
    monitor.dispose();
    ASSERT_EQ(rec.seen.size(), 1u);
    const TallySetupStatus &s = rec.seen[0];
    EXPECT_TRUE(s.processRunning);
    EXPECT_FALSE(s.portOpen);
    EXPECT_TRUE(s.xmlReachable);
    EXPECT_TRUE(s.companyOpen);
    EXPECT_EQ(s.windowTitle, std::nullopt);
    EXPECT_EQ(s.openCompanyKey(), QStringLiteral("g-1|A&B"));
}
