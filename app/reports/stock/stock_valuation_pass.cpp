// The valuation pass of every item as on a date: routing by costing method, the walk in voucher-id
// order with its voucher and line filters and the financial-year roll-over, average cost, items
// without a unit, and FIFO and LIFO lots.
#include "models/stock/batch_accumulator.h"
#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_valuation_service.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kMainLocation = QStringLiteral("Main Location");

struct Opening
{
    QString godown, batch;
    double quantity = 0, value = 0;
};

std::vector<Opening> openingsOf(const StockItemInfo &item)
{
    std::vector<Opening> out;
    for (const BatchAllocation &a : item.openingAllocations) {
        bool ok = false;
        const double q = a.actual_qty.toDouble(&ok);
        out.push_back(
            {a.godown_name.isEmpty() ? kMainLocation : a.godown_name, a.batch_name, ok ? q : 0, a.amount});
    }
    return out;
}

// The item's lines as vouchers in voucher-id order, each voucher's lines in that order too.
std::vector<std::vector<const StockTransaction *>> vouchersInOrder(const StockDirectoryEntry &byGodown)
{
    std::vector<const StockTransaction *> lines;
    for (const auto &[godown, batches] : byGodown)
        for (const auto &[batch, list] : batches)
            for (const StockTransaction &t : list)
                lines.push_back(&t);
    std::stable_sort(lines.begin(), lines.end(), [](const StockTransaction *a, const StockTransaction *b) {
        return a->voucherId < b->voucherId;
    });
    std::vector<std::vector<const StockTransaction *>> vouchers;
    QHash<QString, size_t> index;
    for (const StockTransaction *t : lines) {
        const auto it = index.constFind(t->voucherGuid);
        if (it == index.constEnd()) {
            index.insert(t->voucherGuid, vouchers.size());
            vouchers.push_back({t});
        } else {
            vouchers[*it].push_back(t);
        }
    }
    return vouchers;
}

struct PassLine
{
    const StockTransaction *t;
    StockValuationService::Families f;
    double amount; // absolute
};

// The shared walk: rollOver(newKey) before the first voucher of a new year, apply(line) for every
// line that passes the filters.
template <typename RollOver, typename Apply>
void walk(const StockValuationService &service, const StockDirectoryEntry &byGodown, RollOver rollOver,
          Apply apply)
{
    QHash<QString, StockValuationService::Families> families;
    std::optional<QString> previousKey;
    for (const auto &voucher : vouchersInOrder(byGodown)) {
        const StockTransaction &first = *voucher.front();
        auto fit = families.constFind(first.voucherType);
        if (fit == families.constEnd())
            fit = families.insert(first.voucherType, service.familiesOf(first.voucherType));
        const StockValuationService::Families f = *fit;
        if (f.order)
            continue;
        QString key;
        try {
            key = StockValuationService::getFinancialYearStartDate(first.voucherDate);
        } catch (const StockDataException &) {
            throw StockDataException("Voucher " + first.voucherNumber.toStdString() + " (" +
                                     first.voucherGuid.toStdString() + ") has a date that is not a date: \"" +
                                     first.voucherDate.toStdString() + "\"");
        }
        if (previousKey && *previousKey != key)
            rollOver(key);
        previousKey = key;
        if (f.physicalStock)
            continue;
        const bool note = f.debitNote || f.creditNote;
        for (const StockTransaction *t : voucher) {
            const bool notApplicable =
                t->trackingNumber.contains(QLatin1String("not applicable"), Qt::CaseInsensitive);
            if (!notApplicable && (f.purchase || f.sales || note))
                continue;
            if (note && t->quantity == 0 && t->amount == 0)
                continue;
            apply(PassLine{t, f, std::abs(t->amount)});
        }
    }
}

AverageCostResult resultOf(const StockItemInfo &item)
{
    AverageCostResult r;
    r.stockItemGuid = item.stockItemGuid;
    r.itemName = item.itemName;
    return r;
}

struct LotBatch
{
    double inwardQty = 0, outwardQty = 0;
    std::vector<StockLot> lots;
};
using LotBook = OrderedTextMap<OrderedTextMap<LotBatch>>;

// Average rate of the lots that count (FIFO every lot, LIFO inward ones); quantity sum tested by `ok`.
double lotAverage(const std::vector<StockLot> &lots, bool lifo, bool positiveOnly)
{
    double q = 0, v = 0;
    for (const StockLot &l : lots)
        if (!lifo || l.direction == StockInOutType::inward) {
            q += l.quantity;
            v += l.value;
        }
    if (positiveOnly ? q > 0 : q != 0)
        return v / q;
    return 0;
}

AverageCostResult lotValuation(const StockValuationService &service, const QString &openingDate,
                               const StockDirectoryEntry &byGodown, const StockItemInfo &item, bool lifo)
{
    LotBook book;
    for (const Opening &o : openingsOf(item)) {
        LotBatch &b = book[o.godown][o.batch];
        b.inwardQty += o.quantity;
        if (o.quantity > 0)
            b.lots.push_back({QStringLiteral("OPENING_STOCK"), openingDate, QStringLiteral("Opening Balance"),
                              QStringLiteral("Opening"), o.quantity, o.value, o.value / o.quantity,
                              StockInOutType::inward});
    }
    const auto closingWalk = lifo ? StockValuationService::calculateLifoClosingValue
                                  : StockValuationService::calculateFifoClosingValue;
    auto rollOver = [&](const QString &key) {
        for (auto &[godown, batches] : book)
            for (auto &[batch, b] : batches) {
                const double x = b.inwardQty - b.outwardQty;
                if (x == 0 || std::isnan(x)) {
                    b = LotBatch{};
                    continue;
                }
                double rate = 0, v = 0;
                if (x > 0) {
                    v = closingWalk(b.lots, x);
                    rate = v / x;
                } else {
                    rate = lotAverage(b.lots, lifo, true);
                    v = x * rate;
                }
                b.inwardQty = x;
                b.outwardQty = 0;
                b.lots = {StockLot{QStringLiteral("FY_OPENING_") + key, key,
                                   QStringLiteral("FY Opening Balance"), QStringLiteral("Opening"), x, v,
                                   rate, StockInOutType::inward}};
            }
    };
    auto apply = [&](const PassLine &l) {
        const StockTransaction &t = *l.t;
        LotBatch &b = book[t.godownName][t.batchName];
        const double q = t.quantity;
        const double r = q > 0 ? l.amount / q : 0;
        auto lot = [&](double quantity, double value, StockInOutType direction) {
            b.lots.push_back({t.voucherGuid, t.voucherDate, t.voucherNumber, t.voucherType, quantity, value,
                              r, direction});
        };
        if (t.isInward && l.f.creditNote) {
            b.outwardQty -= q;
            if (lifo)
                lot(-q, -t.amount, StockInOutType::outward);
        } else if (t.isInward) {
            b.inwardQty += q;
            lot(q, l.amount, StockInOutType::inward);
        } else if (l.f.debitNote) {
            b.inwardQty -= q;
            lot(-q, -t.amount, StockInOutType::inward);
        } else {
            b.outwardQty += q;
            if (lifo)
                lot(q, l.amount, StockInOutType::outward);
        }
    };
    walk(service, byGodown, rollOver, apply);
    AverageCostResult result = resultOf(item);
    for (const auto &[godown, batches] : book) {
        GodownAverageCost &g = result.godowns[godown];
        for (const auto &[batch, b] : batches) {
            const double x = b.inwardQty - b.outwardQty;
            g.closingQty += x;
            if (x > 0)
                g.closingValue += closingWalk(b.lots, x);
            else if (x < 0)
                g.closingValue += x * lotAverage(b.lots, lifo, false);
        }
    }
    return result;
}

} // namespace

StockValuationService::Method StockValuationService::methodOf(const StockItemInfo &item)
{
    return methodOf(item.unit, item.costingMethod);
}

StockValuationService::Method StockValuationService::methodOf(const QString &unit,
                                                              const QString &costingMethod)
{
    StockItemInfo probe;
    probe.costingMethod = costingMethod;
    probe.unit = unit;
    if (probe.hasNoUnit())
        return Method::withoutUnit;
    switch (probe.costing()) {
    case StockItemInfo::Costing::Zero:
        return Method::zero;
    case StockItemInfo::Costing::Fifo:
        return Method::fifo;
    case StockItemInfo::Costing::Lifo:
        return Method::lifo;
    case StockItemInfo::Costing::Average:
        break;
    }
    return Method::average;
}

QString StockValuationService::getFinancialYearStartDate(const QString &date)
{
    bool yearOk = false, monthOk = false;
    const int year = date.left(4).toInt(&yearOk);
    const int month = date.mid(4, 2).toInt(&monthOk);
    if (date.size() < 6 || !yearOk || !monthOk)
        throw StockDataException("Not a yyyymmdd date: \"" + date.toStdString() + "\"");
    return QString::number(month < 4 ? year - 1 : year) + QStringLiteral("0401");
}

StockDirectoryEntry StockValuationService::groupByGodown(const std::vector<StockTransaction> &lines)
{
    StockDirectoryEntry byGodown;
    for (const StockTransaction &t : lines)
        byGodown[t.godownName][t.batchName].push_back(t);
    return byGodown;
}

QCoro::Task<QList<AverageCostResult>>
StockValuationService::calculateAllAverageCost(QString companyGuid, QString openingDate,
                                               std::optional<QStringList> itemNames, QString asOnDate)
{
    co_await ensureLoaded(companyGuid);
    QList<StockItemInfo> items = co_await fetchAllStockItems(companyGuid);
    const bool named = itemNames && !itemNames->isEmpty();
    if (named) {
        QSet<QString> wanted;
        for (const QString &n : *itemNames)
            wanted.insert(norm(n));
        QList<StockItemInfo> kept;
        for (const StockItemInfo &item : items)
            if (wanted.contains(norm(item.itemName)))
                kept.append(item);
        items = std::move(kept);
    }
    QList<AverageCostResult> results;
    if (named) {
        for (const StockItemInfo &item : items) {
            const std::vector<StockTransaction> lines =
                co_await fetchTransactionsForStockItem(companyGuid, item.stockItemGuid, asOnDate);
            results.append(valueItem(openingDate, groupByGodown(lines), item, asOnDate));
        }
        co_return results;
    }
    // Each item is valued as soon as its lines are read; only the results are kept.
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < items.size(); ++i)
        position.insert(items[i].stockItemGuid, i);
    std::vector<std::optional<AverageCostResult>> valued(size_t(items.size()));
    const OnItemLines value = [&](const QString &guid, std::vector<StockTransaction> lines) {
        const auto it = position.constFind(guid);
        if (it != position.constEnd())
            valued[size_t(*it)] = valueItem(openingDate, groupByGodown(lines), items[*it], asOnDate);
    };
    co_await _forEachItemLines(companyGuid, asOnDate, value);
    for (qsizetype i = 0; i < items.size(); ++i)
        results.append(valued[size_t(i)] ? std::move(*valued[size_t(i)])
                                         : valueItem(openingDate, StockDirectoryEntry(), items[i], asOnDate));
    co_return results;
}

AverageCostResult StockValuationService::valueItem(const QString &openingDate,
                                                   const StockDirectoryEntry &byGodown,
                                                   const StockItemInfo &item, const QString &asOnDate) const
{
    switch (methodOf(item)) {
    case Method::withoutUnit:
        return calculateCostWithoutUnit(byGodown, item, asOnDate);
    case Method::zero:
        break;
    case Method::fifo:
        return calculateFifoCost(openingDate, byGodown, item, asOnDate);
    case Method::lifo:
        return calculateLifoCost(openingDate, byGodown, item, asOnDate);
    case Method::average:
        return calculateAvgCost(byGodown, item, asOnDate);
    }
    return resultOf(item);
}

AverageCostResult StockValuationService::calculateAvgCost(const StockDirectoryEntry &byGodown,
                                                          const StockItemInfo &item, const QString &) const
{
    OrderedTextMap<OrderedTextMap<BatchAccumulator>> acc;
    for (const Opening &o : openingsOf(item)) {
        BatchAccumulator &a = acc[o.godown][o.batch];
        a.inwardQty += o.quantity;
        a.inwardValue += o.value;
    }
    auto rollOver = [&](const QString &) {
        for (auto &[godown, batches] : acc)
            for (auto &[batch, a] : batches) {
                const double rate = a.inwardQty > 0 ? a.inwardValue / a.inwardQty : 0;
                a.inwardQty -= a.outwardQty;
                a.inwardValue = rate * a.inwardQty;
                a.outwardQty = 0;
            }
    };
    auto apply = [&](const PassLine &l) {
        BatchAccumulator &a = acc[l.t->godownName][l.t->batchName];
        const double q = l.t->quantity;
        if (l.t->isInward && l.f.creditNote) {
            a.outwardQty -= q;
        } else if (l.t->isInward) {
            a.inwardQty += q;
            a.inwardValue += l.amount;
        } else if (l.f.debitNote) {
            a.inwardQty -= q;
            a.inwardValue -= l.amount;
        } else {
            a.outwardQty += q;
        }
    };
    walk(*this, byGodown, rollOver, apply);
    AverageCostResult result = resultOf(item);
    for (const auto &[godown, batches] : acc) {
        GodownAverageCost &g = result.godowns[godown];
        for (const auto &[batch, a] : batches) {
            const double x = a.inwardQty - a.outwardQty;
            const double rate = a.inwardQty != 0 ? a.inwardValue / a.inwardQty : 0;
            g.closingQty += x;
            g.closingValue += x * rate;
        }
    }
    return result;
}

AverageCostResult StockValuationService::calculateCostWithoutUnit(const StockDirectoryEntry &byGodown,
                                                                  const StockItemInfo &item,
                                                                  const QString &) const
{
    struct Values
    {
        double in = 0, out = 0;
    };
    OrderedTextMap<OrderedTextMap<Values>> values;
    for (const Opening &o : openingsOf(item))
        values[o.godown][o.batch].in += o.value;
    QHash<QString, Families> families;
    for (const auto &voucher : vouchersInOrder(byGodown)) {
        const QString &type = voucher.front()->voucherType;
        auto fit = families.constFind(type);
        if (fit == families.constEnd())
            fit = families.insert(type, familiesOf(type));
        if (fit->order || fit->physicalStock)
            continue;
        for (const StockTransaction *t : voucher) {
            Values &v = values[t->godownName][t->batchName];
            const double a = std::abs(t->amount);
            if (t->isInward)
                (fit->creditNote ? v.out : v.in) += fit->creditNote ? -a : a;
            else
                (fit->debitNote ? v.in : v.out) += fit->debitNote ? -a : a;
        }
    }
    AverageCostResult result = resultOf(item);
    for (const auto &[godown, batches] : values) {
        GodownAverageCost &g = result.godowns[godown];
        for (const auto &[batch, v] : batches)
            g.closingValue += v.in - v.out;
    }
    return result;
}

AverageCostResult StockValuationService::calculateFifoCost(const QString &openingDate,
                                                           const StockDirectoryEntry &byGodown,
                                                           const StockItemInfo &item, const QString &) const
{
    return lotValuation(*this, openingDate, byGodown, item, false);
}

AverageCostResult StockValuationService::calculateLifoCost(const QString &openingDate,
                                                           const StockDirectoryEntry &byGodown,
                                                           const StockItemInfo &item, const QString &) const
{
    return lotValuation(*this, openingDate, byGodown, item, true);
}

double StockValuationService::calculateFifoClosingValue(const std::vector<StockLot> &lots, double quantity)
{
    if (lots.empty())
        return 0;
    double remaining = quantity, total = 0, rate = 0;
    for (auto it = lots.rbegin(); it != lots.rend() && remaining > 0; ++it) {
        rate = it->rate;
        if (it->quantity == 0) {
            total += it->value;
        } else if (it->quantity > remaining) {
            total += remaining * rate;
            remaining = 0;
        } else {
            total += it->value;
            remaining -= it->quantity;
        }
    }
    if (remaining > 0)
        total += remaining * rate;
    if (total == 0) {
        const double average = lotAverage(lots, false, true);
        total = quantity * average;
    }
    return total;
}

double StockValuationService::calculateLifoClosingValue(const std::vector<StockLot> &lots, double quantity)
{
    if (lots.empty())
        return 0;
    double remaining = quantity, pending = 0, total = 0, rate = 0;
    for (auto it = lots.rbegin(); it != lots.rend() && remaining > 0; ++it) {
        rate = it->rate;
        const double q = it->quantity;
        if (it->direction == StockInOutType::outward) {
            pending += q;
        } else if (q == 0) {
            total += it->value;
        } else if (pending > 0) {
            if (q > pending) {
                const double part = q - pending;
                if (part > remaining) {
                    total += remaining * rate;
                    remaining = 0;
                } else {
                    total += part * rate;
                    remaining -= part;
                }
                pending = 0;
            } else {
                pending -= q;
            }
        } else if (q > remaining) {
            total += remaining * rate;
            remaining = 0;
        } else {
            total += it->value;
            remaining -= q;
        }
    }
    if (remaining > 0)
        total += remaining * rate;
    if (total == 0) {
        double q = 0, v = 0;
        for (const StockLot &l : lots) {
            q += l.quantity;
            v += l.value;
        }
        if (q > 0)
            total = quantity * v / q;
    }
    return total;
}

} // namespace zuvo
