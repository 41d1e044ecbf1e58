// The deck's sales figures over the simulator's synced books, read through the stand-in as the
// owner: each financial year's net sales is the simulator's own Profit and Loss "Sales Accounts",
// and the chart's buckets share it out without losing a paisa.
#include "decks/onb_sales_repository.h"
#include "services/api/api_client.h"
#include "sim_sales_accounts.h"
#include "support/sim_books_world.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QDate>

namespace zuvo::test {

namespace {

struct FinancialYear
{
    QDate from, to;
};
const std::vector<FinancialYear> kYears = {{QDate(2024, 4, 1), QDate(2025, 3, 31)},
                                           {QDate(2025, 4, 1), QDate(2026, 3, 31)}};

} // namespace

class DeckSalesSimBooks : public SimBooksTest
{
protected:
    double salesAccounts(const FinancialYear &y) const { return simSalesAccounts(world(), y.from, y.to); }
};

TEST_F(DeckSalesSimBooks, NetSalesOfEachYearIsTheSimulatorsSalesAccounts)
{
    OnbSalesRepository repo(
        std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable()));
    for (const FinancialYear &y : kYears) {
        SCOPED_TRACE(dateToString(y.from).toStdString());
        for (const bool compare : {false, true}) {
            const OnbSalesSnapshot s =
                zuvo::waitFor(repo.load(world().companyGuid(), compare, OnbPeriod::custom(y.from, y.to)));
            EXPECT_NEAR(s.net, salesAccounts(y), 0.005);
            EXPECT_NEAR(s.net, s.gross - s.returns, 0.005);
            EXPECT_GT(s.vouchers, 0);
            ASSERT_FALSE(s.series.isEmpty());
            double sum = 0;
            for (const OnbPoint &p : s.series)
                sum += p.value;
            EXPECT_NEAR(sum, s.net, 0.005) << "compare " << compare;
        }
    }
    // The first year is the comparison window of the second.
    const OnbSalesSnapshot second = zuvo::waitFor(
        repo.load(world().companyGuid(), true, OnbPeriod::custom(kYears[1].from, kYears[1].to)));
    EXPECT_NEAR(second.compareNet, salesAccounts(kYears[0]), 0.005);
}

} // namespace zuvo::test
