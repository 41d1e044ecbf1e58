// The hand-worked valuation table, run pure (the directory built from the rows in memory) and end to
// end (the rows written into a company schema and valued through the backend stand-in).
#include "recording_read_query.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"
#include "valuation_case.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

void setTypes(StockCalculationValuation &v, const ValuationCase &c)
{
    v._purchaseTypes = c.types("purchase");
    v._salesTypes = c.types("sales");
    v._debitNoteTypes = c.types("debitNote");
    v._creditNoteTypes = c.types("creditNote");
}

std::string caseName(const ::testing::TestParamInfo<ValuationCase> &info)
{
    return info.param.name;
}

} // namespace

class PureValuationTest : public ::testing::TestWithParam<ValuationCase>
{
};

TEST_P(PureValuationTest, ClosingFiguresPerGodown)
{
    const ValuationCase &c = GetParam();
    const Json rows = c.movementRows();
    RecordingReadQuery reads([&](const RecordedQuery &) { return rows; });
    StockCalculationValuation v(reads.seam(), 0);
    setTypes(v, c);
    const StockItemInfo item = c.item();
    const StockDirectory directory =
        zuvo::waitFor(v.buildStockDirectoryWithBatch(QStringLiteral("c-1"), c.asOn(), {item}, {}, {}));
    c.expectMatches(v.valueItem(*directory.find(item.stockItemGuid), item, c.booksStart(), c.asOn()));
}

INSTANTIATE_TEST_SUITE_P(StockValuationCases, PureValuationTest, ::testing::ValuesIn(loadValuationCases()),
                         caseName);

class StandinValuationTest : public StandinTest, public ::testing::WithParamInterface<ValuationCase>
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        const QString s = world->schema;
        sql(QStringLiteral(
                "TRUNCATE %1.stock_items, %1.stock_item_batch_allocation, %1.voucher_types, %1.vouchers, "
                "%1.voucher_inventory_entries, %1.voucher_batch_allocations CASCADE")
                .arg(s));
        writeCase(GetParam());
    }

    // The case's rows as the sync writes them. A line without a godown is stored under "Primary", as
    // the column takes no null.
    static void writeCase(const ValuationCase &c)
    {
        const QString s = world->schema, company = world->companyGuid;
        const auto text = [](const Json &v) -> std::optional<QString> {
            if (v.is_null())
                return std::nullopt;
            return v.is_string() ? QString::fromStdString(v.get<std::string>())
                                 : QString::fromStdString(v.dump());
        };
        const Json &item = c.data["item"];
        sql(QStringLiteral("INSERT INTO %1.stock_items (stock_item_guid, company_guid, name, costing_method, "
                           "base_units, parent, is_deleted) VALUES ($1, $2, $3, $4, $5, 'Hardware', 0)")
                .arg(s),
            {text(item["guid"]), company, text(item["name"]), text(item["costing"]), text(item["unit"])});
        for (const Json &o : c.data["openings"])
            sql(QStringLiteral(
                    "INSERT INTO %1.stock_item_batch_allocation (company_guid, stock_item_guid, "
                    "godown_name, batch_name, opening_balance, opening_value, opening_rate) VALUES ($1, "
                    "$2, $3, $4, $5, $6, 0)")
                    .arg(s),
                {company, text(item["guid"]), text(o["godown"]), text(o["batch"]), text(o["qty"]),
                 text(o["value"])});
        QStringList vouchers;
        int masterId = 0;
        for (const Json &l : c.data["lines"]) {
            const QString guid = *text(l["voucher"]);
            if (!vouchers.contains(guid)) {
                vouchers << guid;
                sql(QStringLiteral(
                        "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, voucher_key, "
                        "date, voucher_type, voucher_type_guid, voucher_number, is_deleted, is_cancelled, "
                        "is_optional) VALUES ($1, $2, $3, $4, $5, $6, 'vt', $7, 0, 0, 0)")
                        .arg(s),
                    {guid, company, QString::number(++masterId), text(l["key"]), text(l["date"]),
                     text(l["type"]), text(l["number"])});
                sql(QStringLiteral("INSERT INTO %1.voucher_inventory_entries (voucher_guid, company_guid, "
                                   "stock_item_name, stock_item_guid, amount) VALUES ($1, $2, $3, $4, 0)")
                        .arg(s),
                    {guid, company, text(item["name"]), text(item["guid"])});
            }
            sql(QStringLiteral(
                    "INSERT INTO %1.voucher_batch_allocations (voucher_guid, company_guid, godown_name, "
                    "stock_item_name, stock_item_guid, batch_name, amount, actual_qty, tracking_number, "
                    "is_deemed_positive, batch_rate) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, 0)")
                    .arg(s),
                {guid, company, text(l["godown"]).value_or(QStringLiteral("Primary")), text(item["name"]),
                 text(item["guid"]), text(l["batch"]), text(l["amount"]), text(l["qty"]), text(l["tracking"]),
                 l["inward"].get<bool>() ? QStringLiteral("1") : QStringLiteral("0")});
        }
    }
};

TEST_P(StandinValuationTest, AllItemsRunThroughTheBackend)
{
    const ValuationCase &c = GetParam();
    actAs(world->owner, world->accountA);
    StockCalculationValuation v;
    setTypes(v, c);
    const QList<AverageCostResult> results =
        zuvo::waitFor(v.calculateAllAverageCost(world->companyGuid, c.booksStart(), c.asOn()));
    ASSERT_EQ(results.size(), 1);
    c.expectMatches(results[0]);
}

INSTANTIATE_TEST_SUITE_P(StockValuationCases, StandinValuationTest, ::testing::ValuesIn(loadValuationCases()),
                         caseName);

} // namespace zuvo::test
