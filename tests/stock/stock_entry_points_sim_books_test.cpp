// Every way to the closing stock gives the one valuer's figure for the same synced books (the costing
// mix: FIFO, LIFO and Avg. Cost items): the stock_valuation key over the books copy, getStockClosing
// and getClosingStock (the stock summary) through the backend stand-in, the assistant's valuation and
// the stock calculation screen's over the cloud copy; on year ends, on a month end and on a day inside
// a month; and each item's godowns add up to it, a godown short of stock owing at the item's rate.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/stock/stock_valuation_service.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "services/api/stock_api.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>

namespace zuvo::test {

namespace {

double total(const QList<AverageCostResult> &results)
{
    double sum = 0;
    for (const AverageCostResult &r : results)
        sum += r.closingValue();
    return sum;
}

} // namespace

class StockEntryPointsSimBooks : public SimBooksTest
{
protected:
    bool costingMix() const override { return true; }

    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        world().storeCompaniesLocally();
        world().refreshBooksCopy();
    }

    double keyTotal(const QString &asOn) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("stock_valuation");
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        const AskZuvoResult r = zuvo::waitFor(
            engine.run(d, world().companyGuid(), asOn, QString::fromLatin1(SimBooksWorld::kBooksFrom)));
        EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
        if (r.rows.size() != 1 || !r.rows[0].value("Closing Stock", Json()).is_number()) {
            ADD_FAILURE() << "no closing stock: " << r.rows.dump();
            return 0;
        }
        return r.rows[0]["Closing Stock"].get<double>();
    }
};

TEST_F(StockEntryPointsSimBooks, EveryEntryPointGivesTheSameTotalOnAnyDate)
{
    const QString guid = world().companyGuid();
    StockCalculationValuation screen;
    screen._purchaseTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Purchase")));
    screen._salesTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Sales")));
    screen._debitNoteTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Debit Note")));
    screen._creditNoteTypes =
        zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Credit Note")));
    for (const char *date : {"20250331", "20251130", "20251217", "20260331"}) {
        SCOPED_TRACE(date);
        const QString asOn = QString::fromLatin1(date);
        const double key = keyTotal(asOn);
        EXPECT_GT(key, 0);

        const Json closing = zuvo::waitFor(StockApi::instance().getStockClosing(guid, asOn));
        ASSERT_TRUE(closing.value("total", Json()).is_number()) << closing.dump();
        EXPECT_NEAR(closing["total"].get<double>(), key, 0.005) << "getStockClosing";
        for (const Json &item : closing["items"]) {
            const std::string name = item["name"].get<std::string>();
            const double rate = item["rate"].get<double>();
            double godowns = 0;
            for (const Json &g : item["godowns"]) {
                const double qty = g["qty"].get<double>(), value = g["value"].get<double>();
                godowns += value;
                if (qty < -0.0005 && rate > 0)
                    EXPECT_NEAR(value / qty, rate, 1e-6) << name << " at " << g["godown"].get<std::string>();
            }
            EXPECT_NEAR(godowns, item["value"].get<double>(), 0.005) << name;
        }

        double summary = 0;
        for (const StockItemInfo &item : zuvo::waitFor(StockApi::instance().fetchAllClosingStock(guid, asOn)))
            summary += item.closingValue;
        EXPECT_NEAR(summary, key, 0.005) << "the stock summary";

        StockValuationService assistant;
        EXPECT_NEAR(total(zuvo::waitFor(assistant.calculateAllAverageCost(guid, asOn, std::nullopt, asOn))),
                    key, 0.005)
            << "the assistant's valuation";
        EXPECT_NEAR(total(zuvo::waitFor(screen.calculateAllAverageCost(
                        guid, QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn))),
                    key, 0.005)
            << "the stock calculation screen";
    }
}

} // namespace zuvo::test
