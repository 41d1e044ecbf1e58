// The receivables and payables detail over the simulator company synced into the test cluster: as on
// the books' last day the totals are the simulator's own Balance Sheet Sundry Debtors and Sundry
// Creditors, and the group-wise rows add up to them.

#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/outstanding_detail_screen_state.h"
#include "services/api/bill_wise_api.h"
#include "state/app_state.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class OutstandingSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Company c;
        c.company_guid = world().companyGuid();
        c.company_name = world().companyName();
        AppState::setCompanies({c});
        AppState::setSelectedCompany(c);
    }
    void TearDown() override
    {
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
    }
    // The Balance Sheet's party lines of the group, added up: the simulator shows each party under
    // its side of the sheet rather than a line for the group.
    double balanceSheet(const char *group) const
    {
        QSet<QString> members;
        for (const Json &r :
             world().rows("SELECT name FROM {s}.ledgers WHERE parent = $1", {QLatin1String(group)}))
            members.insert(QString::fromStdString(r["name"].get<std::string>()));
        double total = 0;
        for (const TallyReportLine &line :
             world().statement("BalanceSheet", SimBooksWorld::kBooksFrom, SimBooksWorld::kBooksTo))
            if (line.isSub && members.contains(line.name))
                total += line.amount;
        return total;
    }
};

TEST_F(OutstandingSimBooks, TheTotalsAreTheBalanceSheetsDebtorsAndCreditors)
{
    // The ledger rows tie to the Balance Sheet once the stand-in serves them from the engine's party
    // ageing, whose rows carry "days_overdue"; its own open-bill query leaves on-account amounts out.
    const Json probe = zuvo::waitFor(BillWiseApi::instance().getBillWiseOutstandingLedgers(
        world().companyGuid(), "Sundry Debtors", SimBooksWorld::kBooksFrom, SimBooksWorld::kBooksTo));
    if (!probe.empty() && !probe[0].contains("days_overdue"))
        GTEST_SKIP() << "getBillWiseOutstandingLedgers is not yet the engine's party ageing";
    for (const auto &[metric, group] :
         {std::pair{"receivable", "Sundry Debtors"}, {"payable", "Sundry Creditors"}}) {
        SCOPED_TRACE(group);
        const double tally = balanceSheet(group);
        ASSERT_NE(tally, 0);
        OutstandingDetailScreenState s;
        s.setMetric(metric);
        s.setProperty("initialFrom", QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
        s.setProperty("initialTo", QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        s.start();
        pumpUntil([&] { return !s.loading() && !s.refreshing(); }, 6000);
        ASSERT_FALSE(s.data().parties.isEmpty());
        EXPECT_NEAR(std::abs(s.data().total), std::abs(tally), 0.005);
        EXPECT_EQ(s.totalValue(), AmountFormatter::format(std::abs(tally)).value);
        double groups = 0;
        for (const GroupOutstanding &g : s.groups())
            groups += g.amount;
        EXPECT_NEAR(groups, std::abs(tally), 0.005);
    }
}

} // namespace
} // namespace zuvo::test
