// The shared synced-books world itself: the sync stored the simulator's own closing stock, and the
// stand-in serves the company's books to the signed-in owner.
#include "services/api/ask_zuvo_api.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>
#include <map>

namespace zuvo::test {

// Compares the closing stock the simulator computes with the rows stored in godown_stock_closing,
// then reads the same company through runReadQuery and a trial balance. Both sides of the stock
// comparison are summed into maps under the same item, godown and batch key, so row order and
// split rows do not matter. The test runs twice, with the costing mix off and on.
class SimBooksWorldTest : public SimBooksTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool costingMix() const override { return GetParam(); }
};

TEST_P(SimBooksWorldTest, StoredClosingStockIsTheSimulatorsAndTheStandInServesTheBooks)
{
    const QString asOn = QStringLiteral("20250331");
    std::map<std::string, double> own;
    // Adds up rows that share a key.
    for (const GodownStockClosing &r : world().closingStock(asOn))
        own[(r.stock_item_name + '|' + r.godown_name + '|' + r.batch_name).toStdString()] += r.quantity;
    // Without this, two empty maps would agree and the comparison would prove nothing.
    ASSERT_FALSE(own.empty());
    std::map<std::string, double> stored;
    // COALESCE turns a NULL batch into an empty string so that the keys match. The quantity
    // arrives as text and is converted.
    for (const Json &r :
         world().rows(QStringLiteral("SELECT stock_item_name, godown_name, COALESCE(batch_name, "
                                     "'') AS batch_name, quantity FROM {s}.godown_stock_closing "
                                     "WHERE as_on_date = $1"),
                      {asOn}))
        stored[r["stock_item_name"].get<std::string>() + '|' + r["godown_name"].get<std::string>() + '|' +
               r["batch_name"].get<std::string>()] += std::stod(r["quantity"].get<std::string>());
    // Must come before the loop, where stored[key] inserts a zero for a missing key and so changes
    // the size.
    EXPECT_EQ(stored.size(), own.size());
    for (const auto &[key, quantity] : own)
        EXPECT_NEAR(stored[key], quantity, 1e-6) << key;

    const Json served = zuvo::waitFor(AskZuvoApi::instance().runReadQuery(
        world().companyGuid(), QStringLiteral("SELECT COUNT(*) AS n FROM vouchers WHERE company_guid = ?"),
        Json::array({world().companyGuid().toStdString()})));
    ASSERT_EQ(served.size(), 1u);
    // A lower bound only, half of kVouchers, not an exact count.
    EXPECT_GE(served[0]["n"].get<qint64>(), SimBooksWorld::kVouchers / 2);

    const std::vector<TallyReportLine> trial = world().statement(
        QStringLiteral("TrialBalance"), QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn);
    EXPECT_FALSE(trial.empty());
}

INSTANTIATE_TEST_SUITE_P(Costing, SimBooksWorldTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "CostingMix" : "DefaultItems"; });

} // namespace zuvo::test
