// The pre-flight sheet against the Tally simulator with two companies, one of them unloaded: it
// waits on the missing one, notices within one 3-second poll that it was loaded, lets the user
// skip, and ends with the GUIDs that may be posted, a cancellation, or nothing at all.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "screens/desktop/company_preflight_sheet_state.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/tally_sim_process.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zuvo;

namespace {

// How many of the sheet's checks of Tally were asked and how many have answered.
struct Checks
{
    int asked = 0;
    int answered = 0;
};

// Takes its arguments by value because a coroutine keeps its own copies in its frame: the check,
// the targets and the counters stay alive across the suspension even when the caller's are gone.
QCoro::Task<PreflightResult> countedCheck(CompanyPreflightSheetState::Check check,
                                          std::vector<TargetCompany> targets, std::shared_ptr<Checks> checks)
{
    ++checks->asked;
    try {
        PreflightResult result = co_await check(std::move(targets));
        ++checks->answered;
        co_return result;
    } catch (...) {
        // A check that throws has answered too; without this count poll() would sit out its
        // 20-second deadline. The exception still reaches the sheet.
        ++checks->answered;
        throw;
    }
}

// Runs the real check against a simulator process while the fake clock decides when a poll is due.
// Each test starts with Sharma Traders loaded and Verma Foods known but not loaded.
class CompanyPreflightSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim = std::make_unique<test::TallySimProcess>(QStringLiteral("Sharma Traders"), 4,
                                                      QStringList{"--company", "Verma Foods:8:4"});
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        const Json companies = sim->control("GET", "/_sim/companies");
        for (const Json &c : companies["companies"])
            guids[QString::fromStdString(c["name"].get<std::string>())] =
                QString::fromStdString(c["guid"].get<std::string>());
        // Two entries prove that both names arrived and differ; the tests look GUIDs up by name
        // and would otherwise compare empty strings.
        ASSERT_EQ(guids.size(), 2);
        setLoaded({"Sharma Traders"});
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim->url());
        zuvo::waitFor(AppConfig::load());
        clock = &test::installFakeClock();
        // The wrapper forwards to the default check, so the answers come from the simulator and
        // only the counting is added.
        CompanyPreflightSheetState::setCheckForTest([check = CompanyPreflightSheetState::defaultCheck(),
                                                     checks = checks](std::vector<TargetCompany> t) {
            return countedCheck(check, std::move(t), checks);
        });
    }
    void TearDown() override
    {
        // An empty page takes the sheet's place before the test check is removed, so no open sheet
        // polls while the check is swapped.
        h.load("import QtQuick\nItem {}");
        CompanyPreflightSheetState::setCheckForTest(std::nullopt);
    }

    // Replaces the whole set of loaded companies, so a company left out of `names` counts as
    // unloaded.
    void setLoaded(const std::vector<std::string> &names)
    {
        ASSERT_FALSE(sim->control("POST", "/_sim/loaded", Json{{"companies", names}}).is_null());
    }
    // Gives one QML object literal, such as {guid: "...", name: "Verma Foods"}. The name goes in
    // unescaped, so it must not hold a double quote, and a name the simulator did not report
    // yields an empty guid.
    QString company(const QString &name) const
    {
        return QStringLiteral("{guid: \"%1\", name: \"%2\"}").arg(guids.value(name), name);
    }

    // The sheet, open, over `loaded` and `missing` (QML list texts).
    CompanyPreflightSheetState *open(const QString &loaded, const QString &missing)
    {
        // An empty `loaded` or `missing` text becomes an empty list. The alias is what lets C++
        // reach the sheet through the host item.
        QQuickItem *host = h.load(("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                   "Item { property alias sheet: s\n"
                                   "CompanyPreflightSheet { id: s; loadedCompanies: [" +
                                   loaded + "]; missingCompanies: [" + missing + "] } }")
                                      .toUtf8());
        if (!host)
            return nullptr;
        sheet = host->property("sheet").value<QObject *>();
        QMetaObject::invokeMethod(sheet, "open");
        h.settle(400);
        return sheet->property("sheetState").value<CompanyPreflightSheetState *>();
    }

    // One poll interval, then until the poll's answer is in (none is asked while no row waits).
    void poll(const std::function<bool()> &answered)
    {
        clock->advance(CompanyPreflightSheetState::kPollInterval);
        QDeadlineTimer deadline(std::chrono::seconds(20));
        // Stops at whichever comes first: the condition holds, every check asked has answered, or
        // 20 seconds of real time pass. With a condition that is never true, asked 2 and answered
        // 1, it spins until answered is 2; with nothing in flight it falls through at once.
        while (!answered() && checks->answered < checks->asked && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        h.settle();
    }

    QString text(const char *name) const
    {
        return h.item(QString::fromLatin1(name))->property("text").toString();
    }

    std::unique_ptr<test::TallySimProcess> sim;
    QHash<QString, QString> guids;
    // Declared after the simulator and so destroyed before it, which leaves no page running
    // against a stopped process.
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    test::FakeClock *clock = nullptr;
    QObject *sheet = nullptr;
    // Shared with the installed check, so a late answer still has counters to write to.
    std::shared_ptr<Checks> checks = std::make_shared<Checks>();
};

TEST_F(CompanyPreflightSheet, WaitsForTheMissingCompanyAndGivesBothOnceItIsLoaded)
{
    CompanyPreflightSheetState *state = open(company("Sharma Traders"), company("Verma Foods"));
    ASSERT_NE(state, nullptr);
    QSignalSpy finished(state, &CompanyPreflightSheetState::finished);
    EXPECT_TRUE(h.visibleTexts().contains("NOT LOADED"));
    EXPECT_TRUE(h.visibleTexts().contains("1 company already loaded: Sharma Traders"));
    EXPECT_TRUE(h.visibleTexts().contains("Open this company in Tally to post its vouchers:"));
    EXPECT_EQ(text("preflightFooter"), "Waiting on 1 company…");
    EXPECT_FALSE(h.item("preflightWriteButton")->isEnabled());

    // Still unloaded at the first poll: nothing moves.
    poll([&] { return false; });
    EXPECT_EQ(text("preflightFooter"), "Waiting on 1 company…");

    setLoaded({"Sharma Traders", "Verma Foods"});
    poll([&] { return state->canProceed(); });
    EXPECT_TRUE(h.visibleTexts().contains("LOADED"));
    EXPECT_TRUE(h.visibleTexts().contains("Loaded."));
    EXPECT_EQ(text("preflightFooter"), "Ready.");
    ASSERT_TRUE(h.item("preflightWriteButton")->isEnabled());
    state->confirm();
    // confirm() has to emit before it returns: the spy is read with no event processing in
    // between.
    ASSERT_EQ(finished.size(), 1);
    QStringList got = finished[0][0].toStringList();
    got.sort();
    QStringList want{guids["Sharma Traders"], guids["Verma Foods"]};
    want.sort();
    EXPECT_EQ(got, want);
    EXPECT_FALSE(finished[0][1].toBool());
}

TEST_F(CompanyPreflightSheet, SkippingEveryMissingCompanyWithNoneLoadedCannotProceed)
{
    CompanyPreflightSheetState *state = open(QString(), company("Verma Foods"));
    ASSERT_NE(state, nullptr);
    // The steps are opened first so that the check after skip() can show that skipping folds them
    // away.
    QMetaObject::invokeMethod(h.item("preflightStepsButton"), "clicked");
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("Steps in Tally Prime:"));
    EXPECT_TRUE(h.visibleTexts().contains("Hide steps"));
    state->skip(guids["Verma Foods"]);
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("SKIPPED"));
    EXPECT_TRUE(h.visibleTexts().contains("Vouchers for this company will be left pending."));
    EXPECT_FALSE(h.visibleTexts().contains("Steps in Tally Prime:"));
    EXPECT_EQ(text("preflightFooter"), "Ready.");
    // Nothing is waiting any more, hence the "Ready." footer, yet with no loaded company there is
    // no GUID to post and the button stays off.
    EXPECT_FALSE(h.item("preflightWriteButton")->isEnabled());

    // A skipped company stays skipped even once Tally has it.
    setLoaded({"Sharma Traders", "Verma Foods"});
    poll([&] { return false; });
    EXPECT_TRUE(h.visibleTexts().contains("SKIPPED"));
}

TEST_F(CompanyPreflightSheet, TheCloseIconCancelsAndADismissalGivesNoOutcome)
{
    CompanyPreflightSheetState *state = open(company("Sharma Traders"), company("Verma Foods"));
    ASSERT_NE(state, nullptr);
    // These signals are looked up on a plain QObject pointer, which offers no member pointer for
    // them, so the spies name them by text.
    QSignalSpy outcome(sheet, SIGNAL(outcome(QVariant, bool)));
    QSignalSpy dismissed(sheet, SIGNAL(dismissed()));
    QMetaObject::invokeMethod(h.item("preflightCloseButton"), "clicked");
    h.settle(400);
    ASSERT_EQ(outcome.size(), 1);
    EXPECT_TRUE(outcome[0][0].toStringList().isEmpty());
    EXPECT_TRUE(outcome[0][1].toBool());
    EXPECT_EQ(dismissed.size(), 0);

    CompanyPreflightSheetState *second = open(company("Sharma Traders"), company("Verma Foods"));
    ASSERT_NE(second, nullptr);
    QSignalSpy outcome2(sheet, SIGNAL(outcome(QVariant, bool)));
    QSignalSpy dismissed2(sheet, SIGNAL(dismissed()));
    // Closing the sheet directly stands for a dismissal: only `dismissed` is emitted, while the
    // icon above gave an empty list with true.
    QMetaObject::invokeMethod(sheet, "close");
    h.settle(400);
    EXPECT_EQ(outcome2.size(), 0);
    EXPECT_EQ(dismissed2.size(), 1);
}

TEST_F(CompanyPreflightSheet, PicturesWithTheStepsShown)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    CompanyPreflightSheetState *state = open(company("Sharma Traders"), company("Verma Foods"));
    ASSERT_NE(state, nullptr);
    state->toggleManual(guids["Verma Foods"]);
    QTest::qWait(600); // pictures only: the sheet's animations end
    EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/preflight-sheet.png")));
}

} // namespace
