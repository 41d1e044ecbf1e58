/*
 * Values the closing stock, checks it against a server reply and prepares and saves its workbook,
 * in free functions that share no state between calls. A run turns its context into a valuation,
 * awaits the item results and adds them up; the godown-wise run awaits the standard one and then
 * logs the items that have quantity but no value. The comparison matches a server reply to such
 * results by item GUID and returns what differs, logging as it goes. Export takes two steps: rows
 * are built from the results first, and the finished workbook's bytes go to the save dialog
 * afterwards.
 */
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

// The constructor takes just the reading function, so the four voucher type lists must be set here
// before a calculation starts.
StockCalculationValuation valuationFor(const StockRunContext &context)
{
    StockCalculationValuation valuation(context.readQuery);
    valuation._debitNoteTypes = context.debitNoteTypes;
    valuation._creditNoteTypes = context.creditNoteTypes;
    valuation._purchaseTypes = context.purchaseTypes;
    valuation._salesTypes = context.salesTypes;
    return valuation;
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
        // The debug member is left out because compareWithServer logs its lines one by one under
        // their own prefix.
        if (it.key() == "debug")
            continue;
        const QString value = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString::fromUtf8(json::dump(*it));
        parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + value;
    }
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// An absent or null member counts as 0, while a member of another type, such as the text "12.5",
// throws instead of being converted.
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

// Every item by the stock valuer over its whole history: a stored month-end closing is not read, so
// the figure on any date, and each godown's share, is the one every other stock figure shows.
QCoro::Task<StockFigures> standardRun(StockRunContext context, QDate asOn)
{
    const QString asOnYmd = dateToString(asOn);
    StockCalculationValuation valuation = valuationFor(context);
    QList<AverageCostResult> results =
        co_await valuation.calculateAllAverageCost(context.companyGuid, context.booksStartYmd, asOnYmd);
    // The total is taken before the results are moved into the return value; a braced list is
    // evaluated left to right, so summing inside it would read a list already moved from.
    const double total = getTotalClosingValue(results);
    co_return StockFigures{std::move(results), total};
}

// The same valuation, its godowns listed: each godown's share of its item's value.
QCoro::Task<StockFigures> godownWiseRun(StockRunContext context, QDate asOn)
{
    StockFigures figures = co_await standardRun(std::move(context), asOn);
    int missing = 0;
    for (const AverageCostResult &r : figures.results) {
        // An item is reported when its quantity is beyond 0.0005 either way and its value would
        // round to 0.00. A quantity of 12 with a value of 0.004 is logged, a value of 0.01 is not.
        // The count is for the log alone: the figures go back unchanged.
        if (std::abs(r.closingQty()) > 0.0005 && std::abs(r.closingValue()) < 0.005) {
            log::line(kGdn, QStringLiteral("MISSING-VALUE: ") + r.itemName + QStringLiteral("  qty=") +
                                twoDecimals(r.closingQty()) + QStringLiteral(" val=0"));
            ++missing;
        }
    }
    log::line(kGdn, QStringLiteral("GODOWN-WISE TOTAL = %1  (%2 items; %3 with qty but zero value)")
                        .arg(twoDecimals(figures.total))
                        .arg(figures.results.size())
                        .arg(missing));
    co_return figures;
}

// The metadata is logged first, so it is in the log even when the items that follow are malformed
// and the comparison throws.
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

    // Server items are keyed by GUID, a GUID that is not text by its JSON form, so 42 becomes
    // "42". If a key comes twice, the later item replaces the earlier one. Absent or null items
    // leave the map empty, and the local items are then compared with 0.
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

    // The keys are the union of both sides, local ones first, then those known to the server
    // alone, so an item missing on either side is still compared and none is visited twice.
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
        // The sign follows the server: local 1500.00 against 1450.50 gives -49.50, and an item the
        // server lacks gives its whole local value as a negative. Differences below 0.01 are
        // dropped as rounding noise.
        const double diff = apiValue - localValue;
        if (std::abs(diff) < 0.01)
            continue;
        QString name = l ? l->name : QString();
        if (name.isEmpty() && item && item->contains("name") && !(*item)["name"].is_null())
            name = (*item)["name"].is_string() ? QString::fromStdString((*item)["name"].get<std::string>())
                                               : QString::fromUtf8(json::dump((*item)["name"]));
        // The local name wins, then the server's, and the key is the last resort, so a difference
        // can still be traced to its item.
        if (name.isEmpty())
            name = key;
        out.differences.append(StockDifference{name, localValue, apiValue, diff});
    }
    // Sorting is by size without the sign, so -49.50 comes before 20.00. Equal sizes keep the key
    // order from above, which makes the list repeatable.
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const StockDifference &a, const StockDifference &b) {
                         return std::abs(a.diff) > std::abs(b.diff);
                     });
    // The limit of 40 applies to the log; the returned list holds all the differences.
    for (qsizetype i = 0; i < std::min<qsizetype>(40, out.differences.size()); ++i) {
        const StockDifference &d = out.differences[i];
        log::line(kApiDiff, d.name + QStringLiteral("  local=") + twoDecimals(d.local) +
                                QStringLiteral("  api=") + twoDecimals(d.api) + QStringLiteral("  diff=") +
                                twoDecimals(d.diff));
    }
    // Total and count are the server's own statements, not sums over its items. The count is cut
    // to a whole number, 12.9 becoming 12.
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
        // A row is dropped when both value and quantity are negligible; one that has value but no
        // quantity stays, because it is part of the total. Its rate is then 0, which avoids a
        // division by zero. Otherwise 4 units worth 50.00 give a rate of 12.50.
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
