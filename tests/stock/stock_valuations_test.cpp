// The closing-value rules of FIFO and LIFO, the opening-only result and the item tests, beyond the
// hand-worked table.
#include "screens/analysis/stock_calculation_valuation.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

StockLot lot(double quantity, double value, StockInOutType direction = StockInOutType::inward)
{
    return {QStringLiteral("v"),
            QStringLiteral("20240401"),
            QString(),
            QStringLiteral("Purchase"),
            quantity,
            value,
            quantity > 0 ? value / quantity : 0,
            direction};
}

BatchAllocation opening(const char *godown, const char *batch, const char *qty, double amount)
{
    BatchAllocation a;
    a.godown_name = QString::fromLatin1(godown);
    a.batch_name = QString::fromLatin1(batch);
    a.actual_qty = a.billed_qty = QString::fromLatin1(qty);
    a.amount = amount;
    return a;
}

StockTransaction line(const char *voucher, qint64 key, const char *date, const char *type, bool inward,
                      double quantity, double amount)
{
    StockTransaction t;
    t.voucherGuid = QString::fromLatin1(voucher);
    t.voucherId = key;
    t.voucherDate = QString::fromLatin1(date);
    t.voucherType = QString::fromLatin1(type);
    t.godownName = QStringLiteral("Main Location");
    t.isInward = inward;
    t.quantity = quantity;
    t.amount = amount;
    t.trackingNumber = QStringLiteral("Not Applicable");
    return t;
}

} // namespace

TEST(StockClosingValues, FifoTakesTheNewestLayersAndTheExcessAtTheOldestRate)
{
    const std::vector<StockLot> layers = {lot(5, 500), lot(0, 40), lot(5, 600)};
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateFifoClosingValue(layers, 7), 40 + 600 + 200);
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateFifoClosingValue(layers, 12), 40 + 600 + 500 + 200);
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateFifoClosingValue({}, 3), 0);
    // Layers that cover the quantity worth exactly 0: the average over all layers instead.
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateFifoClosingValue({lot(5, 100), lot(5, 0)}, 5), 50);
}

TEST(StockClosingValues, LifoMatchesIssuesAgainstEarlierReceipts)
{
    const std::vector<StockLot> layers = {lot(10, 1000), lot(4, 600, StockInOutType::outward), lot(2, 300)};
    // Going back: 2 at 150, then 6 of the first receipt are left over the issue of 4.
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateLifoClosingValue(layers, 5), 300 + 300);
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateLifoClosingValue(layers, 8), 300 + 600);
    // More than the unmatched receipts: the excess at the rate of the oldest layer met.
    EXPECT_DOUBLE_EQ(StockCalculationValuation::calculateLifoClosingValue({lot(5, 500)}, 8), 800);
}

TEST(StockValuations, FifoValueOnlyDebitNoteNeedsAReceiptInTheYear)
{
    StockCalculationValuation v;
    v._debitNoteTypes = {QStringLiteral("Debit Note")};
    StockItemInfo item;
    item.costingMethod = QStringLiteral("FIFO");
    StockDirectoryEntry entry;
    auto &lines = entry[QStringLiteral("Main Location")][QStringLiteral("Primary Batch")];
    lines.push_back(line("p1", 1, "20250110", "Purchase", true, 10, 1000));
    lines.push_back(line("ps", 2, "20250401", "Physical Stock", true, 10, 0)); // a new year: flags cleared
    lines.push_back(line("d1", 3, "20250405", "Debit Note", false, 0, 100));
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250430")).closingValue(),
                     1000);
    // In the year of the receipt the same note lowers the newest layer.
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     1000);
    lines[2].voucherDate = QStringLiteral("20250120");
    lines[2].voucherId = 2;
    lines[1].voucherId = 3;
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     900);
}

TEST(StockValuations, NegativeNetIsValuedAtTheAverageOfItsLayers)
{
    StockCalculationValuation v;
    StockItemInfo item;
    StockDirectoryEntry entry;
    auto &lines = entry[QStringLiteral("Main Location")][QStringLiteral("Primary Batch")];
    lines.push_back(line("p1", 1, "20240410", "Purchase", true, 4, 400));
    lines.push_back(line("p2", 2, "20240411", "Purchase", true, 2, 320));
    lines.push_back(line("s1", 3, "20240412", "Sales", false, 9, 1800));
    const QString asOn = QStringLiteral("20250331");
    item.costingMethod = QStringLiteral("FIFO");
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, asOn).closingValue(), -3 * 120);
    item.costingMethod = QStringLiteral("LIFO"); // the issue's own layer does not enter the average
    EXPECT_DOUBLE_EQ(v.calculateLifoCost(QString(), entry, item, asOn).closingValue(), -3 * 120);
    EXPECT_DOUBLE_EQ(v.calculateAvgCost(entry, item, asOn).closingValue(), -3 * 120);
}

TEST(StockValuations, OpeningAsResultSumsBatchesPerGodown)
{
    StockItemInfo item;
    item.openingAllocations = {opening("Main Location", "A", "5", 500),
                               opening("Main Location", "B", "3", 360), opening("", "A", "2", 100),
                               opening("Shop", "", "a few", 70)};
    const AverageCostResult r = StockCalculationValuation::_openingAsResult(item);
    ASSERT_EQ(r.godowns.size(), 2u);
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Main Location"))->closingQty, 10);
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Main Location"))->closingValue, 960);
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Shop"))->closingQty, 0); // not a number: no units
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Shop"))->closingValue, 70);
    EXPECT_DOUBLE_EQ(r.closingValue(), 1030);
    EXPECT_DOUBLE_EQ(AverageCostResult{}.closingQty(), 0);
}

TEST(StockItemTests, CostingAndUnitTextsIgnoreCase)
{
    using C = StockItemInfo::Costing;
    const std::pair<const char *, C> methods[] = {
        {"Zero Cost", C::Zero},      {"ZERO", C::Zero}, {"zero fifo", C::Zero},
        {"FIFO Perpetual", C::Fifo}, {"fifo", C::Fifo}, {"LIFO Annual", C::Lifo},
        {"Avg. Cost", C::Average},   {"", C::Average},  {"Std. Cost", C::Average}};
    for (const auto &[text, costing] : methods) {
        StockItemInfo item;
        item.costingMethod = QString::fromLatin1(text);
        EXPECT_EQ(item.costing(), costing) << text;
    }
    for (const auto &[text, none] :
         {std::pair{"Not Applicable", true}, std::pair{"NOT APPLICABLE units", true}, std::pair{"Nos", false},
          std::pair{"", false}}) {
        StockItemInfo item;
        item.unit = QString::fromLatin1(text);
        EXPECT_EQ(item.hasNoUnit(), none) << text;
    }
}

} // namespace zuvo::test
