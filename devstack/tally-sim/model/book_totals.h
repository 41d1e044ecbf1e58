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
    Paise value = 0; // at the item's cost rate, positive for stock on hand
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
    Paise stockValue(int day) const; // every item at its cost rate; the opening stock before the books

    std::vector<StockClosingRow> closingRows(int day) const; // keys with stock moved or held, in key order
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
    Summary m_summary;
};

} // namespace zuvo::sim
