// The stock valuation report: which valuation applies, its dates and layout, and the notes around
// the figures; the values themselves are the stock valuer's.
#include "reports/statements/stock_valuation_report.h"

#include "reports/report_helpers.h"
#include "reports/statements/balance_sheet_fetch.h"
#include "utils/date_utils.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

// Used both as the key in each item row and as the column named in the layout; the two must be the
// same text or the column would find no values.
const char *const kValueColumn = "Stock Value (\u20B9)";

// Tests the form alone, not whether the date exists in the calendar. The explicit range admits
// ASCII digits, where QChar's own digit test would also accept those of other scripts.
bool eightDigits(const QString &text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

// A bind that is absent or null means the total. A value that is not a string is turned into text,
// and a text the layouts do not know ends up in the closing-stock layout.
QString viewOf(const AskZuvoDecoded &decoded)
{
    const auto it = decoded.binds.find("_stock_view");
    if (it == decoded.binds.end() || it->is_null())
        return QStringLiteral("total");
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// A figure card has no axes, so x and y stay unset and the value columns alone tell which keys of
// the row to show.
AskZuvoUiSpec kpiSpec(const QString &title, const QString &basis, QStringList valueColumns)
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("kpi");
    ui.title = title;
    ui.basis = basis;
    ui.valueColumns = std::move(valueColumns);
    return ui;
}

QString titleOr(const AskZuvoDecoded &decoded, const QString &fallback)
{
    return decoded.builtin.title.isEmpty() ? fallback : decoded.builtin.title;
}

} // namespace

// The question's own date wins if it has the eight-digit form; otherwise the date handed in by the
// caller is used without a message. "20240331" is taken, "2024-03-31" is not.
QString StockValuationReport::_svDate(const OptionalText &spec, const QString &engine)
{
    return spec && eightDigits(*spec) ? *spec : engine;
}

// Counts items by method label, zero-valued items included, and lists the commonest first: labels
// A, B, A give "(2 A, 1 B)". The linear search keeps first-seen order, which the stable sort then
// preserves between equal counts.
QString StockValuationReport::_svMethodCounts(const std::vector<RavOzeStockItemValue> &items)
{
    std::vector<std::pair<QString, int>> counts;
    for (const RavOzeStockItemValue &item : items) {
        const auto it = std::find_if(counts.begin(), counts.end(),
                                     [&item](const auto &c) { return c.first == item.methodLabel; });
        if (it == counts.end())
            counts.emplace_back(item.methodLabel, 1);
        else
            ++it->second;
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList parts;
    for (const auto &[label, n] : counts)
        parts << QString::number(n) + QLatin1Char(' ') + label;
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Settles the view and dates, then hands over to the item-wise or the ledger valuation. An
// exception from the database, the valuer or either branch is caught here and becomes the answer's
// error text.
QCoro::Task<AskZuvoResult> StockValuationReport::_stockValuation(AskZuvoDecoded decoded, QString companyGuid,
                                                                 QString toYmd, QString fromYmd)
{
    const QString view = viewOf(decoded);
    const QString asOn = _svDate(decoded.builtin.toDate, toYmd);
    const QString from = _svDate(decoded.builtin.fromDate, fromYmd);
    AskZuvoResult r;
    std::exception_ptr failure;
    try {
        std::shared_ptr<LocalDatabase> db = co_await m_context.books().database();
        ReportContext &context = m_context;
        // The valuer reports its queries through this callback, which holds the context by
        // reference. Both branches borrow the valuer and are awaited inside this block, so it
        // outlives their use of it.
        RavOzeStockValuation valuer(
            db, [&context](const QString &sql, const Json &args) { context.captureQuery(sql, args); });
        const RavOzeStockCompanyCtx ctx = co_await valuer.companyContext(companyGuid);
        // Opening stock is the stock at the close of the day before the period. At or before the
        // start of the books there is no such day, so the start date itself is used: from 20240401
        // the cut is 20240331 if the books began in 2023, but 20240401 if they began that day.
        const QString openingCut = from <= ctx.booksFrom ? from : getPreviousDate(from);
        const QStringList notes{QStringLiteral("Stock is valued as at the end date \u00B7 the period start "
                                               "never bounds it (a balance, not a flow).")};
        if (ctx.maintainsInventory)
            r = co_await _svItemWise(valuer, decoded, companyGuid, view, asOn, from, openingCut, notes);
        else
            r = co_await _svLedgers(valuer, decoded, companyGuid, view, asOn, openingCut, notes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A fresh result is used so that the error text goes out without rows or layout.
        AskZuvoResult failed;
        failed.error = QStringLiteral("Stock valuation failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return r;
}

namespace {

// Values are added with their signs, so an item of negative value lowers the sum.
double sumOf(const std::vector<RavOzeStockItemValue> &items)
{
    double sum = 0;
    for (const RavOzeStockItemValue &item : items)
        sum += item.value;
    return sum;
}

// The item list: the items of a value, largest first, cut to the question's top count.
AskZuvoResult itemRows(const AskZuvoDecoded &decoded, std::vector<RavOzeStockItemValue> items, double closing,
                       const QString &asOn, QStringList &notes)
{
    // The count is taken before the zero items are erased, because the note below needs the
    // difference.
    const size_t all = items.size();
    // Half a paisa or less counts as zero. The test is on the size, so items of negative value
    // stay in the list, and the signed sort then puts them last.
    std::erase_if(items, [](const RavOzeStockItemValue &i) { return std::fabs(i.value) <= 0.005; });
    std::stable_sort(
        items.begin(), items.end(),
        [](const RavOzeStockItemValue &a, const RavOzeStockItemValue &b) { return a.value > b.value; });
    if (items.size() < all)
        notes << QString::number(all - items.size()) +
                     QStringLiteral(" items with zero closing value are not listed.");
    // No top count becomes 0, which below means the full list with a total row.
    const qint64 top = decoded.builtin.topN.value_or(0);
    AskZuvoResult r;
    const size_t shown = top >= 1 && size_t(top) < items.size() ? size_t(top) : items.size();
    for (size_t i = 0; i < shown; ++i)
        r.rows.push_back(Json{{"Item", items[i].itemName.toStdString()}, {kValueColumn, items[i].value}});
    // The total row closes a full list only; under a cut list it would not match the rows above
    // it, so the total goes into a note instead. It is the sum from before the zero items were
    // dropped.
    if (top < 1 && !items.empty())
        r.rows.push_back(Json{{"Item", "TOTAL"}, {kValueColumn, closing}});
    // The number of items is the one left after the zero items went: 12 items with 2 at zero and a
    // top count of 5 read "Top 5 of 10 items".
    if (top >= 1)
        notes << QStringLiteral("Top ") + QString::number(top) + QStringLiteral(" of ") +
                     QString::number(items.size()) + QStringLiteral(" items; the total (\u20B9") +
                     statements::_inrFormat(std::fabs(closing)) + QStringLiteral(") covers ALL items.");
    r.ui.format = QStringLiteral("bar");
    r.ui.title = titleOr(decoded, QStringLiteral("Stock value by item \u00B7 as on ") + _prettyDate(asOn));
    r.ui.basis = QStringLiteral("At cost \u00B7 item-wise valuation");
    r.ui.x = QStringLiteral("Item");
    r.ui.y = {QString::fromUtf8(kValueColumn)};
    r.ui.valueColumns = r.ui.y;
    return r;
}

} // namespace

// Closing stock is valued once, for whichever view was asked, because the method counts and the
// negative-stock note also need the items. The opening valuation is a second run, made for the
// "both" view alone.
QCoro::Task<AskZuvoResult> StockValuationReport::_svItemWise(RavOzeStockValuation &valuer,
                                                             AskZuvoDecoded decoded, QString companyGuid,
                                                             QString view, QString asOn, QString from,
                                                             QString openingCut, QStringList notes)
{
    const std::vector<RavOzeStockItemValue> items = co_await valuer.valueAllAsOn(companyGuid, asOn);
    const double closing = sumOf(items);
    notes << QStringLiteral("Valued item-wise on each item's own costing method ") + _svMethodCounts(items) +
                 QStringLiteral(" \u00B7 the same engine as the Profit & Loss screen.")
          << QStringLiteral("Closing valued as at ") + _prettyDate(asOn) + QStringLiteral(".")
          << QStringLiteral("Values only; quantities are not shown (Tally quantities carry mixed units).");
    // Items whose method label is "value" are passed over, whatever their quantity. The small
    // margin keeps a remainder of floating-point sums from counting as negative: -2 counts,
    // -0.0000000001 does not.
    const auto negative = std::count_if(items.begin(), items.end(), [](const RavOzeStockItemValue &i) {
        return i.methodLabel != QLatin1String("value") && i.quantity < -1e-9;
    });
    if (negative > 0)
        notes << QString::number(negative) +
                     QStringLiteral(
                         " item(s) show NEGATIVE closing stock (more outward than inward booked). Their "
                         "value is estimated at average inward cost and may differ from Tally's figure "
                         "\u00B7 a books data-check, not a valuation truth.");
    AskZuvoResult r;
    const QString basis = QStringLiteral("At cost \u00B7 item-wise valuation");
    if (view == QLatin1String("item")) {
        r = itemRows(decoded, items, closing, asOn, notes);
    } else if (view == QLatin1String("both")) {
        const std::vector<RavOzeStockItemValue> opening =
            co_await valuer.valueAllAsOn(companyGuid, openingCut);
        notes << QStringLiteral("Opening valued as at ") + _prettyDate(openingCut) + QStringLiteral(".");
        r.rows.push_back(Json{{"Opening Stock", sumOf(opening)}, {"Closing Stock", closing}});
        r.ui = kpiSpec(titleOr(decoded, QStringLiteral("Opening vs closing stock \u00B7 ") +
                                            _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(asOn)),
                       basis, {QStringLiteral("Opening Stock"), QStringLiteral("Closing Stock")});
    } else {
        // The plain total and any unknown view arrive here.
        r.rows.push_back(Json{{"Closing Stock", closing}});
        r.ui = kpiSpec(titleOr(decoded, QStringLiteral("Closing stock value as on ") + _prettyDate(asOn)),
                       basis, {QStringLiteral("Closing Stock")});
    }
    // Set last, because itemRows and the opening branch still add to the notes, and because the
    // result may have been replaced as a whole by itemRows.
    r.assumptions = notes;
    co_return r;
}

// The way for companies without item-wise inventory. An item view cannot be met here, so it gets
// the closing figure, and the first note tells why there is no breakdown.
QCoro::Task<AskZuvoResult> StockValuationReport::_svLedgers(RavOzeStockValuation &valuer,
                                                            AskZuvoDecoded decoded, QString companyGuid,
                                                            QString view, QString asOn, QString openingCut,
                                                            QStringList notes)
{
    notes << QStringLiteral(
        "Computed from Stock-in-Hand ledger balances \u00B7 this company does not maintain "
        "item-wise inventory, so an item breakdown is not available.");
    const double closing = co_await valuer.stockInHandLedgerValueAsOn(companyGuid, asOn);
    notes << QStringLiteral("Closing valued as at ") + _prettyDate(asOn) + QStringLiteral(".");
    Json row = Json::object();
    // The opening balance costs another query, so it is fetched for this view alone, at the cut
    // worked out by _stockValuation.
    if (view == QLatin1String("both")) {
        row["Opening Stock"] = co_await valuer.stockInHandLedgerValueAsOn(companyGuid, openingCut);
        notes << QStringLiteral("Opening valued as at ") + _prettyDate(openingCut) + QStringLiteral(".");
    }
    row["Closing Stock"] = closing;
    QStringList columns;
    // The columns are read back from the finished row, so they match its keys in number and order
    // with or without the opening figure.
    for (auto it = row.begin(); it != row.end(); ++it)
        columns << QString::fromStdString(it.key());
    AskZuvoResult r;
    r.rows.push_back(row);
    r.ui = kpiSpec(titleOr(decoded, QStringLiteral("Stock value as on ") + _prettyDate(asOn)),
                   QStringLiteral("Stock-in-Hand ledger balance \u00B7 book value"), columns);
    r.assumptions = notes;
    co_return r;
}

} // namespace zuvo
