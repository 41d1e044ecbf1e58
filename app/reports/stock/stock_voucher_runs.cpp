#include "reports/stock/stock_voucher_runs.h"

#include <algorithm>

namespace zuvo {

namespace {

// The rank of a name among those met before it, a new one last.
int rankOf(QHash<QString, int> &ranks, const QString &name)
{
    const auto it = ranks.constFind(name);
    if (it != ranks.constEnd())
        return *it;
    const int rank = int(ranks.size());
    ranks.insert(name, rank);
    return rank;
}

} // namespace

StockVoucherRuns::StockVoucherRuns(BatchKey batchKey, OnVoucher onVoucher)
    : m_batchKey(std::move(batchKey)), m_onVoucher(std::move(onVoucher))
{
}

void StockVoucherRuns::add(const QString &itemGuid, StockTransaction line)
{
    if (line.voucherDate != m_day) {
        flushDay();
        m_day = line.voucherDate;
    }
    if (m_outOfOrder.contains(itemGuid))
        return;
    Item &item = m_items[itemGuid];
    if (item.day.empty())
        m_touched.push_back(itemGuid);
    const int godown = rankOf(item.godowns, line.godownName);
    if (size_t(godown) == item.batches.size())
        item.batches.emplace_back();
    const int batch = rankOf(item.batches[size_t(godown)], m_batchKey(line));
    item.day.push_back(Held{std::move(line), godown, batch});
}

void StockVoucherRuns::finish()
{
    flushDay();
}

QStringList StockVoucherRuns::outOfOrderAmong(const QHash<QString, qsizetype> &position) const
{
    QStringList out;
    for (const QString &guid : m_outOfOrder)
        if (position.contains(guid))
            out << guid;
    return out;
}

QList<AverageCostResult> StockVoucherRuns::results(const QList<StockItemInfo> &items,
                                                   std::vector<StockItemValuer> &valuers,
                                                   const QHash<QString, AverageCostResult> &apart)
{
    QList<AverageCostResult> out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto it = apart.constFind(items[i].stockItemGuid);
        out.append(it != apart.constEnd()
                       ? *it
                       : valuers[size_t(i)].result(items[i].stockItemGuid, items[i].itemName));
    }
    return out;
}

void StockVoucherRuns::flushDay()
{
    for (const QString &guid : m_touched) {
        const auto it = m_items.find(guid);
        if (it != m_items.end())
            flushItem(guid, *it);
    }
    m_touched.clear();
}

void StockVoucherRuns::flushItem(const QString &guid, Item &item)
{
    std::vector<Held> day = std::exchange(item.day, {});
    // The item-by-item walk sorts the item's lines, filed godown by godown and batch by batch, by
    // voucher key and keeps the filing order among equal keys.
    std::stable_sort(day.begin(), day.end(), [](const Held &a, const Held &b) {
        if (a.t.voucherId != b.t.voucherId)
            return a.t.voucherId < b.t.voucherId;
        if (a.godown != b.godown)
            return a.godown < b.godown;
        return a.batch < b.batch;
    });
    // Equal keys over two days would have been interleaved by godown: only a key past every key
    // already handed over keeps the walk's order.
    if (item.fed && day.front().t.voucherId <= item.lastKey) {
        m_outOfOrder.insert(guid);
        m_items.remove(guid);
        return;
    }
    item.fed = true;
    item.lastKey = day.back().t.voucherId;
    // A voucher's lines in the order of its first line; two vouchers of one key stay apart.
    std::vector<std::vector<const StockTransaction *>> vouchers;
    QHash<QString, size_t> index;
    for (const Held &h : day) {
        auto at = index.constFind(h.t.voucherGuid);
        if (at == index.constEnd()) {
            at = index.insert(h.t.voucherGuid, vouchers.size());
            vouchers.emplace_back();
        }
        vouchers[*at].push_back(&h.t);
    }
    for (const auto &lines : vouchers)
        m_onVoucher(guid, lines);
}

} // namespace zuvo
