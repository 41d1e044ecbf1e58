/*
 * Keeps a company's books as daily totals and answers balance, quantity and stock-value questions
 * for a given day. Adding a voucher, with a sign that can also take it back, updates a running
 * summary, one daily series per ledger and per stock key, and a sorted list of stock events per
 * item. Balances and quantities are openings plus a sum over the days. Values are not stored: they
 * are worked out by replaying the item's events through a walk that knows the costing method and
 * closes each financial year it passes.
 */
#include "book_totals.h"

#include "sim_dates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zuvo::sim {

namespace {

// q * amount / per, rounded half away from zero.
Paise scaled(Milli q, Paise amount, Milli per)
{
    // A zero divisor gives 0. The product is taken in 128 bits because two 64-bit factors can
    // overflow 64.
    if (per == 0)
        return 0;
    const __int128 num = static_cast<__int128>(q) * amount;
    const __int128 half = (per < 0 ? -per : per) / 2;
    const bool negative = (num < 0) != (per < 0);
    const __int128 a = num < 0 ? -num : num, d = per < 0 ? -per : per;
    // Works on magnitudes and puts the sign back last: 1 * -5 / 2 becomes (5 + 1) / 2 = 3, so -3.
    // Plain integer division would cut towards zero and give -2.
    const __int128 r = (a + half) / d;
    return static_cast<Paise>(negative ? -r : r);
}

Paise atRate(Milli q, double rate)
{
    // The rate is paise per 1000 of quantity: 1500 at a rate of 200 is 300 paise.
    return static_cast<Paise>(std::llround(static_cast<double>(q) * rate / 1000.0));
}

StockMove moveOf(VType type, bool inward)
{
    // For the two note types the voucher type alone decides; the line's direction counts only for
    // the rest.
    if (type == VType::DebitNote)
        return StockMove::PurchaseReturn;
    if (type == VType::CreditNote)
        return StockMove::SalesReturn;
    return inward ? StockMove::In : StockMove::Out;
}

struct Lot
{
    Milli qty = 0;
    double amount = 0; // paise, unrounded; a purchase return is a lot of negative quantity at its own value
};

// One item's walk through its lines (see BookTotals::itemValue for the rules). Values stay unrounded
// until the item's closing, as a year's closing carried into the next is not rounded either.
class ItemWalk
{
public:
    ItemWalk(bool lots, bool newestFirst, Milli openQty, double openValue)
        : m_lots(lots), m_newestFirst(newestFirst)
    {
        // Gives poolRate something to fall back on when the first year has issues but no cost of
        // its own.
        if (openQty > 0 && openValue > 0)
            m_lastRate = openValue * 1000.0 / static_cast<double>(openQty);
        if (!m_lots) {
            m_openQty = openQty;
            m_openValue = openValue;
        } else if (openQty < 0) {
            // Goods owed are kept apart from the lots and bring no value with them; receipt
            // settles them first.
            m_owed = -openQty;
        } else {
            receipt(openQty, openValue);
        }
    }

    void move(StockMove kind, Milli qty, double amount)
    {
        // Issues and sales returns change only the quantity issued; their amounts are ignored,
        // since goods leave and come back at cost and not at the selling price. Purchase returns
        // do take their own value out of the cost.
        switch (kind) {
        case StockMove::In:
            receipt(qty, amount);
            break;
        case StockMove::Out:
            m_issued += qty;
            break;
        case StockMove::SalesReturn:
            m_issued -= qty;
            break;
        case StockMove::PurchaseReturn:
            if (m_lots) {
                // Pushed in its place among the receipts, because fromLots treats it according to
                // where it stands in the order.
                m_pool.push_back({-qty, -amount});
            } else {
                m_inQty -= qty;
                m_inValue -= amount;
            }
            break;
        }
    }

    // The year closes: the next one opens with its closing quantity and value, as one lot.
    void rollOver()
    {
        // Quantity, value and rate must be read before anything below is reset, as all three come
        // from the year's fields. Holding 4000 worth 2000 paise gives a rate of 500, and the next
        // year opens with the single lot {4000, 2000}.
        const Milli held = quantity();
        const double value = valueOf(held);
        const double rate =
            held > 0 ? static_cast<double>(value) * 1000.0 / static_cast<double>(held) : poolRate();
        // Kept for a later year that brings no cost; a rate that is not positive leaves the
        // earlier one in place.
        if (rate > 0)
            m_lastRate = rate;
        m_issued = 0;
        if (!m_lots) {
            m_openQty = held;
            m_openValue = value;
            m_inQty = 0;
            m_inValue = 0;
            return;
        }
        m_pool.clear();
        // A negative closing becomes goods owed, which the next year's first receipts make good.
        m_owed = held < 0 ? -held : 0;
        if (held > 0)
            m_pool.push_back({held, value});
    }

    ItemValue close() const
    {
        // Only the paise value is rounded. The last field keeps the unrounded one, which
        // unroundedStockValue adds up.
        const Milli qty = quantity();
        const double value = valueOf(qty);
        return {qty, static_cast<Paise>(std::llround(value)),
                qty != 0 ? value * 1000.0 / static_cast<double>(qty) : poolRate(), value};
    }

private:
    void receipt(Milli qty, double amount)
    {
        if (!m_lots) {
            m_inQty += qty;
            m_inValue += amount;
            return;
        }
        // Goods owed from the year before are made good by the first receipts.
        if (m_owed > 0 && qty > 0) {
            // Owing 2000 and receiving 5000 for 1000 paise: 2000 of it costs 400 and settles the
            // debt, and a lot of 3000 for 600 remains.
            const Milli fill = std::min(m_owed, qty);
            amount -= amount * static_cast<double>(fill) / static_cast<double>(qty);
            qty -= fill;
            m_owed -= fill;
        }
        // A receipt with value but no quantity still makes a lot, so its cost is not lost.
        if (qty > 0 || amount != 0)
            m_pool.push_back({qty, amount});
    }

    Milli quantity() const
    {
        if (!m_lots)
            return m_openQty + m_inQty - m_issued;
        // Issues never shrink the lots themselves. They are only subtracted here, and fromLots
        // then picks the lots that the remaining quantity stands for.
        Milli held = -m_owed - m_issued;
        for (const Lot &lot : m_pool)
            held += lot.qty;
        return held;
    }

    // The year's inward quantity and value: a negative opening (goods owed) brings no cost.
    std::pair<Milli, double> pool() const
    {
        if (!m_lots)
            return {std::max<Milli>(m_openQty, 0) + m_inQty, (m_openQty > 0 ? m_openValue : 0) + m_inValue};
        Milli q = 0;
        double v = 0;
        for (const Lot &lot : m_pool) {
            q += lot.qty;
            v += lot.amount;
        }
        return {q, v};
    }

    double poolRate() const
    {
        const auto [q, v] = pool();
        // The test for a positive quantity also guards the division; otherwise the last known rate
        // applies.
        return q > 0 && v > 0 ? v * 1000.0 / static_cast<double>(q) : m_lastRate;
    }

    // From the newest lots (FIFO) or the oldest (LIFO); a purchase return on the way took its goods out,
    // so as much more is taken from the lots beyond it; past every lot at the year's rate.
    double fromLots(Milli qty) const
    {
        // Lots {10000, 1000} and then {5000, 750}, with 8000 held: newest first takes 750 +
        // 3000/10000 of 1000 = 1050, oldest first takes 8000/10000 of 1000 = 800.
        Milli left = qty;
        double value = 0;
        const auto take = [&](const Lot &lot) {
            // A return of {-2000, -300} lowers the value by 300 and raises what is still to be
            // found by 2000. A lot without quantity only adds its value.
            if (lot.qty <= 0) {
                value += lot.amount;
                left -= lot.qty;
                return;
            }
            const Milli q = std::min(left, lot.qty);
            value += lot.amount * static_cast<double>(q) / static_cast<double>(lot.qty);
            left -= q;
        };
        if (m_newestFirst) {
            for (auto it = m_pool.rbegin(); it != m_pool.rend() && left > 0; ++it)
                take(*it);
        } else {
            for (auto it = m_pool.begin(); it != m_pool.end() && left > 0; ++it)
                take(*it);
        }
        // Happens when more is held than the lots contain, for example when sales returns exceed
        // the issues.
        if (left > 0)
            value += static_cast<double>(left) * poolRate() / 1000.0;
        return value;
    }

    double valueOf(Milli qty) const
    {
        // Lots can price only goods on hand; a negative quantity goes on to the rate below and
        // gets a negative value.
        if (qty > 0 && m_lots)
            return fromLots(qty);
        if (qty == 0)
            return 0;
        const auto [q, v] = pool();
        // Average cost is a share of the pool: an opening of 10000 for 1000 and a receipt of 5000
        // for 800 make 15000 for 1800, so 6000 held is worth 720.
        if (!m_lots && q > 0 && v > 0)
            return v * static_cast<double>(qty) / static_cast<double>(q);
        return static_cast<double>(qty) * poolRate() / 1000.0;
    }

    // The second flag matters only when the first is set.
    bool m_lots, m_newestFirst;
    double m_lastRate = 0; // the latest rate the item was held at, for a year that brings no cost
    Milli m_issued = 0;    // the year's issues less its sales returns
    // Average cost: the year's opening and its receipts less purchase returns.
    Milli m_openQty = 0, m_inQty = 0;
    double m_openValue = 0, m_inValue = 0;
    // FIFO and LIFO: the year's lots, oldest first, and the goods owed when it opened.
    std::vector<Lot> m_pool;
    Milli m_owed = 0;
};

} // namespace

// Keeps a pointer to the masters, so they must outlive this object. The ledger series are sized
// from m_days, which must therefore stay declared before them in the class.
BookTotals::BookTotals(const MasterData &masters)
    : m_masters(&masters), m_first(masters.company.booksFrom),
      m_days(masters.company.booksTo - masters.company.booksFrom + 1 + kDaysAfterBooks),
      m_ledgerDaily(masters.ledgers.size(), std::vector<Paise>(static_cast<size_t>(m_days), 0)),
      m_events(masters.items.size())
{
    // Openings of the same item, godown and batch add up under one key.
    for (size_t i = 0; i < masters.items.size(); ++i)
        for (const OpeningBatch &b : masters.items[i].openings)
            m_stockOpening[keyOf(static_cast<int>(i), b.godown, b.batch)] += b.qty;
}

size_t BookTotals::keyOf(int item, int godown, int batch)
{
    // A new key gets the next free index. The key list, the openings and the daily series grow
    // together, so one index is valid in all three.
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
    // Days outside the range count on its first or last day instead of being dropped.
    return std::clamp(day - m_first, 0, m_days - 1);
}

// With sign -1 the same voucher content is taken back from the totals. The summary counts optional
// vouchers too; only the daily series and the stock events depend on posts.
void BookTotals::add(const Voucher &v, const MasterData &masters, int sign)
{
    // An optional voucher is synced like any other and posts nothing.
    const bool posts = !v.optional;
    Summary &s = m_summary;
    s.vouchers += sign;
    s.byType[static_cast<size_t>(v.type)] += sign;
    const int at = offset(v.day);
    for (const Udf &u : v.udfs)
        s.udfValues += sign * u.values.size();
    // Ledger lines and the allocations of inventory lines post alike, so they are gathered into
    // one list. The pointers refer into v.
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
        if (posts && postsToLedgers(v.type))
            m_ledgerDaily[l.ledger][at] += sign * l.amount;
    }
    for (size_t n = 0; n < v.inventory.size(); ++n) {
        const InventoryLine &line = v.inventory[n];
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
            // The daily quantity goes by batch and includes stock journals, which the events below
            // leave out.
            if (posts && movesStock(v.type))
                m_stockDaily[keyOf(line.item, b.godown, b.batch)][at] +=
                    sign * (line.inward ? b.qty : -b.qty);
        }
        // A godown transfer moves no value: its lines are left out of the item's valuation.
        if (!posts || !movesStock(v.type) || v.type == VType::StockJournal || line.batches.empty())
            continue;
        // One event carries the whole line under the key of its first batch; closingRows uses that
        // key to place the amounts of items without a unit.
        StockEvent e;
        e.day = v.day;
        e.voucher = v.index;
        e.line = static_cast<uint32_t>(n);
        e.key =
            static_cast<uint32_t>(keyOf(line.item, line.batches.front().godown, line.batches.front().batch));
        e.move = moveOf(v.type, line.inward);
        // The sign here tells adding from taking back, not inward from outward: the direction lies
        // in e.move, which is why the amount is made absolute first.
        e.qty = sign * line.qty;
        e.amount = sign * std::llabs(line.amount);
        std::vector<StockEvent> &events = m_events[line.item];
        // Kept sorted by day, voucher and line, so itemValue can stop at the first later day and
        // finds a voucher's lines side by side. Equal events go behind those already there.
        const auto at =
            std::upper_bound(events.begin(), events.end(), e, [](const StockEvent &a, const StockEvent &b) {
                return std::tie(a.day, a.voucher, a.line) < std::tie(b.day, b.voucher, b.line);
            });
        events.insert(at, e);
    }
    (void)masters;
}

template <typename T> T BookTotals::sumThrough(const std::vector<T> &daily, int last)
{
    T sum = 0;
    // The last day is included.
    for (int d = 0; d <= last; ++d)
        sum += daily[d];
    return sum;
}

Paise BookTotals::ledgerBalance(int ledger, int day) const
{
    const Paise opening = m_masters->ledgers[ledger].opening;
    // Needed because offset would move an earlier day onto the first one and count that day's
    // postings.
    if (day < m_first)
        return opening;
    return opening + sumThrough(m_ledgerDaily[ledger], offset(day));
}

Paise BookTotals::ledgerMovement(int ledger, int fromDay, int toDay) const
{
    // Clips the range instead of calling offset, so a range wholly outside the books is empty and
    // gives 0, not the movement of an edge day.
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
    // Adds up the item's godowns and batches by scanning all the keys.
    for (size_t k = 0; k < m_keys.size(); ++k)
        if (m_keys[k].item == item)
            qty += stockQty(k, day);
    return qty;
}

Paise BookTotals::stockValue(int day) const
{
    // The total of the items' unrounded values, rounded once, as the stock valuer adds them.
    return static_cast<Paise>(std::llround(unroundedStockValue(day)));
}

double BookTotals::unroundedStockValue(int day) const
{
    double value = 0;
    // Uses the exact values, as rounding item by item could shift the total by some paise.
    for (size_t i = 0; i < m_masters->items.size(); ++i)
        value += itemValue(static_cast<int>(i), day).exact;
    return value;
}

ItemValue BookTotals::itemValue(int itemIndex, int day) const
{
    const ItemM &item = m_masters->items[itemIndex];
    const Milli openQty = m_masters->itemOpeningQty(itemIndex);
    const Paise openValue = m_masters->itemOpeningValue(itemIndex);
    const std::vector<StockEvent> &events = m_events[itemIndex];
    // A voucher's lines of the item count as one movement; an alteration leaves the lines it replaced
    // and their negations beside them, which this adds up too.
    std::vector<StockEvent> lines;
    for (const StockEvent &e : events) {
        if (e.day > day)
            break;
        // Comparing with the last line is enough because the events are sorted. A line of 5000
        // altered to 3000 leaves 5000, -5000 and 3000, which merge into 3000.
        if (!lines.empty() && lines.back().day == e.day && lines.back().voucher == e.voucher &&
            lines.back().move == e.move) {
            lines.back().qty += e.qty;
            lines.back().amount += e.amount;
        } else {
            lines.push_back(e);
        }
    }

    // Without a unit there is no quantity to cost, so the value is the opening plus inward less
    // outward amounts.
    if (item.noUnit) {
        Paise value = openValue;
        for (const StockEvent &e : lines)
            value += e.move == StockMove::In || e.move == StockMove::SalesReturn ? e.amount : -e.amount;
        return {0, value, 0, static_cast<double>(value)};
    }

    const std::string &costing = item.costing;
    // FIFO and LIFO are looked for inside the method's name; any other method is valued at average
    // cost.
    const bool lots = costing.find("FIFO") != std::string::npos || costing.find("LIFO") != std::string::npos;
    ItemWalk walk(lots, costing.find("FIFO") != std::string::npos, openQty, static_cast<double>(openValue));
    int year = financialYearStart(m_first);
    for (const StockEvent &e : lines) {
        // Lines that an alteration has cancelled out are skipped before the year check, so they
        // cannot close a year.
        if (e.qty == 0 && e.amount == 0)
            continue;
        // The old year must close before the first line of the new one moves. Years without lines
        // in between are passed in a single step.
        if (const int fy = financialYearStart(e.day); fy > year) {
            walk.rollOver();
            year = fy;
        }
        walk.move(e.move, e.qty, static_cast<double>(e.amount));
    }
    return walk.close();
}

std::vector<StockClosingRow> BookTotals::closingRows(int day) const
{
    std::vector<StockClosingRow> rows;
    for (size_t k = 0; k < m_keys.size(); ++k) {
        const Milli qty = stockQty(k, day);
        // Items without a unit stay in at zero quantity, since they may still hold value.
        if (qty != 0 || m_masters->items[m_keys[k].item].noUnit)
            rows.push_back({m_keys[k], qty, 0});
    }
    // The grouping below needs an item's rows side by side.
    std::sort(rows.begin(), rows.end(), [](const StockClosingRow &a, const StockClosingRow &b) {
        return std::tie(a.key.item, a.key.godown, a.key.batch) <
               std::tie(b.key.item, b.key.godown, b.key.batch);
    });
    // Each item's value over its rows: by quantity, the last row taking what rounding leaves.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first;
        while (end < rows.size() && rows[end].key.item == rows[first].key.item)
            ++end;
        const int itemIndex = rows[first].key.item;
        const ItemValue total = itemValue(itemIndex, day);
        if (m_masters->items[itemIndex].noUnit) {
            // By amounts, godown by godown; the opening with the first row.
            Paise assigned = 0;
            // Rows get the amounts of the events under their own godown and batch. Negated lines
            // cancel out in the sum, so they need no merging here.
            for (size_t r = first; r < end; ++r) {
                Paise v = 0;
                for (const StockEvent &e : m_events[itemIndex])
                    if (e.day <= day && m_keys[e.key].godown == rows[r].key.godown &&
                        m_keys[e.key].batch == rows[r].key.batch)
                        v += e.move == StockMove::In || e.move == StockMove::SalesReturn ? e.amount
                                                                                         : -e.amount;
                rows[r].value = v;
                assigned += v;
            }
            rows[first].value += total.value - assigned; // the opening value
        } else {
            Paise assigned = 0;
            for (size_t r = first; r < end; ++r) {
                // A total of 100 over three equal rows gives 33, 33 and 34, so the rows add up to
                // the item's value. When the quantities cancel to 0 there is nothing to divide by,
                // and each row is priced at the item's rate.
                rows[r].value = r + 1 == end && total.qty != 0 ? total.value - assigned
                                : total.qty != 0               ? scaled(rows[r].qty, total.value, total.qty)
                                                               : atRate(rows[r].qty, total.rate);
                assigned += rows[r].value;
            }
        }
        first = end;
    }
    // Drop the rows of an item without a unit that hold nothing.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const StockClosingRow &r) { return r.qty == 0 && r.value == 0; }),
               rows.end());
    return rows;
}

} // namespace zuvo::sim
