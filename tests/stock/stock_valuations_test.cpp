// The closing-value rules of FIFO and LIFO, an item with openings alone and the item tests, beyond
// the hand-worked table.
#include "screens/analysis/stock_calculation_valuation.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// One quantity text fills both the actual and the billed quantity. It is a text, not a number, so
// that a case can pass something unreadable such as "a few".
BatchAllocation opening(const char *godown, const char *batch, const char *qty, double amount)
{
    BatchAllocation a;
    a.godown_name = QString::fromLatin1(godown);
    a.batch_name = QString::fromLatin1(batch);
    a.actual_qty = a.billed_qty = QString::fromLatin1(qty);
    a.amount = amount;
    return a;
}

// Builds an untracked movement in Main Location. The batch name stays unset: the tests give the
// batch through the directory key they file the line under. The key matters as much as the date,
// since vouchers are taken in key order, so a case has to keep the two in step.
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

TEST(StockClosingValues, FifoTakesTheNewestLayersAndLifoTheOldest)
{
    StockCalculationValuation v;
    StockItemInfo item;
    StockDirectoryEntry entry;
    // A reference into the entry, so each later push_back or edit of a line changes what the next
    // calculation sees.
    auto &lines = entry[QStringLiteral("Main Location")][QStringLiteral("Primary Batch")];
    lines.push_back(line("p1", 1, "20240410", "Purchase", true, 5, 500));
    lines.push_back(line("j1", 2, "20240411", "Journal", true, 0, 40)); // value alone
    lines.push_back(line("p2", 3, "20240412", "Purchase", true, 5, 600));
    // Only the quantity of the sale bears on the closing value: 5 + 5 - 3 = 7 held. Its amount of
    // 450 appears in neither expected sum.
    lines.push_back(line("s1", 4, "20240413", "Sales", false, 3, 450));
    const QString asOn = QStringLiteral("20250331");
    item.costingMethod = QStringLiteral("FIFO");
    // 7 held: the newest 5 at 120, the value-only 40 met on the way, 2 at 100.
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, asOn).closingValue(), 600 + 40 + 200);
    item.costingMethod = QStringLiteral("LIFO");
    // The oldest 5 at 100, the value-only 40 met on the way, 2 at 120.
    EXPECT_DOUBLE_EQ(v.calculateLifoCost(QString(), entry, item, asOn).closingValue(), 500 + 40 + 240);
}

TEST(StockClosingValues, LifoKeepsTheEarliestReceiptsOverTheYear)
{
    // The sale comes before the second receipt to tell two readings of LIFO apart. If the sale
    // took the newest layer of its own day, 6 would stay at 100 and 2 at 150, making 900. Pricing
    // the whole year's closing at its earliest costs gives 800.
    StockCalculationValuation v;
    StockItemInfo item;
    item.costingMethod = QStringLiteral("LIFO");
    StockDirectoryEntry entry;
    auto &lines = entry[QStringLiteral("Main Location")][QStringLiteral("Primary Batch")];
    lines.push_back(line("p1", 1, "20240410", "Purchase", true, 10, 1000));
    lines.push_back(line("s1", 2, "20240411", "Sales", false, 4, 600));
    lines.push_back(line("p2", 3, "20240412", "Purchase", true, 2, 300));
    // 8 held, all of the first receipt at 100: the year's closing is priced at its earliest costs.
    EXPECT_DOUBLE_EQ(v.calculateLifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     800);
    // Held falls from 8 to 5, still within the 10 of the first receipt, so the value is 5 at 100.
    lines.push_back(line("s2", 4, "20240413", "Sales", false, 3, 450));
    EXPECT_DOUBLE_EQ(v.calculateLifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     500);
}

TEST(StockValuations, FifoValueOnlyDebitNoteLowersTheGoodsHeld)
{
    StockCalculationValuation v;
    // The calculation knows a debit note by this list of voucher types, so the list is filled
    // before any line is valued.
    v._debitNoteTypes = {QStringLiteral("Debit Note")};
    StockItemInfo item;
    item.costingMethod = QStringLiteral("FIFO");
    StockDirectoryEntry entry;
    auto &lines = entry[QStringLiteral("Main Location")][QStringLiteral("Primary Batch")];
    lines.push_back(line("p1", 1, "20250110", "Purchase", true, 10, 1000));
    lines.push_back(line("ps", 2, "20250401", "Physical Stock", true, 10, 0)); // a new year: flags cleared
    lines.push_back(line("d1", 3, "20250405", "Debit Note", false, 0, 100));
    // The goods are still held when the supplier allows 100 off them, in the next year as in this one.
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250430")).closingValue(),
                     900);
    // The closing date lies before both the count and the note, so neither counts and the purchase
    // stands at its full 1000.
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     1000);
    // The note moves into January and the keys are swapped with it, so that it precedes the count
    // by key as well as by date. With its old key it would stand behind an April voucher, past the
    // closing date. The vector keeps its old order, so the keys alone put the note first.
    lines[2].voucherDate = QStringLiteral("20250120");
    lines[2].voucherId = 2;
    lines[1].voucherId = 3;
    EXPECT_DOUBLE_EQ(v.calculateFifoCost(QString(), entry, item, QStringLiteral("20250331")).closingValue(),
                     900);
}

// With more sold than received, the shortage is priced at the average of all receipts: 400 + 320
// over 4 + 2 units is 120. Net quantity is 6 - 9 = -3, hence -360 under all three methods. The
// sale's own price of 200 a unit plays no part.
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
    item.costingMethod = QStringLiteral("LIFO");
    EXPECT_DOUBLE_EQ(v.calculateLifoCost(QString(), entry, item, asOn).closingValue(), -3 * 120);
    EXPECT_DOUBLE_EQ(v.calculateAvgCost(entry, item, asOn).closingValue(), -3 * 120);
}

TEST(StockValuations, OpeningOnlySplitsTheItemsValueByQuantity)
{
    StockCalculationValuation v;
    StockItemInfo item;
    // The allocation with an empty godown name belongs to Main Location, which therefore closes
    // with 5 + 3 + 2 = 10 units, while the two batches named A need no merging by the caller.
    item.openingAllocations = {opening("Main Location", "A", "5", 500),
                               opening("Main Location", "B", "3", 360), opening("", "A", "2", 100),
                               opening("Shop", "", "a few", 70)};
    const AverageCostResult r = v.valueItem({}, item, QString(), QStringLiteral("20250331"));
    // An assertion that stops the test, because the lines below dereference what find returns for
    // both godowns.
    ASSERT_EQ(r.godowns.size(), 2u);
    // 10 units for 1030 over the item: 103 each; the Shop's 70 without units is part of the rate.
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Main Location"))->closingQty, 10);
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Main Location"))->closingValue, 1030);
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Shop"))->closingQty, 0); // not a number: no units
    EXPECT_DOUBLE_EQ(r.godowns.find(QStringLiteral("Shop"))->closingValue, 0);
    // The Shop's 70 is not lost: it raises the rate from 96 to 103, so the units in Main Location
    // carry the whole 1030.
    EXPECT_DOUBLE_EQ(r.closingValue(), 1030);
    EXPECT_DOUBLE_EQ(AverageCostResult{}.closingQty(), 0);
}

TEST(StockItemTests, CostingAndUnitTextsIgnoreCase)
{
    using C = StockItemInfo::Costing;
    // "zero fifo" reads as Zero, so the zero check has to win over the FIFO one. Empty and unknown
    // texts such as "Std. Cost" fall back to Average.
    const std::pair<const char *, C> methods[] = {
        {"Zero Cost", C::Zero},      {"ZERO", C::Zero}, {"zero fifo", C::Zero},
        {"FIFO Perpetual", C::Fifo}, {"fifo", C::Fifo}, {"LIFO Annual", C::Lifo},
        {"Avg. Cost", C::Average},   {"", C::Average},  {"Std. Cost", C::Average}};
    for (const auto &[text, costing] : methods) {
        StockItemInfo item;
        item.costingMethod = QString::fromLatin1(text);
        EXPECT_EQ(item.costing(), costing) << text;
    }
    // Text after "Not Applicable" does not matter, but an empty unit is not the same as having
    // none.
    for (const auto &[text, none] :
         {std::pair{"Not Applicable", true}, std::pair{"NOT APPLICABLE units", true}, std::pair{"Nos", false},
          std::pair{"", false}}) {
        StockItemInfo item;
        item.unit = QString::fromLatin1(text);
        EXPECT_EQ(item.hasNoUnit(), none) << text;
    }
}

} // namespace zuvo::test
