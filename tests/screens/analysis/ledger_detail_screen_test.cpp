// The ledger statement over scripted ports: running balances and their texts, month grouping in
// the order of first rows, the footer over the visible rows, the empty period, overlapping loads,
// a failed load with its Retry, the own period through the dialog, and the voucher drill-down; the
// screen itself offscreen.
#include "screens/analysis/app_date_range_dialog_state.h"
#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QAbstractItemModelTester>
#include <QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Type, number and particulars are the same in each row, so a test varies just the date, the two
// amounts and the GUID. Leaving out the GUID gives a row with no voucher to open.
Json row(const char *date, double debit, double credit, const char *guid = "")
{
    return Json{
        {"date", date},   {"voucher_type", "Journal"}, {"voucher_number", "7"}, {"particulars", "Cash"},
        {"debit", debit}, {"credit", credit},          {"voucher_guid", guid}};
}

// The period one call of the vouchers port was asked for, as yyyyMMdd texts.
struct Sent
{
    QString from, to;
};

class LedgerDetailScreenTest : public ::testing::Test
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        // The presets of the dialog count from this day: on 13 December 2025 "Last Month" is
        // November 2025 and "Last Financial Year" runs from 1 April 2024 to 31 March 2025.
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        LedgerDetailScreenState::Ports ports;
        // The body is a coroutine, so the throw is kept in the task and reaches the loader when it
        // awaits the result, not at the call. The flag stays set until the test clears it.
        ports.opening = [this](QString, QString, QString) -> QCoro::Task<double> {
            if (failNext)
                throw std::runtime_error("Request timed out");
            co_return opening;
        };
        // Records the period of each request, so sent.back() is the latest one. The reply is a
        // copy, which leaves the fixture's rows untouched by whatever the state does with it.
        ports.vouchers = [this](QString, QString, QString f, QString t) -> QCoro::Task<Json> {
            sent.push_back({f, t});
            Json copy = rows;
            co_return copy;
        };
        // Counts the failures handed over, so a test can check that a failed load was also
        // reported and not merely shown.
        ports.uncaught = [this](std::exception_ptr) { ++uncaught; };
        LedgerDetailScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The empty item takes the page's place before the ports and the clock go. The ports must
        // be reset here because their lambdas hold the fixture's this pointer, which dies with the
        // test.
        h.load("import QtQuick\nItem {}");
        LedgerDetailScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // Sets the state up through its properties, as QML does, then loads and runs the event loop
    // until loading ends. A failed load ends the wait too. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<LedgerDetailScreenState> loaded()
    {
        auto s = std::make_unique<LedgerDetailScreenState>();
        s->setProperty("companyGuid", "G1");
        s->setProperty("companyName", "Mehta Traders");
        s->setProperty("ledgerName", "Sharma & Co");
        s->setProperty("from", "20240401");
        s->setProperty("to", "20250331");
        s->loadVouchers();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }
    // Reads through the model's data(), the way a view does. All values become text, so a count of
    // 2 is compared as "2".
    QString listText(LedgerDetailScreenState &s, int r, int role)
    {
        return s.list()->data(s.list()->index(r), role).toString();
    }

    double opening = 1000;
    // The 15 April row stands before the 2 April one on purpose, so order received and order by
    // date give different results. From 1000 the balances run 1000 - 1500 = -500, then -500 + 200
    // = -300, and the May row without amounts stays at -300.
    Json rows =
        Json::array({row("20240415", 1500, 0, "g1"), row("20240402", 0, 200, "g2"), row("20240501", 0, 0)});
    std::vector<Sent> sent;
    bool failNext = false;
    int uncaught = 0;
    // Declared last and so destroyed first, while the rows and counters that the ports refer to
    // still exist.
    QmlHarness h{QmlHarness::Engine::Program};
};

// A balance is the one before it, less the debit, plus the credit. Its sign picks the side: above
// zero reads Cr, below zero reads Dr, and the text itself carries no minus.
TEST_F(LedgerDetailScreenTest, RunningBalancesStartAtTheOpeningAndReadDrOrCr)
{
    auto s = loaded();
    // Checks the list model's consistency when it is attached, and a violation aborts the run.
    QAbstractItemModelTester tester(s->list(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s->openingText(), "₹1,000.00 Cr");
    EXPECT_FALSE(s->openingIsDebit());
    const std::vector<Json> &r = s->statement().rows();
    EXPECT_DOUBLE_EQ(LedgerStatement::balanceOf(r[0]), -500);
    EXPECT_DOUBLE_EQ(LedgerStatement::balanceOf(r[1]), -300);
    EXPECT_EQ(s->closingText(), "₹300.00 Dr");
    EXPECT_TRUE(s->closingIsDebit()) << "a debit balance is drawn green";
    EXPECT_EQ(s->footer()->footerBalance(), "₹300.00 Dr");

    struct Case
    {
        double balance;
        const char *text;
    };
    // The side is chosen on the rounded amount: 0.004 becomes 0.00 and gets neither Dr nor Cr,
    // while -0.005 rounds away from zero to 0.01 Dr. Digits are grouped the Indian way, the last
    // three and then pairs, as in 12,34,567.
    for (const Case c : {Case{0.004, "₹0.00"}, Case{0, "₹0.00"}, Case{1000, "₹1,000.00 Cr"},
                         Case{-0.005, "₹0.01 Dr"}, Case{1234567.891, "₹12,34,567.89 Cr"}})
        EXPECT_EQ(LedgerStatement::_formatBalance(c.balance), c.text) << c.balance;
}

// The list has two levels in one model: months at first, then the vouchers of the selected month.
// April sums both of its rows, 1,500 debit and 200 credit.
TEST_F(LedgerDetailScreenTest, MonthsComeInTheOrderOfTheirFirstRow)
{
    auto s = loaded();
    ASSERT_EQ(s->list()->rowCount(), 2);
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::LabelRole), "Apr 2024");
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::CountRole), "2");
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::DebitRole), "₹1,500.00");
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::CreditRole), "₹200.00");
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::BalanceRole), "₹300.00 Dr")
        << "the month closes on its last row received, the 2 April one";
    EXPECT_EQ(listText(*s, 1, LedgerStatementListModel::LabelRole), "May 2024");
    // May's only row has a zero debit, which a month row shows as a dash.
    EXPECT_EQ(listText(*s, 1, LedgerStatementListModel::DebitRole), "-");

    // The row count is 2 before and after, first two months and then two April vouchers, so it is
    // the label that proves the list has changed level.
    s->selectMonth("202404");
    EXPECT_EQ(s->list()->rowCount(), 2);
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::LabelRole), "15-Apr-2024");
    EXPECT_EQ(s->footer()->footerCount(), "2 txns");
    EXPECT_EQ(s->footer()->footerDebit(), "₹1,500.00");
    EXPECT_EQ(s->footer()->footerBalance(), "₹300.00 Dr");
    s->selectMonth("202405");
    // May's single row moves nothing, so it carries the -300 that April ended on.
    EXPECT_EQ(s->footer()->footerBalance(), "₹300.00 Dr");
    EXPECT_EQ(s->closingText(), "₹300.00 Dr") << "the header keeps the period's closing";
    // The result tells whether a month was open to be closed, which lets the caller decide if back
    // is used up.
    EXPECT_TRUE(s->clearMonth());
    EXPECT_FALSE(s->clearMonth()) << "with no month open, back leaves the screen";

    EXPECT_EQ(LedgerStatement::_monthName("202413"), "?? 2024");
    EXPECT_EQ(LedgerStatement::_monthName("2024"), "2024");
}

TEST_F(LedgerDetailScreenTest, ParticularsFallBackToTheNarration)
{
    // The rows cover each step of the choice in turn: given particulars, blank particulars with a
    // narration, and neither. The last one has a date too short to yield a month, but its debit of
    // 5 must still reach the footer.
    rows = Json::array({Json{{"date", "20240401"}, {"particulars", "Sales"}, {"particulars_count", 3}},
                        Json{{"date", "20240401"}, {"particulars", " "}, {"narration", "  paid in cash "}},
                        Json{{"date", "20240401"}}, Json{{"date", "2024"}, {"debit", 5.0}}});
    auto s = loaded();
    EXPECT_EQ(s->footer()->footerCount(), "4 txns") << "a row without a month still counts";
    EXPECT_EQ(s->footer()->footerDebit(), "₹5.00");
    s->selectMonth("202404");
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::ParticularsRole), "Sales");
    // Three particulars with one of them shown leave two more, hence "+2".
    EXPECT_EQ(listText(*s, 0, LedgerStatementListModel::BadgeRole), "+2");
    EXPECT_EQ(listText(*s, 1, LedgerStatementListModel::ParticularsRole), "paid in cash");
    EXPECT_EQ(listText(*s, 2, LedgerStatementListModel::ParticularsRole), "-");
    EXPECT_EQ(listText(*s, 2, LedgerStatementListModel::VoucherTypeRole), "-");
}

// With no rows to move it, the closing equals the opening of -250 and the footer falls back to the
// same balance.
TEST_F(LedgerDetailScreenTest, AnEmptyPeriodShowsTheOpeningThroughout)
{
    rows = Json::array();
    opening = -250;
    auto s = loaded();
    EXPECT_FALSE(s->hasRows());
    EXPECT_EQ(s->footer()->footerCount(), "0 txns");
    EXPECT_EQ(s->footer()->footerDebit(), "₹0.00");
    EXPECT_EQ(s->closingText(), "₹250.00 Dr");
    EXPECT_EQ(s->footer()->footerBalance(), "₹250.00 Dr");
}

TEST_F(LedgerDetailScreenTest, AFailedLoadSaysSoAndRetries)
{
    failNext = true;
    // Returns normally although the load failed, since the helper waits just for loading to end.
    auto s = loaded();
    EXPECT_FALSE(s->loading()) << "the spinner ends";
    // Only the fixed start is compared; what follows it describes the failure.
    EXPECT_TRUE(s->error().startsWith("Couldn’t load this ledger. ")) << s->error().toStdString();
    EXPECT_EQ(uncaught, 1);
    failNext = false;
    // The retry is the same call again. A load that succeeds must also clear the earlier error
    // text.
    s->loadVouchers();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    EXPECT_TRUE(s->hasRows());
}

TEST_F(LedgerDetailScreenTest, OnlyTheLatestOfTwoLoadsIsShown)
{
    // One gate for each vouchers request, in the order they arrive. The shared pointer keeps a
    // flag valid for both the test and the waiting coroutine, even when the vector grows and moves
    // its elements.
    std::vector<std::shared_ptr<bool>> gates;
    int replied = 0;
    auto ports = LedgerDetailScreenState::defaultPorts();
    ports.opening = [](QString, QString, QString) -> QCoro::Task<double> { co_return 0.0; };
    ports.vouchers = [&](QString, QString, QString f, QString) -> QCoro::Task<Json> {
        auto gate = std::make_shared<bool>(false);
        gates.push_back(gate);
        // Awaiting a short timer hands control back to the event loop, so the test can go on and
        // open the gates in the order it wants.
        while (!*gate) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(2);
            co_await tick;
        }
        ++replied;
        // The reply is dated with the From it was asked for, so the row shown later tells which
        // load it came from. The temporary string lives until the end of the statement, after
        // row() has copied the text.
        Json reply = Json::array({row((f.toStdString() + "").c_str(), 1, 0)});
        co_return reply;
    };
    LedgerDetailScreenState::setPortsForTest(ports);
    auto s = std::make_unique<LedgerDetailScreenState>();
    s->setProperty("from", "20240401");
    s->setProperty("to", "20250331");
    s->loadVouchers();
    // The first load must be waiting at its gate before the second starts, or the gates could not
    // be matched to their loads.
    ASSERT_TRUE(settleUntil([&] { return gates.size() == 1; }));
    s->applyRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_TRUE(settleUntil([&] { return gates.size() == 2; }));
    *gates[1] = true;
    // The newer request is answered first and the older one after it. The late reply, dated
    // 20240401, must not replace the June row.
    ASSERT_TRUE(settleUntil([&] { return replied == 1; }));
    *gates[0] = true;
    ASSERT_TRUE(settleUntil([&] { return replied == 2; }));
    // The counter goes up before the reply is returned, so the loader gets one more turn of the
    // event loop to deal with it before the checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->loading());
    ASSERT_EQ(s->statement().rows().size(), 1u);
    EXPECT_EQ(LedgerStatement::text(s->statement().rows()[0], "date"), "20240601");
}

TEST_F(LedgerDetailScreenTest, ThePeriodIsTheScreensOwn)
{
    // Kept to prove at the end that applying a period on this screen leaves the app-wide range as
    // it was.
    const DateRange window = AppDateRange::notifier().value();
    auto s = loaded();
    EXPECT_EQ(s->fromLabel(), "01-Apr-2024");
    s->selectMonth("202404");
    // Applying a range starts a load by itself; the test only waits for it.
    s->applyRange(QDate(2024, 7, 1), QDate(2024, 7, 31));
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(sent.back().from, "20240701");
    EXPECT_EQ(sent.back().to, "20240731");
    EXPECT_EQ(s->selectedMonth(), "") << "a new period opens on its months";
    EXPECT_EQ(AppDateRange::notifier().value(), window);

    EXPECT_EQ(s->dialogFrom(), QDate(2024, 7, 1));
    // The year is padded to four digits, so 987 becomes 0987 and the text keeps its eight places.
    EXPECT_EQ(LedgerStatement::_toYmd(QDate(987, 1, 2)), "09870102");

    auto reversed = std::make_unique<LedgerDetailScreenState>();
    reversed->setProperty("from", "20250301");
    reversed->setProperty("to", "20250101");
    EXPECT_EQ(reversed->dialogTo(), QDate(2025, 3, 1)) << "To before From opens with From at both ends";
}

TEST_F(LedgerDetailScreenTest, AVoucherRowOpensItsDetail)
{
    auto s = loaded();
    QVariantMap pushed;
    // The state is the connection's context object, so the shared navigator drops this lambda when
    // the state is destroyed and a later test cannot run it.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(),
                     [&](const QString &route, const QVariantMap &p) {
                         pushed = p;
                         pushed["route"] = route;
                     });
    s->openVoucher(0);
    EXPECT_TRUE(pushed.isEmpty()) << "a month row opens no voucher";
    s->selectMonth("202404");
    // Row 1 of April is the second one received, dated 2 April, which carries g2.
    s->openVoucher(1);
    EXPECT_EQ(pushed["route"], "voucherDetail");
    EXPECT_EQ(pushed["companyGuid"], "G1");
    EXPECT_EQ(pushed["companyName"], "Mehta Traders");
    EXPECT_EQ(pushed["voucherGuid"], "g2");
    // Emptied first, or the push for g2 would hide whether the May row pushed anything.
    pushed.clear();
    s->selectMonth("202405");
    s->openVoucher(0);
    EXPECT_TRUE(pushed.isEmpty()) << "a row without a voucher GUID opens nothing";
}

TEST_F(LedgerDetailScreenTest, TheScreenShowsTheMonthsThenTheVouchers)
{
    // The page starts its own load from these properties; nothing in the test calls loadVouchers.
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "LedgerDetailScreen { Material.theme: Material.Light; anchors.fill: parent; "
                              "companyGuid: 'G1'; companyName: 'Mehta Traders'; ledgerName: 'Sharma & Co'; "
                              "from: '20240401'; to: '20250331' }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 1000, 700);
    auto *s = page->property("ledgerState").value<LedgerDetailScreenState *>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The page fades in.
    EXPECT_TRUE(settleUntil([&] { return h.visibleTexts().contains("Apr 2024"); }));
    h.settle();
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("Apr 2024"));
    EXPECT_TRUE(texts.contains("01-Apr-2024  →  31-Mar-2025"));
    EXPECT_TRUE(texts.contains("Closing"));
    s->selectMonth("202404");
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("15-Apr-2024"));
    EXPECT_TRUE(h.visibleTexts().contains("All months"));

    // A preset applied in the dialog comes back as the same calendar days, whatever the time zone.
    QObject *dialog = h.find("appDateRangeDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->setProperty("initialFrom", s->dialogFrom());
    dialog->setProperty("initialTo", s->dialogTo());
    QMetaObject::invokeMethod(dialog, "open");
    h.settle(200);
    auto *range = dialog->property("rangeState").value<AppDateRangeDialogState *>();
    ASSERT_NE(range, nullptr);
    // The preset is recognised from the dates alone: seen from the fake day in December 2025, 1
    // April 2024 to 31 March 2025 is the financial year before the current one.
    EXPECT_EQ(range->selectedPreset(), "Last Financial Year") << "the period reached the dialog as it is";
    // Cancel and Apply stand on one line, at one height.
    const auto drawn = [&](const char *button) {
        // Measures the background, the box that is really painted, since a control's own item may
        // be larger by its insets. Scene coordinates make the two buttons comparable whatever
        // their parents are.
        auto *box = h.item(QLatin1String(button))->property("background").value<QQuickItem *>();
        return QRectF(box->mapToScene({0, 0}), box->size());
    };
    EXPECT_EQ(drawn("appDateRangeCancel").top(), drawn("appDateRangeApply").top());
    EXPECT_EQ(drawn("appDateRangeCancel").height(), drawn("appDateRangeApply").height());
    // Counted from 13 December 2025 this gives 1 to 30 November. The dates are checked both in the
    // state and in the request sent, where a shift by a time zone would show as a neighbouring
    // day.
    range->selectPreset("Last Month");
    QMetaObject::invokeMethod(dialog, "applyRange");
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->_fromDate(), "20251101");
    EXPECT_EQ(s->_toDate(), "20251130");
    EXPECT_EQ(sent.back().from, "20251101");
}

TEST_F(LedgerDetailScreenTest, TheFooterAndTheExportSheetWorkOnTheStatementShown)
{
    auto ports = ledger_exports::defaultPorts();
    QString copied;
    // Only the clipboard action is replaced; the other export ports stay at their defaults.
    ports.copyText = [&](QString text) { copied = text; };
    ledger_exports::setPortsForTest(ports);
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "LedgerDetailScreen { anchors.fill: parent; companyGuid: 'G1'; "
                              "companyName: 'Mehta Traders'; ledgerName: 'Sharma & Co'; "
                              "from: '20240401'; to: '20250331' }");
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 1000, 700);
    auto *s = page->property("ledgerState").value<LedgerDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The page fades in.
    EXPECT_TRUE(settleUntil([&] { return h.visibleTexts().contains(s->footer()->footerCount()); }));
    h.settle();
    const QStringList texts = h.visibleTexts();
    // The expected texts come from the footer object, so this checks that the page draws what the
    // state holds, not the amounts themselves.
    for (const QString &footer : {s->footer()->footerCount(), s->footer()->footerDebit(),
                                  s->footer()->footerCredit(), s->footer()->footerBalance()})
        EXPECT_TRUE(texts.contains(footer)) << footer.toStdString();

    QObject *sheet = h.find("ledgerExportSheet");
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    h.settle(300);
    QMetaObject::invokeMethod(h.find("ledgerExportTile_copyXml"), "clicked");
    // The result is held in a variable so that the ports are reset before the ASSERT can leave the
    // test. The copy lambda refers to a local string and must not outlive it.
    const bool done = settleUntil([&] { return !copied.isEmpty(); });
    ledger_exports::setPortsForTest(std::nullopt);
    ASSERT_TRUE(done) << "the tile ran nothing";
    EXPECT_EQ(copied, ledger_exports::_buildXml(s->exports()->exportDoc()));
    EXPECT_TRUE(copied.contains("Sharma &amp; Co")) << copied.toStdString();
}

} // namespace

} // namespace zuvo::test
