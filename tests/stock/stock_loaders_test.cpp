// The loaders of the stock calculation screen's valuation, over a recording read-query seam.
#include "recording_read_query.h"
#include "reports/stock/stock_data_exception.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The expected argument lists below spell this company out as "c-1", so the two must change
// together.
const QString kCompany = QStringLiteral("c-1");

// The GUID is built from n, so a test can name the item it expects from an index alone.
Json itemRow(int n)
{
    const std::string guid = "item-" + std::to_string(n);
    return Json{{"item_name", "Item " + std::to_string(n)},
                {"stock_item_guid", guid},
                {"costing_method", "Avg. Cost"},
                {"unit", "Nos"},
                {"parent_name", ""}};
}

// By default the line is an issue of 2, since is_inward is 0. The batch, type and direction are
// Json rather than typed values, so a test can also pass null or a value of the wrong kind. The
// voucher GUID is derived from the item, so two rows of one item share a voucher unless the test
// overrides it.
Json movementRow(const std::string &item, Json batch = "B1", Json voucherType = "Sales", Json isInward = 0)
{
    return Json{{"stock_item_guid", item},
                {"voucher_guid", "v-" + item},
                {"voucher_id", 7},
                {"voucher_date", "20240501"},
                {"voucher_number", "1"},
                {"godown_name", "Main Location"},
                {"voucher_type", voucherType},
                {"stock", "2 Nos"},
                {"rate", 5.5},
                {"amount", 11.0},
                {"is_inward", isInward},
                {"batch_name", batch},
                {"destination_godown", ""},
                {"tracking_number", "Not Applicable"}};
}

// Counts every question mark in the text, which equals the number of bound values as long as no
// quoted text in the statement holds one.
int placeholders(const QString &sql)
{
    return int(sql.count(QLatin1Char('?')));
}

// Gives item-0 up to item-(n-1), with the same GUIDs as itemRow, for the tests that call a loader
// directly and so skip the item read.
QList<StockItemInfo> items(int n)
{
    QList<StockItemInfo> out;
    for (int i = 0; i < n; ++i) {
        StockItemInfo item;
        item.stockItemGuid = QStringLiteral("item-%1").arg(i);
        item.itemName = QStringLiteral("Item %1").arg(i);
        item.costingMethod = QStringLiteral("Avg. Cost");
        item.unit = QStringLiteral("Nos");
        out << item;
    }
    return out;
}

} // namespace

TEST(StockLoaders, RunOver401ItemsReadsEveryLineOnceAndKeepsTheItemOrder)
{
    RecordingReadQuery reads([](const RecordedQuery &q) {
        Json rows = Json::array();
        if (isItemRead(q.sql))
            for (int i = 400; i >= 0; --i) // the backend's order, not sorted
                rows.push_back(itemRow(i));
        else if (isMovementRead(q.sql))
            rows.push_back(movementRow("item-400"));
        // The opening and type reads fall through to an empty list, so there are no openings and
        // no order types to exclude.
        return rows;
    });
    StockCalculationValuation v(reads.seam(), 0);
    const auto results =
        zuvo::waitFor(v.calculateAllAverageCost(kCompany, QString(), QStringLiteral("20250331")));
    // Asserted rather than expected, because the loops below index up to 400.
    ASSERT_EQ(results.size(), 401);
    // The rows came as item-400 down to item-0, so result 0 must be item-400 and result 400 must
    // be item-0.
    for (int i = 0; i < 401; ++i)
        EXPECT_EQ(results[i].stockItemGuid, QStringLiteral("item-%1").arg(400 - i));
    // No opening and an issue of 2 give 0 - 2 = -2: the closing is not held at zero.
    EXPECT_EQ(results[0].closingQty(), -2); // item-400's one issue
    for (int i = 1; i < 401; ++i)
        EXPECT_EQ(results[i].closingQty(), 0) << "item-" << 400 - i << " has no line";
    // However many items: one read of every item's lines, by day, with no list of items.
    ASSERT_EQ(reads.calls().size(), 5u);
    // The calls are checked by position, which also fixes their order: items, openings, the two
    // order families, then the movements, whose exclusion list needs the families' answers.
    EXPECT_TRUE(isItemRead(reads.calls()[0].sql));
    EXPECT_TRUE(isOpeningRead(reads.calls()[1].sql));
    EXPECT_TRUE(isTypeRead(reads.calls()[2].sql));
    EXPECT_EQ(reads.calls()[2].args, Json::array({"c-1", "Sales Order", "Sales Order", "c-1"}));
    EXPECT_EQ(reads.calls()[3].args, Json::array({"c-1", "Purchase Order", "Purchase Order", "c-1"}));
    EXPECT_TRUE(isMovementRead(reads.calls()[4].sql));
    EXPECT_FALSE(reads.calls()[4].sql.contains(QLatin1String("stock_item_guid IN")));
    // One value for the company and two for the dates; with no order types found, no exclusion
    // adds to them.
    EXPECT_EQ(placeholders(reads.calls()[4].sql), 1 + 2);
    EXPECT_EQ(reads.calls()[4].args, Json::array({"c-1", "", "20250331"}));
    for (const RecordedQuery &q : reads.calls())
        EXPECT_EQ(q.companyGuid, kCompany);
}

TEST(StockLoaders, CompanyWithoutItemsReadsNoMovements)
{
    RecordingReadQuery reads([](const RecordedQuery &) { return Json::array(); });
    StockCalculationValuation v(reads.seam(), 0);
    EXPECT_TRUE(
        zuvo::waitFor(v.calculateAllAverageCost(kCompany, QString(), QStringLiteral("20250331"))).isEmpty());
    // Items, openings and one type read for each of the two order families still go out; the
    // movement read would have been the fifth.
    EXPECT_EQ(reads.calls().size(), 4u);
    EXPECT_EQ(reads.count("voucher_type_tree"), 2);
    EXPECT_EQ(reads.count("voucher_batch_allocations vba"), 0);
}

TEST(StockLoaders, MovementArgumentsAndTheOrderTypeCondition)
{
    RecordingReadQuery reads([](const RecordedQuery &) { return Json::array(); });
    StockCalculationValuation v(reads.seam(), 0);
    const QStringList guids = {QStringLiteral("a"), QStringLiteral("b")};
    zuvo::waitFor(v._fetchTransactionsBulk(kCompany, guids, QStringLiteral("20240331"),
                                           QStringLiteral("20250331"),
                                           {QStringLiteral("Sales Order"), QStringLiteral("Indent")}));
    zuvo::waitFor(v._fetchTransactionsBulk(kCompany, guids, QString(), QStringLiteral("20250331"), {}));
    zuvo::waitFor(v._fetchTransactionsBulk(kCompany, {}, QString(), QStringLiteral("20250331"), {}));
    ASSERT_EQ(reads.calls().size(), 2u); // no GUIDs, no query
    const RecordedQuery &excluding = reads.calls()[0];
    // The arguments follow the placeholders: company, GUIDs, start, end, excluded types, so 1 + 2
    // + 1 + 1 + 2 = 7.
    EXPECT_EQ(excluding.args,
              Json::array({"c-1", "a", "b", "20240331", "20250331", "Sales Order", "Indent"}));
    // The start date is exclusive and the end date inclusive: a line of 20240331 is left out and
    // one of 20250331 is read.
    EXPECT_TRUE(excluding.sql.contains(
        QLatin1String("vba.stock_item_guid IN (?, ?) AND v.date > ? AND v.date <= ?")));
    // This order keeps an item's lines together, by date and, within a day, by master_id.
    EXPECT_TRUE(
        excluding.sql.contains(QLatin1String("AND v.voucher_type NOT IN (?, ?) ORDER BY vba.stock_item_guid, "
                                             "v.date, v.master_id")));
    EXPECT_EQ(placeholders(excluding.sql), 7);
    // An empty exclusion list drops the whole condition, since NOT IN with empty brackets is not
    // valid standard SQL.
    EXPECT_FALSE(reads.calls()[1].sql.contains(QLatin1String("NOT IN")));
    // The null start date is bound as empty text, and every non-empty date sorts after that, so
    // the read goes back to the first line.
    EXPECT_EQ(reads.calls()[1].args, Json::array({"c-1", "a", "b", "", "20250331"}));
}

TEST(StockLoaders, CheckpointGroupsAreReadApartWithTheirOwnFromDate)
{
    RecordingReadQuery reads([](const RecordedQuery &q) {
        Json rows = Json::array();
        // Written as i + 2 < size because size - 2 would wrap round for a shorter list, the size
        // being unsigned. With company, item-0, item-2, start and end the size is 5, so i takes 1
        // and 2. This relies on the exclusion list being empty, as its types would follow the
        // dates.
        for (size_t i = 1; i + 2 < q.args.size(); ++i) // company, GUIDs, from, to
            rows.push_back(movementRow(q.args[i].get<std::string>(), "  "));
        return rows;
    });
    StockCalculationValuation v(reads.seam(), 0);
    // Only item-1 has a checkpoint, so the three items fall into two groups, each with a start
    // date of its own.
    const QHash<QString, QString> checkpoints = {{QStringLiteral("item-1"), QStringLiteral("20240630")}};
    const StockDirectory d = zuvo::waitFor(
        v.buildStockDirectoryWithBatch(kCompany, QStringLiteral("20250331"), items(3), checkpoints, {}));
    ASSERT_EQ(reads.calls().size(), 2u);
    EXPECT_EQ(reads.calls()[0].args, Json::array({"c-1", "item-0", "item-2", "", "20250331"}));
    EXPECT_EQ(reads.calls()[1].args, Json::array({"c-1", "item-1", "20240630", "20250331"}));
    // A batch of spaces only: "Primary Batch" read from the start, "" after a checkpoint.
    EXPECT_TRUE(d.find(QStringLiteral("item-0"))
                    ->find(QStringLiteral("Main Location"))
                    ->contains(QStringLiteral("Primary Batch")));
    EXPECT_TRUE(d.find(QStringLiteral("item-1"))->find(QStringLiteral("Main Location"))->contains(QString()));
    // item-1 is read last but must stand second: the directory does not take its order from the
    // reads.
    QStringList order;
    for (const auto &[guid, entry] : d)
        order << guid;
    EXPECT_EQ(order, (QStringList{"item-0", "item-1", "item-2"}));
}

TEST(StockLoaders, BatchKeysKeepTheirSpacesAndNullGodownsArePrimary)
{
    Json padded = movementRow("item-0", " B1 ");
    Json noGodown = movementRow("item-0", "");
    noGodown["godown_name"] = nullptr;
    // movementRow gives both rows the voucher GUID v-item-0, so this one is changed to make them
    // two vouchers.
    noGodown["voucher_guid"] = "v-2";
    // A row without an item GUID must not fail the build.
    Json noItem = movementRow("item-0");
    noItem["stock_item_guid"] = nullptr;
    RecordingReadQuery reads([&](const RecordedQuery &) { return Json::array({padded, noGodown, noItem}); });
    StockCalculationValuation v(reads.seam(), 0);
    const StockDirectory d =
        zuvo::waitFor(v.buildStockDirectoryWithBatch(kCompany, QStringLiteral("20250331"), items(1), {}, {}));
    const StockDirectoryEntry &e = *d.find(QStringLiteral("item-0"));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e.find(QStringLiteral("Main Location"))->find(QStringLiteral(" B1 "))->size(), 1u);
    // The null godown is filed under "Primary" and the empty batch under "Primary Batch", while
    // the batch above keeps its spaces as part of its key.
    EXPECT_EQ(e.find(QStringLiteral("Primary"))->find(QStringLiteral("Primary Batch"))->size(), 1u);
}

struct QuantityCase
{
    const char *name;
    // Held as Json so that a case can be null, which the test turns into an absent text.
    Json stock;
    double quantity;
};

class MovementQuantityTest : public ::testing::TestWithParam<QuantityCase>
{
};

// The quantity is the text up to the first space, read as a number: "10 Nos" gives 10, and "7.25",
// having no space, is taken whole. " 5" gives 0 because the piece before its first space is empty,
// and "5Nos" gives 0 because its piece is not a number as a whole.
TEST_P(MovementQuantityTest, FirstPieceBeforeASpace)
{
    const QuantityCase &c = GetParam();
    const std::optional<QString> text =
        c.stock.is_null() ? std::nullopt
                          : std::optional<QString>(QString::fromStdString(c.stock.get<std::string>()));
    EXPECT_DOUBLE_EQ(StockCalculationValuation::movementQuantity(text), c.quantity);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MovementQuantityTest,
    ::testing::Values(QuantityCase{"NumberAndUnit", "10 Nos", 10}, QuantityCase{"BareNumber", "7.25", 7.25},
                      QuantityCase{"Negative", "-3 Kgs", -3}, QuantityCase{"Empty", "", 0},
                      QuantityCase{"LeadingSpace", " 5", 0}, QuantityCase{"DecimalComma", "1,5", 0},
                      QuantityCase{"Null", nullptr, 0}, QuantityCase{"NotANumber", "ten Nos", 0},
                      QuantityCase{"UnitGlued", "5Nos", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Openings follow another rule than movement lines: the whole text must be a number, and white
// space round it is allowed. So " 5" is 5 here but 0 as a movement, and "5 Nos" is 0 here, which
// is why the two functions cannot be exchanged.
TEST(StockLoaders, OpeningQuantityAllowsWhiteSpace)
{
    EXPECT_DOUBLE_EQ(StockVoucherWalk::openingQuantity(QStringLiteral(" 5")), 5);
    EXPECT_DOUBLE_EQ(StockVoucherWalk::openingQuantity(QStringLiteral("2.5 ")), 2.5);
    EXPECT_DOUBLE_EQ(StockVoucherWalk::openingQuantity(QStringLiteral("5 Nos")), 0);
    EXPECT_DOUBLE_EQ(StockVoucherWalk::openingQuantity(QString()), 0);
}

// Both rows of "Export Order" stay in this list; repeats go later, when the two families are
// joined into the exclusion list.
TEST(StockLoaders, ChildTypeNamesKeepRowOrderAndDuplicatesAndDropEmptyNames)
{
    RecordingReadQuery reads([](const RecordedQuery &) {
        return Json::parse(R"([{"name":"Sales Order"},{"name":""},{"name":"Export Order"},{"name":null},
                               {"name":"Export Order"}])");
    });
    StockCalculationValuation v(reads.seam(), 0);
    EXPECT_EQ(zuvo::waitFor(v._childVoucherTypeNames(kCompany, QStringLiteral("Sales Order"))),
              (QStringList{"Sales Order", "Export Order", "Export Order"}));
    ASSERT_EQ(reads.calls().size(), 1u);
    EXPECT_EQ(reads.calls()[0].args, Json::array({"c-1", "Sales Order", "Sales Order", "c-1"}));
    EXPECT_EQ(placeholders(reads.calls()[0].sql), 4);
}

TEST(StockLoaders, ExclusionListIsSalesOrdersThenPurchaseOrdersWithoutRepeats)
{
    RecordingReadQuery reads([](const RecordedQuery &q) {
        // One item is needed, because a company without items sends no movement read and the last
        // call would then be a type read.
        if (isItemRead(q.sql))
            return Json::array({itemRow(0)});
        // The second argument is the family's name, which tells the two type reads apart.
        if (isTypeRead(q.sql))
            return q.args[1] == "Sales Order" ? Json::parse(R"([{"name":"Sales Order"},{"name":"Both"}])")
                                              : Json::parse(R"([{"name":"Purchase Order"},{"name":"Both"}])");
        return Json::array();
    });
    StockCalculationValuation v(reads.seam(), 0);
    zuvo::waitFor(v.calculateAllAverageCost(kCompany, QString(), QStringLiteral("20250331")));
    const Json &args = reads.calls().back().args;
    // "Both" comes back for both families but is bound once, at the place where it is first met.
    EXPECT_EQ(args, Json::array({"c-1", "", "20250331", "Sales Order", "Both", "Purchase Order"}));
}

struct BadRowCase
{
    const char *name;
    const char *column;
    Json value;
};

class BadMovementRowTest : public ::testing::TestWithParam<BadRowCase>
{
};

TEST_P(BadMovementRowTest, FailsTheRunNamingTheColumn)
{
    const BadRowCase &c = GetParam();
    // Starts from a row that reads well and spoils one cell, so that the failure is down to that
    // column.
    Json row = movementRow("item-0");
    row[c.column] = c.value;
    RecordingReadQuery reads([&](const RecordedQuery &q) {
        if (isItemRead(q.sql))
            return Json::array({itemRow(0)});
        return isMovementRead(q.sql) ? Json::array({row}) : Json::array();
    });
    StockCalculationValuation v(reads.seam(), 0);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too.
    try {
        zuvo::waitFor(v.calculateAllAverageCost(kCompany, QString(), QStringLiteral("20250331")));
        ADD_FAILURE() << "the run did not fail";
    } catch (const StockDataException &e) {
        // The quotes are part of the text looked for, so a longer column name that contains this
        // one does not match.
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.column + "\""), std::string::npos)
            << e.what();
    }
}

// Cells are not converted to the type a column needs: the number 12 is refused as text, "11.00" as
// an amount, and 1.0 as the whole number that is_inward needs.
INSTANTIATE_TEST_SUITE_P(Columns, BadMovementRowTest,
                         ::testing::Values(BadRowCase{"NullVoucherType", "voucher_type", nullptr},
                                           BadRowCase{"TextIsInward", "is_inward", "1"},
                                           BadRowCase{"RealIsInward", "is_inward", 1.0},
                                           BadRowCase{"NumberForText", "voucher_number", 12},
                                           BadRowCase{"TextAmount", "amount", "11.00"},
                                           BadRowCase{"NullBatchName", "batch_name", nullptr},
                                           BadRowCase{"TextVoucherId", "voucher_id", "7"},
                                           BadRowCase{"TextRate", "rate", "5.5"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StockLoaders, ItemsCarryTheirOpeningsAndDefaults)
{
    RecordingReadQuery reads([](const RecordedQuery &q) {
        if (isItemRead(q.sql))
            return Json::parse(
                R"([{"item_name":"Bolt","stock_item_guid":"i-1","costing_method":null,"unit":null,
                                    "parent_name":null},{"item_name":"Nut","stock_item_guid":"i-2",
                                    "costing_method":"FIFO","unit":"Nos","parent_name":"Hardware"}])");
        // Both openings belong to i-2, so i-1 must end with none.
        return Json::parse(R"([{"stock_item_guid":"i-2","godown_name":"","batch_name":"A","amount":500.0,
                                "actual_qty":12.5,"billed_qty":12.5,"batch_rate":40.0},
                               {"stock_item_guid":"i-2","godown_name":"Store","batch_name":"","amount":null,
                                "actual_qty":3.0,"billed_qty":3.0,"batch_rate":null}])");
    });
    StockCalculationValuation v(reads.seam(), 0);
    const QList<StockItemInfo> list = zuvo::waitFor(v.fetchAllStockItems(kCompany));
    ASSERT_EQ(list.size(), 2);
    // A null costing method falls back to the average cost, and a null unit to empty text.
    EXPECT_EQ(list[0].costingMethod, "Avg. Cost");
    EXPECT_EQ(list[0].unit, "");
    EXPECT_TRUE(list[0].openingAllocations.isEmpty());
    EXPECT_EQ(list[1].parentName, "Hardware");
    ASSERT_EQ(list[1].openingAllocations.size(), 2);
    const BatchAllocation &a = list[1].openingAllocations[0];
    EXPECT_EQ(a.batch_name, "A");
    // The reply gives quantities as numbers and the allocation keeps them as text: 12.5 becomes
    // "12.5", and the 3.0 of the second opening becomes "3".
    EXPECT_EQ(a.actual_qty, "12.5");
    EXPECT_EQ(a.billed_qty, "12.5");
    // The reply has no tracking number, so this is the loader's own default.
    EXPECT_EQ(a.tracking_number, QStringLiteral("Not Applicable"));
    EXPECT_EQ(a.batch_rate, 40.0);
    EXPECT_EQ(list[1].openingAllocations[1].actual_qty, "3");
    EXPECT_EQ(list[1].openingAllocations[1].amount, 0);
    ASSERT_EQ(reads.calls().size(), 2u);
    EXPECT_TRUE(isItemRead(reads.calls()[0].sql));
    // The company is the only bound value: the openings of all items come in one read, not one per
    // item.
    for (const RecordedQuery &q : reads.calls())
        EXPECT_EQ(q.args, Json::array({"c-1"}));
}

} // namespace zuvo::test
