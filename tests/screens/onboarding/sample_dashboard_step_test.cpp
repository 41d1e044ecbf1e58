// The wizard's sample-books page: the question lists per sample company and their place in the
// question catalogue, the sales bars, Continue with and without a settled workspace, and a question
// opening the question bank above the wizard.

#include "models/demo_company.h"
#include "onboarding_fixture.h"
#include "rav_oze/adapters/ask_family_adapter.h"
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "screens/main/app_navigator.h"
#include "screens/onboarding/demo_questions.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/sample_dashboard_step_state.h"
#include "services/session/demo_mode.h"

#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Checks the sample-books page from three sides: the question lists as plain data, the page
// state's static helpers, and the whole page inside the wizard. The page tests share a struct of
// scripted services whose ports read their answers from its fields and write what was asked back
// into them. A test fills the fields, opens the page through the fixture, clicks Continue or a
// question, and then reads the recorded calls together with the wizard's step. The page must be
// gone before those services are, because the ports point back into them.
struct QuestionCase
{
    int place; // in the built-in list; -1 for a key that names no sample company
    const char *subtitle;
    const char *first;
    const char *last;
};

class SampleDashboardStepQuestions : public ::testing::TestWithParam<QuestionCase>
{
};

TEST_P(SampleDashboardStepQuestions, EachSampleCompanyHasItsSubtitleAndTenQuestions)
{
    // The place is an index into the built-in list, so putting the sample companies in another
    // order breaks these cases even when no question has changed.
    const QString key =
        GetParam().place < 0 ? QString("no-such-sample") : DemoCompany::all().at(GetParam().place).key;
    const QStringList labels = demoQuestionsFor(key);
    EXPECT_EQ(demoQuestionSubtitleFor(key), QString::fromUtf8(GetParam().subtitle));
    // An unknown key still has a general subtitle but no questions. The test ends here because
    // first() and last() must not be called on an empty list.
    if (GetParam().place < 0) {
        EXPECT_TRUE(labels.isEmpty());
        return;
    }
    // An assertion that stops the test, so that first() and last() below are never reached with an
    // empty list. The questions between the two ends are checked against the catalogue in a later
    // test.
    ASSERT_EQ(labels.size(), 10);
    EXPECT_EQ(labels.first(), QString::fromUtf8(GetParam().first));
    EXPECT_EQ(labels.last(), QString::fromUtf8(GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(
    SampleDashboardStep, SampleDashboardStepQuestions,
    ::testing::Values(QuestionCase{0, "Picked for a trading and distribution business.",
                                   "Top customers by sales", "GST payable right now · as per books"},
                      QuestionCase{1, "Picked for an SME manufacturing business.",
                                   "Closing stock value · as on today", "Loans taken · ledger-wise"},
                      QuestionCase{2, "Picked for a services and professional firm.",
                                   "Top customers by sales", "GST payable right now · as per books"},
                      QuestionCase{3, "Picked for a retail, consumer-facing business.",
                                   "Day-by-day sales this month", "Top items sold by value"},
                      QuestionCase{4, "Picked for a construction and infrastructure business.",
                                   "Debtor ageing · all parties", "Advances paid · money gone, no bill yet"},
                      QuestionCase{5, "Picked for a textiles and job-work chain.",
                                   "Debtor ageing · all parties", "Sales returns · summary"},
                      QuestionCase{6, "Picked for an exporter / importer.", "Top customers by sales",
                                   "Collections this month · from customers"},
                      QuestionCase{7, "Picked for a transport and logistics fleet.", "Top expenses by ledger",
                                   "P&L by month"},
                      QuestionCase{8, "Picked for an NBFC / lending book.",
                                   "Debtors · who owes you (party-wise)", "P&L by month"},
                      QuestionCase{9, "Picked for a trust, NGO or education body.",
                                   "Cash flow this year · since 1 April", "Balance Sheet as on today"},
                      QuestionCase{-1, "Picked for this shape of books.", "", ""}));

TEST(SampleDashboardStep, EveryQuestionOnOfferIsInTheQuestionCatalogueButTwoTheBankDoesNotKnowYet)
{
    // Collects the labels of the whole catalogue, including questions that hang below others as
    // related ones. The lambda is held in a std::function and captured by reference because it has
    // to call itself.
    QSet<QString> known;
    std::function<void(const RavOzeQuestion &)> add = [&](const RavOzeQuestion &q) {
        known.insert(q.label);
        for (const RavOzeQuestion &r : q.related)
            add(r);
    };
    for (const RavOzeCapability &c : kRavOzeCatalog())
        for (const RavOzeQuestion &q : c.questions)
            add(q);
    // These two open the question bank with its not-available notice until the catalogue has them.
    QSet<QString> unknown;
    // A set, so a label offered by several sample companies counts once.
    for (const DemoCompany &company : DemoCompany::all())
        for (const QString &label : demoQuestionsFor(company.key))
            if (!known.contains(label))
                unknown.insert(label);
    // Equality works in both directions: a new label missing from the catalogue fails here, and so
    // does adding one of these two to the catalogue without shortening this list.
    EXPECT_EQ(unknown, (QSet<QString>{"Top 10 items by stock value", "Opening vs closing stock · this FY"}));
}

TEST(SampleDashboardStep, BarsShowCompactMonthsShortenedNamesAndTheLargestAmountAsThePeak)
{
    const QList<ChartDataPoint> points = {{"2025-04", 100.0},
                                          {"A twenty char label!", -250.0},
                                          {"Tiny", 0.005},
                                          {"Sixteen chars ok", 250.0},
                                          {"2025-06", 50.0}};
    // With 226 given, the largest amount gets 200 and the others their share of it: 100 of 250
    // gives 80, and 50 of 250 gives 40.
    const auto bars = SampleDashboardStepState::barsFor(points, 226);
    // Left-out points leave no gap, so bars[3] is the fifth point of the input.
    ASSERT_EQ(bars.size(), 4u) << "the point at 0.005 is not drawn";
    // A year and month is rewritten, "2025-04" to "Apr-25". Other labels may have 16 characters;
    // the one with 20 keeps its first 14 and gets two dots, which makes 16 again.
    EXPECT_EQ(bars[0].label, "Apr-25");
    EXPECT_EQ(bars[1].label, "A twenty char ..");
    EXPECT_EQ(bars[2].label, "Sixteen chars ok");
    EXPECT_TRUE(bars[1].peak) << "the largest |value|, the first of equal ones";
    EXPECT_FALSE(bars[2].peak);
    // Heights follow the size of the amount without its sign, so -250 stands as tall as 250. Of
    // these two equal bars just the first is marked as the peak.
    EXPECT_DOUBLE_EQ(bars[1].height, 200.0);
    EXPECT_DOUBLE_EQ(bars[0].height, 80.0);
    EXPECT_DOUBLE_EQ(bars[3].height, 40.0);
    // At the full height of 400 the small bar would come to 1 / 10000 * 400 = 0.04, which is
    // raised to 2.
    const auto tall = SampleDashboardStepState::barsFor({{"x", 1.0}, {"y", 10000.0}}, 1000);
    EXPECT_DOUBLE_EQ(tall[0].height, 2.0) << "a bar is never thinner than 2";
    EXPECT_DOUBLE_EQ(tall[1].height, 400.0) << "the bar area is at most 400 high";
    // The lower limit of 2 also holds when the height given is as small as 30.
    EXPECT_DOUBLE_EQ(SampleDashboardStepState::barsFor({{"x", 1.0}, {"y", 10000.0}}, 30)[0].height, 2.0);
}

TEST(SampleDashboardStep, ADescriptionIsCutAtItsFirstFullStopAndLowerCased)
{
    EXPECT_EQ(SampleDashboardStepState::firstSentence("Pune Wholesale. Two depots."), "pune wholesale");
    EXPECT_EQ(SampleDashboardStepState::firstSentence("No Stop Here"), "no stop here");
    // A full stop in the very first place does not cut, so the description does not turn into an
    // empty text.
    EXPECT_EQ(SampleDashboardStepState::firstSentence(".Leading Dot"), ".leading dot");
}

// Scripted services for the page.
struct DashboardServices
{
    QList<ChartDataPoint> points;
    bool chartFails = false;
    // Read by the selectedAccount port and written by selectAccount, so a workspace chosen by the
    // page is the selected one from then on.
    std::optional<AccountMembership> selected;
    QList<AccountMembership> accounts;
    QList<QString> selectedIds;
    // True stands for a sync that covers whichever company is asked about; `synced` names single
    // companies instead.
    bool running = false;
    QStringList synced;
    // One entry per sync started, holding the company's guid and then its name.
    QList<QStringList> started;
    QList<QString> entered;
    QStringList snacks;
    QStringList asked;
    // Looks at the seeding that answer "not ready" before the sample books are there; -1: never.
    int looksUntilReady = 0;
    // Counts the calls of demoStatus, and with that decides when the sample books count as ready.
    int looks = 0;
    int seedRequests = 0;
    // The value of `looks` when the chart was last asked for, or -1 if it never was. It shows
    // whether the page waited for the books first.
    int looksWhenChartAsked = -1;

    // The lambdas hold `this`, so this object must stay where it is and outlive the ports. They
    // read the fields when they are called, not when the ports are made.
    SampleDashboardStepState::Ports ports()
    {
        SampleDashboardStepState::Ports p;
        p.getTrend = [this](QString guid, QString from, QString metric,
                            QString to) -> QCoro::Task<ReportChartData> {
            // Noted before the scripted failure, so a refused request is recorded too. A later
            // request replaces an earlier one.
            asked = {guid, from, metric, to};
            looksWhenChartAsked = looks;
            if (chartFails)
                throw std::runtime_error("ApiException: connection refused");
            ReportChartData data;
            data.points = points;
            co_return data;
        };
        p.selectedAccount = [this] { return selected; };
        p.loadAccounts = [this]() -> QCoro::Task<QList<AccountMembership>> {
            co_return QList<AccountMembership>(accounts);
        };
        p.selectAccount = [this](AccountMembership m) -> QCoro::Task<> {
            selectedIds << m.accountId;
            selected = m;
            co_return;
        };
        // Either a running sync or a company already in `synced` is enough for the page to leave
        // out a new one.
        p.syncedOrSyncing = [this](const QString &guid) { return running || synced.contains(guid); };
        p.startFullSync = [this](QString guid, QString name) { started.append({guid, name}); };
        p.enterDemo = [this](DemoCompany c) -> QCoro::Task<> {
            // The sample company becomes the selected one at once, as the real sample mode does.
            entered << c.key;
            co_return;
        };
        p.showError = [this](const QString &message) { snacks << message; };
        p.demoStatus = [this]() -> QCoro::Task<DemoStatus> {
            // Compared before the count goes up: with looksUntilReady at 3, the looks made at 0, 1
            // and 2 say not ready and the fourth says ready, leaving `looks` at 4. With 0 the
            // first look already finds the books.
            const bool ready = looksUntilReady >= 0 && looks >= looksUntilReady;
            ++looks;
            DemoStatus status;
            // All sample companies share one answer, so the ready count is either zero or the full
            // number.
            for (const DemoCompany &c : DemoCompany::all())
                status.readiness.append({c.companyGuid, ready});
            status.totalCount = status.readiness.size();
            status.readyCount = ready ? status.totalCount : 0;
            co_return status;
        };
        // Accepts the request without making the books ready. Readiness depends on the number of
        // looks alone, so a test can have seeding that is accepted and never finishes.
        p.requestSeed = [this]() -> QCoro::Task<bool> {
            ++seedRequests;
            co_return true;
        };
        // Returns at once, so the page's waiting between two looks costs the test no real time.
        p.pause = []() -> QCoro::Task<> { co_return; };
        return p;
    }
};

// Sets the id and role alone; the name stays at its default because these tests tell workspaces
// apart by id.
AccountMembership member(const char *id)
{
    AccountMembership m;
    m.accountId = QString::fromLatin1(id);
    m.role = "owner";
    return m;
}

class SampleDashboardStepPage : public ::testing::Test
{
protected:
    void SetUp() override { SampleDashboardStepState::setPortsForTest(services.ports()); }
    // Loading an empty item takes the wizard away first. A page still alive could otherwise call
    // ports that are being replaced, or that point into a services object about to go.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        SampleDashboardStepState::setPortsForTest(std::nullopt);
    }
    // Opens the wizard on an earlier step, gives it the second sample company and moves on to the
    // page. It returns after waiting for the chart to stop loading, which includes any wait for
    // the sample books. The result is null if the QML does not load, so callers check it before
    // use.
    SampleDashboardStepState *open()
    {
        if (!h.load("import QtQuick\nimport Zuvo\nOnboardingFlow { width: 1400; height: 900; initialStep: "
                    "OnboardingFlowState.StartWith }"))
            return nullptr;
        flow = h.root()->property("flow").value<OnboardingFlowState *>();
        // Must come before goTo, because the page asks for this company's chart as it opens.
        flow->setDemoCompany(DemoCompany::all().at(1));
        flow->goTo(OnbStep::sampleDashboard);
        h.settle();
        auto *state =
            h.find("sampleDashboardStep")->property("stepState").value<SampleDashboardStepState *>();
        settleUntil(h, [&] { return !state->chartLoading(); });
        return state;
    }
    // Declared before the harness, so it is destroyed after it and outlives the loaded page.
    DashboardServices services;
    QmlHarness h;
    // Set by open() and belonging to the page loaded there; a second open() replaces it, so a
    // pointer kept from before must not be used.
    OnboardingFlowState *flow = nullptr;
};

TEST_F(SampleDashboardStepPage, TheChartAsksFor2025To26SalesAndDrawsTheBars)
{
    services.points = {{"2025-04", 120.0}, {"2025-05", -300.0}, {"2025-06", 80.0}};
    SampleDashboardStepState::setPortsForTest(services.ports());
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    // The period runs from the first to the last day of the Indian financial year, 1 April 2025 to
    // 31 March 2026, whatever today's date is.
    EXPECT_EQ(services.asked,
              (QStringList{DemoCompany::all().at(1).companyGuid, "20250401", "sales", "20260331"}));
    EXPECT_EQ(textOf(h, "sampleBarLabel_0"), "Apr-25");
    EXPECT_EQ(textOf(h, "sampleBarLabel_1"), "May-25");
    EXPECT_FALSE(h.item("sampleChartEmpty")->isVisible());
    EXPECT_EQ(textOf(h, "sampleName"), DemoCompany::all().at(1).name);
    EXPECT_EQ(textOf(h, "sampleQuestionsCaption"), "10 QUESTIONS TO TRY");
}

TEST_F(SampleDashboardStepPage, NoPointAboveACentGivesTheEmptyText)
{
    // The second amount has a size of exactly 0.01, so this also fixes the limit itself: a point
    // has to be larger than that to be drawn.
    services.points = {{"2025-04", 0.0}, {"2025-05", -0.01}};
    SampleDashboardStepState::setPortsForTest(services.ports());
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(h.item("sampleChartEmpty")->isVisible());
    EXPECT_EQ(textOf(h, "sampleChartEmpty"), "Sales for this period will appear once the books open.");
    EXPECT_EQ(h.find("sampleBar_0"), nullptr);
}

TEST_F(SampleDashboardStepPage, AFailedChartSaysSoInPlaceOfTheBars)
{
    services.chartFails = true;
    SampleDashboardStepState::setPortsForTest(services.ports());
    ASSERT_NE(open(), nullptr);
    // The raw exception text does not reach the page. A fixed opening is followed by a sentence
    // for the user, here the one for a server that cannot be reached.
    EXPECT_EQ(
        textOf(h, "sampleChartEmpty"),
        "Couldn’t load the chart. Couldn’t reach the server. Please check your connection and try again.");
}

TEST_F(SampleDashboardStepPage, WithTwoWorkspacesAndNoneSelectedContinueGoesBackToTheWorkspaceStep)
{
    services.accounts = {member("a-1"), member("a-2")};
    SampleDashboardStepState::setPortsForTest(services.ports());
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    // A company is chosen although no workspace is, to show that the workspace question comes
    // first: the company alone starts no sync.
    flow->selectedCompany = QVariantMap{{"company_guid", "g-1"}, {"company_name", "Acme"}};
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return flow->step() == OnbStep::workspace; }));
    EXPECT_TRUE(services.started.isEmpty());
    EXPECT_TRUE(services.entered.isEmpty());
    EXPECT_TRUE(services.snacks.isEmpty()) << "no message";
}

TEST_F(SampleDashboardStepPage, WithOneWorkspaceItSyncsTheChosenCompanyAndFinishesOnItNotInSampleMode)
{
    signInLocally("owner@example.com");
    services.accounts = {member("a-1")};
    SampleDashboardStepState::setPortsForTest(services.ports());
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    // The empty name is on purpose. The sync still needs something to call the company, and the
    // expectation below shows the page using "your company" instead.
    flow->selectedCompany = QVariantMap{{"company_guid", "g-1"}, {"company_name", ""}};
    // Created before the click, since a spy does not see signals sent before it exists.
    QSignalSpy finished(flow, &OnboardingFlowState::finished);
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; }));
    // A single workspace leaves nothing to ask, so the page selects it itself and does not send
    // the user back.
    EXPECT_EQ(services.selectedIds, QList<QString>{"a-1"});
    EXPECT_EQ(services.started, (QList<QStringList>{{"g-1", "your company"}}));
    EXPECT_TRUE(services.entered.isEmpty()) << "the shell opens on the company being synced";
}

TEST_F(SampleDashboardStepPage, MissingSampleBooksAreSeededAndWaitedForBeforeTheChartAndSampleMode)
{
    // A workspace is already selected and no company is chosen, so Continue leads into sample mode
    // and not to a sync.
    services.selected = member("a-1");
    services.looksUntilReady = 3;
    services.points = {{"2025-04", 120.0}};
    SampleDashboardStepState::setPortsForTest(services.ports());
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(services.seedRequests, 1);
    // Three looks find nothing and the fourth finds the books, so the chart request comes after
    // four looks, with one seeding request in all.
    EXPECT_EQ(services.looksWhenChartAsked, 4) << "the chart is asked for once the books are there";
    EXPECT_FALSE(state->preparing());
    EXPECT_FALSE(h.item("samplePreparing")->isVisible());
    QSignalSpy finished(flow, &OnboardingFlowState::finished);
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; }));
    EXPECT_EQ(services.entered, QList<QString>{DemoCompany::all().at(1).key});
    EXPECT_EQ(services.seedRequests, 1) << "books already there are not seeded again";
}

TEST_F(SampleDashboardStepPage, SampleBooksThatNeverArriveKeepTheWizardHereAndSaySo)
{
    services.selected = member("a-1");
    services.looksUntilReady = -1;
    SampleDashboardStepState::setPortsForTest(services.ports());
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    // One first look and then kSeedPolls more, after which the page gives up waiting. The chart is
    // still asked for, so its loading ends and open() can return.
    EXPECT_EQ(services.looksWhenChartAsked, 1 + SampleDashboardStepState::kSeedPolls);
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return !services.snacks.isEmpty(); }));
    EXPECT_EQ(services.snacks.first(), "The sample books are still being prepared. Try again in a moment.");
    EXPECT_TRUE(services.entered.isEmpty()) << "no sample mode over books that are not there";
    // The button must be free again, because the message tells the user to try once more.
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(flow->step(), OnbStep::sampleDashboard);
}

TEST_F(SampleDashboardStepPage, ARunningSyncOrNoChosenCompanyStartsNoSync)
{
    signInLocally("owner@example.com");
    services.selected = member("a-1");
    // No company is listed as synced, so the running sync alone has to keep a second one from
    // starting.
    services.running = true;
    SampleDashboardStepState::setPortsForTest(services.ports());
    ASSERT_NE(open(), nullptr);
    flow->selectedCompany = QVariantMap{{"company_guid", "g-1"}, {"company_name", "Acme"}};
    QSignalSpy finished(flow, &OnboardingFlowState::finished);
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; }));
    EXPECT_TRUE(services.started.isEmpty());
    EXPECT_TRUE(services.selectedIds.isEmpty()) << "a selected workspace is kept";
}

// The chosen company's first sync said "up to date" while the wizard went on: its end reads nothing
// again, and a company not yet synced is.
TEST_F(SampleDashboardStepPage, BooksJustSyncedAreNotSyncedAgainAtTheEnd)
{
    signInLocally("owner@example.com");
    services.selected = member("a-1");
    services.synced = {"g-1"};
    SampleDashboardStepState::setPortsForTest(services.ports());
    // The wizard is opened afresh for each company over the same services. `started` is not
    // cleared in between, so the second round also shows that the first added nothing.
    for (const char *guid : {"g-1", "g-2"}) {
        ASSERT_NE(open(), nullptr);
        flow->selectedCompany = QVariantMap{{"company_guid", guid}, {"company_name", "Acme"}};
        QSignalSpy finished(flow, &OnboardingFlowState::finished);
        clickOn(h.item("sampleContinue"));
        ASSERT_TRUE(settleUntil(h, [&] { return finished.size() == 1; })) << guid;
        // Wrapped in std::string because comparing two plain character pointers would compare
        // addresses and not the text.
        if (std::string(guid) == "g-1")
            EXPECT_TRUE(services.started.isEmpty());
        else
            EXPECT_EQ(services.started, (QList<QStringList>{{"g-2", "Acme"}}));
    }
}

TEST_F(SampleDashboardStepPage, AFailureToEnterSampleModeShowsWhyAndStays)
{
    services.selected = member("a-1");
    SampleDashboardStepState::Ports ports = services.ports();
    // Just this one port is replaced in the copy; the others still record into `services`.
    ports.enterDemo = [](DemoCompany) -> QCoro::Task<> {
        throw std::runtime_error("SqliteException: disk I/O error");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of being kept in the task.
        co_return;
    };
    SampleDashboardStepState::setPortsForTest(ports);
    SampleDashboardStepState *state = open();
    ASSERT_NE(state, nullptr);
    clickOn(h.item("sampleContinue"));
    ASSERT_TRUE(settleUntil(h, [&] { return !services.snacks.isEmpty(); }));
    // Just the opening is checked here, as the rest of the message is worded from the error.
    EXPECT_TRUE(services.snacks.first().startsWith("Couldn’t open the sample books. "));
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(flow->step(), OnbStep::sampleDashboard);
}

TEST_F(SampleDashboardStepPage, EveryQuestionOpensTheQuestionBankAboveTheWizardWithItsSixValues)
{
    ASSERT_NE(open(), nullptr);
    const DemoCompany sample = DemoCompany::all().at(1);
    const QStringList labels = demoQuestionsFor(sample.key);
    ASSERT_FALSE(labels.isEmpty());
    // Known or not: the bank opens the answer, or its not-available notice, itself.
    for (int i = 0; i < labels.size(); ++i) {
        // A new spy in each round, so the count of one belongs to this question alone.
        QSignalSpy pushed(flow, &OnboardingFlowState::pushRequested);
        // Sends the row's signal directly instead of clicking at a position, so a row does not
        // have to be in view.
        QMetaObject::invokeMethod(h.find("sampleQuestion_" + QString::number(i)), "clicked");
        ASSERT_EQ(pushed.size(), 1) << labels.at(i).toStdString();
        EXPECT_EQ(pushed.at(0).at(0).toString(), "questionBank");
        // The whole map is compared, so a missing value fails and so does an additional one. The
        // dates are the fixed ends of the sample year and not today's.
        EXPECT_EQ(pushed.at(0).at(1).toMap(), (QVariantMap{{"initialQuestion", labels.at(i)},
                                                           {"companyGuid", sample.companyGuid},
                                                           {"companyName", sample.name},
                                                           {"fyStartYmd", "20250401"},
                                                           {"todayYmd", "20260331"},
                                                           {"booksSyncedTillYmd", "20260331"}}));
    }
    // The bank is asked for by signal and the wizard's own step stays as it was, so closing the
    // bank leads back to this page.
    EXPECT_EQ(flow->step(), OnbStep::sampleDashboard);
}

} // namespace
