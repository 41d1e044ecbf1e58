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
#include <optional>
#include <string_view>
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

QString textOf(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// By the ids of the lines read as stored: each type's families, whether each date reads as one,
// whether each tracking text tracks nothing.
struct StoredTables
{
    std::vector<StockValuationService::Families> families;
    std::vector<bool> datesRead, tracksNothing;
};

// The dates and godowns of the lines read as stored, made for one thread alone: items are walked on
// several at once, and copies of one shared text would count its references from all of them.
class OwnTexts
{
public:
    explicit OwnTexts(const StockStoredLines &stored)
        : m_stored(stored), m_dates(stored.dates()), m_godowns(stored.godowns())
    {
    }
    const QString &date(int id) { return made(m_dates, id, m_stored.date(id)); }
    const QString &godown(int id) { return id < 0 ? m_primary : made(m_godowns, id, m_stored.godown(id)); }

private:
    static const QString &made(std::vector<std::optional<QString>> &texts, int id, std::string_view bytes)
    {
        std::optional<QString> &text = texts[size_t(id)];
        if (!text)
            text = textOf(bytes);
        return *text;
    }
    const StockStoredLines &m_stored;
    std::vector<std::optional<QString>> m_dates, m_godowns;
    const QString m_primary = QStringLiteral("Primary");
};

// One item valued from its walk, as valueItem values the directory its lines make: order types
// passed over, a date that is not a date fails the pass, Physical Stock applies nothing.
AverageCostResult valueWalk(const StockValuationService &service, const StockStoredLines &stored,
                            const StoredTables &tables, OwnTexts &texts, const StockStoredLines::Walk &walk,
                            const StockItemInfo &item)
{
    StockItemValuer valuer(StockValuationService::methodOf(item));
    for (const Opening &o : openingsOf(item))
        valuer.addOpening(o.godown, o.quantity, o.value);
    for (size_t v = 0; v < walk.vouchers.size(); ++v) {
        const size_t from = walk.vouchers[v];
        const size_t to = v + 1 < walk.vouchers.size() ? walk.vouchers[v + 1] : walk.lines.size();
        const StockStoredLines::WalkLine &first = walk.lines[from];
        const StockValuationService::Families &f = tables.families[size_t(first.type)];
        if (f.order)
            continue;
        if (!tables.datesRead[size_t(first.date)])
            throw StockDataException("Voucher " + std::string(stored.voucherNumber(first.voucher)) + " (" +
                                     std::string(stored.voucherGuid(first.voucher)) +
                                     ") has a date that is not a date: \"" + stored.date(first.date) + "\"");
        if (f.physicalStock)
            continue;
        const QString guid = textOf(stored.voucherGuid(first.voucher));
        const StockItemValuer::VoucherKind kind = StockValuationService::valuerKindOf(f);
        for (size_t i = from; i < to; ++i) {
            const StockStoredLines::WalkLine &l = walk.lines[i];
            const QString &date = texts.date(l.date);
            if (service.countsLine(f, tables.tracksNothing[size_t(l.tracking)], l.quantity, l.amount, guid,
                                   date))
                valuer.addLine(guid, date, kind, texts.godown(l.godown), l.quantity, std::abs(l.amount),
                               l.inward);
        }
    }
    return valuer.result(item.stockItemGuid, item.itemName);
}

void addPassLine(StockItemValuer &valuer, const PassLine &l)
{
    valuer.addLine(l.t->voucherGuid, l.t->voucherDate, StockValuationService::valuerKindOf(l.f),
                   l.t->godownName, l.t->quantity, l.amount, l.t->isInward);
}

} // namespace

bool StockValuationService::tracksNothing(const QString &trackingNumber)
{
    // Most lines carry the text the loaders give a line that tracks nothing, met without a search.
    return trackingNumber == QLatin1String("Not Applicable") ||
           trackingNumber.contains(QLatin1String("not applicable"), Qt::CaseInsensitive);
}

bool StockValuationService::countsLine(const Families &f, const StockTransaction &t) const
{
    return countsLine(f, tracksNothing(t.trackingNumber), t.quantity, t.amount, t.voucherGuid, t.voucherDate);
}

bool StockValuationService::countsLine(const Families &f, bool tracksNothing, double quantity, double amount,
                                       const QString &voucherGuid, const QString &voucherDate) const
{
    const bool note = f.debitNote || f.creditNote;
    if (!tracksNothing && (f.purchase || f.sales || note))
        return false;
    if (!note || quantity != 0)
        return true;
    if (amount == 0)
        return false;
    const QString bill = noteBillDates.value(voucherGuid);
    return bill.isEmpty() || _fyOf(bill) == _fyOf(voucherDate);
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
        QCoro::Task<std::vector<StockStoredLines>> reading = _linesAsStored(companyGuid, asOnDate, position);
        std::exception_ptr contextFailed;
        try {
            co_await ensureLoaded(companyGuid);
        } catch (...) {
            contextFailed = std::current_exception();
        }
        std::vector<StockStoredLines> stored = co_await reading;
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

QList<AverageCostResult> StockValuationService::valueStored(std::vector<StockStoredLines> &reads,
                                                            const QList<StockItemInfo> &items,
                                                            const QString &, const QString &) const
{
    // What every walk asks of a voucher type, a date and a tracking text, worked out once per read.
    std::vector<StoredTables> tables(reads.size());
    for (size_t r = 0; r < reads.size(); ++r) {
        const StockStoredLines &stored = reads[r];
        for (size_t id = 0; id < stored.types(); ++id)
            tables[r].families.push_back(familiesOf(stored.type(int(id))));
        for (size_t id = 0; id < stored.dates(); ++id) {
            bool read = true;
            try {
                getFinancialYearStartDate(textOf(stored.date(int(id))));
            } catch (const StockDataException &) {
                read = false;
            }
            tables[r].datesRead.push_back(read);
        }
        for (size_t id = 0; id < stored.trackings(); ++id)
            tables[r].tracksNothing.push_back(tracksNothing(stored.tracking(int(id))));
    }
    // An item's lines are all in one read; an item without lines is walked from the first.
    std::vector<size_t> readOf(size_t(items.size()), 0);
    for (qsizetype i = 0; i < items.size(); ++i)
        for (size_t r = 0; r < reads.size(); ++r)
            if (reads[r].holds(i)) {
                readOf[size_t(i)] = r;
                break;
            }
    // Each item is walked on its own, so the items are shared out over a few threads; the first
    // item's failure (in the items' order) is the one given.
    std::vector<AverageCostResult> valued(size_t(items.size()));
    std::vector<std::exception_ptr> failed(size_t(items.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        std::vector<std::optional<OwnTexts>> texts(reads.size());
        for (qsizetype i = next++; i < items.size(); i = next++) {
            const size_t r = readOf[size_t(i)];
            if (!texts[r])
                texts[r].emplace(reads[r]);
            try {
                valued[size_t(i)] =
                    valueWalk(*this, reads[r], tables[r], *texts[r], reads[r].walk(i), items[i]);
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
