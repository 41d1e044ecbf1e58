// The valuation pass of every item as on a date over the cloud copy: the walk in voucher-id order
// with its voucher and line filters, each item valued by the one stock valuer.
#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_item_valuer.h"
#include "reports/stock/stock_valuation_service.h"
#include "reports/stock/stock_voucher_runs.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

namespace zuvo {

namespace {

const QString kMainLocation = QStringLiteral("Main Location");
constexpr qsizetype kItemsPerRead = 400;
// Threads that walk the items of a pass read as stored, at most.
constexpr unsigned kValuingThreads = 4;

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

using FamilyCache = QHash<QString, StockValuationService::Families>;

// One voucher of an item's walk: order types passed over, a date that is not a date fails the pass,
// Physical Stock applies nothing; apply(line) for every line that counts.
template <typename Apply>
void walkVoucher(const StockValuationService &service, FamilyCache &families,
                 const std::vector<const StockTransaction *> &voucher, Apply &&apply)
{
    const StockTransaction &first = *voucher.front();
    auto fit = families.constFind(first.voucherType);
    if (fit == families.constEnd())
        fit = families.insert(first.voucherType, service.familiesOf(first.voucherType));
    const StockValuationService::Families f = *fit;
    if (f.order)
        return;
    try {
        StockValuationService::getFinancialYearStartDate(first.voucherDate);
    } catch (const StockDataException &) {
        throw StockDataException("Voucher " + first.voucherNumber.toStdString() + " (" +
                                 first.voucherGuid.toStdString() + ") has a date that is not a date: \"" +
                                 first.voucherDate.toStdString() + "\"");
    }
    if (f.physicalStock)
        return;
    for (const StockTransaction *t : voucher)
        if (service.countsLine(f, *t))
            apply(PassLine{t, f, std::abs(t->amount)});
}

// The walk over an item's vouchers in voucher-id order.
template <typename Apply>
void walk(const StockValuationService &service, const StockDirectoryEntry &byGodown, Apply apply)
{
    FamilyCache families;
    for (const auto &voucher : vouchersInOrder(byGodown))
        walkVoucher(service, families, voucher, apply);
}

void addPassLine(StockItemValuer &valuer, const PassLine &l)
{
    valuer.addLine(l.t->voucherGuid, l.t->voucherDate, StockValuationService::valuerKindOf(l.f),
                   l.t->godownName, l.t->quantity, l.amount, l.t->isInward);
}

} // namespace

bool StockValuationService::countsLine(const Families &f, const StockTransaction &t) const
{
    const bool note = f.debitNote || f.creditNote;
    // Most lines carry the text the loaders give a line that tracks nothing, met without a search.
    const bool notApplicable =
        t.trackingNumber == QLatin1String("Not Applicable") ||
        t.trackingNumber.contains(QLatin1String("not applicable"), Qt::CaseInsensitive);
    if (!notApplicable && (f.purchase || f.sales || note))
        return false;
    if (!note || t.quantity != 0)
        return true;
    if (t.amount == 0)
        return false;
    const QString bill = noteBillDates.value(t.voucherGuid);
    return bill.isEmpty() || _fyOf(bill) == _fyOf(t.voucherDate);
}

StockItemValuer::VoucherKind StockValuationService::valuerKindOf(const Families &f)
{
    if (f.creditNote)
        return StockItemValuer::VoucherKind::creditNote;
    if (f.debitNote)
        return StockItemValuer::VoucherKind::debitNote;
    return StockItemValuer::VoucherKind::ordinary;
}

StockValuationService::Method StockValuationService::methodOf(const StockItemInfo &item)
{
    return methodOf(item.unit, item.costingMethod);
}

StockValuationService::Method StockValuationService::methodOf(const QString &unit,
                                                              const QString &costingMethod)
{
    return StockItemValuer::methodOf(unit, costingMethod);
}

QString StockValuationService::getFinancialYearStartDate(const QString &date)
{
    bool yearOk = false, monthOk = false;
    const int year = QStringView(date).left(4).toInt(&yearOk);
    const int month = QStringView(date).mid(4, 2).toInt(&monthOk);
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
    const bool named = itemNames && !itemNames->isEmpty();
    if (!named && m_readQuery.allItems()) {
        std::optional<QList<AverageCostResult>> valued =
            co_await m_readQuery.allItems()(companyGuid, asOnDate);
        if (valued)
            co_return std::move(*valued);
    }
    // Beside the books the context is read while the lines are (below).
    const bool beside = !named && m_readQuery.streams();
    if (!beside)
        co_await ensureLoaded(companyGuid);
    QList<StockItemInfo> items = co_await fetchAllStockItems(companyGuid);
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
    if (items.isEmpty()) {
        if (beside)
            co_await ensureLoaded(companyGuid);
        co_return results; // nothing to value: no lines to read
    }
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < items.size(); ++i)
        position.insert(items[i].stockItemGuid, i);
    if (m_readQuery.streams()) {
        // Beside the books: one read of the lines as stored, each item then walked from its own lines
        // in the paged read's order. The read needs none of the context and the walk all of it, so
        // the context is read while the lines come; the read is awaited whatever the context's end,
        // as it fills a frame of its own.
        QCoro::Task<StockStoredLines> reading = _linesAsStored(companyGuid, asOnDate, position);
        std::exception_ptr contextFailed;
        try {
            co_await ensureLoaded(companyGuid);
        } catch (...) {
            contextFailed = std::current_exception();
        }
        StockStoredLines stored = co_await reading;
        if (contextFailed)
            std::rethrow_exception(contextFailed);
        co_return valueStored(stored, items, openingDate, asOnDate);
    }
    // Every item from one pass over the lines in day order, each with a valuer of its own.
    std::vector<StockItemValuer> valuers;
    valuers.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        valuers.emplace_back(methodOf(items[i]));
        for (const Opening &o : openingsOf(items[i]))
            valuers.back().addOpening(o.godown, o.quantity, o.value);
    }
    FamilyCache families;
    const StockVoucherRuns::OnVoucher value = [&](const QString &guid,
                                                  const std::vector<const StockTransaction *> &lines) {
        const auto it = position.constFind(guid);
        if (it == position.constEnd())
            return;
        StockItemValuer &valuer = valuers[size_t(*it)];
        walkVoucher(*this, families, lines, [&valuer](const PassLine &l) { addPassLine(valuer, l); });
    };
    const StockVoucherRuns::BatchKey batchKey = [](const StockTransaction &t) { return t.batchName; };
    StockVoucherRuns runs(batchKey, value);
    const OnDayLine file = [&runs](const QString &guid, StockTransaction t) { runs.add(guid, std::move(t)); };
    co_await _forEachLineByDay(companyGuid, asOnDate, file);
    runs.finish();
    // An item whose keys leave the day order is walked from its own lines.
    QHash<QString, AverageCostResult> apart;
    const QStringList late = runs.outOfOrderAmong(position);
    const OnItemLines valueApart = [&](const QString &guid, std::vector<StockTransaction> lines) {
        const auto it = position.constFind(guid);
        if (it != position.constEnd())
            apart.insert(guid, valueItem(openingDate, groupByGodown(lines), items[*it], asOnDate));
    };
    // In chunks, as the screen reads its items, to keep each statement's list short.
    for (qsizetype start = 0; start < late.size(); start += kItemsPerRead) {
        const QStringList chunk = late.mid(start, kItemsPerRead);
        co_await _forEachItemLines(companyGuid, asOnDate, valueApart, chunk);
    }
    co_return StockVoucherRuns::results(items, valuers, apart);
}

QList<AverageCostResult> StockValuationService::valueStored(StockStoredLines &stored,
                                                            const QList<StockItemInfo> &items,
                                                            const QString &openingDate,
                                                            const QString &asOnDate) const
{
    // Each item is walked on its own, so the items are shared out over a few threads; the first
    // item's failure (in the items' order) is the one given.
    std::vector<AverageCostResult> valued(size_t(items.size()));
    std::vector<std::exception_ptr> failed(size_t(items.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < items.size(); i = next++) {
            try {
                valued[size_t(i)] = valueItem(openingDate, stored.take(i), items[i], asOnDate);
            } catch (...) {
                failed[size_t(i)] = std::current_exception();
            }
        }
    };
    const size_t helpers =
        std::min<size_t>(size_t(items.size()),
                         std::max(1u, std::min(kValuingThreads, std::thread::hardware_concurrency()))) -
        1;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &f : failed)
        if (f)
            std::rethrow_exception(f);
    QList<AverageCostResult> out;
    out.reserve(items.size());
    for (AverageCostResult &r : valued)
        out.append(std::move(r));
    return out;
}

AverageCostResult StockValuationService::valueItem(const QString &, const StockDirectoryEntry &byGodown,
                                                   const StockItemInfo &item, const QString &) const
{
    StockItemValuer valuer(methodOf(item));
    for (const Opening &o : openingsOf(item))
        valuer.addOpening(o.godown, o.quantity, o.value);
    walk(*this, byGodown, [&valuer](const PassLine &l) { addPassLine(valuer, l); });
    return valuer.result(item.stockItemGuid, item.itemName);
}

} // namespace zuvo
