#pragma once
// Running totals of the generated books: ledger movements and stock movements per day, and the
// counts and sums per table that the sync tests compare with the cloud copy.

#include "voucher_data.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace zuvo::sim {

struct TableSum
{
    uint64_t rows = 0;
    Paise amount = 0; // signed sum, as written in the replies
    Milli qty = 0;    // inventory and batch lines
};

struct Summary
{
    uint64_t vouchers = 0;
    std::array<uint64_t, static_cast<size_t>(VType::Count)> byType{};
    TableSum ledgerLines, inventoryLines, batchLines, billLines;
    uint64_t bankLines = 0;
    uint64_t udfValues = 0; // values on vouchers and their lines
    Paise ledgerAbsolute = 0;
};

struct StockKey
{
    int item = 0, godown = 0, batch = -1;
};

struct StockClosingRow
{
    StockKey key;
    Milli qty = 0;
    Paise value = 0; // the godown's share of the item's value (see itemValue), positive for stock on hand
};

// Post-dated vouchers lie within this many days after the books' last day.
constexpr int kDaysAfterBooks = 90;

// One stock line of a voucher as the valuation reads it.
enum class StockMove : uint8_t
{
    In,             // a purchase or a receipt note
    PurchaseReturn, // a debit note: takes back an inward
    Out,            // a sale or a delivery note
    SalesReturn     // a credit note: takes back an outward
};

struct StockEvent
{
    int day = 0;
    uint32_t voucher = 0;
    uint32_t line = 0;
    uint32_t key = 0; // the stock key of its first batch line
    StockMove move = StockMove::In;
    Milli qty = 0;
    Paise amount = 0; // positive
};

// An item's closing stock as Tally values it (see BookTotals::itemValue).
struct ItemValue
{
    Milli qty = 0;
    Paise value = 0;
    double rate = 0;  // per unit
    double exact = 0; // the value before rounding to the paisa, for totals over items
};

class BookTotals
{
public:
    BookTotals(const MasterData &masters);

    void add(const Voucher &voucher, const MasterData &masters, int sign);

    // Opening balance plus every posted movement up to and including the day.
    Paise ledgerBalance(int ledger, int day) const;
    Paise ledgerMovement(int ledger, int fromDay, int toDay) const;
    Milli stockQty(size_t key, int day) const;
    Milli itemQty(int item, int day) const;
    // Every item valued as Tally values it by its costing method; the opening stock before the books.
    // The items' unrounded values added up and rounded once, so it may differ from the sum of the items'
    // values to the paisa by their rounding.
    Paise stockValue(int day) const;
    // The same sum in paise before it is rounded.
    double unroundedStockValue(int day) const;
    // One item's closing quantity and value at the end of the day, as Tally's stock summary gives them.
    // The item is one pool over all its godowns and batches; a voucher's lines of it are one movement;
    // each financial year opens with the previous one's closing quantity and value.
    // - "Avg. Cost": the year's rate is its inward value over its inward quantity: the opening (unless
    //   negative: goods owed bring no cost) and the receipts, less purchase returns at their own value;
    //   a sales return takes back an issue, so it comes back at that rate. The closing quantity, also a
    //   negative one, takes the rate; a year that brings no cost keeps the latest rate.
    // - "FIFO" / "LIFO" (annual): the year's lots are the opening as one lot and each receipt; goods
    //   owed at the opening are made good by the first receipts; a purchase return is a lot taken out
    //   at its own value. The closing quantity is priced from the newest lots (FIFO) or the oldest
    //   (LIFO), a return met on the way adding its quantity to what is still to price; past every lot,
    //   and for a negative closing, at the year's average over its lots. Sales returns as above.
    // - without a unit: the opening value, plus inwards less purchase returns, less outwards plus
    //   sales returns, each at its amount; no quantity.
    // Godown transfers leave an item's value alone; optional and cancelled vouchers post nothing.
    ItemValue itemValue(int item, int day) const;

    // Keys with stock moved or held, in key order; each item's value split over them by quantity,
    // so that the rows of an item sum to its value.
    std::vector<StockClosingRow> closingRows(int day) const;
    const std::vector<StockKey> &stockKeys() const { return m_keys; }
    const Summary &summary() const { return m_summary; }

private:
    size_t keyOf(int item, int godown, int batch);
    int offset(int day) const;
    template <typename T> static T sumThrough(const std::vector<T> &daily, int last);

    const MasterData *m_masters;
    int m_first = 0, m_days = 0;
    std::vector<std::vector<Paise>> m_ledgerDaily;
    std::vector<StockKey> m_keys;
    std::map<std::tuple<int, int, int>, size_t> m_keyIndex;
    std::vector<Milli> m_stockOpening;
    std::vector<std::vector<Milli>> m_stockDaily;
    std::vector<std::vector<StockEvent>> m_events; // per item, by day, voucher and line
    Summary m_summary;
};

} // namespace zuvo::sim
