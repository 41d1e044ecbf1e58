// The saved statements, the group detail and the voucher detail over the simulator's books, synced
// into the test cluster with the report sync and served by the stand-in, against Tally's own
// reports: each stored year's Trial Balance totals, the Balance Sheet without a difference, the
// debtors' group closing every ledger at its statement's closing, and a debtor's voucher balanced.
#include "analysis_sim_company.h"
#include "screens/analysis/group_detail_screen_state.h"
#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/ledger_statement_list_model.h"
#include "screens/analysis/report_view_screen_state.h"
#include "screens/analysis/saved_statement_bodies.h"
#include "screens/analysis/voucher_detail_screen_state.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Drives the screen states over the simulator's company: opened() brings up a statement screen,
// fullYears() gives the periods to step through, and statementOf() loads one ledger's statement to
// compare with. The helpers use EXPECT, so a failed load is recorded and the test goes on to its
// own assertions.
class SavedStatementsSimBooks : public SimCompanyTest
{
protected:
    std::unique_ptr<ReportViewScreenState> opened(const char *type)
    {
        auto s = std::make_unique<ReportViewScreenState>();
        // The type is set before _init(), and the state is handed back once that first load has
        // ended, so a test can change the period without two loads overlapping.
        s->setReportType(type);
        s->_init();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        EXPECT_EQ(s->error(), "");
        return s;
    }
    // The indices of the stored full financial years in the sheet's order.
    static std::vector<int> fullYears(const ReportViewScreenState &s)
    {
        // The pill's own "index" is kept, not its place in this list, since that is the number
        // given to _onPeriodChanged(); leaving out the other sections therefore shifts nothing.
        std::vector<int> out;
        for (const QVariant &section : s.sheetSections())
            for (const QVariant &pill : section.toMap()["pills"].toList())
                if (section.toMap()["title"] == "FULL YEAR")
                    out.push_back(pill.toMap()["index"].toInt());
        return out;
    }
    // The caller owns the state, so it can go on from the loaded statement to the list and its
    // vouchers. Company, ledger and dates are all set before loadVouchers().
    LedgerStatement statementOf(const QString &ledger, const QString &from, const QString &to,
                                LedgerDetailScreenState &s) const
    {
        s.setProperty("companyGuid", world().companyGuid());
        s.setProperty("companyName", world().companyName());
        s.setProperty("ledgerName", ledger);
        s.setProperty("from", from);
        s.setProperty("to", to);
        s.loadVouchers();
        EXPECT_TRUE(settleUntil([&] { return !s.loading(); }));
        EXPECT_EQ(s.error(), "") << ledger.toStdString();
        return s.statement();
    }
};

TEST_F(SavedStatementsSimBooks, EveryStoredYearsTrialBalanceTotalsAreTallys)
{
    auto s = opened("trialBalance");
    const std::vector<int> years = fullYears(*s);
    ASSERT_FALSE(years.empty()) << "the report sync stored no full year";
    // One state steps through the years, so a load must end before the period and the body are
    // read, or the figures could still be those of the year before.
    for (const int index : years) {
        s->_onPeriodChanged(index);
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        ASSERT_TRUE(s->selected());
        const QString from = dateToString(*s->selected()->start());
        const QString to = dateToString(*s->selected()->end());
        SCOPED_TRACE((from + "-" + to).toStdString());
        ASSERT_FALSE(s->visibleLines().isEmpty());
        double debit = 0, credit = 0;
        for (const TallyReportLine &line : world().statement(QStringLiteral("TrialBalance"), from, to)) {
            if (line.isSub)
                continue;
            // A line with a debit or credit figure is added as it stands. Otherwise the sign of
            // its amount decides the side, negative for debit: -500 adds 500 to the debit and
            // max(0, -500) = 0 to the credit.
            const bool split = line.debit != 0 || line.credit != 0;
            debit += split ? line.debit : std::max(0.0, -line.amount);
            credit += split ? line.credit : std::max(0.0, line.amount);
        }
        const QVariantMap body = s->body();
        EXPECT_EQ(body["totalDebit"].toString(), AmountFormatter::formatIndian(debit));
        EXPECT_EQ(body["totalCredit"].toString(), AmountFormatter::formatIndian(credit));
        EXPECT_EQ(body["warning"].toString(), "");
        // Two empty reports would agree at zero, so a real debit total is asked for as well.
        EXPECT_GT(debit, 0);
    }
}

TEST_F(SavedStatementsSimBooks, TheBalanceSheetShowsNoDifference)
{
    auto s = opened("balanceSheet");
    ASSERT_TRUE(s->hasPeriods());
    for (const int index : fullYears(*s)) {
        s->_onPeriodChanged(index);
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        const QVariantMap body = s->body();
        // The empty warning stands for no difference; the row checks below keep a sheet with an
        // empty panel from passing on that alone.
        EXPECT_EQ(body["warning"].toString(), "") << s->selected()->label().toStdString();
        EXPECT_FALSE(body["liabilities"].toMap()["rows"].toList().isEmpty());
        EXPECT_FALSE(body["assets"].toMap()["rows"].toList().isEmpty());
    }
}

// Tally keeps each head on its group's side: fixed assets written down past their cost lower the
// assets, a loss lowers the liabilities, and the totals are Tally's own.
TEST_F(SavedStatementsSimBooks, TheBalanceSheetsTotalsAreTallysWithEachHeadOnItsSide)
{
    auto s = opened("balanceSheet");
    int against = 0; // heads shown against their side, over every year
    for (const int index : fullYears(*s)) {
        s->_onPeriodChanged(index);
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        const QString to = dateToString(*s->selected()->end());
        SCOPED_TRACE(to.toStdString());
        const Json tally = world().tallyReports(to)["balance_sheet"];
        const QVariantMap body = s->body();
        // Tally's totals are whole paise, so 123450 becomes 1234.5 before money() turns it into
        // the text to compare. An absent total reads as 0.
        EXPECT_EQ(body["assets"].toMap()["total"].toString(),
                  saved_bodies::money(tally.value("total_assets_paise", int64_t(0)) / 100.0));
        EXPECT_EQ(body["liabilities"].toMap()["total"].toString(),
                  saved_bodies::money(tally.value("total_liabilities_paise", int64_t(0)) / 100.0));
        // A leading minus marks a head shown against its panel's side. The test yields 0 or 1, so
        // the sum counts such rows over both panels.
        for (const char *panel : {"liabilities", "assets"})
            for (const QVariant &row : body[panel].toMap()["rows"].toList())
                against += row.toMap()["amount"].toString().startsWith('-');
        for (const QVariant &row : body["assets"].toMap()["rows"].toList())
            EXPECT_FALSE(row.toMap()["name"].toString().contains("Profit & Loss"))
                << "the P&L A/c on the assets";
    }
    EXPECT_GT(against, 0) << "the books hold no head against its side: the case is not tried";
}

TEST_F(SavedStatementsSimBooks, TheDebtorsGroupClosesEveryLedgerAtItsStatementsClosing)
{
    GroupDetailScreenState group;
    group.setProperty("companyGuid", world().companyGuid());
    group.setProperty("companyName", world().companyName());
    group.setProperty("groupName", "Sundry Debtors");
    // The group and the statements below must cover the same days, 1 April 2024 to 31 March 2025,
    // or their openings and closings could not be compared.
    group.setProperty("fromDate", "20240401");
    group.setProperty("toDate", "20250331");
    group._loadLedgers();
    ASSERT_TRUE(settleUntil([&] { return !group.loading(); }));
    ASSERT_EQ(group.error(), "");
    const QVariantList rows = group.rows();
    ASSERT_GT(rows.size(), 1);
    for (const QVariant &v : rows) {
        const QVariantMap row = v.toMap();
        SCOPED_TRACE(row["name"].toString().toStdString());
        // A new state for each debtor, so no rows or dates carry over from the previous ledger.
        LedgerDetailScreenState s;
        const LedgerStatement statement = statementOf(row["name"].toString(), "20240401", "20250331", s);
        EXPECT_EQ(row["closing"].toString(), GroupDetailScreenState::_formatBalance(statement.closing()));
        EXPECT_EQ(row["opening"].toString(), GroupDetailScreenState::_formatBalance(statement.opening()));
    }
}

TEST_F(SavedStatementsSimBooks, AVoucherOpenedFromADebtorsStatementBalances)
{
    // The debtor with the most entries is taken, and the name breaks a tie so that the same books
    // give the same ledger on each run.
    const Json busiest = world().rows(
        "SELECT l.name FROM {s}.ledgers l JOIN {s}.voucher_ledger_entries e ON e.ledger_name = l.name "
        "WHERE l.parent = 'Sundry Debtors' GROUP BY l.name ORDER BY COUNT(*) DESC, l.name LIMIT 1");
    ASSERT_FALSE(busiest.empty());
    LedgerDetailScreenState ledger;
    statementOf(QString::fromStdString(busiest[0]["name"].get<std::string>()), "20240401", "20250331",
                ledger);
    ASSERT_GT(ledger.list()->rowCount(), 0);
    // The first row's key selects its month, after which the same list holds other rows and has to
    // be counted again.
    ledger.selectMonth(
        ledger.list()->data(ledger.list()->index(0), LedgerStatementListModel::KeyRole).toString());
    ASSERT_GT(ledger.list()->rowCount(), 0);
    QVariantMap opened;
    // The navigator is a shared instance, so `ledger` is the connection's context: the connection
    // ends with it instead of staying on after the test with references to dead locals.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, &ledger,
                     [&](const QString &route, const QVariantMap &p) {
                         if (route == "voucherDetail")
                             opened = p;
                     });
    // A row need not open a voucher, so rows are tried in order until one pushes the voucher
    // route. The loop reads `opened` right after the call, so the push has to arrive within
    // openVoucher().
    for (int row = 0; row < ledger.list()->rowCount() && opened.isEmpty(); ++row)
        ledger.openVoucher(row);
    ASSERT_FALSE(opened.isEmpty());
    VoucherDetailScreenState voucher;
    // The voucher screen gets just the two GUIDs from the route's parameters and has to load the
    // header and the lines itself.
    voucher.setProperty("companyGuid", opened["companyGuid"]);
    voucher.setProperty("voucherGuid", opened["voucherGuid"]);
    voucher._loadVoucherDetails();
    ASSERT_TRUE(settleUntil([&] { return !voucher.loading(); }));
    ASSERT_EQ(voucher.error(), "");
    ASSERT_TRUE(voucher.hasHeader());
    EXPECT_GE(voucher.lines().size(), 2);
    EXPECT_EQ(voucher.totalDebit(), voucher.totalCredit());
    // Equal totals of zero would also pass the line above.
    EXPECT_NE(voucher.totalDebit(), "0.00");
}

} // namespace

} // namespace zuvo::test
