// The hand-worked valuation table, run pure (the directory built from the rows in memory) and end to
// end (the rows written into a company schema and valued through the backend stand-in), each case
// alone and every case of one date together.
#include "recording_read_query.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"
#include "valuation_case.h"

#include <algorithm>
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

// A company schema emptied of books, and the table's cases written into it as the sync writes them.
class StandinCasesTest : public StandinTest
{
protected:
    static void clearBooks()
    {
        sql(QStringLiteral(
                "TRUNCATE %1.stock_items, %1.stock_item_batch_allocation, %1.voucher_types, %1.vouchers, "
                "%1.voucher_inventory_entries, %1.voucher_batch_allocations CASCADE")
                .arg(world->schema));
    }

    // A line without a godown is stored under "Primary", as the column takes no null. Voucher GUIDs
    // take the prefix, so that cases written side by side keep their vouchers apart; master ids
    // count on from masterId.
    static void writeCase(const ValuationCase &c, const QString &voucherPrefix, int &masterId)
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
        for (const Json &l : c.data["lines"]) {
            const QString guid = voucherPrefix + *text(l["voucher"]);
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

class StandinValuationTest : public StandinCasesTest, public ::testing::WithParamInterface<ValuationCase>
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (IsSkipped())
            return;
        clearBooks();
        int masterId = 0;
        writeCase(GetParam(), QString(), masterId);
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

// Every case of one as-on date in one company, valued together in one pass over the lines in day
// order, in pages of a few lines: the items' lines interleave day by day and each item's run spans
// many pages, through negative godowns, openings, lines after the date and year changes. Each item
// still closes on its own hand-worked figures.
class StandinOnePassValuationTest : public StandinCasesTest,
                                    public ::testing::WithParamInterface<const char *>
{
};

TEST_P(StandinOnePassValuationTest, ItemsValuedTogetherCloseAsEachAlone)
{
    const QString asOn = QString::fromLatin1(GetParam());
    std::vector<ValuationCase> cases;
    for (const ValuationCase &c : loadValuationCases())
        if (c.asOn() == asOn)
            cases.push_back(c);
    ASSERT_GE(cases.size(), 2u);
    clearBooks();
    int masterId = 0;
    QStringList items;
    for (const ValuationCase &c : cases) {
        const QString guid = c.item().stockItemGuid;
        ASSERT_FALSE(items.contains(guid)) << "one item in two cases of " << GetParam();
        items << guid;
        writeCase(c, QString::fromStdString(c.name) + QLatin1Char('/'), masterId);
    }
    actAs(world->owner, world->accountA);
    for (const int pageRows : {2, 5}) {
        SCOPED_TRACE(pageRows);
        StockCalculationValuation v(defaultStockReadQuery(), pageRows);
        setTypes(v, cases.front()); // one set of type lists in the whole table
        const QList<AverageCostResult> results =
            zuvo::waitFor(v.calculateAllAverageCost(world->companyGuid, cases.front().booksStart(), asOn));
        ASSERT_EQ(results.size(), qsizetype(cases.size()));
        for (const ValuationCase &c : cases) {
            SCOPED_TRACE(c.name);
            const QString guid = c.item().stockItemGuid;
            const auto it = std::find_if(results.begin(), results.end(),
                                         [&](const AverageCostResult &r) { return r.stockItemGuid == guid; });
            ASSERT_NE(it, results.end());
            c.expectMatches(*it);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StockValuationCases, StandinOnePassValuationTest,
                         ::testing::Values("20240420", "20240430", "20250331", "20250430", "20250630"),
                         [](const auto &info) { return std::string("AsOn") + info.param; });

} // namespace zuvo::test
