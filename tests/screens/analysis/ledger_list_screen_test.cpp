// The ledger and group browser over scripted ports: the parameters sent only when set, the
// groups filtered here, the pills, Clear, a tapped group, failures, superseded replies, and a
// ledger opening its statement for the current financial year.
#include "screens/analysis/ledger_list_screen_state.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <QTimer>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// One recorded request to the ledgers port. An absent optional means the parameter was not sent,
// which an empty string could not tell apart from a search sent empty.
struct LedgerAsk
{
    std::optional<QString> search, group;
};

// The ports are lambdas over the fixture's own members, so a test steers the replies by changing
// company, all or failLedgers, and reads back in asks what the screen requested.
class LedgerListScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 13 December 2025 lies in the financial year that began on 1 April 2025; the statement
        // dates checked below depend on it.
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        LedgerListScreenState::Ports ports;
        // The company is read at each call, so a test that resets it before loaded() gets a screen
        // without a company.
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            std::optional<SqlRow> row = company;
            co_return row;
        };
        ports.ledgers = [this](QString, std::optional<QString> search,
                               std::optional<QString> group) -> QCoro::Task<Json> {
            // The request is recorded before the failure is thrown, so failed requests count in
            // asks as well.
            asks.push_back({search, group});
            if (failLedgers)
                throw std::runtime_error("Request timed out");
            Json rows = Json::array();
            // Stands in for the server's filter: the group must match exactly, while the search is
            // trimmed and matched anywhere in the name without regard to case. An absent parameter
            // lets each row through, so with neither set all three ledgers come back.
            for (const Json &r : all)
                if ((!group || r["group_name"] == group->toStdString()) &&
                    (!search || QString::fromStdString(r["ledger_name"].get<std::string>())
                                    .contains(search->trimmed(), Qt::CaseInsensitive)))
                    rows.push_back(r);
            co_return rows;
        };
        ports.groups = [](QString) -> QCoro::Task<QStringList> {
            QStringList groups{"Sundry Debtors", "Bank Accounts", "Sundry Creditors"};
            co_return groups;
        };
        // Forwarded exceptions are swallowed here, because these tests look at what the screen
        // shows after a failure and not at the report.
        ports.uncaught = [](std::exception_ptr) {};
        LedgerListScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The ports and the clock are set through static functions and would outlive the test, so
        // both are withdrawn here. The port lambdas also hold this fixture's address, which is no
        // longer valid once the test ends.
        LedgerListScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // Builds a screen state and runs its first load to the end, whether that succeeds, fails or
    // finds no company. Ports and fixture members have to be in their wanted state before the
    // call.
    std::unique_ptr<LedgerListScreenState> loaded()
    {
        auto s = std::make_unique<LedgerListScreenState>();
        s->loadData();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }

    std::optional<SqlRow> company = SqlRow{{"company_guid", "G1"}, {"company_name", "Mehta Traders"}};
    // Each ledger has a group of its own, so filtering by one group leaves exactly one row, and
    // two of the three group names share the word Sundry.
    Json all = Json::array({{{"ledger_name", "Sharma & Co"}, {"group_name", "Sundry Debtors"}},
                            {{"ledger_name", "HDFC Bank"}, {"group_name", "Bank Accounts"}},
                            {{"ledger_name", "Verma Steel"}, {"group_name", "Sundry Creditors"}}});
    std::vector<LedgerAsk> asks;
    bool failLedgers = false;
};

TEST_F(LedgerListScreenTest, ParametersAreSentOnlyWhenSet)
{
    auto s = loaded();
    ASSERT_EQ(asks.size(), 1u);
    // The first load has no search and no group, and both are left out instead of being sent as
    // empty strings.
    EXPECT_FALSE(asks[0].search);
    EXPECT_FALSE(asks[0].group);
    EXPECT_EQ(s->countText(), "3 ledgers");
    s->setSearchText("  sharma ");
    // The second entry in asks is the search's request; the first belongs to loaded().
    ASSERT_TRUE(settleUntil([&] { return asks.size() == 2; }));
    // The state passes on the spaces the user typed. The scripted port trims them itself, which is
    // why one ledger still matches.
    EXPECT_EQ(asks[1].search, "  sharma ") << "sent as typed";
    EXPECT_FALSE(asks[1].group);
    EXPECT_EQ(s->countText(), "1 ledger");
    EXPECT_TRUE(s->showClear());
    s->setSearchText("zzz");
    // Read without waiting: the scripted ledgers port never suspends, so its reply is ready as
    // soon as it is asked.
    EXPECT_EQ(s->countText(), "0 ledgers");
    s->clearFilters();
    EXPECT_EQ(s->countText(), "3 ledgers") << "Clear brings every ledger back";
    // Clear asks again with the search absent, not with an empty one.
    EXPECT_FALSE(asks.back().search);
    EXPECT_FALSE(s->showClear());
}

TEST_F(LedgerListScreenTest, TheGroupTabFiltersHereAndAGroupOpensItsLedgers)
{
    auto s = loaded();
    int cleared = 0;
    QObject::connect(s.get(), &LedgerListScreenState::searchCleared, [&] { ++cleared; });
    s->setSearchText("x");
    // Counted after the search for x has made its own request, so whatever is added from here on
    // would come from the group tab.
    const size_t before = asks.size();
    s->setBrowseTab("group");
    EXPECT_EQ(cleared, 1) << "a tab switch drops the search";
    EXPECT_EQ(asks.size(), before) << "switching to groups asks nothing";
    // Groups are matched in the state itself, trimmed and without regard to case: "  SUNDRY "
    // finds two of the three names and keeps them in the order the port gave.
    s->setSearchText("  SUNDRY ");
    EXPECT_EQ(asks.size(), before);
    EXPECT_EQ(s->_visibleGroups(), (QStringList{"Sundry Debtors", "Sundry Creditors"}));
    EXPECT_EQ(s->countText(), "2 groups");
    // Only a real change of tab clears the search. Without that distinction, a tap on the tab
    // already open would lose what the user typed.
    s->setBrowseTab("group");
    EXPECT_EQ(s->searchText(), "  SUNDRY ") << "the current tab again changes nothing";

    // Opening a group moves to the ledger tab, drops the search left from the group tab and sends
    // the group alone. Had the old search been kept, it would have narrowed the group's ledgers as
    // well.
    s->openGroupLedgers("Sundry Debtors");
    ASSERT_TRUE(settleUntil([&] { return !asks.back().search && asks.back().group == "Sundry Debtors"; }));
    EXPECT_EQ(s->tab(), "ledger");
    EXPECT_EQ(s->searchText(), "");
    EXPECT_EQ(s->countText(), "1 ledger");
    // A chosen group counts as a filter even while the search is empty, so Clear is offered.
    EXPECT_TRUE(s->showClear());
    s->clearFilters();
    EXPECT_FALSE(asks.back().group);
    EXPECT_EQ(s->countText(), "3 ledgers");
}

TEST_F(LedgerListScreenTest, ALedgerOpensItsStatementForTheCurrentYear)
{
    auto s = loaded();
    QVariantMap pushed;
    // The navigator is shared and outlives the test, so the connection is tied to the state and
    // ends with it; the handler writes to a local variable.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(),
                     [&](const QString &route, const QVariantMap &p) {
                         pushed = p;
                         pushed["route"] = route;
                     });
    // The argument is a position in the rows shown, counted from zero, so 1 is the second ledger.
    s->openLedger(1);
    EXPECT_EQ(pushed["route"], "ledgerDetail");
    EXPECT_EQ(pushed["companyGuid"], "G1");
    EXPECT_EQ(pushed["companyName"], "Mehta Traders");
    EXPECT_EQ(pushed["ledgerName"], "HDFC Bank");
    // Dates travel as year, month and day without separators. Today is in December 2025, so the
    // year runs from 20250401 to 20260331, past today to its last day.
    EXPECT_EQ(pushed["from"], "20250401");
    EXPECT_EQ(pushed["to"], "20260331");
}

TEST_F(LedgerListScreenTest, NoCompanyAsksNothing)
{
    // Cleared before loaded(), since the state asks for the company as part of the load.
    company.reset();
    auto s = loaded();
    EXPECT_TRUE(asks.empty());
    EXPECT_FALSE(s->shown());
}

// A failure with no rows yet fills error(), a later one with rows on screen goes to a snack and
// leaves the rows; a good load in between empties error() again.
TEST_F(LedgerListScreenTest, FailuresEndTheSpinnerOrKeepTheRows)
{
    SnackRecorder snacks;
    failLedgers = true;
    auto s = loaded();
    EXPECT_FALSE(s->loading());
    EXPECT_TRUE(s->error().startsWith("Couldn’t load the ledgers. ")) << s->error().toStdString();
    failLedgers = false;
    s->loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    failLedgers = true;
    s->setSearchText("Sharma");
    ASSERT_TRUE(settleUntil([&] { return !snacks.shown.isEmpty(); }));
    EXPECT_TRUE(snacks.shown[0].startsWith("plain: Couldn’t load the ledgers. "));
    EXPECT_EQ(s->countText(), "3 ledgers") << "the earlier rows stay";
}

TEST_F(LedgerListScreenTest, ASupersededSearchIsDropped)
{
    // The default ports are the base, and the three this test relies on are replaced before the
    // state is made.
    auto ports = LedgerListScreenState::defaultPorts();
    ports.selectedCompany = []() -> QCoro::Task<std::optional<SqlRow>> {
        std::optional<SqlRow> row = SqlRow{{"company_guid", "G1"}, {"company_name", "Mehta Traders"}};
        co_return row;
    };
    ports.groups = [](QString) -> QCoro::Task<QStringList> { co_return QStringList(); };
    // One flag for each request, in the order asked: 0 is the first load, 1 the search for a, 2
    // the search for ab. A request answers once its flag is true.
    std::vector<std::shared_ptr<bool>> gates;
    int replied = 0;
    ports.ledgers = [&](QString, std::optional<QString> search, std::optional<QString>) -> QCoro::Task<Json> {
        // The flag is shared so that the waiting coroutine and the test see the same value, even
        // when the vector grows and moves its elements.
        auto gate = std::make_shared<bool>(gates.empty()); // the first load answers at once
        gates.push_back(gate);
        while (!*gate) {
            // Waiting on a short timer hands control back to the event loop, so the test keeps
            // running while the request stays open.
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(2);
            co_await tick;
        }
        ++replied;
        // The row is named after the search that asked for it, so the rows show which reply was
        // taken.
        Json rows = Json::array({{{"ledger_name", search.value_or("").toStdString()}}});
        co_return rows;
    };
    LedgerListScreenState::setPortsForTest(ports);
    auto s = loaded();
    s->setSearchText("a");
    s->setSearchText("ab");
    ASSERT_EQ(gates.size(), 3u);
    *gates[2] = true;
    // The newer request is answered first and the older one after it, the order in which a stale
    // reply could overwrite the right rows.
    ASSERT_TRUE(settleUntil([&] { return replied == 2; }));
    *gates[1] = true;
    ASSERT_TRUE(settleUntil([&] { return replied == 3; }));
    // Gives anything queued by the late reply a chance to run; without it the check could pass
    // before that reply has had its effect.
    QCoreApplication::processEvents();
    ASSERT_EQ(s->ledgerRows().size(), 1u);
    EXPECT_EQ(s->ledgerRows()[0]["ledger_name"], "ab") << "the rows belong to the search shown";
}

TEST_F(LedgerListScreenTest, TheScreenListsTheLedgersWithTheirGroups)
{
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "LedgerListScreen { Material.theme: Material.Light; anchors.fill: parent; "
                              "mode: 'allLedgers'; option: true }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 900, 700);
    // The page exposes its state as a property, so the test can wait on the same object that the
    // page draws from.
    auto *s = page->property("browserState").value<LedgerListScreenState *>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The list fades in from nothing once loaded; a busy machine takes more than a moment to start it.
    EXPECT_TRUE(settleUntil([&] { return h.visibleTexts().contains("3 ledgers"); }));
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("Ledger Reports"));
    EXPECT_TRUE(texts.contains("HDFC Bank"));
    EXPECT_TRUE(texts.contains("Bank Accounts"));
    s->setBrowseTab("group");
    h.settle();
    // On the group tab the group names stay visible and the ledger names go, which shows that the
    // list itself was switched and not just the count.
    EXPECT_TRUE(h.visibleTexts().contains("Sundry Creditors"));
    EXPECT_FALSE(h.visibleTexts().contains("HDFC Bank"));
    // Swaps the screen for an empty item while the scripted ports and the fake clock are still in
    // place; TearDown withdraws both.
    h.load("import QtQuick\nItem {}");
}

} // namespace

} // namespace zuvo::test
