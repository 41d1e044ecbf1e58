// The ledger and stock views: the texts they hand the QML for the edge cases that matter, the
// row models (lazy texts, the phone's month filter), and the controls offscreen on both layouts.

#include "drilldown_test_support.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "widgets/universal_drilldown/drilldown_ledger_rows_model.h"
#include "widgets/universal_drilldown/drilldown_stock_rows_model.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/universal_drilldown_views.h"

#include <QAbstractItemModelTester>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

using Kind = UniversalBalanceRowKind;

// Wraps the given lines between an opening and a closing balance row and works out the totals and
// running balances itself. A balance is signed: credits add and debits subtract, so a negative
// figure reads Dr. From an opening of −42,500, a debit of 118,000 gives −160,500 and a credit of
// 100,000 then gives −60,500, the "₹60,500 Dr" the summary test expects.
UniversalLedgerStatement statement(QList<UniversalLedgerRow> lines, double opening = 0)
{
    UniversalLedgerStatement s;
    s.ledgerName = QStringLiteral("Acme Traders");
    s.period = ddPeriod();
    s.openingBalance = opening;
    double balance = opening;
    // The balance rows carry zero on both sides and stay out of the totals. Their kind is what
    // tells them from voucher lines, which use Kind::none.
    s.rows << UniversalLedgerRow{std::nullopt, "20240401",   {}, "Opening", "Opening Balance", 0, 0,
                                 opening,      Kind::opening};
    // Each line is taken by value because its balance is written before it is appended. Whatever
    // balance a test puts in the line is replaced, so the tests simply pass 0 there.
    for (UniversalLedgerRow r : lines) {
        s.totalDebits += r.debit;
        s.totalCredits += r.credit;
        balance += r.credit - r.debit;
        r.balance = balance;
        s.rows << r;
    }
    s.closingBalance = balance;
    // The closing date is fixed here, so a test that swaps the period afterwards leaves this row
    // at 31 March 2025.
    s.rows << UniversalLedgerRow{std::nullopt, "20250331",   {}, "Closing", "Closing Balance", 0, 0,
                                 balance,      Kind::closing};
    return s;
}

// Reads column 0 as text. An invalid QVariant turns into an empty string, so comparing with
// QString() holds both for a role that gives nothing and for one that gives empty text.
QString roleText(QAbstractItemModel &model, int row, int role)
{
    return model.data(model.index(row, 0), role).toString();
}

// With no lines the statement still has its two balance rows. The footer therefore counts 2 rows
// but 0 vouchers, which shows that the voucher counts leave the balance rows out.
TEST(DrilldownLedgerViewsTest, ALedgerWithoutVouchersCountsNoneEverywhere)
{
    const QVariantMap view = drilldown::ledgerView(statement({}));
    EXPECT_TRUE(view.value(QStringLiteral("meta")).toStringList().contains(QStringLiteral("0 vouchers")));
    EXPECT_EQ(view.value(QStringLiteral("listMeta")).toString(),
              QStringLiteral("0 in period · oldest first"));
    const QVariantList summary = view.value(QStringLiteral("summary")).toList();
    // The size is asserted, not just expected, because the cells are read by index below and a
    // shorter list would be read past its end.
    ASSERT_EQ(summary.size(), 4);
    for (int i : {1, 2})
        EXPECT_EQ(summary[i].toMap().value(QStringLiteral("foot")).toString(),
                  QStringLiteral("0 voucher rows"));
    EXPECT_EQ(view.value(QStringLiteral("footer")).toStringList().value(1),
              QStringLiteral("2 rows · 0 vouchers"));
    // A zero closing: whole rupees in the strip, the compact form's two decimals in the hero.
    EXPECT_EQ(summary[3].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹0 Dr"));
    // The last of the four cells holds the closing balance, and it is the one the strip marks out.
    EXPECT_TRUE(summary[3].toMap().value(QStringLiteral("highlighted")).toBool());
    EXPECT_EQ(view.value(QStringLiteral("hero")).toMap().value(QStringLiteral("closing")).toString(),
              QStringLiteral("₹0.00 Dr"));
}

// The figures here run from an opening of −42,500 through debits of 118,000 and credits of 100,000
// to a closing of −60,500. The sign never reaches the text: the size is shown and Dr carries the
// direction.
TEST(DrilldownLedgerViewsTest, SummaryFootersAndHeroReadTheStatement)
{
    const QVariantMap view = drilldown::ledgerView(
        statement({{"v1", "20240412", "INV/104", "Sales", "Cable", 118000, 0, 0, Kind::none},
                   {"v2", "20240425", "RC/31", "Receipt", "NEFT", 0, 100000, 0, Kind::none}},
                  -42500));
    const QVariantList summary = view.value(QStringLiteral("summary")).toList();
    EXPECT_EQ(summary[0].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹42,500 Dr"));
    EXPECT_EQ(summary[0].toMap().value(QStringLiteral("foot")).toString(),
              QStringLiteral("as of 01-Apr-2024"));
    // Digits are grouped the Indian way, the last three and then pairs, so 118000 becomes
    // 1,18,000.
    EXPECT_EQ(summary[1].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹1,18,000"));
    EXPECT_EQ(summary[3].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹60,500 Dr"));
    EXPECT_EQ(summary[3].toMap().value(QStringLiteral("foot")).toString(),
              QStringLiteral("as of 31-Mar-2025"));
    // Net movement is credits minus debits: more debits reads Dr.
    EXPECT_EQ(view.value(QStringLiteral("footer")).toStringList().value(0),
              QStringLiteral("Net Movement: ₹18,000 Dr"));
    const QVariantMap hero = view.value(QStringLiteral("hero")).toMap();
    EXPECT_EQ(hero.value(QStringLiteral("caption")).toString(),
              QStringLiteral("CLOSING BALANCE · 31-Mar-2025"));
    // The hero uses the compact form with a K for thousands: 60,500 is 60.5 K, and the net of
    // 100,000 − 118,000 is 18 K Dr. Trailing zeros are dropped here, unlike the zero closing,
    // which keeps two decimals.
    EXPECT_EQ(hero.value(QStringLiteral("closing")).toString(), QStringLiteral("₹60.5 K Dr"));
    EXPECT_EQ(hero.value(QStringLiteral("net")).toString(),
              QStringLiteral("₹18 K Dr net movement · 2 vouchers in period"));
    const QVariantList stats = hero.value(QStringLiteral("stats")).toList();
    ASSERT_EQ(stats.size(), 3);
    // From one lakh (100,000) on, the compact form changes its unit: 118,000 / 100,000 gives 1.18
    // L.
    EXPECT_EQ(stats[1].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹1.18 L"));
}

// The first line has figures on both sides, which is where the layouts part: the desktop has a
// column for each, while the phone has room for one figure and takes the debit. The balance runs 0
// + 400 − 1500 = −1100, then −1099.995 after the tiny credit, which still prints as 1100.
TEST(DrilldownLedgerViewsTest, RowsShowBothSidesOnTheDesktopAndTheDebitOnThePhone)
{
    const UniversalLedgerStatement s =
        statement({{"v1", "20240412", "", "Journal", "", 1500, 400, 0, Kind::none},
                   {std::nullopt, "20240413", "J/2", "Credit Note", "Return", 0, 0.005, 0, Kind::none}});
    DrilldownLedgerRowsModel model(s.rows);
    // The tester checks the model against Qt's item model contract for as long as it lives, and in
    // Fatal mode a breach ends the run. It is declared after the model so that it is destroyed
    // first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    using R = DrilldownLedgerRowsModel;
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(roleText(model, 1, R::DebitRole), QStringLiteral("1500"));
    EXPECT_EQ(roleText(model, 1, R::CreditRole), QStringLiteral("400"));
    EXPECT_EQ(roleText(model, 1, R::MobileFigureRole), QStringLiteral("₹1500"));
    EXPECT_EQ(roleText(model, 1, R::MobileTitleRole), QString()) << "no narration, no number";
    // Empty number and narration become a dash in the desktop cells, while the phone title for the
    // same row stays empty.
    EXPECT_EQ(roleText(model, 1, R::VoucherNumberRole), QStringLiteral("—"));
    EXPECT_EQ(roleText(model, 1, R::NarrationRole), QStringLiteral("—"));
    // Dates come in three lengths: a two-digit year in the desktop column, no year in the phone
    // subtitle of a voucher, and the full year on a balance row.
    EXPECT_EQ(roleText(model, 1, R::DateRole), QStringLiteral("12-Apr-24"));
    EXPECT_EQ(roleText(model, 1, R::RunningRole), QStringLiteral("1100 Dr"));
    EXPECT_EQ(roleText(model, 1, R::MobileFigureSubRole), QStringLiteral("bal 1100 Dr"));
    // Half a paisa is not worth a figure.
    EXPECT_EQ(roleText(model, 2, R::CreditRole), QStringLiteral("—"));
    // The muted flag goes with the dash, so a credit too small to print is also drawn as an empty
    // cell would be.
    EXPECT_TRUE(model.data(model.index(2, 0), R::CreditMutedRole).toBool());
    // Only the chip shortens the voucher type. The phone subtitle keeps the full name and joins it
    // with the number and the date.
    EXPECT_EQ(roleText(model, 2, R::TypeChipRole), QStringLiteral("Cr Note"));
    EXPECT_EQ(roleText(model, 2, R::MobileSubtitleRole), QStringLiteral("Credit Note · J/2 · 13-Apr"));
    // Balance rows: the size of the balance, its mark on its own.
    EXPECT_EQ(roleText(model, 3, R::MobileFigureRole), QStringLiteral("₹1100"));
    EXPECT_EQ(roleText(model, 3, R::MobileFigureSubRole), QStringLiteral("Dr"));
    EXPECT_EQ(roleText(model, 3, R::MobileSubtitleRole), QStringLiteral("31-Mar-2025"));
    EXPECT_TRUE(model.data(model.index(0, 0), R::BalanceRowRole).toBool());
}

// The pills have a fixed order: period label, financial year, GSTIN, voucher count. This period
// stops on 30 September, short of the year's end, so its pill adds "(YTD)"; the full-year period
// of the screen test gives plain "FY 24-25".
TEST(DrilldownLedgerViewsTest, PeriodPillsAndIdentifiers)
{
    UniversalLedgerStatement s = statement({});
    // The period is shared and const, so the test puts a new one in place instead of changing the
    // dates of the one it has.
    s.period = std::make_shared<const UniversalDrilldownPeriod>(
        UniversalDrilldownPeriod{"20240401", "20240930", QStringLiteral("Period FY 24-25")});
    s.gstin = QStringLiteral("27AAPFS1234K1Z9");
    const QStringList meta = drilldown::ledgerView(s).value(QStringLiteral("meta")).toStringList();
    EXPECT_EQ(meta, (QStringList{QStringLiteral("Period FY 24-25"), QStringLiteral("FY 24-25 (YTD)"),
                                 QStringLiteral("GSTIN 27AAPFS1234K1Z9"), QStringLiteral("0 vouchers")}));
}

// The stock movement of the Part's examples: an inward and an outward line of 5 Nos.
UniversalStockItemMovement movement(bool withLines = true)
{
    // The opening is 10 at 200, worth 2000. The purchase of 5 at 240 adds 1200, making 15 worth
    // 3200, an average of 213.33. The sale takes 5 out at that average, 1066.67, and leaves
    // 2133.33, although the sale line's own value is 1200. The value column is therefore not
    // simply the sum of the line values.
    UniversalStockItemMovement m;
    m.stockItemName = QStringLiteral("Bolt M8");
    m.unit = QStringLiteral("Nos");
    m.period = ddPeriod();
    m.costingMethod = QStringLiteral("Weighted Average");
    m.openingQty = 10, m.openingValue = 2000, m.openingRate = 200;
    m.rows << UniversalStockMovementRow{std::nullopt, "20240401", {}, "Opening", {},           {}, true, 0, 0,
                                        200,          2000,       10, 2000,      Kind::opening};
    // Without lines only the two balance rows remain and the movement totals are left unset, which
    // is the case for the "0 Nos" texts.
    if (withLines) {
        m.rows << UniversalStockMovementRow{"v1", "20240410", "P/1", "Purchase", "Main", "B-1", true,
                                            5,    0,          240,   1200,       15,     3200,  Kind::none};
        // The batch of this line is a dash in the data itself, not an empty text. The row model
        // has to read it as no batch, which the phone and desktop checks below rely on.
        m.rows << UniversalStockMovementRow{"v2", "20240512", "S/1", "Sales", "Main", "—",     false,
                                            0,    5,          240,   1200,    10,     2133.33, Kind::none};
        // The totals are set by hand and not summed from the rows, so a change to a line above
        // needs the same change here.
        m.inwardQty = 5, m.inwardValue = 1200, m.outwardQty = 5, m.outwardValue = 1200;
    }
    m.closingQty = 10, m.closingValue = withLines ? 2133.33 : 2000, m.closingRate = 213.33;
    m.rows << UniversalStockMovementRow{
        std::nullopt, "20250331",     {}, "Closing",      {},           {}, true, 0, 0,
        213.33,       m.closingValue, 10, m.closingValue, Kind::closing};
    return m;
}

// The opening and closing rows are enough for hasRows, but they count neither as movements nor as
// months: their dates fall in April 2024 and March 2025, yet the month list is empty.
TEST(DrilldownStockViewsTest, AnItemWithoutLinesShowsZerosWithTheUnit)
{
    const QVariantMap view = drilldown::stockView(movement(false));
    const QVariantMap total = view.value(QStringLiteral("total")).toMap();
    EXPECT_EQ(total.value(QStringLiteral("inward")).toString(), QStringLiteral("0 Nos"));
    EXPECT_EQ(total.value(QStringLiteral("outward")).toString(), QStringLiteral("0 Nos"));
    EXPECT_TRUE(view.value(QStringLiteral("hasRows")).toBool()) << "the two balance rows stand";
    EXPECT_TRUE(view.value(QStringLiteral("meta")).toStringList().contains(QStringLiteral("0 movements")));
    EXPECT_TRUE(view.value(QStringLiteral("months")).toList().isEmpty());
    EXPECT_EQ(
        view.value(QStringLiteral("summary")).toList()[1].toMap().value(QStringLiteral("value")).toString(),
        QStringLiteral("0 Nos"));
}

// The costing method is shortened in the pill and written out in the facts line. No valuation
// method is set, so both say it is not declared. The godown count is not taken from the lines:
// both name Main, yet the pill reads 0.
TEST(DrilldownStockViewsTest, HeaderStripAndGrandTotal)
{
    const QVariantMap view = drilldown::stockView(movement());
    const QStringList meta = view.value(QStringLiteral("meta")).toStringList();
    EXPECT_EQ(meta, (QStringList{QStringLiteral("Unit · Nos"), QStringLiteral("Costing · Wtd Avg"),
                                 QStringLiteral("Valuation · Not declared"), QStringLiteral("2 movements"),
                                 QStringLiteral("0 godowns"), QStringLiteral("01-Apr-2024 to 31-Mar-2025")}));
    EXPECT_EQ(view.value(QStringLiteral("facts")).toString(),
              QStringLiteral("Costing: Weighted Average · Valuation: Not declared"));
    // The grand total's Amount is the inward value, not inward plus outward.
    EXPECT_EQ(view.value(QStringLiteral("total")).toMap().value(QStringLiteral("amount")).toString(),
              QStringLiteral("1200"));
    const QVariantList summary = view.value(QStringLiteral("summary")).toList();
    // The inward and the outward cell both give the count of all movements, 2, and not the one
    // line that belongs to each side.
    EXPECT_EQ(summary[1].toMap().value(QStringLiteral("foot")).toString(), QStringLiteral("2 movements"));
    EXPECT_EQ(summary[2].toMap().value(QStringLiteral("foot")).toString(), QStringLiteral("2 movements"));
    // The closing value is rounded to whole rupees, 2133.33 to 2133, while the rate below it keeps
    // its two decimals.
    EXPECT_EQ(summary[3].toMap().value(QStringLiteral("second")).toString(), QStringLiteral("₹2133"));
    EXPECT_EQ(summary[3].toMap().value(QStringLiteral("foot")).toString(),
              QStringLiteral("@ ₹213.33 · 31-Mar-2025"));
}

// The caveats are joined with single spaces into one text. With none the text is empty, and the
// desktop view then hides its strip.
TEST(DrilldownStockViewsTest, CaveatsMakeOneParagraph)
{
    UniversalStockItemMovement m = movement();
    m.caveats = {QStringLiteral("One."), QStringLiteral("Two."), QStringLiteral("Three.")};
    EXPECT_EQ(drilldown::stockView(m).value(QStringLiteral("health")).toString(),
              QStringLiteral("One. Two. Three."));
    EXPECT_EQ(drilldown::stockView(movement()).value(QStringLiteral("health")).toString(), QString());
}

// The last constructor argument picks the phone's list, which leaves the balance rows out: 2 rows
// against the desktop's 4. The same purchase is therefore row 0 on the phone and row 1 on the
// desktop.
TEST(DrilldownStockViewsTest, PhoneRowsSignInwardAndListVoucherLinesOnly)
{
    const UniversalStockItemMovement m = movement();
    DrilldownStockRowsModel phone(m.rows, m.unit, true);
    QAbstractItemModelTester tester(&phone, QAbstractItemModelTester::FailureReportingMode::Fatal);
    using R = DrilldownStockRowsModel;
    ASSERT_EQ(phone.rowCount(), 2);
    // Only an inward quantity gets a sign. The outward one has no minus, so the missing plus is
    // what tells it apart.
    EXPECT_EQ(roleText(phone, 0, R::MoveQtyRole), QStringLiteral("+5 Nos"));
    EXPECT_EQ(roleText(phone, 1, R::MoveQtyRole), QStringLiteral("5 Nos"));
    EXPECT_EQ(roleText(phone, 1, R::MoveValueRole), QStringLiteral("₹1.2 K"));
    EXPECT_EQ(roleText(phone, 0, R::MobileWhereRole), QStringLiteral("Main · B-1"));
    // The dash stored as the batch counts as none, so the phone shows the godown alone instead of
    // "Main · —". The desktop's batch text for the same line is empty.
    EXPECT_EQ(roleText(phone, 1, R::MobileWhereRole), QStringLiteral("Main"));

    DrilldownStockRowsModel desktop(m.rows, m.unit, false);
    ASSERT_EQ(desktop.rowCount(), 4);
    EXPECT_EQ(roleText(desktop, 1, R::OutwardQtyRole), QStringLiteral("—"));
    EXPECT_EQ(roleText(desktop, 1, R::InwardQtyRole), QStringLiteral("5 Nos"));
    EXPECT_EQ(roleText(desktop, 1, R::BatchRole), QStringLiteral("B-1"));
    EXPECT_EQ(roleText(desktop, 2, R::BatchRole), QString());
    EXPECT_EQ(roleText(desktop, 0, R::TypeChipRole), QStringLiteral("Opening"));
}

// The chosen month and the monthly switch are separate pieces of state. Opening a month sets it
// and moves to the vouchers; going back to monthly clears it, so a later move to the vouchers
// lists both lines again.
TEST(DrilldownStockViewsTest, VouchersKeepsTheMonthMonthlyAndAllMonthsClearIt)
{
    const UniversalStockItemMovement m = movement();
    DrilldownStockRowsModel phone(m.rows, m.unit, true);
    QAbstractItemModelTester tester(&phone, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(phone.monthly());
    // The key is the year and month at the front of a row's date: "20240512" falls under "202405",
    // and the April purchase drops out. The tester stays attached while the filter changes the
    // rows.
    phone.openMonth(QStringLiteral("202405"));
    EXPECT_FALSE(phone.monthly());
    EXPECT_EQ(phone.rowCount(), 1);
    EXPECT_EQ(phone.heading(), QStringLiteral("1 in May 2024"));
    phone.setMonthly(false); // "Vouchers" while already on vouchers keeps the month
    EXPECT_EQ(phone.selectedMonth(), QStringLiteral("202405"));
    phone.setMonthly(true); // "Monthly" and "‹ All months" clear it
    EXPECT_EQ(phone.selectedMonth(), QString());
    phone.setMonthly(false);
    EXPECT_EQ(phone.rowCount(), 2);
    EXPECT_EQ(phone.heading(), QStringLiteral("2 movements"));
}

// These three bodies answer one ledger load in the order they are scripted: the master, the
// opening balance, the vouchers. Together they give a ledger with a zero balance and no lines.
const QByteArray kAcmeMaster =
    R"({"ok":true,"data":{"ledger":{"name":"Acme Traders"},"groupPath":["Sundry Debtors"]}})";
const QByteArray kZeroOpening = R"({"ok":true,"data":{"opening":0}})";
const QByteArray kNoVouchers = R"({"ok":true,"data":{"vouchers":[]}})";

// Runs the whole drill-down layer against the scripted backend, once per window size. The members
// are destroyed in reverse order, so the QML goes before the server it talks to, and the books
// copy gets its usual source back last.
class DrilldownLedgerViewsScreen : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        // The backend address and the token must be in place before the scene loads, so that no
        // request can go out with the usual settings.
        scriptBackend(server);
        root = harness.load("import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
                            "UniversalDrilldownLayer { anchors.fill: parent } }");
        // A fatal failure in SetUp also skips the test body, so the tests can use root without
        // checking it again.
        ASSERT_NE(root, nullptr);
        root->window()->resize(GetParam());
        root->setSize(GetParam());
    }
    // The token function set by scriptBackend lives in a shared instance and would otherwise carry
    // over into later tests.
    void TearDown() override { SessionPort::reset(); }

    AwayBooksSource away;
    ScriptedHttpServer server;
    QmlHarness harness{QmlHarness::Engine::Program};
    QQuickItem *root = nullptr;
};

TEST_P(DrilldownLedgerViewsScreen, HistoryEndsDisableTheChevronsAndCloseHasItsKey)
{
    server.script({{200, kAcmeMaster}, {200, kZeroOpening}, {200, kNoVouchers}});
    // A QPointer turns null when the dialog state is deleted. The checks below need that, since a
    // closed dialog may be either hidden or already gone.
    QPointer<UniversalDrilldownDialogState> dialog;
    // Connected before the drill-down is asked for, because a signal emitted during that call
    // would otherwise be missed.
    QObject::connect(UniversalDrilldown::instance(), &UniversalDrilldown::dialogRequested, harness.window(),
                     [&dialog](UniversalDrilldownDialogState *d) { dialog = d; });
    showUniversalLedgerDrilldown({kDdCompany, QStringLiteral("Dd Traders"), std::nullopt,
                                  QStringLiteral("Acme Traders"), ddPeriod(),
                                  QStringLiteral("Question Bank")});
    (void)waitUntil([&] { return !dialog || dialog->status() == QLatin1String("ledger"); },
                    std::chrono::seconds(60));
    harness.settle();
    harness.settle(100);
    // The result of the wait is dropped, so this line is what fails the test on a timeout, a
    // missing dialog or a load that ended in another state.
    ASSERT_TRUE(dialog && dialog->status() == QLatin1String("ledger"));
    // The first page is the only one in the history, so there is nothing to go back or forward to.
    EXPECT_FALSE(harness.item(QStringLiteral("drilldownBack"))->isEnabled());
    EXPECT_FALSE(harness.item(QStringLiteral("drilldownForward"))->isEnabled());
    EXPECT_TRUE(harness.item(QStringLiteral("universal_drilldown_pdf"))->isVisible());
    // The suite runs at widths 1280 and 390, and 720 divides them. The pills and the origin label
    // are checked on the wide layout only.
    if (GetParam().width() >= 720) {
        QStringList highlighted;
        for (QQuickItem *pill : harness.items(QStringLiteral("drilldownMetaPill")))
            if (pill->property("fy").toBool())
                highlighted << pill->property("text").toString();
        // Comparing the whole list proves that exactly one pill is marked as the financial year,
        // and that a period ending on 31 March carries no "(YTD)".
        EXPECT_EQ(highlighted, QStringList{QStringLiteral("FY 24-25")});
        // The origin label keeps its place above the card and never starts above the window.
        QQuickItem *origin = harness.item(QStringLiteral("drilldownOriginLabel"));
        EXPECT_TRUE(origin->isVisible());
        EXPECT_GE(origin->y(), 0);
        EXPECT_LE(origin->y(), harness.item(QStringLiteral("drilldownCard"))->y());
    }
    EXPECT_TRUE(harness.visibleTexts().contains(QStringLiteral("Closing Balance · 0 vouchers in period")) ||
                harness.visibleTexts().contains(QStringLiteral("Closing Balance")));
    QObject *close = harness.find(QStringLiteral("universal_drilldown_close"));
    ASSERT_NE(close, nullptr);
    // The signal is raised by name, without a mouse position. invokeMethod returns false when the
    // object has no such member, so this also checks that the key belongs to something clickable.
    EXPECT_TRUE(QMetaObject::invokeMethod(close, "clicked"));
    (void)waitUntil([&] { return !dialog || !dialog->shown(); }, std::chrono::seconds(60));
    harness.settle();
    EXPECT_TRUE(!dialog || !dialog->shown());
}

// A stock view over a movement in hand, in a window of the given size.
class StockViewHarness
{
public:
    // Loads one view by its type name and hands it the state as a plain pointer. The state is
    // declared before the harness, so it outlives the QML that reads it. When the load fails root
    // stays null, which tests check before they go on.
    StockViewHarness(const char *view, UniversalStockItemMovement m, QSize size) : state(std::move(m))
    {
        root = harness.load(QByteArray("import Zuvo\n") + view + " {}",
                            {{QStringLiteral("dialogState"), QVariant::fromValue(&state)}});
        if (root) {
            root->window()->resize(size);
            root->setSize(size);
        }
        harness.settle(100);
    }
    void click(const QString &name, int index = 0)
    {
        // value() gives null for an index past the end instead of reading outside the list. The
        // result of the call is not looked at here; tests judge a click by the texts it leaves on
        // screen.
        QMetaObject::invokeMethod(harness.items(name).value(index), "clicked");
        harness.settle(50);
    }
    // Matches the whole text of an item, not a part of it. "5 Nos" is therefore not satisfied by
    // "+5 Nos", which lets the tests tell the outward line from the inward one.
    bool shows(const QString &text) const { return harness.visibleTexts().contains(text); }

    UniversalDrilldownDialogState state;
    QmlHarness harness{QmlHarness::Engine::Program};
    QQuickItem *root = nullptr;
};

// Walks the same month rules as the row model test, this time through the controls. The order of
// the clicks matters, since each step starts from the month and the mode the one before it left
// behind.
TEST(DrilldownStockViewsTest, PhoneMonthsAndVouchersOnScreen)
{
    StockViewHarness h("StockMobileView", movement(), QSize(390, 800));
    ASSERT_NE(h.root, nullptr);
    EXPECT_TRUE(h.shows(QStringLiteral("May 2024 ›")));
    h.click(QStringLiteral("stockMonthCard")); // newest first: May
    EXPECT_TRUE(h.shows(QStringLiteral("1 in May 2024")));
    EXPECT_TRUE(h.shows(QStringLiteral("5 Nos")) && h.shows(QStringLiteral("₹1.2 K"))) << "the outward line";
    h.click(QStringLiteral("stockToggleVouchers"));
    EXPECT_TRUE(h.shows(QStringLiteral("1 in May 2024"))) << "Vouchers keeps the chosen month";
    h.click(QStringLiteral("stockAllMonths"));
    EXPECT_TRUE(h.shows(QStringLiteral("May 2024 ›"))) << "back on the monthly cards";
    h.click(QStringLiteral("stockToggleVouchers"));
    EXPECT_TRUE(h.shows(QStringLiteral("2 movements")));
    EXPECT_TRUE(h.shows(QStringLiteral("+5 Nos"))) << "the inward line";
    EXPECT_FALSE(h.harness.item(QStringLiteral("stockAllMonths"))->isVisible()) << "no month chosen";
    // A month is chosen again, so that the Monthly toggle has something to clear; the earlier
    // round cleared it through "All months".
    h.click(QStringLiteral("stockMonthCard"));
    h.click(QStringLiteral("stockToggleMonthly"));
    h.click(QStringLiteral("stockToggleVouchers"));
    EXPECT_TRUE(h.shows(QStringLiteral("2 movements"))) << "Monthly cleared the month";
}

// The balance rows are still in the movement, so the message depends on voucher lines and not on
// the row list being empty.
TEST(DrilldownStockViewsTest, PhoneWithoutLinesSaysSo)
{
    StockViewHarness h("StockMobileView", movement(false), QSize(390, 800));
    ASSERT_NE(h.root, nullptr);
    EXPECT_TRUE(h.shows(QStringLiteral("No movement in this window.")));
}

// The three caveats are long enough to need more than two lines at a width of 1000. A line count
// of 2 together with truncated shows that the strip is capped and cuts the rest off; shorter texts
// would leave truncated false.
TEST(DrilldownStockViewsTest, DesktopCaveatStripIsOneParagraphOfTwoLines)
{
    UniversalStockItemMovement m = movement();
    m.caveats = {
        QStringLiteral("Some vouchers contain repeated lines for this item; batch details are grouped by "
                       "voucher + stock item because batch rows do not store inventory_entry_id."),
        QStringLiteral("Stock hierarchy is limited to stock_items.parent/category in the local schema; no "
                       "separate stock-group tree table is available."),
        QStringLiteral("Valuation method is not declared in stock_items. Closing value is shown from "
                       "available Tally movement amounts, not a substituted method.")};
    StockViewHarness h("StockDesktopView", m, QSize(1000, 800));
    ASSERT_NE(h.root, nullptr);
    QQuickItem *strip = h.harness.item(QStringLiteral("stockHealthText"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->property("lineCount").toInt(), 2);
    EXPECT_TRUE(strip->property("truncated").toBool());
    EXPECT_TRUE(h.shows(QStringLiteral("Costing · Wtd Avg")));
    EXPECT_TRUE(h.shows(QStringLiteral("Grand Total")) || h.harness.item(QStringLiteral("stockTotalRow")));

    // The same view without caveats: the strip is still in the scene, but it is hidden.
    StockViewHarness clean("StockDesktopView", movement(), QSize(1000, 800));
    EXPECT_FALSE(clean.harness.item(QStringLiteral("stockHealthStrip"))->isVisible());
}

// Each test of the screen fixture runs once per size. The function below names the runs by layout,
// with the same 720 limit the test body uses.
INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, DrilldownLedgerViewsScreen,
                         ::testing::Values(QSize(1280, 860), QSize(390, 844)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return info.param.width() >= 720 ? std::string("Desktop") : std::string("Phone");
                         });

} // namespace
