// The sample books hold what real books hold, and the simulator values and reports them as Tally
// does: stock by each item's costing method, statements over the years.

#include "book_reports.h"
#include "company_summary.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "sim_test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

using namespace zuvo::sim;
namespace t = zuvo::test::sim;
using Json = nlohmann::json;

namespace {

// ---- One item valued through a few hand-made vouchers -------------------------------------------

// Opening 10 units at 100.00 in "Main Location"; the books run from 1 April 2024 for two years.
MasterData oneItemBooks(const std::string &costing, bool noUnit = false)
{
    // Quantities are in thousandths and money in paise: 10000 is 10 units as a quantity and 100.00
    // as a cost.
    MasterData m;
    m.company.booksFrom = dayNumber(2024, 4, 1);
    m.company.booksTo = dayNumber(2026, 3, 31);
    m.units.push_back(UnitM{});
    // The moves below name godowns 0, 1 and 2, so three must exist.
    m.godowns.resize(3);
    ItemM item;
    item.name = "Item";
    item.cost = 10000;
    item.costing = costing;
    item.noUnit = noUnit;
    // Without a unit there is no quantity to price, so the opening stands as a bare value of
    // 500.00 beside a quantity of zero.
    if (noUnit) {
        item.openingValue = 50000;
        item.openings.push_back({0, -1, 0});
    } else {
        item.openings.push_back({0, -1, 10000});
    }
    m.items.push_back(item);
    return m;
}

// One hand-made stock movement. Quantity and amount carry no sign; the voucher type alone gives
// the direction, and voucherOf turns it into the signs the books use.
struct Move
{
    VType type;
    int y, mo, d;
    Milli qty;
    Paise amount; // positive
    int godown = 0;
    bool optional = false;
};

// Builds a voucher with stock lines only; its ledger lines stay empty, as these tests look at
// stock alone. The caller supplies the index and gives a replacement the index of the voucher it
// replaces.
Voucher voucherOf(const Move &mv, uint32_t index)
{
    Voucher v;
    v.index = index;
    v.type = mv.type;
    v.day = dayNumber(mv.y, mv.mo, mv.d);
    v.optional = mv.optional;
    // Purchases and customers' returns bring goods in; sales and returns to suppliers take them
    // out. A stock journal does both and is handled apart.
    const bool inward = mv.type == VType::Purchase || mv.type == VType::CreditNote;
    // Each line has a single batch that repeats its quantity and amount, so the two levels agree.
    // Goods coming in carry a negative amount, a debit: a purchase of 1200.00 is written as
    // -120000, a sale of 2250.00 as 225000.
    const auto line = [&](bool in, int godown) {
        InventoryLine l;
        l.item = 0;
        l.inward = in;
        l.qty = mv.qty;
        l.amount = in ? -mv.amount : mv.amount;
        BatchLine b;
        b.godown = godown;
        b.qty = mv.qty;
        b.amount = l.amount;
        l.batches.push_back(b);
        return l;
    };
    // A transfer leaves godown 0 and enters godown 1 with the same quantity and amount, whatever
    // godown the move names. Over both godowns the item's quantity is unchanged.
    if (mv.type == VType::StockJournal) {
        v.inventory.push_back(line(false, 0));
        v.inventory.push_back(line(true, 1));
    } else {
        v.inventory.push_back(line(inward, mv.godown));
    }
    return v;
}

// The order matters, because the cases take the first few of these moves: two stop after the sale,
// three add the return to the supplier, five add the customer's return and the transfer.
const std::vector<Move> kFirstYear = {
    {VType::Purchase, 2024, 5, 1, 10000, 120000},   // 10 at 120
    {VType::Sales, 2024, 6, 1, 15000, 225000},      // 15 sold at 150
    {VType::DebitNote, 2024, 6, 10, 2000, 24000},   // 2 sent back to the supplier
    {VType::CreditNote, 2024, 6, 15, 1000, 15000},  // 1 back from a customer
    {VType::StockJournal, 2024, 6, 20, 3000, 33000} // a transfer: no value moves
};
// Used after the first two moves of the first year, which leave 5 units. The optional purchase is
// priced far off the others, at 1400 a unit, so posting it by mistake would show in both quantity
// and value.
const std::vector<Move> kSecondYear = {
    {VType::Purchase, 2025, 5, 1, 10000, 130000}, // 10 at 130
    {VType::Sales, 2025, 5, 15, 12000, 180000},
    {VType::Purchase, 2025, 5, 20, 5000, 700000, 0, true}, // optional: posts nothing
};

// Two moves leave 20 - 15 = 5 units. Avg. Cost takes (1000 + 1200) / 20 = 110 and gives 550.00;
// FIFO prices the five at 120, giving 600.00; LIFO at 100, giving 500.00. With the return to the
// supplier the average becomes (2200 - 240) / 18 = 108.89, and the 3 units left are worth 326.67.
struct ValuationCase
{
    const char *name;
    std::string costing;
    size_t firstYearMoves; // how many of kFirstYear
    // Over the change of year Avg. Cost carries 5 units at 110 and buys 10 at 130: 1850 / 15 =
    // 123.33, so the 3 left are worth 370.00. FIFO prices them at 130, and LIFO at the 100 of the
    // carried lot.
    bool secondYear;
    // The date of the valuation, which may lie before some of the moves: on 30 April 2024 the item
    // still shows its opening, 10 units worth 1000.00, although later vouchers have been added.
    int y, mo, d;
    Milli qty;
    Paise value;
};

// Avg. Cost: the year's inward value over its inward quantity (opening and purchases, less what
// went back to suppliers); a sales return comes back at that cost. FIFO prices the closing quantity
// from the newest lots, LIFO from the oldest; the next year opens with the closing as one lot.
const ValuationCase kValuations[] = {
    {"avg after a purchase and a sale", "Avg. Cost", 2, false, 2024, 6, 30, 5000, 55000},
    {"fifo after a purchase and a sale", "FIFO", 2, false, 2024, 6, 30, 5000, 60000},
    {"lifo after a purchase and a sale", "LIFO", 2, false, 2024, 6, 30, 5000, 50000},
    {"avg with a purchase return", "Avg. Cost", 3, false, 2024, 6, 30, 3000, 32667},
    {"fifo with a purchase return", "FIFO", 3, false, 2024, 6, 30, 3000, 36000},
    {"lifo with a purchase return", "LIFO", 3, false, 2024, 6, 30, 3000, 30000},
    {"avg with a sales return and a transfer", "Avg. Cost", 5, false, 2024, 6, 30, 4000, 43556},
    {"fifo with a sales return and a transfer", "FIFO", 5, false, 2024, 6, 30, 4000, 48000},
    {"lifo with a sales return and a transfer", "LIFO", 5, false, 2024, 6, 30, 4000, 40000},
    {"avg before any move", "Avg. Cost", 2, false, 2024, 4, 30, 10000, 100000},
    {"avg over a change of year", "Avg. Cost", 2, true, 2025, 5, 31, 3000, 37000},
    {"fifo over a change of year", "FIFO", 2, true, 2025, 5, 31, 3000, 39000},
    {"lifo over a change of year", "LIFO", 2, true, 2025, 5, 31, 3000, 30000},
};

TEST(StockValuation, EachCostingMethodValuesTheItemAsTallyDoes)
{
    for (const ValuationCase &c : kValuations) {
        SCOPED_TRACE(c.name);
        const MasterData m = oneItemBooks(c.costing);
        BookTotals totals(m);
        uint32_t index = 0;
        // All moves go in before the item is valued, so the totals must pick out by date what
        // counts.
        for (size_t n = 0; n < c.firstYearMoves; ++n)
            totals.add(voucherOf(kFirstYear[n], index++), m, 1);
        if (c.secondYear)
            for (const Move &mv : kSecondYear)
                totals.add(voucherOf(mv, index++), m, 1);
        const ItemValue v = totals.itemValue(0, dayNumber(c.y, c.mo, c.d));
        EXPECT_EQ(v.qty, c.qty);
        EXPECT_EQ(v.value, c.value);
        // The books hold one item, so the value of the whole stock must equal that item's.
        EXPECT_EQ(totals.stockValue(dayNumber(c.y, c.mo, c.d)), c.value);
    }
}

// Like the cases above, but each brings its own moves, since these turn on what is left when the
// year ends.
struct YearTurnCase
{
    const char *name;
    std::string costing;
    // Carrying 15 units shows how the methods part. Avg. Cost keeps 110, so 3 units are worth
    // 330.00. FIFO closes with 10 at 120 and 5 at 100, a single lot of 1700.00, and 3 of its 15
    // give 340.00. LIFO closes with 10 at 100 and 5 at 120, a lot of 1600.00, and gives 320.00.
    std::vector<Move> moves;
    int y, mo, d;
    // Below zero when more was sold than held: 15 sold out of 10 leave -5000, valued at the
    // opening's rate of 100 as -500.00.
    Milli qty;
    // With 5 units owed, 10 bought at 130, 10 at 140 and 5 sold, 10 remain. Avg. Cost takes 2700 /
    // 20 = 135, or 1350.00. FIFO prices all ten at 140. LIFO has 5 left of the first receipt after
    // the debt is made good, so 5 at 130 and 5 at 140 also make 1350.00.
    Paise value;
};

// Over the change of year, with goods owed, a negative closing and a return at a rate of its own.
const YearTurnCase kYearTurns[] = {
    // 15 held at the year's end: the next year opens with them as one lot.
    {"avg carries the closing",
     "Avg. Cost",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000},
      {VType::Sales, 2024, 6, 1, 5000, 75000},
      {VType::Sales, 2025, 5, 1, 12000, 180000}},
     2025,
     5,
     31,
     3000,
     33000},
    {"fifo carries the closing as one lot",
     "FIFO",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000},
      {VType::Sales, 2024, 6, 1, 5000, 75000},
      {VType::Sales, 2025, 5, 1, 12000, 180000}},
     2025,
     5,
     31,
     3000,
     34000},
    {"lifo carries the closing as one lot",
     "LIFO",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000},
      {VType::Sales, 2024, 6, 1, 5000, 75000},
      {VType::Sales, 2025, 5, 1, 12000, 180000}},
     2025,
     5,
     31,
     3000,
     32000},
    // 5 owed at the year's end, made good by the first purchase of the next.
    {"avg leaves goods owed out of the rate",
     "Avg. Cost",
     {{VType::Sales, 2024, 6, 1, 15000, 225000},
      {VType::Purchase, 2025, 5, 1, 10000, 130000},
      {VType::Purchase, 2025, 6, 1, 10000, 140000},
      {VType::Sales, 2025, 6, 15, 5000, 75000}},
     2025,
     6,
     30,
     10000,
     135000},
    {"fifo makes goods owed good from the first receipt",
     "FIFO",
     {{VType::Sales, 2024, 6, 1, 15000, 225000},
      {VType::Purchase, 2025, 5, 1, 10000, 130000},
      {VType::Purchase, 2025, 6, 1, 10000, 140000},
      {VType::Sales, 2025, 6, 15, 5000, 75000}},
     2025,
     6,
     30,
     10000,
     140000},
    {"lifo makes goods owed good from the first receipt",
     "LIFO",
     {{VType::Sales, 2024, 6, 1, 15000, 225000},
      {VType::Purchase, 2025, 5, 1, 10000, 130000},
      {VType::Purchase, 2025, 6, 1, 10000, 140000},
      {VType::Sales, 2025, 6, 15, 5000, 75000}},
     2025,
     6,
     30,
     10000,
     135000},
    {"avg values a negative closing at its rate",
     "Avg. Cost",
     {{VType::Sales, 2024, 6, 1, 15000, 225000}},
     2024,
     6,
     30,
     -5000,
     -50000},
    {"lifo values a negative closing at the year's rate",
     "LIFO",
     {{VType::Sales, 2024, 6, 1, 15000, 225000}},
     2024,
     6,
     30,
     -5000,
     -50000},
    // 2 sent back at 130 where they were bought at 120: the return goes out at its own value.
    {"avg takes a purchase return out at its value",
     "Avg. Cost",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000}, {VType::DebitNote, 2024, 5, 10, 2000, 26000}},
     2024,
     6,
     30,
     18000,
     194000},
    {"fifo takes a purchase return out at its value",
     "FIFO",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000}, {VType::DebitNote, 2024, 5, 10, 2000, 26000}},
     2024,
     6,
     30,
     18000,
     194000},
    {"lifo keeps the oldest lots past a purchase return",
     "LIFO",
     {{VType::Purchase, 2024, 5, 1, 10000, 120000}, {VType::DebitNote, 2024, 5, 10, 2000, 26000}},
     2024,
     6,
     30,
     18000,
     196000},
};

// The purchase returns show one more difference: 10 at 100 and 10 at 120 less 2 at 130 leave 18
// units worth 1940.00 by Avg. Cost and FIFO, while LIFO counts 10 at 100 and 8 at 120, which is
// 1960.00.
TEST(StockValuation, EachCostingMethodTurnsTheYearAsTallyDoes)
{
    for (const YearTurnCase &c : kYearTurns) {
        SCOPED_TRACE(c.name);
        const MasterData m = oneItemBooks(c.costing);
        BookTotals totals(m);
        uint32_t index = 0;
        for (const Move &mv : c.moves)
            totals.add(voucherOf(mv, index++), m, 1);
        const ItemValue v = totals.itemValue(0, dayNumber(c.y, c.mo, c.d));
        EXPECT_EQ(v.qty, c.qty);
        EXPECT_EQ(v.value, c.value);
    }
}

TEST(StockValuation, AnItemWithoutAUnitIsValuedByAmounts)
{
    const MasterData m = oneItemBooks("Avg. Cost", true);
    BookTotals totals(m);
    // All quantities are zero, so no rate can be formed and the value follows the amounts: 500
    // opening + 1000 bought - 400 sold + 100 returned by a customer - 50 sent back = 1150.00.
    const std::vector<Move> moves = {{VType::Purchase, 2024, 5, 1, 0, 100000},
                                     {VType::Sales, 2024, 5, 2, 0, 40000},
                                     {VType::CreditNote, 2024, 5, 3, 0, 10000},
                                     {VType::DebitNote, 2024, 5, 4, 0, 5000, 1}};
    uint32_t index = 0;
    for (const Move &mv : moves)
        totals.add(voucherOf(mv, index++), m, 1);
    EXPECT_EQ(totals.itemValue(0, dayNumber(2024, 5, 31)).value, 115000);
    Paise rows = 0;
    // The last move is in godown 1 and the others in godown 0; the rows together must still give
    // the item's value.
    for (const StockClosingRow &row : totals.closingRows(dayNumber(2024, 5, 31)))
        rows += row.value;
    EXPECT_EQ(rows, 115000);
}

// A sale from a godown that holds nothing runs it negative; the item's value over all godowns
// stands, and the godown rows split it at the item's rate, the negative one below zero.
TEST(StockValuation, ANegativeGodownTakesTheItemsRate)
{
    const MasterData m = oneItemBooks("Avg. Cost");
    BookTotals totals(m);
    totals.add(voucherOf({VType::Purchase, 2024, 5, 1, 10000, 120000}, 0), m, 1);
    // The opening and the purchase lie in godown 0, so selling 4 from godown 2 leaves it at -4
    // while the item as a whole holds 16.
    totals.add(voucherOf({VType::Sales, 2024, 6, 1, 4000, 60000, 2}, 1), m, 1);
    const int day = dayNumber(2024, 6, 30);
    EXPECT_EQ(totals.itemValue(0, day).value, 176000); // 16 at 110
    std::map<int, StockClosingRow> byGodown;
    Paise sum = 0;
    for (const StockClosingRow &row : totals.closingRows(day)) {
        // With one item and no batches the godown alone identifies a row.
        byGodown[row.key.godown] = row;
        sum += row.value;
    }
    EXPECT_EQ(sum, 176000);
    EXPECT_EQ(byGodown[2].qty, -4000);
    // -4 units at 110. The other rows must then come to 2200.00, the 20 units in godown 0, for the
    // sum to be 1760.00.
    EXPECT_EQ(byGodown[2].value, -44000);
}

// An alteration takes the old line out and puts the new one in.
TEST(StockValuation, AnAlteredLineReplacesTheOldOne)
{
    const MasterData m = oneItemBooks("FIFO");
    BookTotals totals(m);
    const Voucher before = voucherOf({VType::Purchase, 2024, 5, 1, 10000, 120000}, 0);
    totals.add(before, m, 1);
    // The sign -1 takes out what the same voucher put in. If the old purchase stayed, 15 units
    // would be left after the sale and not 5.
    totals.add(before, m, -1);
    totals.add(voucherOf({VType::Purchase, 2024, 5, 1, 10000, 140000}, 0), m, 1);
    totals.add(voucherOf({VType::Sales, 2024, 6, 1, 15000, 225000}, 1), m, 1);
    EXPECT_EQ(totals.itemValue(0, dayNumber(2024, 6, 30)).value, 70000); // 5 at 140
}

// ---- The sample companies ------------------------------------------------------------------------

CompanySpec sampleSpec(const std::string &name, uint64_t seed, uint32_t vouchers)
{
    // Every sample shares its dates and plain forms; name, seed and voucher count set the
    // companies apart. The 24 months make two whole financial years, which the year-end checks
    // need.
    CompanySpec s;
    s.name = name;
    s.seed = seed;
    s.vouchers = vouchers;
    s.booksFrom = dayNumber(2024, 4, 1);
    s.months = 24;
    s.forms = SimForms::plain();
    s.postDated = true;
    return s;
}

// The local stack's two companies and the test world's.
const CompanySpec kSamples[] = {sampleSpec("Sharma Traders", 1, 3000), sampleSpec("Gupta & Sons", 2, 800),
                                sampleSpec("Sim Books", 11, 3000)};

std::vector<int> monthEnds(const MasterData &m)
{
    std::vector<int> ends;
    // The day after a month's end lies in the next month, so each step moves on by one month. From
    // 1 April 2024 to 31 March 2026 this gives 24 dates, the first 30 April 2024.
    for (int end = lastDayOfMonth(m.company.booksFrom); end <= m.company.booksTo;
         end = lastDayOfMonth(end + 1))
        ends.push_back(end);
    return ends;
}

TEST(RealBooks, HoldEveryCostingMethodRatesThatChangeAndAnItemWithoutAUnit)
{
    for (const CompanySpec &spec : kSamples) {
        SCOPED_TRACE(spec.name);
        const SampleCompany c(spec);
        const MasterData &m = c.masters();
        std::set<std::string> methods;
        std::map<int, std::set<Paise>> rates;
        bool noUnit = false;
        for (const ItemM &item : m.items) {
            methods.insert(item.costing);
            noUnit = noUnit || item.noUnit;
        }
        for (uint32_t i = 0; i < c.slotCount(); ++i) {
            const Voucher v = c.voucher(i);
            // Only purchases are read, since a sales line has a selling rate, which says nothing
            // about a changing cost. Items without a unit are passed over, as they are valued by
            // amounts.
            if (v.type == VType::Purchase)
                for (const InventoryLine &l : v.inventory)
                    if (!m.items[l.item].noUnit)
                        rates[l.item].insert(l.rate);
        }
        // Compared as whole sets, so a missing method and an unexpected one both fail.
        EXPECT_EQ(methods, (std::set<std::string>{"Avg. Cost", "FIFO", "LIFO"}));
        EXPECT_TRUE(noUnit);
        // An item enters the map with its first purchase, so this speaks of the items that were
        // bought.
        for (const auto &[item, seen] : rates)
            EXPECT_GE(seen.size(), 2u) << m.items[item].name;
    }
}

// Balances are negative in debit and positive in credit, so cash in hand is below zero and an
// overdrawn bank above it.
TEST(RealBooks, CashStaysInDebitABankIsOverdrawnAndAnAssetHeadHoldsACredit)
{
    for (const CompanySpec &spec : kSamples) {
        SCOPED_TRACE(spec.name);
        const SampleCompany c(spec);
        const MasterData &m = c.masters();
        const auto totals = c.totals();
        // Checked day by day, and past the books' end as well, because post-dated cheques move
        // balances there. The assertion stops at the first bad day, so one error does not flood
        // the output.
        for (int day = m.company.booksFrom; day <= m.company.booksTo + kDaysAfterBooks; ++day)
            ASSERT_LT(totals->ledgerBalance(m.cash, day), 0) << yyyymmdd(day);
        EXPECT_GT(totals->ledgerBalance(m.overdraft, m.company.booksTo), 0);
        EXPECT_EQ(m.groups[m.ledgers[m.overdraft].group].name, "Bank Accounts");
        // The asset's balance is a debit, so its sign is turned before comparing. An asset at -100
        // with depreciation at 120 gives 120 > 100, and the two together stand in credit.
        EXPECT_GT(totals->ledgerBalance(m.accumulatedDepreciation, m.company.booksTo),
                  -totals->ledgerBalance(m.fixedAssets.back(), m.company.booksTo));
        EXPECT_GT(m.ledgers[m.profitLoss].opening, 0); // the profit of the years closed before the books
        for (const int fy : {m.company.booksFrom, dayNumber(2025, 4, 1)}) {
            // Both years have 365 days, as the leap day of 2024 falls before the books begin, so
            // fy + 364 is 31 March. Expenses must show a debit and scrap sales a credit in each
            // year on its own.
            EXPECT_LT(totals->ledgerMovement(m.directExpenses.front(), fy, fy + 364), 0);
            EXPECT_GT(totals->ledgerMovement(m.scrapSales, fy, fy + 364), 0);
        }
    }
}

TEST(RealBooks, StockRunsNegativeInAGodownNeverForAnItemAndReturnsAndTransfersMoveIt)
{
    for (const CompanySpec &spec : kSamples) {
        SCOPED_TRACE(spec.name);
        const SampleCompany c(spec);
        const MasterData &m = c.masters();
        const auto totals = c.totals();
        bool negativeGodown = false;
        for (const int end : monthEnds(m)) {
            // A stock key is narrower than an item, so one key may fall below zero while the
            // item's quantity over all its keys does not. Both are looked at on month ends.
            for (size_t k = 0; k < totals->stockKeys().size(); ++k)
                negativeGodown = negativeGodown || totals->stockQty(k, end) < 0;
            for (size_t i = 0; i < m.items.size(); ++i)
                EXPECT_GE(totals->itemQty(static_cast<int>(i), end), 0)
                    << m.items[i].name << " " << yyyymmdd(end);
        }
        EXPECT_TRUE(negativeGodown);
        // Counts stock lines and not vouchers, so a type whose vouchers carry no stock would not
        // satisfy the check below.
        std::map<VType, int> stockLines;
        for (uint32_t i = 0; i < c.slotCount(); ++i) {
            const Voucher v = c.voucher(i);
            stockLines[v.type] += static_cast<int>(v.inventory.size());
        }
        for (const VType t : {VType::CreditNote, VType::DebitNote, VType::StockJournal})
            EXPECT_GT(stockLines[t], 0) << voucherTypeName(t);
    }
}

// Cancelled invoices keep their number and date and post nothing; optional journals keep their
// lines and post nothing; post-dated cheques carry the alteration number of their entry and are
// exported under their own date.
TEST(RealBooks, CancelledOptionalAndPostDatedVouchersAreWrittenAsTallyWritesThem)
{
    for (const CompanySpec &spec : kSamples) {
        SCOPED_TRACE(spec.name);
        auto company = std::make_shared<SampleCompany>(spec);
        SimBooks books;
        books.add(company);
        const MasterData &m = company->masters();
        // Vouchers are remembered by GUID, the one value that ties a generated voucher to its
        // exported element further down.
        std::set<std::string> cancelled, optional, postDated;
        int64_t lastEntered = 0;
        for (uint32_t i = 0; i < company->slotCount(); ++i) {
            const Voucher v = company->voucher(i);
            if (v.cancelled) {
                EXPECT_TRUE(v.ledgers.empty() && v.inventory.empty());
                EXPECT_FALSE(v.number.empty());
                cancelled.insert(v.guid);
            }
            if (v.optional) {
                EXPECT_FALSE(v.ledgers.empty());
                optional.insert(v.guid);
            }
            if (company->isPostDated(i)) {
                EXPECT_GT(v.day, m.company.booksTo);
                postDated.insert(v.guid);
            }
            // The highest alteration number among vouchers dated within the books. Post-dated
            // cheques are left out, because they are compared with it at the end.
            if (v.day <= m.company.booksTo)
                lastEntered = std::max(lastEntered, v.alterId);
        }
        EXPECT_GE(cancelled.size(), 1u);
        EXPECT_GE(optional.size(), 1u);
        EXPECT_GE(postDated.size(), 1u);

        // The optional journals post nothing: each ledger's movement of a day is that of the others.
        const auto totals = company->totals();
        // The expected movement of each ledger on each day, added up from the vouchers themselves
        // and without asking the totals under test.
        std::map<std::pair<int, int>, Paise> posted;
        std::set<std::pair<int, int>> touched;
        for (uint32_t i = 0; i < company->slotCount(); ++i) {
            const Voucher v = company->voucher(i);
            for (const LedgerLine &l : v.ledgers) {
                // An optional voucher only marks the ledger and day to look at. Its amounts stay
                // out of the sum, so if the totals posted them the comparison would differ by that
                // much.
                if (v.optional)
                    touched.insert({l.ledger, v.day});
                else if (postsToLedgers(v.type))
                    posted[{l.ledger, v.day}] += l.amount;
            }
            // Stock lines also reach ledgers through their allocation; without these amounts a day
            // with an invoice on the same ledger would not agree.
            for (const InventoryLine &line : v.inventory)
                if (line.allocation && !v.optional && postsToLedgers(v.type))
                    posted[{line.allocation->ledger, v.day}] += line.allocation->amount;
        }
        // If nothing else touched the ledger that day, the lookup creates a zero, which is then
        // the expected movement. The extra parentheses keep the macro from splitting the argument
        // at the comma inside the braces.
        for (const auto &[ledger, day] : touched)
            EXPECT_EQ(totals->ledgerMovement(ledger, day, day), (posted[{ledger, day}]))
                << m.ledgers[ledger].name;

        // Returns the document together with the map, because the nodes are mere handles into the
        // document's memory and would dangle if it were dropped.
        const auto exported = [&](const t::Window &w) {
            pugi::xml_document doc;
            StringSink sink;
            books.answer(t::collectionRequest("VoucherBatch", "Voucher", spec.name, t::voucherFetch(), w),
                         sink);
            doc.load_string(sink.text.c_str());
            std::map<std::string, pugi::xml_node> out;
            for (const auto &n : doc.select_nodes("//VOUCHER"))
                out[n.node().child_value("GUID")] = n.node();
            return std::make_pair(std::move(doc), out);
        };
        const auto [doc, all] = exported({"20240401", yyyymmdd(m.company.booksTo)});
        for (const std::string &guid : cancelled) {
            // Stops the test before at() would throw on a missing voucher.
            ASSERT_TRUE(all.count(guid));
            EXPECT_STREQ(all.at(guid).child_value("ISCANCELLED"), "Yes");
            EXPECT_FALSE(all.at(guid).child("ALLLEDGERENTRIES.LIST"));
            EXPECT_STRNE(all.at(guid).child_value("VOUCHERNUMBER"), "");
        }
        for (const std::string &guid : optional) {
            ASSERT_TRUE(all.count(guid));
            EXPECT_STREQ(all.at(guid).child_value("ISOPTIONAL"), "Yes");
            EXPECT_TRUE(all.at(guid).child("ALLLEDGERENTRIES.LIST"));
        }
        for (const std::string &guid : postDated)
            EXPECT_FALSE(all.count(guid)) << "a post-dated voucher within the books' months";
        // This window begins the day after the first one ends, so the two neither overlap nor
        // leave a gap. The equal counts mean that nothing but post-dated vouchers lies in it.
        const auto [later, after] =
            exported({yyyymmdd(m.company.booksTo + 1), yyyymmdd(m.company.booksTo + kDaysAfterBooks)});
        EXPECT_EQ(after.size(), postDated.size());
        for (const std::string &guid : postDated) {
            ASSERT_TRUE(after.count(guid));
            // A cheque dated after the books' end still has a lower number than the last voucher
            // entered within them, so alteration numbers follow the order of entry and not of
            // dates.
            EXPECT_LT(std::stoll(after.at(guid).child_value("ALTERID")), lastEntered);
        }
    }
}

// Tally's statements: income and expense ledgers open each year at zero, the Profit & Loss A/c
// carries the earlier years' profit beside its opening, the balance sheet holds the closing stock
// and balances, and the stock summary's godown rows sum to each item's value.
TEST(RealBooks, StatementsCarryTheYearsAndTheStockAsTallyDoes)
{
    for (const CompanySpec &spec : kSamples) {
        SCOPED_TRACE(spec.name);
        const SampleCompany c(spec);
        const MasterData &m = c.masters();
        const auto totals = c.totals();
        const BookReports books(m, *totals);
        const int fy2 = dayNumber(2025, 4, 1);
        // On 31 March 2025 the sales ledger shows the whole first year; a day later it shows that
        // day alone, as the new year has started from zero.
        EXPECT_EQ(books.trialBalance(m.sales, fy2 - 1),
                  totals->ledgerMovement(m.sales, m.company.booksFrom, fy2 - 1));
        EXPECT_EQ(books.trialBalance(m.sales, fy2), totals->ledgerMovement(m.sales, fy2, fy2));
        EXPECT_EQ(books.profitLossAccount(fy2),
                  m.ledgers[m.profitLoss].opening + books.profit(m.company.booksFrom, fy2 - 1));
        // The last day of the first year, a day inside the second and the last day of the books,
        // so that both a year's end and a broken year are tried.
        for (const int day : {fy2 - 1, dayNumber(2025, 12, 17), m.company.booksTo}) {
            SCOPED_TRACE(yyyymmdd(day));
            // Stock values are positive while debits are negative, so the year's opening stock is
            // subtracted to enter as a debit. For 17 December 2025 that is the stock of 31 March
            // 2025.
            Paise trial = books.profitLossAccount(day) - totals->stockValue(books.yearStart(day) - 1);
            for (size_t l = 0; l < m.ledgers.size(); ++l)
                if (static_cast<int>(l) != m.profitLoss)
                    trial += books.trialBalance(static_cast<int>(l), day);
            EXPECT_EQ(trial, 0);
            // The balance sheet takes the closing stock of the day itself, where the trial balance
            // above takes the stock from before the year began.
            Paise sheet = books.balanceSheetProfit(day) - totals->stockValue(day);
            for (const auto &[group, lines] : books.byPrimaryGroup(day, false))
                for (const BookReports::Line &line : lines)
                    sheet += line.amount;
            EXPECT_EQ(sheet, 0);
            std::map<int, Paise> rows;
            for (const StockClosingRow &row : totals->closingRows(day))
                rows[row.key.item] += row.value;
            // Runs over the items and not the rows: an item without a row reads as zero here and
            // must then have a value of zero.
            for (size_t i = 0; i < m.items.size(); ++i)
                EXPECT_EQ(rows[static_cast<int>(i)], totals->itemValue(static_cast<int>(i), day).value)
                    << m.items[i].name;
        }
    }
}

// GET /_sim/reports gives the same statements, for any date.
TEST(RealBooks, TheReportsEndpointGivesTallysStatementsForAnyDate)
{
    // The simulator runs as a process of its own, with the same name, seed, voucher count and
    // dates as the first sample company.
    t::SimProcess sim(
        {"--company", "Sharma Traders:1:3000", "--books-from", "20240401", "--months", "24", "--post-dated"});
    const Json early =
        Json::parse(sim.control("GET", "/_sim/reports?company=Sharma%20Traders&date=20250317"));
    // 17 March 2025 still belongs to the year that began on 1 April 2024, whereas the later
    // request for 31 March 2026 must start from 1 April 2025.
    EXPECT_EQ(early["profit_loss"]["from"], "20240401");
    EXPECT_EQ(early["balance_sheet"]["total_assets_paise"],
              early["balance_sheet"]["total_liabilities_paise"]);
    // Debit and credit totals carry opposite signs, so a balanced trial gives zero when they are
    // added.
    EXPECT_EQ(early["trial_balance"]["total_debit_paise"].get<int64_t>() +
                  early["trial_balance"]["total_credit_paise"].get<int64_t>(),
              0);
    const Json year = Json::parse(sim.control("GET", "/_sim/reports?company=Sharma%20Traders&date=20260331"));
    EXPECT_EQ(year["profit_loss"]["from"], "20250401");
    const Json &pl = year["balance_sheet"]["profit_loss_account"];
    EXPECT_EQ(pl["current_period_paise"], year["profit_loss"]["net_profit_paise"]);
    // The total adds the items' unrounded values: it is their sum within half a paisa an item.
    int64_t stock = 0;
    for (const Json &item : year["stock"]["items"])
        stock += item["value_paise"].get<int64_t>();
    // Both sides are doubled to stay in whole numbers: for 41 items the difference may be at most
    // 20 paise, since 2 * 20 = 40 is within 41 and 2 * 21 is not.
    EXPECT_LE(std::llabs(stock - year["stock"]["value_paise"].get<int64_t>()) * 2,
              static_cast<int64_t>(year["stock"]["items"].size()));
    EXPECT_EQ(year["stock"]["value_paise"], year["profit_loss"]["closing_stock_paise"]);
    for (const Json &ledger : year["trial_balance"]["ledgers"]) {
        // Only income and expense ledgers start the second year at zero; the others carry their
        // balances over and are not checked here.
        if (ledger["revenue"]) {
            EXPECT_EQ(ledger["opening_paise"], 0) << ledger["name"];
        }
    }
    // Dates are taken as eight digits; the form with dashes must bring an error reply and not a
    // report for some other day.
    EXPECT_NE(sim.control("GET", "/_sim/reports?company=Sharma%20Traders&date=2026-03-31").find("error"),
              std::string::npos);
}

} // namespace
