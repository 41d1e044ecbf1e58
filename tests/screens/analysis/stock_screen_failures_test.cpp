// The stock screens when the backend fails, with a scripted server as the backend: the standard
// run's message and hidden card, and the stock summary's message instead of an endless spinner.
#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "screens/analysis/stock_calculation_screen_state.h"
#include "screens/analysis/stock_summary_screen_state.h"
#include "services/api/session_port.h"
#include "stock_fixture_company.h"
#include "support/qml_harness.h"
#include "support/scripted_http_server.h"
#include "support/snack_recorder.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// What an item shows, or what is missing.
QString shown(QmlHarness &h, const char *name, const char *property = "text")
{
    // A missing object gives a text such as "<no stockCalcCompany>", so a comparison fails with
    // the name in its message instead of crashing on a null pointer.
    QObject *o = h.find(QString::fromLatin1(name));
    return o ? o->property(property).toString()
             : QStringLiteral("<no ") + QString::fromLatin1(name) + QLatin1Char('>');
}

// False means hidden or not there at all. A test that needs the item to exist has to check that
// separately.
bool visible(QmlHarness &h, const char *name)
{
    QQuickItem *i = h.item(QString::fromLatin1(name));
    return i && i->isVisible();
}

// Wraps the data in the backend's success envelope with status 200. The text is pasted in as it
// stands, so it must be valid JSON: {"rows": []} becomes {"ok":true,"data":{"rows": []}}.
ScriptedReply ok(const QByteArray &data)
{
    return {200, "{\"ok\":true,\"data\":" + data + "}"};
}

// Keeps the screens' default ports except for the chosen company, so their requests travel over
// HTTP to the scripted server and the program's own reading of replies and errors is what is
// tested. The harness is declared last and so destroyed first, while the server still exists.
class StockScreenFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the token is set, since a later reset would drop it again.
        SessionPort::reset();
        DeploymentSettings::setOverride(settings::kBackendUrl, server.origin());
        SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("tok-1");
        };
        PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                              QStringLiteral("{\"email\":\"a@b.in\"}"));
        PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), QStringLiteral("acc-1"));
        auto calc = StockCalculationScreenState::defaultPorts();
        calc.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("g-1");
        };
        StockCalculationScreenState::setPortsForTest(calc);
        auto summary = StockSummaryScreenState::defaultPorts();
        summary.selectedCompany = []() -> QCoro::Task<std::optional<SqlRow>> {
            co_return SqlRow{{"company_guid", "g-1"}, {"company_name", "Mehta Traders"}};
        };
        StockSummaryScreenState::setPortsForTest(summary);
    }
    void TearDown() override
    {
        // Takes the page away before the ports and the session it works with are reset.
        h.load("import QtQuick\nItem {}");
        StockCalculationScreenState::setPortsForTest(std::nullopt);
        StockSummaryScreenState::setPortsForTest(std::nullopt);
        SessionPort::reset();
    }

    ScriptedHttpServer server;
    SnackRecorder snacks;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(StockScreenFailures, AFailedRunSaysSoAndKeepsTheCardHidden)
{
    // The company's facts and four empty type lists, then a stored closing that is no number.
    server.script(
        {ok(R"({"company_name": "Mehta Traders", "starting_from": "2024-04-01"})"), ok(R"({"rows": []})"),
         ok(R"({"rows": []})"), ok(R"({"rows": []})"), ok(R"({"rows": []})"),
         ok(R"({"rows": [{"item_name": "Alpha", "guid": "g", "amount": "lots", "qty": 1, "rate": 1}]})")});
    QQuickItem *page =
        h.load("import QtQuick\nimport Zuvo\nStockCalculationScreen { width: 800; height: 900 }");
    ASSERT_NE(page, nullptr);
    auto *calc = page->property("calcState").value<StockCalculationScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !calc->loading(); }));
    EXPECT_EQ(shown(h, "stockCalcCompany"), "Mehta Traders");
    calc->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_NE(h.item("stockCalcCalculate"), nullptr);
    QMetaObject::invokeMethod(h.item("stockCalcCalculate"), "clicked");
    ASSERT_TRUE(settleUntil([&] { return !calc->calculating(); }));
    h.settle();
    // The whole list is compared, so a second message would fail the test as much as a missing
    // one.
    EXPECT_EQ(snacks.shown, QStringList{"plain: Couldn’t calculate the stock. Please try again."});
    EXPECT_FALSE(visible(h, "stockCalcResultCard"));
    EXPECT_TRUE(visible(h, "stockCalcCalculate") && h.item("stockCalcCalculate")->isEnabled())
        << "the run can be repeated";
}

TEST_F(StockScreenFailures, TheDatePickerOpensOnTheChosenDateWithinItsRange)
{
    // No calculation is run here, so the replies for opening the screen are enough.
    server.script({ok(R"({"company_name": "Mehta Traders"})"), ok(R"({"rows": []})")});
    QQuickItem *page =
        h.load("import QtQuick\nimport Zuvo\nStockCalculationScreen { width: 800; height: 900 }");
    ASSERT_NE(page, nullptr);
    auto *calc = page->property("calcState").value<StockCalculationScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !calc->loading(); }));
    calc->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_NE(h.item("stockCalcDateField"), nullptr);
    QMetaObject::invokeMethod(h.item("stockCalcDateField"), "clicked");
    // This pointer is used again after the picker has been dismissed and reopened, so the test
    // relies on the screen keeping one picker and not building a new one for each opening.
    QObject *picker = h.find("stockDatePicker");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(settleUntil([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("selected").toDate(), QDate(2025, 3, 31));
    EXPECT_EQ(picker->property("from").toDate(), QDate(2000, 1, 1));
    EXPECT_EQ(picker->property("to").toDate(), QDate(2100, 1, 1));
    EXPECT_EQ(shown(h, "stockDatePickerMonth"), "March 2025");

    // Closes the picker without a choice, which must leave 31 March in place.
    QMetaObject::invokeMethod(picker, "reject");
    h.settle();
    EXPECT_EQ(calc->asOnDate(), QDate(2025, 3, 31)) << "a dismissed picker changes nothing";

    QMetaObject::invokeMethod(h.item("stockCalcDateField"), "clicked");
    ASSERT_TRUE(settleUntil([&] { return picker->property("opened").toBool(); }));
    // A date in QML carries a time, so the choice is passed as midnight of that day. It reaches
    // the state only with the accept that follows.
    picker->setProperty("selected", QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    QMetaObject::invokeMethod(picker, "accept");
    h.settle();
    EXPECT_EQ(calc->asOnDate(), QDate(2024, 12, 31));
    EXPECT_EQ(shown(h, "stockCalcDateText"), "31-Dec-2024");
}

TEST_F(StockScreenFailures, AFailedSummaryLoadShowsTheMessageAndRefreshTriesAgain)
{
    // One reply is enough, because the load gives up at its first failed request.
    server.script({{500, R"({"ok":false,"error":{"code":"internal","message":"down"}})"}});
    QQuickItem *page = h.load("import QtQuick\nimport Zuvo\nStockSummaryScreen { width: 800; height: 700 }");
    ASSERT_NE(page, nullptr);
    auto *summary = page->property("summaryState").value<StockSummaryScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !summary->loading(); }));
    h.settle();
    EXPECT_FALSE(visible(h, "stockSummarySpinner"));
    EXPECT_TRUE(visible(h, "stockSummaryMessage"));
    // Only the start of the text is fixed. If it differs, the full text is printed.
    EXPECT_TRUE(h.item("stockSummaryMessageText")
                    ->property("text")
                    .toString()
                    .startsWith("Couldn’t load the stock summary."))
        << shown(h, "stockSummaryMessageText").toStdString();

    // Scripted before the click, so the repeated load finds its replies in the order it asks:
    // months, items, groups. The single item, 2 at a rate of 10, is worth 20 and so makes up the
    // whole footer total of 20.00.
    server.script(
        {ok(R"({"months": ["20250331"]})"),
         ok(R"({"items": [{"item_name": "Alpha", "stock_item_guid": "a", "unit": "Nos", "parent_name": "",
                                     "closing_rate": 10, "closing_balance": 2, "closing_value": 20}]})"),
         ok(R"({"groups": []})")});
    ASSERT_NE(h.item("stockSummaryRefresh"), nullptr);
    QMetaObject::invokeMethod(h.item("stockSummaryRefresh"), "clicked");
    ASSERT_TRUE(settleUntil([&] { return !summary->loading(); }));
    h.settle();
    // A load that succeeds must also clear the message left by the failed one.
    EXPECT_EQ(summary->error(), "");
    EXPECT_EQ(shown(h, "stockSummaryMonthChipText"), "Closing: Mar 2025");
    EXPECT_EQ(shown(h, "stockSummaryFooterTotal"), "20.00");
}

TEST_F(StockScreenFailures, AFailedMonthFetchKeepsTheMonthChosen)
{
    // The first three replies serve the opening load, and the 500 meets the first request sent
    // after the month is chosen.
    server.script({ok(R"({"months": ["20250331", "20250228"]})"),
                   ok(R"({"items": []})"),
                   ok(R"({"groups": []})"),
                   {500, R"({"ok":false,"error":{"code":"internal","message":"down"}})"}});
    // The state is used without a page. It is created after SetUp has put in the ports, so it
    // works for the fixture's company.
    StockSummaryScreenState s;
    s.loadData();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    s.onMonthSelected("20250228");
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    // The choice isn't rolled back when its fetch fails: the chip names February while the error
    // tells that the load didn't succeed.
    EXPECT_EQ(s.monthChipText(), "Closing: Feb 2025");
    EXPECT_FALSE(s.error().isEmpty());
}

} // namespace

} // namespace zuvo::test
