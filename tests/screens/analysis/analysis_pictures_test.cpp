// Pictures of the desktop analysis screens over the simulator's synced books, light and dark: the
// profit and loss account wide and narrow with its period picker, a debtor's statement by month
// and by voucher with the export sheet, the date-range dialog wide and narrow, the ledger and
// group browser, the debtor's bill-wise detail wide and narrow, the saved Trial Balance wide and
// narrow with its period sheet, the saved Balance Sheet, the debtors' group and one voucher, the
// payments register wide and narrow with a voucher's sheet, and the bill-wise receivables by party
// and by bill with a debtor's bill cards. Taken when
// ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots runs them under Xvfb).
#include "analysis_sim_company.h"
#include "platform/app_brightness.h"
#include "screens/analysis/bill_wise_detail_screen_state.h"
#include "screens/analysis/bill_wise_outstanding_screen_state.h"
#include "screens/analysis/group_detail_screen_state.h"
#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/ledger_list_screen_state.h"
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/analysis/report_view_screen_state.h"
#include "screens/analysis/voucher_detail_screen_state.h"
#include "screens/analysis/voucher_list_screen_state.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Loads analysis screens into a QML harness, waits until each screen's state object has stopped
// loading, and writes the window to PNG files. The suite runs once per theme, the bool parameter
// choosing both the app brightness and the Material theme. SetUp skips without a picture folder;
// otherwise it fixes the clock, the date window and the company ports before a screen is built. A
// test calls open(), then screen(), then save(), because screen() reads the root just loaded and
// save() grabs whatever the window shows. No picture is compared with a reference, so a changed
// look fails nothing.
class AnalysisPictures : public SimBooksTest, public ::testing::WithParamInterface<bool>
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function. Without
        // this check the code below would go on to query books that were never set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        AppBrightness::set(dark() ? AppBrightness::Dark : AppBrightness::Light);
        // Today is fixed at 13 December 2025, in the year from April 2025, while the window set
        // next is the year before it. Both are in place before a screen can read them, so repeated
        // runs picture the same periods.
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        installSimCompanyPorts(world());
        // The inner join drops ledgers without entries, and only ledgers directly under Sundry
        // Debtors count. The name breaks ties: of two debtors with equally many entries the
        // alphabetically first is taken, so each run pictures the same one.
        const Json busiest = world().rows(
            "SELECT l.name FROM {s}.ledgers l JOIN {s}.voucher_ledger_entries e ON e.ledger_name = l.name "
            "WHERE l.parent = 'Sundry Debtors' GROUP BY l.name ORDER BY COUNT(*) DESC, l.name LIMIT 1");
        ASSERT_FALSE(busiest.empty());
        debtor = QString::fromStdString(busiest[0]["name"].get<std::string>());
    }
    void TearDown() override
    {
        // The empty item replaces the screen before the ports and the clock it works with are
        // taken away. gtest calls TearDown after a skipped SetUp too, so these resets also run
        // when nothing was installed.
        h.load("import QtQuick\nItem {}");
        clearSimCompanyPorts();
        AppBrightness::set(AppBrightness::Light);
        Clock::setInstance(nullptr);
    }
    bool dark() const { return GetParam(); }
    QByteArray header() const
    {
        return QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n");
    }
    QByteArray theme() const
    {
        // Child items inherit an attached Material theme, so setting it on the root rectangle also
        // reaches the controls of the screen inside.
        return dark() ? "Material.theme: Material.Dark" : "Material.theme: Material.Light";
    }
    // Settles before grabbing, since screens fade in and an immediate grab could catch a
    // half-transparent page. The name "pnl-desktop" gives pnl-desktop.png in light and
    // pnl-desktop-dark.png in dark, so the two runs do not overwrite each other. A failed write is
    // reported without stopping the test's remaining pictures.
    void save(const char *name)
    {
        h.settle(700);
        const QString file =
            QString::fromLatin1(name) + (dark() ? QStringLiteral("-dark.png") : QStringLiteral(".png"));
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(file))) << name;
    }
    // The properties are pasted in as QML source, so string values must arrive quoted and escaped,
    // with semicolons between them. The alias on the root is what screen() reads. Returns null
    // when the document does not load, which callers must assert before going on.
    QQuickItem *open(const QByteArray &type, const QByteArray &properties, int width, int height)
    {
        // A page of the theme's background under the screen, as the application's root draws one.
        QQuickItem *root = h.load(header() + "Rectangle { color: AppColors.background; " + theme() + "\n" +
                                  type + " { id: screen; anchors.fill: parent; " + properties +
                                  " }\n property alias screen: screen }");
        if (root)
            resizeScreen(root, width, height);
        return root;
    }
    // Needs a root loaded by open(). The pointer belongs to that document, so it must be fetched
    // again after the next open().
    QObject *screen() const { return h.root()->property("screen").value<QObject *>(); }

    QString dir, debtor;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_P(AnalysisPictures, ProfitAndLoss)
{
    ASSERT_NE(open("ProfitLossScreen", "", 1280, 1400), nullptr);
    auto *s = screen()->property("pnlState").value<ProfitLossScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The resizes below keep the same document and state, so the toggled group carries over into
    // the narrow and the period picker pictures.
    s->accounts()->toggleGroup(pnl_layout::IndirectExpenses);
    save("pnl-desktop");
    resizeScreen(h.root(), 599, 1300);
    save("pnl-mobile");
    resizeScreen(h.root(), 1280, 900);
    QMetaObject::invokeMethod(h.item("profitLossPeriodChip"), "clicked");
    save("pnl-period-picker");
}

TEST_P(AnalysisPictures, LedgerStatementAndItsExports)
{
    // An apostrophe in the ledger name would end the single-quoted QML string: King's Stores has
    // to be written King\'s Stores. The replacement works on a copy because replace() edits in
    // place and the member must keep the plain name.
    const QByteArray screenQml = "companyGuid: '" + world().companyGuid().toUtf8() + "'; companyName: '" +
                                 world().companyName().toUtf8() + "'; ledgerName: '" +
                                 QString(debtor).replace("'", "\\'").toUtf8() +
                                 "'; from: '20240401'; to: '20250331'";
    ASSERT_NE(open("LedgerDetailScreen", screenQml, 1280, 800), nullptr);
    auto *s = screen()->property("ledgerState").value<LedgerDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The end of loading does not tell whether the load succeeded, so the error text is checked
    // before the picture is taken.
    ASSERT_EQ(s->error(), "");
    save("ledger-statement-months");
    ASSERT_GT(s->list()->rowCount(), 0);
    // Takes the key of the first month row, which the row count check above guarantees to exist.
    s->selectMonth(s->list()->data(s->list()->index(0), LedgerStatementListModel::KeyRole).toString());
    save("ledger-statement-vouchers");
    // Leaves the chosen month again, so the export sheet is pictured over the whole statement.
    s->clearMonth();
    QMetaObject::invokeMethod(h.item("ledgerDetailExport"), "clicked");
    save("ledger-exports-sheet");
}

TEST_P(AnalysisPictures, DateRangeDialog)
{
    for (const int width : {1000, 420}) {
        // JavaScript counts months from zero: new Date(2025, 3, 1) is 1 April 2025 and new
        // Date(2026, 2, 31) is 31 March 2026. Each width gets a fresh document, resized before its
        // dialog opens.
        QQuickItem *root = h.load(header() + "Rectangle { color: AppColors.background; " + theme() +
                                  "\n property alias dialog: d\n AppDateRangeDialog { id: d; "
                                  "initialFrom: new Date(2025, 3, 1); initialTo: new Date(2026, 2, 31) } }");
        ASSERT_NE(root, nullptr);
        resizeScreen(root, width, 820);
        QMetaObject::invokeMethod(root->property("dialog").value<QObject *>(), "open");
        save(width > 600 ? "date-range-dialog" : "date-range-dialog-narrow");
    }
}

TEST_P(AnalysisPictures, LedgerBrowser)
{
    ASSERT_NE(open("LedgerListScreen", "mode: 'allLedgers'; option: true", 1100, 800), nullptr);
    auto *s = screen()->property("browserState").value<LedgerListScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    save("ledger-browser-ledgers");
    s->setBrowseTab("group");
    save("ledger-browser-groups");
}

TEST_P(AnalysisPictures, BillWiseDetail)
{
    // The period is passed twice, as text and as dates, and both must name the same days:
    // '20240401' goes with new Date(2024, 3, 1), whose month counts from zero.
    const QByteArray screenQml = "companyGuid: '" + world().companyGuid().toUtf8() + "'; ledgerName: '" +
                                 QString(debtor).replace("'", "\\'").toUtf8() +
                                 "'; fromYmd: '20240401'; toYmd: '20250331'; fromDate: new Date(2024, 3, 1); "
                                 "toDate: new Date(2025, 2, 31); ledgerType: 'Receivables'";
    ASSERT_NE(open("BillWiseDetailScreen", screenQml, 1100, 800), nullptr);
    auto *s = screen()->property("billsState").value<BillWiseDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    save("billwise-detail-desktop");
    resizeScreen(h.root(), 420, 800);
    save("billwise-detail-mobile");
}

TEST_P(AnalysisPictures, SavedStatements)
{
    ASSERT_NE(open("ReportViewScreen", "reportType: 'trialBalance'", 1280, 900), nullptr);
    auto *s = screen()->property("reportState").value<ReportViewScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    ASSERT_TRUE(s->hasPeriods());
    save("report-view-tb");
    resizeScreen(h.root(), 420, 900);
    save("report-view-tb-narrow");
    resizeScreen(h.root(), 1280, 900);
    // Looked up as a plain QObject, because a QML popup is not an item in the visual tree.
    QObject *sheet = h.root()->findChild<QObject *>("reportViewSheet");
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "open");
    save("report-view-period-sheet");
    ASSERT_NE(open("ReportViewScreen", "reportType: 'balanceSheet'", 1280, 900), nullptr);
    // The second open() replaced the first document, so the earlier state pointer must not be used
    // again.
    s = screen()->property("reportState").value<ReportViewScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    save("report-view-bs");
}

TEST_P(AnalysisPictures, GroupAndVoucherDetail)
{
    // Ends with a semicolon so that each screen's own properties can follow directly.
    const QByteArray company = "companyGuid: '" + world().companyGuid().toUtf8() + "'; companyName: '" +
                               world().companyName().toUtf8() + "'; ";
    ASSERT_NE(open("GroupDetailScreen",
                   company + "groupName: 'Sundry Debtors'; fromDate: '20240401'; toDate: '20250331'", 1280,
                   900),
              nullptr);
    auto *g = screen()->property("groupState").value<GroupDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !g->loading(); }));
    save("group-detail");
    // The busiest debtor's first sales voucher of the year.
    const Json voucher = world().rows(
        "SELECT v.voucher_guid FROM {s}.vouchers v JOIN {s}.voucher_ledger_entries e ON e.voucher_guid = "
        "v.voucher_guid WHERE e.ledger_name = $1 AND v.date >= '20240401' ORDER BY v.date, v.voucher_guid "
        "LIMIT 1",
        {debtor});
    ASSERT_FALSE(voucher.empty());
    ASSERT_NE(open("VoucherDetailScreen",
                   company + "voucherGuid: '" +
                       QByteArray::fromStdString(voucher[0]["voucher_guid"].get<std::string>()) + "'",
                   1100, 800),
              nullptr);
    auto *v = screen()->property("voucherState").value<VoucherDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !v->loading(); }));
    save("voucher-detail");
}

TEST_P(AnalysisPictures, VoucherList)
{
    ASSERT_NE(open("VoucherListScreen", "kind: 'Payment'", 1280, 900), nullptr);
    auto *s = screen()->property("listState").value<VoucherListScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // The details sheet below is opened for row 0, which needs at least one row.
    ASSERT_FALSE(s->allRows().empty());
    save("voucher-list");
    resizeScreen(h.root(), 420, 900);
    save("voucher-list-narrow");
    resizeScreen(h.root(), 1280, 900);
    s->_showDetails(0);
    QObject *sheet = h.root()->findChild<QObject *>("voucherListDetailsSheet");
    ASSERT_NE(sheet, nullptr);
    // A popup's opened property turns true only once its enter transition has finished, so the
    // sheet is pictured at rest.
    ASSERT_TRUE(settleUntil([&] { return sheet->property("opened").toBool(); }));
    save("voucher-details-sheet");
}

TEST_P(AnalysisPictures, BillWiseOutstanding)
{
    ASSERT_NE(open("BillWiseOutstandingScreen", "side: 'Receivables'", 1280, 900), nullptr);
    auto *s = screen()->property("outstandingState").value<BillWiseOutstandingScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    save("billwise-ledger-wise");
    s->_setViewMode("Bill Wise");
    // The bill rows have a loading flag of their own; loading() was already false before the view
    // changed and would not hold the picture back.
    ASSERT_TRUE(settleUntil([&] { return !s->billRowsLoading(); }));
    save("billwise-bill-wise");
    // This period, April 2025 to March 2026, contains the fake clock's today, unlike the year
    // before it used in the BillWiseDetail test.
    const QByteArray screenQml = "companyGuid: '" + world().companyGuid().toUtf8() + "'; ledgerName: '" +
                                 QString(debtor).replace("'", "\\'").toUtf8() +
                                 "'; fromYmd: '20250401'; toYmd: '20260331'; fromDate: new Date(2025, 3, 1); "
                                 "toDate: new Date(2026, 2, 31); ledgerType: 'Receivables'";
    ASSERT_NE(open("BillWiseDetailScreen", screenQml, 420, 900), nullptr);
    auto *d = screen()->property("billsState").value<BillWiseDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !d->loading(); }));
    save("billwise-detail-cards");
}

INSTANTIATE_TEST_SUITE_P(Themes, AnalysisPictures, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The parameter becomes the last part of the test name, as in
                             // Themes/AnalysisPictures.VoucherList/Dark, so a filter can run one
                             // theme alone.
                             return info.param ? "Dark" : "Light";
                         });

} // namespace

} // namespace zuvo::test
