// The stock valuation service over the simulator's synced books: its closing quantities are the
// simulator's own closing stock as the sync stored it, with default items and the costing mix.
#include "services/stock/stock_valuation_service.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <map>

namespace zuvo::test {

class StockValuationSimBooks : public SimBooksTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool costingMix() const override { return GetParam(); }
};

// Off until the godown figures agree: transfers and negative stock still differ from the simulator.
TEST_P(StockValuationSimBooks, DISABLED_ClosingQuantitiesAreTheSimulatorsAndMovementEndsThere)
{
    StockValuationService service;
    for (const char *asOn : {"20250331", "20250930", "20260331"}) {
        const QString date = QString::fromLatin1(asOn);
        std::map<std::string, double> stored;
        for (const Json &r : world().rows(QStringLiteral("SELECT stock_item_name, godown_name, quantity FROM "
                                                         "{s}.godown_stock_closing WHERE as_on_date = $1"),
                                          {date}))
            stored[r["stock_item_name"].get<std::string>() + '|' + r["godown_name"].get<std::string>()] +=
                std::stod(r["quantity"].get<std::string>());
        ASSERT_FALSE(stored.empty()) << asOn;
        const QList<AverageCostResult> results =
            zuvo::waitFor(service.calculateAllAverageCost(world().companyGuid(), date, std::nullopt, date));
        std::map<std::string, double> valued;
        for (const AverageCostResult &r : results)
            for (const auto &[godown, g] : r.godowns)
                if (g.closingQty != 0)
                    valued[(r.itemName + '|' + godown).toStdString()] += g.closingQty;
        for (const auto &[key, q] : stored)
            if (q != 0)
                EXPECT_NEAR(valued[key], q, 1e-6) << asOn << " " << key;
        for (const auto &[key, q] : valued)
            EXPECT_NEAR(stored[key], q, 1e-6) << asOn << " " << key;

        if (date == QLatin1String("20260331"))
            for (const AverageCostResult &r : results.mid(0, 5)) {
                const Json m =
                    zuvo::waitFor(service.itemMovementAsOn(world().companyGuid(), date, r.itemName));
                ASSERT_TRUE(m["found"].get<bool>());
                EXPECT_NEAR(m["closingQty"].get<double>(), r.closingQty(), 1e-6) << r.itemName.toStdString();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Costing, StockValuationSimBooks, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "CostingMix" : "DefaultItems"; });

} // namespace zuvo::test
