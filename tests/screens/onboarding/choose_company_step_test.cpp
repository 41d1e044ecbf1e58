// The wizard's choose-company step: Tally's company list brought in from the simulator into the
// local store and the cloud under the selected workspace, the rows it shows under their headings,
// the error strip over rows of an earlier sync, Continue and Skip with their saved selection and
// background sync, and the chosen company's books reaching the cloud.

#include "config/app_config.h"
#include "database/database_helper.h"
#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/choose_company_step_state.h"
#include "services/api/account_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_text.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/ceilings.h"
#include "support/pg_test_settings.h"
#include "support/standin_fixture.h"
#include "support/tally_sim_process.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// ---- what a row shows

struct RowCase
{
    const char *name;
    QVariantMap row;
    // Both expected texts go through fromUtf8 in the test, because the dash that stands for no
    // location is more than one byte in UTF-8.
    const char *gstin;
    const char *location;
};

class ChooseCompanyStepRow : public ::testing::TestWithParam<RowCase>
{
};

// Both functions are called on the class itself, so these cases need no ports, flow or page.
TEST_P(ChooseCompanyStepRow, GstinAndLocationFallBackAsTheRowAllows)
{
    EXPECT_EQ(ChooseCompanyStepState::gstinOf(GetParam().row), QString::fromUtf8(GetParam().gstin));
    EXPECT_EQ(ChooseCompanyStepState::locationOf(GetParam().row), QString::fromUtf8(GetParam().location));
}

// The GSTIN is looked up under "gsttin" first and under "gstin" when that key is absent. Presence
// decides, not content: in localKeyWins the empty "gsttin" still hides "29BBB". City and state are
// trimmed and joined by a comma, so " Pune " and "Maharashtra" give "Pune, Maharashtra". A part
// that is missing or blank drops out, and with neither left the location is a dash, while a
// missing GSTIN stays an empty string here.
INSTANTIATE_TEST_SUITE_P(
    ChooseCompanyStep, ChooseCompanyStepRow,
    ::testing::Values(
        RowCase{"both",
                {{"gsttin", "27AAA"}, {"city", " Pune "}, {"state", "Maharashtra"}},
                "27AAA",
                "Pune, Maharashtra"},
        RowCase{"secondGstinKey", {{"gstin", "29BBB"}, {"state", "Karnataka"}}, "29BBB", "Karnataka"},
        RowCase{"localKeyWins", {{"gsttin", ""}, {"gstin", "29BBB"}, {"city", "Surat"}}, "", "Surat"},
        RowCase{"nothing", {{"city", "  "}}, "", "—"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChooseCompanyStepRows, ARowWithoutNameOrGstinShowsItsPlaceholders)
{
    // The ports for saving and for the full sync stay unset, since this test loads the list and
    // goes no further.
    ChooseCompanyStepState::Ports ports;
    ports.syncCompanyList = []() -> QCoro::Task<> { co_return; };
    // The row carries a GUID and nothing else, so name, GSTIN and location each have to come from
    // a fallback.
    ports.getAllCompanies = []() -> QCoro::Task<QList<QVariantMap>> {
        co_return QList<QVariantMap>{QVariantMap{{"company_guid", "g-1"}}};
    };
    ports.getSelectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    ports.bumpCompaniesListVersion = [] {};
    // The ports belong to the class and not to one state object, so they are in place before the
    // state below is made.
    ChooseCompanyStepState::setPortsForTest(ports);
    OnboardingFlowState flow;
    ChooseCompanyStepState state;
    state.setFlow(&flow);
    QmlHarness h;
    ASSERT_TRUE(settleUntil(h, [&] { return !state.busy(); }));
    // Reset because the class keeps the scripted ports after this state has gone, and later tests
    // in the same program would load from them.
    ChooseCompanyStepState::setPortsForTest(std::nullopt);
    // An empty list gives an invalid variant here and then an empty map, so a failed load shows up
    // as failed expectations and not as an index out of range.
    const QVariantMap row = state.rowsForScreen().value(0).toMap();
    EXPECT_EQ(row.value("name").toString(), "Unnamed company");
    // gstinOf returns an empty string for such a row. The dash is put in on the way to the screen,
    // which is why this checks rowsForScreen and not the static function.
    EXPECT_EQ(row.value("gstin").toString(), "—");
    EXPECT_EQ(row.value("location").toString(), "—");
    EXPECT_TRUE(row.value("highlighted").toBool()) << "no saved selection: the first row";
}

// ---- the table on screen

TEST(ChooseCompanyStepTable, EachHeadingStandsOverItsColumn)
{
    // One row is enough: the headings are measured against the cells of row 0, whose object names
    // end in _0.
    ChooseCompanyStepState::Ports ports;
    ports.syncCompanyList = []() -> QCoro::Task<> { co_return; };
    ports.getAllCompanies = []() -> QCoro::Task<QList<QVariantMap>> {
        co_return QList<QVariantMap>{QVariantMap{{"company_guid", "g-1"},
                                                 {"company_name", "Sharma Traders"},
                                                 {"gsttin", "27AABCS1429B1Z1"},
                                                 {"city", "Pune"}}};
    };
    ports.getSelectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    ports.bumpCompaniesListVersion = [] {};
    ChooseCompanyStepState::setPortsForTest(ports);
    QmlHarness h;
    // The step goes into the QML text as the number of its enum value, so the page opens directly
    // on the choose-company step.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { initialStep: " +
                     QByteArray::number(OnboardingFlowState::ChooseCompany) + " }"),
              nullptr);
    // Window and root item get the same 1440 by 900, so that the columns are laid out at one known
    // width.
    h.root()->window()->resize(1440, 900);
    h.root()->setSize(QSizeF(1440, 900));
    // The cell can exist before it has been laid out, so the wait asks for a width above zero too.
    // Positions read earlier could all be 0 and would agree without proving anything.
    EXPECT_TRUE(
        settleUntil(h, [&] { return h.item("companyName_0") && h.item("companyName_0")->width() > 0; }));
    h.settle();
    const std::pair<const char *, const char *> columns[] = {
        {"chooseHeadCompany", "companyName_0"},
        {"chooseHeadGstin", "companyGstin_0"},
        {"chooseHeadLocation", "companyLocation_0"},
    };
    for (const auto &[head, cell] : columns) {
        QQuickItem *heading = h.item(head);
        QQuickItem *value = h.item(cell);
        // Checked before use, since a renamed or missing item comes back null and mapToScene would
        // be called on it.
        ASSERT_TRUE(heading && value) << head;
        // Heading and cell sit under different parents, so their own x values can't be compared.
        // Both left edges are mapped to the scene, and half a pixel is allowed for rounding in the
        // layout.
        EXPECT_NEAR(heading->mapToScene({0, 0}).x(), value->mapToScene({0, 0}).x(), 0.5) << head;
    }
    ChooseCompanyStepState::setPortsForTest(std::nullopt);
}

// ---- Continue, Skip and a failing save, over scripted services

struct Services
{
    // The first row is what gets highlighted when nothing is saved. The second has an empty name
    // on purpose, to show what name the sync is given then.
    QList<QVariantMap> rows{QVariantMap{{"company_guid", "g-new"}, {"company_name", "New Co"}},
                            QVariantMap{{"company_guid", "g-old"}, {"company_name", ""}}};
    // Acts as the saved selection in both directions: the save port writes it and the selection
    // port reads it, so a second state opened later finds what the first one saved.
    std::optional<QString> saved;
    bool saveFails = false;
    // Turned on by startFullSync and not turned off by the script, so a started sync counts as
    // still running for the rest of the test.
    bool running = false;
    QList<QStringList> started;

    // The lambdas hold this object's address and read its fields when they are called. A test can
    // therefore change saveFails after the step has opened, but the object must outlive the
    // installed ports.
    ChooseCompanyStepState::Ports ports()
    {
        ChooseCompanyStepState::Ports p;
        p.syncCompanyList = []() -> QCoro::Task<> { co_return; };
        p.getAllCompanies = [this]() -> QCoro::Task<QList<QVariantMap>> {
            co_return QList<QVariantMap>(rows);
        };
        p.getSelectedCompanyGuid = [this]() -> QCoro::Task<std::optional<QString>> {
            co_return std::optional<QString>(saved);
        };
        p.saveCompanyGuid = [this](QString guid) -> QCoro::Task<> {
            // The throw comes before the assignment, so a failed save leaves the earlier selection
            // as it was. Inside a coroutine the exception is kept in the task and reaches the step
            // when it awaits the save.
            if (saveFails)
                throw std::runtime_error("PreferencesError: the preferences file is read-only");
            saved = guid;
            co_return;
        };
        p.bumpCompaniesListVersion = [] {};
        p.fullSyncRunning = [this] { return running; };
        p.startFullSync = [this](QString guid, QString name) {
            started.append({guid, name});
            running = true;
        };
        return p;
    }
};

class ChooseCompanyStepActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChooseCompanyStepState::setPortsForTest(services.ports());
        flow.setInitialStep(int(OnbStep::chooseCompany));
    }
    void TearDown() override { ChooseCompanyStepState::setPortsForTest(std::nullopt); }
    // Makes a fresh step state over the fixture's one flow, as when the user comes back to the
    // step: what the flow and the script remember carries over, what the state held does not. The
    // state is given the flow's address and must go before it. That holds because tests keep the
    // state in a local variable, while the flow is a fixture member.
    std::unique_ptr<ChooseCompanyStepState> open()
    {
        auto state = std::make_unique<ChooseCompanyStepState>();
        state->setFlow(&flow);
        settleUntil(h, [&] { return !state->busy(); });
        return state;
    }
    Services services;
    OnboardingFlowState flow;
    QmlHarness h;
};

TEST_F(ChooseCompanyStepActions, ContinueSavesTheCompanyStartsOneSyncAndMovesOn)
{
    auto state = open();
    ASSERT_EQ(state->highlightedGuid(), "g-new");
    state->select(1);
    // select() returns before its save has finished, so the test waits for the script to receive
    // the GUID.
    settleUntil(h, [&] { return services.saved.has_value(); });
    EXPECT_EQ(services.saved, std::optional<QString>("g-old")) << "a tap saves at once";
    state->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return flow.step() == OnbStep::startWith; }));
    EXPECT_EQ(services.started, (QList<QStringList>{{"g-old", "your company"}}));
    EXPECT_EQ(flow.selectedCompany->value("company_guid").toString(), "g-old");

    // Back and forth through the wizard while that sync runs: no second sync.
    flow.back();
    // A second state object, which has to find "g-old" through the saved selection and not fall
    // back to the first row, "g-new".
    auto again = open();
    EXPECT_EQ(again->highlightedGuid(), "g-old") << "the earlier choice is kept";
    ASSERT_TRUE(again->canContinue()) << "busy=" << again->busy() << " rows=" << again->rows().size()
                                      << " highlighted=" << again->highlightedGuid().toStdString();
    again->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return flow.step() == OnbStep::startWith; }))
        << "busy=" << again->busy() << " error=" << again->error().toStdString();
    // The script still reports the first sync as running, so this Continue moves on without
    // calling startFullSync, and the list keeps its single entry.
    EXPECT_EQ(services.started.size(), 1);
}

TEST_F(ChooseCompanyStepActions, SkipWithAHighlightedRowSavesItAndRecordsItButStartsNoSync)
{
    // Nothing is tapped, so "g-new" is highlighted merely for being the first row and nothing has
    // been saved yet. Skip is what writes it, both to the store and to the flow.
    auto state = open();
    state->skip();
    ASSERT_TRUE(settleUntil(h, [&] { return flow.step() == OnbStep::startWith; }));
    EXPECT_EQ(services.saved, std::optional<QString>("g-new"));
    EXPECT_EQ(flow.selectedCompany->value("company_guid").toString(), "g-new");
    EXPECT_TRUE(services.started.isEmpty());
}

TEST_F(ChooseCompanyStepActions, ASavedCompanyNotAmongTheRowsHighlightsNothing)
{
    services.saved = "g-gone";
    ChooseCompanyStepState::setPortsForTest(services.ports());
    auto state = open();
    // A saved GUID is kept even when no row carries it; the fallback to the first row is for
    // having no saved selection. With no matching row, selectedRow() is empty and Continue stays
    // closed.
    EXPECT_EQ(state->highlightedGuid(), "g-gone");
    EXPECT_FALSE(state->selectedRow().has_value());
    EXPECT_FALSE(state->canContinue());
}

TEST_F(ChooseCompanyStepActions, AFailedSaveShowsWhyAndNeitherMovesNorSyncs)
{
    auto state = open();
    // Switched on after the step has loaded, so that the load succeeds and the failure comes from
    // the save alone.
    services.saveFails = true;
    state->select(1);
    ASSERT_TRUE(settleUntil(h, [&] { return !state->error().isEmpty(); }));
    EXPECT_TRUE(state->error().startsWith("Couldn’t save the company. ")) << state->error().toStdString();
    EXPECT_EQ(state->highlightedGuid(), "g-new") << "the tap did not take";

    // Continue tries to save the highlighted "g-new" and fails as the tap did. The save has to
    // succeed before the sync starts or the flow moves, so the checks below find neither.
    state->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return !state->busy(); }));
    EXPECT_TRUE(state->error().startsWith("Couldn’t save the company. "));
    EXPECT_EQ(flow.step(), OnbStep::chooseCompany);
    EXPECT_TRUE(services.started.isEmpty());
    EXPECT_TRUE(state->canContinue()) << "the user can try again";
}

// ---- against the simulator, the backend stand-in and the test cluster

class ChooseCompanyStep : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // A skip raised in the base SetUp ends that function and not this one, so this override
        // has to stop by itself.
        if (IsSkipped())
            return;
        useDsn(pgDsn());
        auto &ports = SyncPorts::instance();
        // Cleared first, so that nothing from an earlier test remains. The two replacements below
        // must follow installDefaultSyncPorts, which could otherwise put its own ports over them.
        ports = SyncPorts{};
        installDefaultSyncPorts(ports);
        ports.backendAllowsCompanyAccess = [](QString, QString) -> QCoro::Task<bool> { co_return false; };
        ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
        TallySyncPreflightService::instance().setSelectedCompanyReader(
            []() -> QCoro::Task<std::optional<QVariantMap>> {
                co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
            });
    }
    void TearDown() override
    {
        // An empty page replaces the wizard first, so the step is gone before the sync ports it
        // may use are cleared.
        h.load("import QtQuick\nItem {}");
        if (!IsSkipped()) {
            // Takes back the cloud data of the companies that open() noted. The cluster outlives
            // the test, so they would stay there otherwise.
            for (const QString &guid : cloudCompanies)
                zuvo::waitFor(AwsSyncService::instance().deleteCompanyCloudData(guid));
            BackgroundSyncService::instance().acknowledge();
            SyncPorts::instance() = SyncPorts{};
        }
        StandinTest::TearDown();
    }
    // Two companies in the simulator, named for this run.
    void startSimulator()
    {
        // The suffix of this run's world keeps the names apart from those of other runs on the
        // same cluster, which lets a test count its own rows by name.
        alpha = "Alpha Traders " + world->suffix;
        beta = "Beta Mills " + world->suffix;
        sim = std::make_unique<TallySimProcess>(alpha, 30, QStringList{"--company", beta + ":9:30"});
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        // The address is stored first and then read in by AppConfig::load(). Both have to happen
        // before the step opens, or it would ask for companies at the earlier address.
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim->url());
        zuvo::waitFor(AppConfig::load());
    }
    void signIn(const QString &email)
    {
        actAs(email, world->accountA);
        zuvo::waitFor(AccountService::instance().loadAccounts());
    }
    // Loads a new wizard page at this step and waits until its first load has ended. Another call
    // replaces the page, so a state or flow pointer from an earlier call must not be used
    // afterwards. Returns null when the page doesn't load, which callers check first.
    ChooseCompanyStepState *open()
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1400; height: 900; initialStep: "
                    "OnboardingFlowState.ChooseCompany }"))
            return nullptr;
        flow = h.root()->property("flow").value<OnboardingFlowState *>();
        auto *state = h.find("chooseCompanyStep")->property("stepState").value<ChooseCompanyStepState *>();
        EXPECT_TRUE(settleUntil(h, [&] { return !state->busy(); }));
        // Notes each company once for the clean-up in TearDown, even when a test opens the step
        // twice and sees the same rows again.
        for (const QVariantMap &row : state->rows())
            if (!cloudCompanies.contains(row.value("company_guid").toString()))
                cloudCompanies << row.value("company_guid").toString();
        return state;
    }
    QmlHarness h;
    // Belongs to the loaded page and is set again by open(); the fixture does not own it.
    OnboardingFlowState *flow = nullptr;
    std::unique_ptr<TallySimProcess> sim;
    QString alpha, beta;
    QStringList cloudCompanies;
};

TEST_F(ChooseCompanyStep, TheSimulatorsTwoCompaniesComeInUnderTheWorkspaceAndTheNewestIsHighlighted)
{
    startSimulator();
    signIn(world->owner);
    ChooseCompanyStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->error(), "");
    ASSERT_EQ(state->rows().size(), 2);
    QStringList names;
    for (const QVariantMap &row : state->rows()) {
        names << row.value("company_name").toString();
        EXPECT_EQ(row.value("account_id").toString(), world->accountA);
    }
    // Sorted because the order of the rows is not what is checked here; "Alpha" comes before
    // "Beta", so the expected list is already in order.
    names.sort();
    EXPECT_EQ(names, (QStringList{alpha, beta}));
    EXPECT_EQ(state->highlightedGuid(), state->rows().first().value("company_guid").toString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM user_data.companies WHERE account_id = '%1' AND "
                                   "company_name IN ('%2', '%3')")
                        .arg(world->accountA, alpha, beta)),
              2)
        << "the list reached the cloud under the workspace";
    EXPECT_TRUE(h.item("chooseContinue")->isEnabled());
}

TEST_F(ChooseCompanyStep, WithTallyDownTheEarlierRowsStayUnderTheAmberStripAndContinueWorks)
{
    startSimulator();
    signIn(world->owner);
    // This first visit, with the simulator up, is what fills the local store. The second visit has
    // no other source for its two rows.
    ASSERT_NE(open(), nullptr);
    sim.reset(); // Tally closes
    ChooseCompanyStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->error().startsWith("Couldn’t fetch companies. ")) << state->error().toStdString();
    EXPECT_EQ(state->rows().size(), 2);
    EXPECT_TRUE(h.item("chooseErrorStrip")->isVisible());
    EXPECT_EQ(textOf(h, "chooseErrorText"), state->error());
    BackgroundSyncService::instance().acknowledge();
    const QString highlighted = state->highlightedGuid(); // the step's page goes with the step
    ASSERT_FALSE(highlighted.isEmpty());
    clickOn(h.item("chooseContinue"));
    // The wait looks at the flow, which belongs to the whole wizard, and not at the state, which
    // goes when the step is left.
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::startWith; }));
    EXPECT_EQ(PreferencesStore::instance().text("selected_company_guid"), highlighted);
}

TEST_F(ChooseCompanyStep, AnAuditorMayNotFetchCompanies)
{
    startSimulator();
    const QString auditor = "auditor-" + world->suffix + "@example.com";
    // The auditor is an active member of the workspace, and the simulator is running. The refusal
    // below therefore comes from the role, not from a missing membership or an unreachable Tally.
    sql("INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES ($1, $2, "
        "'auditor', "
        "'active') ON CONFLICT DO NOTHING",
        {world->accountA, auditor});
    signIn(auditor);
    ChooseCompanyStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->error(),
              "Couldn’t fetch companies. Your role does not allow this action in the selected account.");
    // With no earlier rows to show, the reason stands in the empty table's detail text.
    EXPECT_EQ(textOf(h, "chooseEmptyDetail"), state->error());
}

TEST_F(ChooseCompanyStep, ContinueSyncsTheChosenCompanyIntoTheCloudInTheBackground)
{
    startSimulator();
    signIn(world->owner);
    ChooseCompanyStepState *state = open();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->rows().size(), 2);
    // The order of the two companies is not fixed, so the row is found by name. Exactly two rows
    // were asserted above, so if row 0 is not beta, row 1 is.
    const int betaRow = state->rows().at(0).value("company_name") == beta ? 0 : 1;
    const QString guid = state->rows().at(betaRow).value("company_guid").toString();
    clickOn(itemOnceMade(h, "companyRow_" + QString::number(betaRow)));
    ASSERT_TRUE(settleUntil(h, [&] { return state->highlightedGuid() == guid; }));
    clickOn(h.item("chooseContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::startWith; }));
    EXPECT_EQ(PreferencesStore::instance().text("selected_company_guid"), guid);
    auto &sync = BackgroundSyncService::instance();
    // The flow has moved on while the sync is still going, which shows that Continue starts it
    // without waiting for its end.
    EXPECT_TRUE(sync.isRunning());
    EXPECT_EQ(sync.status().value().companyGuid, std::optional<QString>(guid));
    // A full sync takes far longer than a page needs to settle, so this wait is given its own
    // ceiling.
    ASSERT_TRUE(settleUntil(
        h, [&] { return !sync.isRunning(); }, kSyncCeiling));
    EXPECT_TRUE(sync.status().value().completed) << sync.status().value().error.value_or("").toStdString();
    // Each company's books have a schema of their own, named from its GUID, so vouchers found here
    // belong to the chosen company.
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1.vouchers").arg(CloudText::schemaName(guid))), 0);
}

} // namespace
