#include "book_totals.h"

#include <algorithm>
#include <cstdlib>

namespace zuvo::sim {

BookTotals::BookTotals(const MasterData &masters)
    : m_masters(&masters), m_first(masters.company.booksFrom),
      m_days(masters.company.booksTo - masters.company.booksFrom + 1),
      m_ledgerDaily(masters.ledgers.size(), std::vector<Paise>(static_cast<size_t>(m_days), 0))
{
    for (size_t i = 0; i < masters.items.size(); ++i)
        for (const OpeningBatch &b : masters.items[i].openings)
            m_stockOpening[keyOf(static_cast<int>(i), b.godown, b.batch)] += b.qty;
}

size_t BookTotals::keyOf(int item, int godown, int batch)
{
    const auto [it, fresh] = m_keyIndex.try_emplace({item, godown, batch}, m_keys.size());
    if (fresh) {
        m_keys.push_back({item, godown, batch});
        m_stockOpening.push_back(0);
        m_stockDaily.emplace_back(static_cast<size_t>(m_days), 0);
    }
    return it->second;
}

int BookTotals::offset(int day) const
{
    return std::clamp(day - m_first, 0, m_days - 1);
}

void BookTotals::add(const Voucher &v, const MasterData &masters, int sign)
{
    Summary &s = m_summary;
    s.vouchers += sign;
    s.byType[static_cast<size_t>(v.type)] += sign;
    const int at = offset(v.day);
    for (const Udf &u : v.udfs)
        s.udfValues += sign * u.values.size();
    std::vector<const LedgerLine *> postings;
    for (const LedgerLine &l : v.ledgers)
        postings.push_back(&l);
    for (const InventoryLine &line : v.inventory)
        if (line.allocation)
            postings.push_back(&*line.allocation);
    for (const LedgerLine *posting : postings) {
        const LedgerLine &l = *posting;
        s.ledgerLines.rows += sign;
        s.ledgerLines.amount += sign * l.amount;
        s.ledgerAbsolute += sign * std::llabs(l.amount);
        for (const BillRef &b : l.bills) {
            s.billLines.rows += sign;
            s.billLines.amount += sign * b.amount;
        }
        s.bankLines += sign * (l.bank ? 1 : 0);
        for (const Udf &u : l.udfs)
            s.udfValues += sign * u.values.size();
        if (postsToLedgers(v.type))
            m_ledgerDaily[l.ledger][at] += sign * l.amount;
    }
    for (const InventoryLine &line : v.inventory) {
        s.inventoryLines.rows += sign;
        s.inventoryLines.amount += sign * line.amount;
        s.inventoryLines.qty += sign * line.qty;
        for (const Udf &u : line.udfs)
            s.udfValues += sign * u.values.size();
        for (const BatchLine &b : line.batches) {
            s.batchLines.rows += sign;
            s.batchLines.amount += sign * b.amount;
            s.batchLines.qty += sign * b.qty;
            for (const Udf &u : b.udfs)
                s.udfValues += sign * u.values.size();
            if (movesStock(v.type))
                m_stockDaily[keyOf(line.item, b.godown, b.batch)][at] +=
                    sign * (line.inward ? b.qty : -b.qty);
        }
    }
    (void)masters;
}

template <typename T> T BookTotals::sumThrough(const std::vector<T> &daily, int last)
{
    T sum = 0;
    for (int d = 0; d <= last; ++d)
        sum += daily[d];
    return sum;
}

Paise BookTotals::ledgerBalance(int ledger, int day) const
{
    const Paise opening = m_masters->ledgers[ledger].opening;
    if (day < m_first)
        return opening;
    return opening + sumThrough(m_ledgerDaily[ledger], offset(day));
}

Paise BookTotals::ledgerMovement(int ledger, int fromDay, int toDay) const
{
    fromDay = std::max(fromDay, m_first);
    toDay = std::min(toDay, m_first + m_days - 1);
    Paise sum = 0;
    for (int d = fromDay; d <= toDay; ++d)
        sum += m_ledgerDaily[ledger][d - m_first];
    return sum;
}

Milli BookTotals::stockQty(size_t key, int day) const
{
    if (day < m_first)
        return m_stockOpening[key];
    return m_stockOpening[key] + sumThrough(m_stockDaily[key], offset(day));
}

Milli BookTotals::itemQty(int item, int day) const
{
    Milli qty = 0;
    for (size_t k = 0; k < m_keys.size(); ++k)
        if (m_keys[k].item == item)
            qty += stockQty(k, day);
    return qty;
}

Paise BookTotals::stockValue(int day) const
{
    Paise value = 0;
    for (const StockClosingRow &row : closingRows(day))
        value += row.value;
    return value;
}

std::vector<StockClosingRow> BookTotals::closingRows(int day) const
{
    std::vector<StockClosingRow> rows;
    for (size_t k = 0; k < m_keys.size(); ++k) {
        const Milli qty = stockQty(k, day);
        if (qty == 0)
            continue;
        const ItemM &item = m_masters->items[m_keys[k].item];
        rows.push_back({m_keys[k], qty, qty * item.cost / 1000});
    }
    std::sort(rows.begin(), rows.end(), [](const StockClosingRow &a, const StockClosingRow &b) {
        return std::tie(a.key.item, a.key.godown, a.key.batch) <
               std::tie(b.key.item, b.key.godown, b.key.batch);
    });
    return rows;
}

} // namespace zuvo::sim
