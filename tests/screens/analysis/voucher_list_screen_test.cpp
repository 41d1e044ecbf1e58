// The voucher list over scripted ports: what a load asks for, the search and amount filter with
// their count and total texts, the amount format, the number column's bounds, the empty reply,
// the export through a recording save dialog, the window picked in the dialog, the layouts at
// 599 and 600 pixels, and failures of the load and of the details sheet.
#include "screens/analysis/voucher_list_screen_state.h"
#include "screens/main/app_date_range.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// One call of the vouchers port. The port fills it by position, so the order of the fields must
// stay guid, type, from, to, side.
struct Ask
{
    QString guid, type, from, to, side;
};

// The row number gives the guid, the voucher number and the day in April 2024, padded to two
// digits: 3 gives V3, PV/3 and 20240403. Above 30 it would give no real date.
Json voucher(int i, const char *party, double amount)
{
    return Json{{"voucher_guid", "V" + std::to_string(i)},
                {"voucher_number", "PV/" + std::to_string(i)},
                {"party_names", party},
                {"date", "202404" + std::string(i < 10 ? "0" : "") + std::to_string(i)},
                {"amount", amount}};
}

// The ports answer from the members below and record what they were asked, so a test changes a
// member and then loads, exports or opens details again.
class VoucherListScreenTest : public ::testing::Test
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        // The export builds its file name from this time: 31 January 2025, 14:23:05, becomes
        // 20250131_142305.
        installFakeClock(QDateTime(QDate(2025, 1, 31), QTime(14, 23, 5)));
        // The list takes its dates from this app-wide window, so it must be set before a state
        // starts.
        AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        // Amounts run from 1,000 to 12,000 and add up to 78,000. The first three belong to Sharma
        // Steel and add up to 6,000; the counts and totals in the tests rest on this.
        for (int i = 1; i <= 12; ++i)
            reply.push_back(voucher(i, i <= 3 ? "Sharma Steel" : "Verma & Sons", 1000.0 * i));
        VoucherListScreenState::Ports ports;
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            std::optional<SqlRow> row = company;
            co_return row;
        };
        ports.vouchers = [this](QString g, QString t, QString f, QString to,
                                QString side) -> QCoro::Task<Json> {
            // Recorded before the failure check, so a load that fails is counted in asks as well.
            asks.push_back({g, t, f, to, side});
            if (failLoad)
                throw std::runtime_error("Request timed out");
            Json copy = reply;
            co_return copy;
        };
        ports.entries = [this](QString, QString) -> QCoro::Task<Json> {
            if (failEntries)
                throw std::runtime_error("Request timed out");
            // One line of each sign, with equal amounts: 500 is the credit and -500 the debit.
            Json lines = Json::array(
                {{{"ledger_name", "HDFC Bank"}, {"group_name", "Bank Accounts"}, {"amount", 500.0}},
                 {{"ledger_name", "Sharma Steel"}, {"amount", -500.0}}});
            co_return lines;
        };
        // Only answers with a path in the temporary folder and writes nothing itself, so a file
        // found there later was written by the code under test. An empty optional means that the
        // user cancelled.
        ports.saveFile = [this](QString title, QString name, QStringList ext,
                                QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
            dialog << title << name << ext.join(',');
            offered = bytes;
            std::optional<QString> path;
            if (!cancelSave)
                path = folder.filePath(name);
            co_return path;
        };
        ports.snack = [this](QString text) { snacks << text; };
        VoucherListScreenState::setPortsForTest(ports);
    }
    // The screens live in harnesses local to each test and are gone by now, so no empty page is
    // loaded first. The ports hold this fixture's address and must not outlive it.
    void TearDown() override
    {
        VoucherListScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // The Payment register on a 900 by 700 screen, loaded.
    static VoucherListScreenState *openScreen(QmlHarness &h)
    {
        // The caller owns the harness, and with it the page and the state returned here. Null
        // tells of a page that did not load, a missing state or a load that never ended.
        if (!h.load("import QtQuick\nimport Zuvo\nVoucherListScreen { kind: 'Payment'; width: 900; height: "
                    "700 }"))
            return nullptr;
        auto *s = h.root()->property("listState").value<VoucherListScreenState *>();
        if (!s || !settleUntil([&] { return !s->loading(); }))
            return nullptr;
        h.settle();
        return s;
    }
    // The kind is set before start(), because the load that follows asks by the kind's type and
    // side.
    std::unique_ptr<VoucherListScreenState> opened(const char *kind = "Payment")
    {
        auto s = std::make_unique<VoucherListScreenState>();
        s->setKind(kind);
        s->start();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }

    std::optional<SqlRow> company = SqlRow{{"company_guid", "G1"}, {"company_name", "Mehta Traders"}};
    Json reply = Json::array();
    std::vector<Ask> asks;
    bool failLoad = false, failEntries = false, cancelSave = false;
    // Each save adds three strings to dialog: title, file name and extensions. Clear it before
    // checking a second one.
    QStringList dialog, snacks;
    QByteArray offered;
    // Removed with its contents when the fixture is destroyed, so exported files do not pile up.
    QTemporaryDir folder;
};

TEST_F(VoucherListScreenTest, ALoadAsksForTheKindsTypeSideAndTheWindow)
{
    auto s = opened();
    // Exactly one load on opening. It is asserted because the lines below index the first ask.
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].guid, "G1");
    EXPECT_EQ(asks[0].type, "Payment");
    EXPECT_EQ(asks[0].side, "D");
    EXPECT_EQ(asks[0].from, "20240401");
    EXPECT_EQ(asks[0].to, "20250331");
    EXPECT_EQ(s->rows().size(), 12);
    EXPECT_EQ(s->countText(), "12 Vouchers");
    EXPECT_EQ(s->totalCaption(), "Total Payments");
    EXPECT_EQ(s->totalText(), "₹78,000.00");
    EXPECT_EQ(s->period()->rangeText(), "01-Apr-2024  →  31-Mar-2025");
    // This second state lives only for the one statement, but its ask stays recorded, so the next
    // line reads what Contra asked for.
    EXPECT_EQ(opened("Contra")->registerKind().side, "ALL");
    EXPECT_EQ(asks.back().side, "ALL");
}

TEST_F(VoucherListScreenTest, SearchAndBoundsFilterTheLoadedRows)
{
    auto s = opened();
    // The text is trimmed and compared without case, so this finds the three Sharma Steel rows:
    // 1,000 + 2,000 + 3,000.
    s->filter()->setSearchText("  sharma ");
    EXPECT_EQ(s->countText(), "3 of 12");
    EXPECT_EQ(s->totalCaption(), "Total Payments (filtered)");
    EXPECT_EQ(s->totalText(), "₹6,000.00");
    // The same box searches voucher numbers too, not only party names.
    s->filter()->setSearchText("pv/1");
    EXPECT_EQ(s->_filtered().size(), 4u) << "PV/1, PV/10, PV/11, PV/12: any position, any case";
    s->filter()->setSearchText("   ");
    EXPECT_EQ(s->countText(), "12 Vouchers") << "blanks filter nothing";
    s->filter()->setSearchText("");

    // Text that is no number counts as no bound, just like an empty field.
    s->filter()->applyBounds("abc", "");
    EXPECT_FALSE(s->filter()->boundsSet());
    EXPECT_EQ(s->_filtered().size(), 12u);
    // The grouping comma is accepted on input and is gone when the bound is read back: "1,000"
    // returns as "1000".
    s->filter()->applyBounds("1,000", "3000");
    EXPECT_TRUE(s->filter()->boundsSet());
    EXPECT_EQ(s->_filtered().size(), 3u) << "both bounds keep the rows equal to them";
    EXPECT_EQ(s->filter()->minText(), "1000");
    s->filter()->applyBounds("1234.56", "");
    // The text of a bound is rounded to whole rupees.
    EXPECT_EQ(s->filter()->minText(), "1235");
    EXPECT_EQ(s->filter()->maxText(), "");
    // Bounds in the wrong order are neither swapped nor refused; no amount is both at least 5,000
    // and at most 4,000.
    s->filter()->applyBounds("5000", "4000");
    EXPECT_TRUE(s->_filtered().empty());
    EXPECT_EQ(s->emptyText(), "No vouchers match your search/filters");
    EXPECT_EQ(s->countText(), "0 of 12");
    // Export depends on the loaded rows, not the filtered ones, so it stays while the filter hides
    // all twelve.
    EXPECT_TRUE(s->showExport());
    s->filter()->clearBounds();
    EXPECT_EQ(s->_filtered().size(), 12u);
    EXPECT_EQ(asks.size(), 1u) << "filters never ask the backend";
}

struct AmountCase
{
    double amount;
    const char *text;
};
class VoucherListAmountFormat : public ::testing::TestWithParam<AmountCase>
{
};
// Unlike the stock screens' _fmt, the minus stands after the rupee sign, so -1234 is "₹-1,234.00".
TEST_P(VoucherListAmountFormat, RupeeSignThenMinusThenIndianGrouping)
{
    EXPECT_EQ(voucher_list::_formatAmount(GetParam().amount), GetParam().text);
}
// The sign is lost when the amount rounds to zero: -0.001 gives "₹0.00". Grouping is by threes
// once and then by twos, as in 12,34,567.
INSTANTIATE_TEST_SUITE_P(VoucherListScreen, VoucherListAmountFormat,
                         ::testing::Values(AmountCase{-123456.7, "₹-1,23,456.70"}, AmountCase{0, "₹0.00"},
                                           AmountCase{-0.001, "₹0.00"}, AmountCase{1234567, "₹12,34,567.00"},
                                           AmountCase{-1234, "₹-1,234.00"}));

TEST_F(VoucherListScreenTest, TheNumberColumnStaysBetween48And150)
{
    // An empty list gets the same width as one with the single short number "1".
    EXPECT_EQ(voucher_list::_measureNoColWidth(Json::array()),
              std::max(48.0, voucher_list::_measureNoColWidth(Json::array({{{"voucher_number", "1"}}}))));
    const double narrow = voucher_list::_measureNoColWidth(Json::array({{{"voucher_number", "1"}}}));
    EXPECT_GE(narrow, 48);
    // The long number comes first and the short one last, so a width taken from the last row alone
    // would fail here.
    const double wide = voucher_list::_measureNoColWidth(
        Json::array({{{"voucher_number", std::string(60, 'W')}}, {{"voucher_number", "1"}}}));
    EXPECT_EQ(wide, 150);
    // The exact width depends on the font, so only the range is checked. Lying strictly inside it
    // shows that the text is measured, not just set to a bound.
    const double mid = voucher_list::_measureNoColWidth(Json::array({{{"voucher_number", "PV/123"}}}));
    EXPECT_GT(mid, 48);
    EXPECT_LT(mid, 150);
}

TEST_F(VoucherListScreenTest, AnEmptyReplyShowsTheKindsEmptyStateWithoutExport)
{
    // Emptied before the screen opens, so the first load finds no rows. That differs from a filter
    // that matches nothing, where Export stays.
    reply = Json::array();
    QmlHarness h{QmlHarness::Engine::Program};
    VoucherListScreenState *s = openScreen(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.item("voucherListCount")->property("text").toString(), "0 Vouchers");
    EXPECT_EQ(h.item("voucherListTotal")->property("text").toString(), "₹0.00");
    EXPECT_EQ(h.item("voucherListEmptyText")->property("text").toString(), "No Payment Vouchers Found");
    EXPECT_TRUE(h.item("voucherListEmpty")->isVisible());
    EXPECT_FALSE(h.item("voucherListExport")->isVisible());
}

TEST_F(VoucherListScreenTest, TheSearchBoxAndTheAmountSheetFilterTheListShown)
{
    QmlHarness h{QmlHarness::Engine::Program};
    VoucherListScreenState *s = openScreen(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h.item("voucherListRange")->property("text").toString(), "01-Apr-2024  →  31-Mar-2025");
    const auto count = [&] { return h.item("voucherListCount")->property("text").toString(); };
    // Set on the field itself, not on the state, so the link from the field to the filter is
    // tested too.
    h.item("voucherListSearch")->setProperty("text", "sharma");
    h.settle();
    EXPECT_EQ(count(), "3 of 12");

    QObject *sheet = h.find("voucherListFilterSheet");
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    h.settle(300);
    h.find("voucherListMin")->setProperty("text", "1,500");
    QMetaObject::invokeMethod(h.find("voucherListFilterApply"), "clicked");
    h.settle(300);
    // Search and bound apply together: of Sharma's 1,000, 2,000 and 3,000, the last two reach
    // 1,500.
    EXPECT_EQ(count(), "2 of 12");
    EXPECT_TRUE(s->filter()->boundsSet());
    QMetaObject::invokeMethod(sheet, "open");
    h.settle(300);
    // Typed as "1,500" but shown as "1500": the field is filled from the bound in force, not from
    // what was typed.
    EXPECT_EQ(h.find("voucherListMin")->property("text").toString(), "1500")
        << "the sheet reopens on the bound";
    QMetaObject::invokeMethod(h.find("voucherListFilterClear"), "clicked");
    h.settle(300);
    // Clear drops the bounds only. The search for "sharma" still holds, so the count goes back to
    // 3 and not to 12.
    EXPECT_EQ(count(), "3 of 12");
    EXPECT_EQ(asks.size(), 1u);
}

TEST_F(VoucherListScreenTest, TheExportIsSavedWhereTheDialogSaysUnderAFixedClocksName)
{
    auto s = opened();
    s->filter()->setSearchText("sharma");
    s->_export("xlsx");
    ASSERT_TRUE(settleUntil([&] { return !snacks.isEmpty(); }));
    // The kind gives the title and the start of the name, and the format gives the word Excel and
    // the extension.
    EXPECT_EQ(dialog, (QStringList{"Export Payment Vouchers as Excel",
                                   "Payment_Vouchers_20250131_142305.xlsx", "xlsx"}));
    const QString path = folder.filePath("Payment_Vouchers_20250131_142305.xlsx");
    EXPECT_EQ(snacks.last(), "Saved to " + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold the same bytes that the dialog was offered.
    EXPECT_EQ(file.readAll(), offered);
    // An xlsx file is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(offered.startsWith("PK"));

    cancelSave = true;
    snacks.clear();
    dialog.clear();
    s->_export("pdf");
    // A cancel leaves no message to wait for, so the wait is for the dialog. The pending work is
    // run after it, so that a message coming late would still be caught.
    ASSERT_TRUE(settleUntil([&] { return !dialog.isEmpty(); }));
    runPendingWork();
    EXPECT_TRUE(snacks.isEmpty()) << "a cancel says nothing";
    EXPECT_FALSE(QFile::exists(folder.filePath("Payment_Vouchers_20250131_142305.pdf")));
}

TEST_F(VoucherListScreenTest, AWindowPickedInTheDialogGoesToTheAppAndReloadsOnce)
{
    auto s = opened();
    EXPECT_EQ(s->period()->dialogFrom(), QDate(2024, 4, 1));
    EXPECT_EQ(s->period()->dialogTo(), QDate(2025, 3, 31));
    // The picked window is written to the app-wide range, and the list reloads because that range
    // changed.
    s->period()->rangePicked(QDate(2024, 10, 1), QDate(2024, 12, 31));
    EXPECT_EQ(AppDateRange::notifier().value(), (DateRange{QDate(2024, 10, 1), QDate(2024, 12, 31)}));
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // Runs whatever is still queued before counting, so that a second reload for the same change
    // would show up as a third ask.
    runPendingWork();
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[1].from, "20241001");
    EXPECT_EQ(asks[1].to, "20241231");
    s->period()->rangePicked(QDate(2024, 10, 1), QDate(2024, 12, 31));
    runPendingWork();
    EXPECT_EQ(asks.size(), 2u) << "the window already in force reloads nothing";
    // Ends what start() began. The state still exists afterwards, so only stop() can keep the next
    // change of the window from causing a load.
    s->stop();
    AppDateRange::set(QDate(2023, 4, 1), QDate(2024, 3, 31));
    runPendingWork();
    EXPECT_EQ(asks.size(), 2u) << "a closed screen no longer follows the window";
}

// Where a failed load is reported depends on what is shown: with no rows yet it fills error(), and
// with rows on screen it goes to a snack and the rows stay.
TEST_F(VoucherListScreenTest, FailuresEndTheSpinnerAndSaySo)
{
    failLoad = true;
    auto s = opened();
    EXPECT_FALSE(s->loading());
    EXPECT_NE(s->error(), "");
    EXPECT_TRUE(s->error().contains("load these vouchers")) << s->error().toStdString();
    failLoad = false;
    s->_loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "");
    EXPECT_EQ(s->rows().size(), 12);

    failLoad = true;
    s->_loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "") << "the rows on screen stay";
    EXPECT_EQ(s->rows().size(), 12);
    // The first failure went to error() and sent no snack, so this one comes from the reload.
    ASSERT_EQ(snacks.size(), 1);

    failEntries = true;
    QVariantMap shown;
    // The details arrive by signal only, so an empty map afterwards means that nothing was sent.
    QObject::connect(s.get(), &VoucherListScreenState::detailsReady,
                     [&](const QVariantMap &d) { shown = d; });
    s->_showDetails(0);
    // Waits for the second snack, since the failed reload above already left one.
    ASSERT_TRUE(settleUntil([&] { return snacks.size() == 2; }));
    EXPECT_TRUE(snacks.last().contains("open this voucher")) << snacks.last().toStdString();
    EXPECT_TRUE(shown.isEmpty());
    failEntries = false;
    s->_showDetails(0);
    ASSERT_TRUE(settleUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown["number"], "PV/1");
    const QVariantList lines = shown["lines"].toList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toMap()["amount"], "₹500.00");
    // A positive amount is a credit, so debit is false here and true for the line of -500. As the
    // text drops the sign, this flag alone tells the two sides apart.
    EXPECT_FALSE(lines[0].toMap()["debit"].toBool());
    EXPECT_EQ(lines[1].toMap()["amount"], "₹500.00") << "the magnitude, without its sign";
    EXPECT_TRUE(lines[1].toMap()["debit"].toBool());
}

TEST_F(VoucherListScreenTest, SixHundredPixelsDrawTheTableAndFewerTheCards)
{
    QmlHarness h{QmlHarness::Engine::Program};
    // The list fills a plain Item, so resizing the root changes the list's width the way a window
    // would.
    ASSERT_NE(
        h.load("import QtQuick\nimport Zuvo\nItem { VoucherListScreen { objectName: 'list'; kind: 'Payment'; "
               "anchors.fill: parent } }"),
        nullptr);
    auto *s = h.item("list")->property("listState").value<VoucherListScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // One page goes through both widths without a new load, so the change must come from the width
    // alone.
    for (const int width : {599, 600}) {
        resizeScreen(h.root(), width, 800);
        h.settle();
        EXPECT_EQ(h.item("voucherListHeader")->isVisible(), width >= 600) << width;
        // The row and the card are both looked up at each width, so both must exist there; only
        // their visibility changes.
        EXPECT_EQ(h.item("voucherRow_0")->isVisible(), width >= 600) << width;
        EXPECT_EQ(h.item("voucherCard_0")->isVisible(), width < 600) << width;
    }
}

} // namespace

} // namespace zuvo::test
