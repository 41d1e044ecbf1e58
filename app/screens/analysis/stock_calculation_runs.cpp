#include "screens/analysis/stock_calculation_runs.h"

#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_row_reader.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "screens/analysis/stock_screen_texts.h"
#include "utils/date_utils.h"
#include "utils/fixed_point.h"
#include "utils/log.h"

#include <algorithm>
#include <cmath>

namespace zuvo::stock_runs {

namespace {

constexpr const char *kGdn = "[GDN] ";
constexpr const char *kApiMeta = "[API-META] ";
constexpr const char *kApiDbg = "[API-DBG] ";
constexpr const char *kApiDiff = "[API-DIFF] ";

const char kSnapshotSql[] =
    "SELECT s.name AS item_name, cb.stock_item_guid AS guid, cb.closing_value AS amount, cb.closing_balance "
    "AS qty, cb.closing_rate AS rate FROM stock_item_closing_balance cb JOIN stock_items s ON "
    "s.stock_item_guid = cb.stock_item_guid WHERE cb.company_guid = ? AND cb.closing_date = (  SELECT "
    "MAX(cb2.closing_date) FROM stock_item_closing_balance cb2   WHERE cb2.company_guid = cb.company_guid   "
    "AND cb2.stock_item_guid = cb.stock_item_guid   AND cb2.closing_date <= ?)";

const char kGodownSnapshotSql[] =
    "SELECT stock_item_guid, godown_name, batch_name, quantity, rate, amount FROM godown_stock_closing WHERE "
    "company_guid = ? AND as_on_date = ?";

StockCalculationValuation valuationFor(const StockRunContext &context)
{
    StockCalculationValuation valuation(context.readQuery);
    valuation._debitNoteTypes = context.debitNoteTypes;
    valuation._creditNoteTypes = context.creditNoteTypes;
    valuation._purchaseTypes = context.purchaseTypes;
    valuation._salesTypes = context.salesTypes;
    return valuation;
}

// A snapshot quantity as the valuations read a movement's: at least one decimal (10 gives 10.0).
QString quantityText(double q)
{
    QString text = QString::number(q, 'g', 17);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && std::isfinite(q))
        text += QStringLiteral(".0");
    return text;
}

QString twoDecimals(double x)
{
    return fixed_point::toFixed(x, 2);
}

// {key: value, key: value} of a map, its nested values in JSON.
QString metaText(const Json &meta)
{
    QStringList parts;
    for (auto it = meta.begin(); it != meta.end(); ++it) {
        if (it.key() == "debug")
            continue;
        const QString value = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString::fromUtf8(json::dump(*it));
        parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + value;
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

double replyNumber(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return 0;
    if (!it->is_number())
        throw StockDataException(std::string("The closing stock's \"") + key + "\" is not a number");
    return it->get<double>();
}

} // namespace

double getTotalClosingValue(const QList<AverageCostResult> &results)
{
    double total = 0;
    for (const AverageCostResult &r : results)
        total += r.closingValue();
    return total;
}

QCoro::Task<QList<AverageCostResult>> _directFromSnapshot(StockReadQuery readQuery, QString companyGuid,
                                                          QString asOnYmd)
{
    const Json args = Json::array({companyGuid.toStdString(), asOnYmd.toStdString()});
    const QString sql = QString::fromLatin1(kSnapshotSql);
    const Json rows = co_await readQuery(companyGuid, sql, args);
    OrderedTextMap<AverageCostResult> byKey;
    for (const Json &row : rows) {
        const QString name = stock_rows::text(row, "item_name", true).value_or(QString());
        const QString guid = stock_rows::text(row, "guid", true).value_or(QString());
        double amount = stock_rows::number(row, "amount").value_or(0);
        const double qty = stock_rows::number(row, "qty").value_or(0);
        const double rate = stock_rows::number(row, "rate").value_or(0);
        if (std::abs(amount) < 0.005 && qty != 0 && rate != 0)
            amount = rate * qty;
        const QString key = guid.isEmpty() ? name : guid;
        if (!byKey.contains(key))
            byKey[key] = AverageCostResult{guid, name, {}};
        byKey[key].godowns[QStringLiteral("Closing")] = GodownAverageCost{qty, amount};
    }
    QList<AverageCostResult> out;
    for (auto &[key, result] : byKey)
        out.append(std::move(result));
    co_return out;
}

QCoro::Task<StockFigures> standardRun(StockRunContext context, QDate asOn)
{
    const QString asOnYmd = dateToString(asOn);
    if (stock_texts::_isMonthEnd(asOn)) {
        QList<AverageCostResult> stored =
            co_await _directFromSnapshot(context.readQuery, context.companyGuid, asOnYmd);
        if (!stored.isEmpty()) {
            const double total = getTotalClosingValue(stored);
            co_return StockFigures{std::move(stored), total};
        }
    }
    StockCalculationValuation valuation = valuationFor(context);
    QList<AverageCostResult> results =
        co_await valuation.calculateAllAverageCost(context.companyGuid, context.booksStartYmd, asOnYmd);
    const double total = getTotalClosingValue(results);
    co_return StockFigures{std::move(results), total};
}

QCoro::Task<QHash<QString, QList<BatchAllocation>>>
_fetchGodownOpeningLots(StockReadQuery readQuery, QString companyGuid, QString asOnYmd)
{
    QHash<QString, QList<BatchAllocation>> lots;
    if (asOnYmd.isEmpty())
        co_return lots;
    try {
        const Json args = Json::array({companyGuid.toStdString(), asOnYmd.toStdString()});
        const QString sql = QString::fromLatin1(kGodownSnapshotSql);
        const Json rows = co_await readQuery(companyGuid, sql, args);
        for (const Json &row : rows) {
            const QString guid = stock_rows::text(row, "stock_item_guid", true).value_or(QString());
            if (guid.isEmpty())
                continue;
            BatchAllocation a;
            const double quantity = stock_rows::number(row, "quantity").value_or(0);
            a.amount = stock_rows::number(row, "amount").value_or(0);
            a.godown_name = stock_rows::text(row, "godown_name", true).value_or(QString());
            a.batch_name =
                stock_rows::text(row, "batch_name", true).value_or(QStringLiteral("Primary Batch"));
            a.batch_rate = stock_rows::number(row, "rate");
            a.actual_qty = a.billed_qty = quantityText(quantity);
            a.tracking_number = QStringLiteral("Not Applicable");
            lots[guid].append(std::move(a));
        }
    } catch (...) {
        // A partial snapshot would open the unread items at zero and understate the total; with
        // none, every item opens from its item master instead.
        log::line(kGdn, QStringLiteral("snapshot ") + asOnYmd +
                            QStringLiteral(" unread, items open from "
                                           "their masters: ") +
                            log::errorText(std::current_exception()));
        lots.clear();
    }
    co_return lots;
}

QCoro::Task<StockFigures> godownWiseRun(StockRunContext context, QDate asOn)
{
    const QString toYmd = dateToString(asOn);
    const QString fyEnd = stock_texts::_priorFyEndYmd(toYmd);
    const QString monthEnd = stock_texts::_priorMonthEndYmd(toYmd);
    log::line(kGdn, QStringLiteral("godown-wise: yearEnd=") + fyEnd + QStringLiteral("  monthEnd=") +
                        monthEnd + QStringLiteral("  toDate=") + toYmd);
    const auto fySnap = co_await _fetchGodownOpeningLots(context.readQuery, context.companyGuid, fyEnd);
    const auto meSnap = co_await _fetchGodownOpeningLots(context.readQuery, context.companyGuid, monthEnd);
    log::line(kGdn, QStringLiteral("snapshots: FY-end=%1 items, month-end=%2 items")
                        .arg(fySnap.size())
                        .arg(meSnap.size()));

    StockCalculationValuation valuation = valuationFor(context);
    const QList<StockItemInfo> items = co_await valuation.fetchAllStockItems(context.companyGuid);
    const QString salesOrder = QStringLiteral("Sales Order"),
                  purchaseOrder = QStringLiteral("Purchase Order");
    QStringList excluded = co_await valuation._childVoucherTypeNames(context.companyGuid, salesOrder);
    const QStringList purchaseOrders =
        co_await valuation._childVoucherTypeNames(context.companyGuid, purchaseOrder);
    excluded += purchaseOrders;
    excluded.removeDuplicates();

    QList<StockItemInfo> routed;
    QHash<QString, QString> checkpoints;
    int layered = 0, other = 0, fromMaster = 0, atZero = 0;
    for (const StockItemInfo &item : items) {
        const QString method = item.costingMethod.toLower();
        const bool isLayered =
            method.contains(QLatin1String("fifo")) || method.contains(QLatin1String("lifo"));
        const QString candidate = isLayered ? fyEnd : monthEnd;
        const auto &snapshot = isLayered ? fySnap : meSnap;
        if ((!context.booksStartYmd.isEmpty() && candidate < context.booksStartYmd) || snapshot.isEmpty()) {
            routed.append(item);
            checkpoints.insert(item.stockItemGuid, QString());
            ++fromMaster;
        } else {
            StockItemInfo copy = item;
            copy.openingAllocations = snapshot.value(item.stockItemGuid);
            // Lines after a checkpoint are filed under the empty batch key; the opening lots join
            // them there, or every sale would leave the snapshot's lot whole.
            for (BatchAllocation &a : copy.openingAllocations)
                a.batch_name.clear();
            if (copy.openingAllocations.isEmpty())
                ++atZero;
            routed.append(std::move(copy));
            checkpoints.insert(item.stockItemGuid, candidate);
        }
        ++(isLayered ? layered : other);
    }
    log::line(kGdn, QStringLiteral("routing: %1 FIFO/LIFO (FY-end), %2 Avg/other (month-end); %3 opened from "
                                   "item master (checkpoint < books-start); %4 opened at 0 (snapshot absent "
                                   "in-window); %5 total")
                        .arg(layered)
                        .arg(other)
                        .arg(fromMaster)
                        .arg(atZero)
                        .arg(items.size()));

    const StockDirectory directory = co_await valuation.buildStockDirectoryWithBatch(
        context.companyGuid, toYmd, routed, checkpoints, excluded);
    QList<AverageCostResult> results;
    results.reserve(routed.size());
    const StockDirectoryEntry none;
    for (const StockItemInfo &item : routed) {
        const StockDirectoryEntry *entry = directory.find(item.stockItemGuid);
        const QString checkpoint = checkpoints.value(item.stockItemGuid);
        const QString start = checkpoint.isEmpty() ? context.booksStartYmd : checkpoint;
        results.append(valuation.valueItem(entry ? *entry : none, item, start, toYmd));
    }
    const double total = getTotalClosingValue(results);
    int missing = 0;
    for (const AverageCostResult &r : results) {
        if (std::abs(r.closingQty()) > 0.0005 && std::abs(r.closingValue()) < 0.005) {
            log::line(kGdn, QStringLiteral("MISSING-VALUE: ") + r.itemName + QStringLiteral("  qty=") +
                                twoDecimals(r.closingQty()) + QStringLiteral(" val=0"));
            ++missing;
        }
    }
    log::line(kGdn, QStringLiteral("GODOWN-WISE TOTAL = %1  (%2 items; %3 with qty but zero value)")
                        .arg(twoDecimals(total))
                        .arg(results.size())
                        .arg(missing));
    co_return StockFigures{std::move(results), total};
}

StockComparison compareWithServer(const Json &reply, const QList<AverageCostResult> &results)
{
    if (!reply.is_object())
        throw StockDataException("The closing stock reply is not a map");
    const auto meta = reply.find("meta");
    if (meta != reply.end() && meta->is_object()) {
        log::line(kApiMeta, metaText(*meta));
        const auto debug = meta->find("debug");
        if (debug != meta->end() && debug->is_array())
            for (const Json &line : *debug)
                log::line(kApiDbg, line.is_string() ? QString::fromStdString(line.get<std::string>())
                                                    : QString::fromUtf8(json::dump(line)));
    }

    OrderedTextMap<Json> server;
    const auto items = reply.find("items");
    if (items != reply.end() && !items->is_null()) {
        if (!items->is_array())
            throw StockDataException("The closing stock items are not a list");
        for (const Json &item : *items) {
            if (!item.is_object())
                throw StockDataException("A closing stock item is not a map");
            const auto guid = item.find("guid");
            const QString key = guid == item.end() || guid->is_null() ? QString()
                                : guid->is_string() ? QString::fromStdString(guid->get<std::string>())
                                                    : QString::fromUtf8(json::dump(*guid));
            server[key] = item;
        }
    }
    struct Local
    {
        double value = 0;
        QString name;
    };
    OrderedTextMap<Local> local;
    for (const AverageCostResult &r : results)
        local[r.stockItemGuid] = Local{r.closingValue(), r.itemName};

    QStringList keys;
    for (const auto &[key, l] : local)
        keys << key;
    for (const auto &[key, item] : server)
        if (!local.contains(key))
            keys << key;

    StockComparison out;
    for (const QString &key : keys) {
        const Local *l = local.find(key);
        const Json *item = server.find(key);
        const double localValue = l ? l->value : 0;
        const double apiValue = item ? replyNumber(*item, "value") : 0;
        const double diff = apiValue - localValue;
        if (std::abs(diff) < 0.01)
            continue;
        QString name = l ? l->name : QString();
        if (name.isEmpty() && item && item->contains("name") && !(*item)["name"].is_null())
            name = (*item)["name"].is_string() ? QString::fromStdString((*item)["name"].get<std::string>())
                                               : QString::fromUtf8(json::dump((*item)["name"]));
        if (name.isEmpty())
            name = key;
        out.differences.append(StockDifference{name, localValue, apiValue, diff});
    }
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const StockDifference &a, const StockDifference &b) {
                         return std::abs(a.diff) > std::abs(b.diff);
                     });
    for (qsizetype i = 0; i < std::min<qsizetype>(40, out.differences.size()); ++i) {
        const StockDifference &d = out.differences[i];
        log::line(kApiDiff, d.name + QStringLiteral("  local=") + twoDecimals(d.local) +
                                QStringLiteral("  api=") + twoDecimals(d.api) + QStringLiteral("  diff=") +
                                twoDecimals(d.diff));
    }
    out.total = replyNumber(reply, "total");
    out.itemCount = qint64(std::trunc(replyNumber(reply, "item_count")));
    return out;
}

QList<StockClosingRow> exportRows(const QList<AverageCostResult> &results)
{
    QList<StockClosingRow> rows;
    for (const AverageCostResult &r : results) {
        const double value = r.closingValue();
        const double quantity = r.closingQty();
        if (std::abs(value) <= 0.005 && std::abs(quantity) <= 0.0005)
            continue;
        rows.append(StockClosingRow{r.itemName, quantity, quantity != 0 ? value / quantity : 0, value});
    }
    return rows;
}

QCoro::Task<std::optional<QString>> exportWorkbook(StockExportPorts ports, QByteArray bytes, QString fileName)
{
    auto saving = saveExport(std::move(ports), QStringLiteral("Save closing stock as Excel"),
                             std::move(fileName), {QStringLiteral("xlsx")}, std::move(bytes));
    co_return co_await std::move(saving);
}

} // namespace zuvo::stock_runs
