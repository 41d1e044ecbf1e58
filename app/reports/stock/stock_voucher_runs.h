#pragma once
// Every item's movement lines read in one pass in the books' day order (date, voucher, line), handed
// back as each item's vouchers in the order an item-by-item walk takes them: by voucher key, a
// voucher's lines by the godown and batch the item first met them in, then as read. A day's lines are
// held until the next day starts. An item whose voucher keys go back across days (a later day with a
// key not past the keys already handed over) cannot be walked this way: it is dropped and named, and
// its caller values it apart from its own lines.

#include "models/stock/average_cost_result.h"
#include "models/stock/stock_item_info.h"
#include "models/stock/stock_transaction.h"
#include "reports/stock/stock_item_valuer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zuvo {

class StockVoucherRuns
{
public:
    // The batch a line is filed under, as the item-by-item walk files it.
    using BatchKey = std::function<QString(const StockTransaction &)>;
    // One voucher's lines of one item, in walk order.
    using OnVoucher =
        std::function<void(const QString &itemGuid, const std::vector<const StockTransaction *> &lines)>;

    StockVoucherRuns(BatchKey batchKey, OnVoucher onVoucher);

    // The lines in day order.
    void add(const QString &itemGuid, StockTransaction line);
    // After the last line.
    void finish();
    // Items dropped for keys out of day order.
    const QSet<QString> &outOfOrder() const { return m_outOfOrder; }
    // Those of them among the items valued (item GUID to its place).
    QStringList outOfOrderAmong(const QHash<QString, qsizetype> &position) const;
    // Each item's result in the items' order: its own valuation where it was valued apart, else its
    // valuer's from the pass (valuers in the items' order).
    static QList<AverageCostResult> results(const QList<StockItemInfo> &items,
                                            std::vector<StockItemValuer> &valuers,
                                            const QHash<QString, AverageCostResult> &apart);

private:
    struct Held
    {
        StockTransaction t;
        int godown = 0, batch = 0; // first-met ranks within the item
    };
    struct Item
    {
        QHash<QString, int> godowns;
        std::vector<QHash<QString, int>> batches; // per godown rank
        bool fed = false;
        qint64 lastKey = 0;
        std::vector<Held> day;
    };
    void flushDay();
    void flushItem(const QString &guid, Item &item);

    BatchKey m_batchKey;
    OnVoucher m_onVoucher;
    QHash<QString, Item> m_items;
    QSet<QString> m_outOfOrder;
    QString m_day;
    std::vector<QString> m_touched; // items with lines held for the day, in the order first met
};

} // namespace zuvo
