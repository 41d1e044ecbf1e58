// The automatic incremental sync on the fake clock: when a timer is armed, what each tick checks
// and says, and a tick that really syncs the simulator's books into the test cluster.

#include "config/app_config.h"
#include "database/database_helper.h"
#include "models/tally/tally_company.h"
#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"
#include "services/sync/auto_incremental_sync_service.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/closed_port.h"
#include "support/fake_clock.h"
#include "sync_fixture.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace std::chrono_literals;

namespace {

// Built in a plain function: see utils/coro.h.
std::optional<AccountMembership> membershipWithRole(const std::string &role)
{
    return AccountMembership::fromJson(Json{{"account_id", "acct-1"}, {"role", role}});
}

// The selected company in this file: the reader in SetUp reports it, readyToSync stores it and the
// full-sync case saves it locally.
const QString kGuid = QStringLiteral("5e0c1a2b-0000-4000-8000-00000000a001");
const QString kSampleGuid = QStringLiteral("de300000-0000-4000-8000-000000000001");
const QString kName = QStringLiteral("Asha Traders");

// True for the lines that close a tick. Progress lines and the opening "[AUTO_SYNC] tick" are not
// among them, and tickAfter relies on each tick logging exactly one. A new way for a tick to end
// needs its line added here, or the waits below never see that tick finish.
bool endsATick(const QString &line)
{
    return line.startsWith(QLatin1String("[AUTO_SYNC] skipped: ")) ||
           line.startsWith(QLatin1String("[AUTO_SYNC] failed: ")) ||
           line == QLatin1String("[AUTO_SYNC] completed");
}

// Without minutes the interval key is left as it stands, so a value stored earlier stays in force
// unless the caller removes it first.
void enableAutoSync(std::optional<int> minutes)
{
    PreferencesStore::instance().setValue(QStringLiteral("auto_sync_enabled"), true);
    if (minutes)
        PreferencesStore::instance().setValue(QStringLiteral("auto_sync_interval_minutes"), *minutes);
}

class AutoSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock = &test::installFakeClock();
        auto &ports = SyncPorts::instance();
        // Starts from empty ports, so a case gets just the ones set below and nothing that an
        // earlier test installed.
        ports = SyncPorts{};
        ports.confirmedMembership = [this]() -> QCoro::Task<std::optional<AccountMembership>> {
            // An empty role stands for an account whose membership cannot be confirmed. The role
            // is read at each call, so a case can change it after the timer is armed and the next
            // tick sees the change.
            if (role.empty())
                co_return std::nullopt;
            const std::optional<AccountMembership> member = membershipWithRole(role);
            co_return member;
        };
        ports.getCompanySyncProcess = [this](QString) -> QCoro::Task<QString> {
            // The exception's text comes back in the tick's "failed: could not read sync_process"
            // line, which the case table compares word for word.
            if (readFails)
                throw std::runtime_error("connection refused");
            co_return process;
        };
        ports.isDemoGuid = [](const QString &guid) { return guid == kSampleGuid; };
        ports.confirmCompanySyncAccess = [](QString) -> QCoro::Task<> { co_return; };
        TallySyncPreflightService::instance().setSelectedCompanyReader(
            []() -> QCoro::Task<std::optional<QVariantMap>> {
                co_return QVariantMap{{QStringLiteral("company_guid"), kGuid},
                                      {QStringLiteral("company_name"), kName}};
            });
        // Tally is closed.
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, closedTally.url());
        // Loaded after the preference is written, so that the configuration holds the closed
        // port's address.
        zuvo::waitFor(AppConfig::load());
        // The sink writes into this fixture's list, so TearDown must remove it before the fixture
        // is destroyed.
        log::setSink([this](const QString &line) { lines << line; });
    }

    void TearDown() override
    {
        log::setSink(nullptr);
        SyncPorts::instance() = SyncPorts{};
        TallySyncPreflightService::instance().setSelectedCompanyReader({});
    }

    // Everything a tick needs to run the sync, each case then takes one piece away.
    void readyToSync()
    {
        // Called anew for each case, as some cases empty the stored company or token, and those
        // values outlive the service that read them.
        zuvo::waitFor(SecureStorage::saveCompanyGuid(kGuid));
        zuvo::waitFor(SecureStorage::saveToken(QStringLiteral("token")));
    }

    QStringList autoLines(qsizetype from = 0) const
    {
        return lines.mid(from).filter(QStringLiteral("[AUTO_SYNC] "));
    }

    // Moves the clock by `by`, then runs the event loop until every tick that fired has ended.
    QStringList tickAfter(std::chrono::milliseconds by)
    {
        // Taken before the clock moves, so a line logged while advance runs still counts as
        // belonging to this step.
        const qsizetype from = lines.size();
        clock->advance(by);
        test::pumpWithFakeClock(*clock, [&] {
            // A tick is over when the opening lines and the closing lines are equal in number. If
            // no timer fired, both are zero, the wait ends and the result is empty, which is how
            // the cases below prove silence.
            const QStringList seen = autoLines(from);
            return seen.filter(QStringLiteral("[AUTO_SYNC] tick")).size() ==
                   std::count_if(seen.begin(), seen.end(), endsATick);
        });
        return autoLines(from);
    }

    // A member rather than a local of SetUp, so that it lives through the whole test, as long as
    // its address is configured.
    const test::ClosedPort closedTally;

public: // the case table's steps set these
    test::FakeClock *clock = nullptr;
    std::string role = "owner";
    // The state getCompanySyncProcess reports. Only "complete" lets a tick get past that check;
    // "in_progress" and "not_start" both end it as not completed.
    QString process = QStringLiteral("complete");
    bool readFails = false;
    QStringList lines;
};

TEST_F(AutoSync, NoPreferencesNoTimer)
{
    AutoIncrementalSyncService service;
    zuvo::waitFor(service.initialize());
    EXPECT_EQ(service.config().value(), AutoSyncConfig{});
    EXPECT_EQ(service.config().value().intervalMinutes, 10);
    EXPECT_FALSE(service.hasTimer());
    // A day is 144 of the default ten-minute intervals, so a timer armed by mistake would show up
    // here.
    clock->advance(24h);
    EXPECT_TRUE(autoLines().filter(QStringLiteral("[AUTO_SYNC] tick")).isEmpty())
        << autoLines().join('\n').toStdString();
}

TEST_F(AutoSync, TheTimerTicksOnceEveryStoredInterval)
{
    struct Case
    {
        std::optional<int> stored;
        int minutes;
    };
    // Nothing stored gives the default of 10 minutes. Stored values are held between 1 minute and
    // one day: 0 becomes 1, 3 stays 3 and 5000 becomes 1440.
    for (const Case c : {Case{std::nullopt, 10}, Case{0, 1}, Case{3, 3}, Case{5000, 1440}}) {
        SCOPED_TRACE(c.minutes);
        // Removes what the previous case stored, so that the case without a stored value sees none
        // wherever it stands in the list.
        PreferencesStore::instance().remove(QStringLiteral("auto_sync_interval_minutes"));
        enableAutoSync(c.stored);
        lines.clear();
        AutoIncrementalSyncService service;
        zuvo::waitFor(service.initialize());
        EXPECT_EQ(service.config().value(), (AutoSyncConfig{true, c.minutes}));
        ASSERT_TRUE(service.hasTimer());
        EXPECT_TRUE(autoLines().contains(QStringLiteral("[AUTO_SYNC] restored interval=%1m").arg(c.minutes)));
        const auto interval = std::chrono::minutes(c.minutes);
        // For 3 minutes: silence up to 2:59, one tick at 3:00 and one more at 6:00. The last step
        // shows that the timer repeats rather than firing once.
        EXPECT_TRUE(tickAfter(interval - 1s).isEmpty());
        EXPECT_EQ(tickAfter(1s).filter(QStringLiteral("[AUTO_SYNC] tick")).size(), 1);
        EXPECT_EQ(tickAfter(interval).filter(QStringLiteral("[AUTO_SYNC] tick")).size(), 1);
    }
}

TEST_F(AutoSync, NoTimerWithoutTheRightToSync)
{
    enableAutoSync(1);
    // The empty string gives no membership at all; the other two are confirmed members whose role
    // may not sync.
    for (const char *r : {"", "viewer", "auditor"}) {
        SCOPED_TRACE(r);
        role = r;
        lines.clear();
        AutoIncrementalSyncService service;
        zuvo::waitFor(service.initialize());
        EXPECT_FALSE(service.hasTimer());
        // The reason is given once, by initialize itself, with no tick before it. The hour that
        // follows would hold 60 ticks at this interval, and must stay silent.
        EXPECT_EQ(autoLines().filter(QStringLiteral("skipped")),
                  QStringList{QStringLiteral("[AUTO_SYNC] skipped: current role cannot sync data")});
        EXPECT_TRUE(tickAfter(1h).isEmpty());
    }
}

// Each case arms the timer with everything in order, breaks one condition and expects the next
// tick to name it. Tally is closed in every case, so getting another reason than "Tally not open"
// also shows that the check in question comes before the Tally check.
TEST_F(AutoSync, EveryTickThatCannotSyncSaysWhy)
{
    struct Case
    {
        const char *name;
        // Receives the fixture and the running service, as some conditions live in the fixture's
        // fields and others in the service's configuration or in secure storage.
        std::function<void(AutoSync &, AutoIncrementalSyncService &)> arrange;
        QString line;
    };
    const std::vector<Case> cases = {
        {"switched off",
         [](AutoSync &, AutoIncrementalSyncService &s) {
             // Published straight to the running service, without touching the preferences. The
             // timer already armed still fires, and the tick itself has to notice the switch.
             s.config().publish(AutoSyncConfig{false, 1});
         },
         QStringLiteral("skipped: disabled")},
        {"role taken away", [](AutoSync &t, AutoIncrementalSyncService &) { t.role = "viewer"; },
         QStringLiteral("skipped: current role cannot sync data")},
        {"no company",
         [](AutoSync &, AutoIncrementalSyncService &) { zuvo::waitFor(SecureStorage::saveCompanyGuid({})); },
         QStringLiteral("skipped: no selected company")},
        {"sample company",
         [](AutoSync &, AutoIncrementalSyncService &) {
             zuvo::waitFor(SecureStorage::saveCompanyGuid(kSampleGuid));
         },
         QStringLiteral("skipped: sample company selected")},
        {"signed out",
         [](AutoSync &, AutoIncrementalSyncService &) { zuvo::waitFor(SecureStorage::saveToken({})); },
         QStringLiteral("skipped: user not logged in")},
        {"full sync running", [](AutoSync &t, AutoIncrementalSyncService &) { t.process = "in_progress"; },
         QStringLiteral("skipped: full sync not completed")},
        {"never fully synced", [](AutoSync &t, AutoIncrementalSyncService &) { t.process = "not_start"; },
         QStringLiteral("skipped: full sync not completed")},
        {"state unreadable", [](AutoSync &t, AutoIncrementalSyncService &) { t.readFails = true; },
         QStringLiteral("failed: could not read sync_process: connection refused")},
        {"Tally closed", [](AutoSync &, AutoIncrementalSyncService &) {},
         QStringLiteral("skipped: Tally not open")},
    };
    enableAutoSync(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's change before the new service starts; without a role that may
        // sync, initialize would arm no timer.
        role = "owner";
        process = QStringLiteral("complete");
        readFails = false;
        readyToSync();
        AutoIncrementalSyncService service;
        zuvo::waitFor(service.initialize());
        ASSERT_TRUE(service.hasTimer());
        // Comes after the timer is armed: with the role already taken away, initialize would
        // refuse the timer and no tick would follow.
        c.arrange(*this, service);
        const QStringList said = tickAfter(1min);
        // Exactly two lines: the tick stops at the first condition that fails and gives no second
        // reason.
        ASSERT_EQ(said.size(), 2) << said.join('\n').toStdString();
        EXPECT_EQ(said[0], QStringLiteral("[AUTO_SYNC] tick"));
        EXPECT_EQ(said[1], QStringLiteral("[AUTO_SYNC] ") + c.line);
        EXPECT_FALSE(service.isTickRunning());
    }
}

// A full sync is held halfway by a port that does not return, a tick fires meanwhile, and the full
// sync is then let go so that the shared running flag does not leak into later tests.
TEST_F(AutoSync, ATickWhileAnotherSyncRunsSkipsIt)
{
    enableAutoSync(1);
    readyToSync();
    tally::Company company;
    company.company_guid = kGuid;
    company.company_name = kName;
    company.starting_from = QStringLiteral("20240401");
    company.ending_at = QStringLiteral("20250331");
    zuvo::waitFor(DatabaseHelper::instance().saveCompanyBatch({company}));
    // Replay mode passes the Tally check without a Tally; the full sync then waits in the start of its fresh
    // copy.
    PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kReplay);
    zuvo::waitFor(AppConfig::load());
    bool released = false;
    auto &ports = SyncPorts::instance();
    ports.startFreshCopy = [this, &released](QString) -> QCoro::Task<> {
        // Sleeps on the fake clock an hour at a time, so the one-minute step below fires the tick
        // without waking the full sync. Each wake looks at the flag again, and the copy only ends
        // once it is set.
        while (!released)
            co_await clock->sleep(1h);
    };
    ports.publishFreshCopy = ports.discardFreshCopy = [](QString) -> QCoro::Task<> { co_return; };
    ports.setCompanySyncProcess = [](QString, QString) -> QCoro::Task<> { co_return; };

    // Held by pointer so that it can be destroyed before the clock is driven on by hours, which
    // would otherwise fire its one-minute timer over and over.
    auto service = std::make_unique<AutoIncrementalSyncService>();
    zuvo::waitFor(service->initialize());
    SyncService full;
    // The lambda has to stay a named local: its capture lives in the lambda object, not in the
    // coroutine, so it must outlive the suspended task. The empty callback sits in the coroutine's
    // own frame for the same reason.
    const auto startFull = [&full]() -> QCoro::Task<SyncResult> {
        const SyncProgressCallback noProgress;
        co_return co_await full.syncAllData(noProgress);
    };
    QCoro::Task<SyncResult> running = startFull();
    // A pending sleep means the full sync has reached startFreshCopy and is parked there. Moving
    // the clock earlier could fire the tick before the sync is under way.
    test::pumpWithFakeClock(*clock, [this] { return clock->pendingSleeps() > 0; });
    ASSERT_TRUE(SyncService::isSyncRunning());

    const QStringList said = tickAfter(1min);
    EXPECT_EQ(said, QStringList({QStringLiteral("[AUTO_SYNC] tick"),
                                 QStringLiteral("[AUTO_SYNC] skipped: sync already running")}));

    // Let the full sync end (replay mode has no captures, so it fails) and the flag clear.
    service.reset();
    released = true;
    EXPECT_ANY_THROW(test::driveWithFakeClock(*clock, std::move(running)));
    EXPECT_FALSE(SyncService::isSyncRunning());
}

// A real tick: the simulator's changed vouchers reach the test cluster through the incremental sync.
class AutoSyncWithBooks : public test::SyncFixture
{
};

TEST_F(AutoSyncWithBooks, WithTheRightToSyncTheTimerRunsTheIncrementalSync)
{
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2024, 10, 15), QTime(11, 0)));
    selectCompany();
    SyncService full;
    // A tick skips a company whose full sync is not complete, so one has to finish before the
    // automatic sync can do anything.
    test::driveWithFakeClock(clock, full.syncAllData({}));
    ASSERT_EQ(syncProcess(), "complete");
    zuvo::waitFor(SecureStorage::saveToken(QStringLiteral("token")));
    enableAutoSync(2);

    AutoIncrementalSyncService service;
    test::driveWithFakeClock(clock, service.initialize());
    ASSERT_TRUE(service.hasTimer());
    // Changes the books after the full sync and before the clock moves, so the tick has exactly
    // these 4 vouchers to fetch; the count is checked again below.
    control("POST", "/_sim/alter",
            Json{{"company", m_company.toStdString()}, {"count", 4}, {"salt", 11}}.dump());
    // Drops the full sync's entry, leaving the log to hold the incremental run's alone.
    m_log.clear();
    const qsizetype from = m_lines.size();
    clock.advance(2min);
    // Waits for a closing line of any kind, so a skipped or failed tick ends the wait too and its
    // reason is printed by the assertion below.
    test::pumpWithFakeClock(clock, [&] {
        const QStringList said = m_lines.mid(from).filter(QStringLiteral("[AUTO_SYNC] "));
        return std::any_of(said.begin(), said.end(), endsATick);
    });
    const QStringList said = m_lines.mid(from).filter(QStringLiteral("[AUTO_SYNC] "));
    // Has to be an assertion that stops the test: it also guarantees that the list is not empty
    // when its first line is read.
    ASSERT_TRUE(said.contains(QStringLiteral("[AUTO_SYNC] completed"))) << said.join('\n').toStdString();
    EXPECT_EQ(said.first(), QStringLiteral("[AUTO_SYNC] tick"));
    EXPECT_TRUE(said.contains(QStringLiteral("[AUTO_SYNC] running incremental sync")));
    EXPECT_TRUE(said.contains(QStringLiteral("[AUTO_SYNC] progress 100% Sync complete")));
    EXPECT_TRUE(
        said.contains(QStringLiteral("[AUTO_SYNC] progress 22% Syncing vouchers · Fetching new vouchers…")));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    EXPECT_TRUE(m_log[0].notes.startsWith("incremental, duration=")) << m_log[0].notes.toStdString();
    EXPECT_EQ(m_lines.filter(QStringLiteral("[INCR] fetched 4 new voucher(s)")).size(), 1);
    expectCloudEqualsBooks();
    EXPECT_FALSE(service.isTickRunning());
}

} // namespace
