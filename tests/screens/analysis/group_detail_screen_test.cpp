// The ledgers of one group over a scripted port: balance and amount texts, totals, the request,
// a tap that opens the ledger's statement, failures with and without rows on screen, and a late
// answer to an older load.
#include "screens/analysis/group_detail_screen_state.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Replaces the ledger read and the snack bar with lambdas that work on the fixture's own fields,
// so a test steers the next answer through rows, fail and delays and reads the outcome from sent,
// answered and snacks. Tests reach the state by two paths: make() and loaded() build it bare and
// call _loadLedgers() themselves, while openScreen() loads the QML page, which starts its own
// read. Loads are asynchronous, so a test waits with settleUntil before it looks at rows, totals
// or error. Fields that shape an answer must be set before the load that should see them.
class GroupDetailScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GroupDetailScreenState::Ports ports;
        // The arguments are taken by value because the coroutine can suspend, and references to
        // the caller's strings might not outlive the wait.
        ports.ledgers = [this](QString g, QString n, QString f, QString t) -> QCoro::Task<Json> {
            sent = {g, n, f, t};
            // fail and rows are copied before any wait, so a test can change them for the next
            // load while this answer stays as it was at the call.
            const bool failNow = fail;
            Json copy = rows;
            // Each call uses up one delay, in call order; with the list empty the answer comes
            // without suspending.
            const int wait = delays.isEmpty() ? 0 : delays.takeFirst();
            if (wait > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
            ++answered;
            if (failNow)
                throw std::runtime_error("Request timed out");
            co_return copy;
        };
        ports.snack = [this](std::exception_ptr) { ++snacks; };
        GroupDetailScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // An empty page is loaded while the scripted ports are still set; only then are they
        // cleared.
        h.load("import QtQuick\nItem {}");
        GroupDetailScreenState::setPortsForTest(std::nullopt);
    }
    std::unique_ptr<GroupDetailScreenState> make()
    {
        auto s = std::make_unique<GroupDetailScreenState>();
        s->setProperty("companyGuid", "G1");
        s->setProperty("companyName", "Mehta Traders");
        s->setProperty("groupName", "Sundry Debtors");
        s->setProperty("fromDate", "20240401");
        s->setProperty("toDate", "20250331");
        return s;
    }
    // The debtors of Mehta Traders for FY 2024-25 on a 1000 by 700 screen, loaded.
    GroupDetailScreenState *openScreen()
    {
        QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "GroupDetailScreen { anchors.fill: parent; companyGuid: 'G1'; "
                                  "companyName: 'Mehta Traders'; groupName: 'Sundry Debtors'; "
                                  "fromDate: '20240401'; toDate: '20250331' }");
        if (!page)
            return nullptr;
        resizeScreen(page, 1000, 700);
        auto *s = page->property("groupState").value<GroupDetailScreenState *>();
        if (!s || !settleUntil([&] { return !s->loading(); }))
            return nullptr;
        h.settle();
        return s;
    }
    // A load that never ends is recorded by EXPECT and the state is still returned, since gtest's
    // ASSERT macros can't be used in a function that returns a value.
    std::unique_ptr<GroupDetailScreenState> loaded()
    {
        auto s = make();
        s->_loadLedgers();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }

    // The second row is deliberately poor: an opening that rounds to zero, an empty closing text
    // and no debit or credit keys.
    Json rows =
        Json::array({{{"ledger_name", "Sharma & Co"},
                      {"opening_balance", -2500.0},
                      {"debit_total", 1000.0},
                      {"credit_total", -50.0},
                      {"closing_balance", 1234567.5}},
                     {{"ledger_name", "Gupta"}, {"opening_balance", 0.004}, {"closing_balance", ""}}});
    // Holds the latest request only: company guid, group, from, to.
    QStringList sent;
    bool fail = false;
    QList<int> delays;
    int answered = 0; // reads that came back, failed or not
    int snacks = 0;
    // Declared last, so it is destroyed first, while the fields the port lambda reaches through
    // this still exist.
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(GroupDetailScreenTest, RowsShowBalancesWithTheirSideAndTotals)
{
    auto s = loaded();
    EXPECT_EQ(sent, (QStringList{"G1", "Sundry Debtors", "20240401", "20250331"}));
    EXPECT_EQ(s->periodText(), "01-Apr-2024 to 31-Mar-2025");
    const QVariantMap first = s->rows()[0].toMap(), second = s->rows()[1].toMap();
    // A negative balance reads as Dr and a positive one as Cr, without a sign; the debit and
    // credit columns keep their sign and get no side.
    EXPECT_EQ(first["opening"], "2,500.00 Dr");
    EXPECT_EQ(first["debit"], "1,000.00");
    EXPECT_EQ(first["credit"], "-50.00");
    EXPECT_EQ(first["closing"], "12,34,567.50 Cr");
    for (const char *key : {"opening", "debit", "credit", "closing"})
        EXPECT_EQ(second[key], "0.00") << key;
    const QVariantMap totals = s->totals();
    EXPECT_EQ(totals["label"], "Total (2 ledgers)");
    EXPECT_EQ(totals["opening"], "2,500.00 Dr"); // -2500 + 0.004 rounds back
    EXPECT_EQ(totals["closing"], "12,34,567.50 Cr");

    // A row without any keys still counts in the totals label, shows "-" as its name and can't be
    // opened.
    rows = Json::array({Json::object()});
    s->_loadLedgers();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->totals()["label"], "Total (1 ledgers)");
    EXPECT_EQ(s->rows()[0].toMap()["name"], "-");
    EXPECT_FALSE(s->rows()[0].toMap()["opens"].toBool());
}

TEST_F(GroupDetailScreenTest, ATapOpensTheLedgerForTheSamePeriod)
{
    rows.push_back({{"opening_balance", 1.0}}); // no name: opens nothing
    auto s = loaded();
    QList<QVariantMap> pushed;
    // With s as the context object the connection ends with s, so the navigator can't call this
    // lambda after the test's locals are gone.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(),
                     [&](const QString &route, const QVariantMap &p) {
                         QVariantMap m = p;
                         m["route"] = route;
                         pushed << m;
                     });
    s->openLedger(2);
    // Past the end of the three rows, so it must push nothing, like the nameless row 2; the single
    // push expected below comes from row 0.
    s->openLedger(7);
    s->openLedger(0);
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed[0], (QVariantMap{{"route", "ledgerDetail"},
                                      {"companyGuid", "G1"},
                                      {"companyName", "Mehta Traders"},
                                      {"ledgerName", "Sharma & Co"},
                                      {"from", "20240401"},
                                      {"to", "20250331"}}));
}

TEST_F(GroupDetailScreenTest, AFailedLoadEndsTheSpinner)
{
    // With no rows on screen yet, the failure goes to error() and no snack is raised.
    fail = true;
    auto s = loaded();
    EXPECT_TRUE(s->error().startsWith("Couldn’t load these ledgers. ")) << s->error().toStdString();
    EXPECT_EQ(snacks, 0);
    fail = false;
    s->_loadLedgers();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    ASSERT_EQ(s->rows().size(), 2);

    fail = true; // rows on screen stay; the sentence goes to a snack bar
    s->_loadLedgers();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    EXPECT_EQ(s->rows().size(), 2);
    EXPECT_EQ(snacks, 1);
}

TEST_F(GroupDetailScreenTest, TheNewestLoadDecides)
{
    auto s = make();
    // The first load answers after 200 ms with the two debtors it copied, the second at once with
    // "Newer".
    delays = {200, 0};
    s->_loadLedgers();
    rows = Json::array({{{"ledger_name", "Newer"}}});
    s->_loadLedgers();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    ASSERT_TRUE(settleUntil([&] { return answered == 2; })); // the older, slower read came back last
    // answered rises inside the port, before the state is handed the result, so pending events run
    // first to let a late overwrite show up in the checks.
    runPostedEvents();
    ASSERT_EQ(s->rows().size(), 1);
    EXPECT_EQ(s->rows()[0].toMap()["name"], "Newer");
}

TEST_F(GroupDetailScreenTest, TheScreenShowsRowsAndTotals)
{
    GroupDetailScreenState *s = openScreen();
    ASSERT_NE(s, nullptr);
    const QStringList texts = h.visibleTexts();
    for (const char *t : {"Sundry Debtors", "01-Apr-2024 to 31-Mar-2025", "Mehta Traders", "Ledger Name",
                          "Closing", "Sharma & Co", "2,500.00 Dr", "Total (2 ledgers)"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_FALSE(texts.contains("No ledgers found"));
}

TEST_F(GroupDetailScreenTest, AFailedLoadShowsTheSentenceAndRetryLoadsTheLedgers)
{
    // Set before the page is opened, because the page's own first load has to meet the failure.
    fail = true;
    GroupDetailScreenState *s = openScreen();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(h.item("groupDetailError")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains(s->error()));
    fail = false;
    // Emits the button's signal by name, without a mouse event; fail is already off, so this read
    // succeeds.
    QMetaObject::invokeMethod(h.item("groupDetailRetry"), "clicked");
    // Waiting for loading() alone could pass before the retry has begun, while the old error still
    // stands.
    ASSERT_TRUE(settleUntil([&] { return !s->loading() && s->error().isEmpty(); }));
    h.settle();
    EXPECT_FALSE(h.item("groupDetailError")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Total (2 ledgers)"));
}

} // namespace

} // namespace zuvo::test
