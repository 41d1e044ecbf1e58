// The rate lens's views: the latest rates and every priced line of one item, its monthly trend,
// and the two item-wise comparisons of the average selling rate with the average buying rate.
#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/rate_lens/rate_lens_report.h"
#include "reports/rate_lens/rate_lens_sql.h"
#include "reports/report_helpers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zuvo {

using namespace reports;
using cash_flow_cells::bindText;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;
namespace sql = rate_lens_sql;

namespace {

const QString kDot = QStringLiteral(" \u00B7 ");
const QString kSpreadBasis =
    QStringLiteral("indicative \u00B7 average-rate compare, not FIFO valuation \u00B7 "
                   "mixed-unit items skipped");

// A title already carried by the question wins; `title` is only the fallback. The names in `money`
// must match the column keys of the rows exactly.
AskZuvoUiSpec rateSpec(const AskZuvoDecoded &decoded, const QString &title, const QString &rowNoun,
                       const QString &basis, QStringList money)
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    ui.title = spec0(decoded).value_or(title);
    ui.rowNoun = rowNoun;
    ui.family = QStringLiteral("rate_margin");
    ui.basis = basis;
    ui.valueColumns = std::move(money);
    return ui;
}

// "<n> item" or "<n> items".
QString itemCount(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

// Turns a row of _rateLines into a table row. Missing fields become null instead of throwing, and
// a null rate (a line without quantity) stays null rather than showing as 0.
Json displayLine(const Json &line)
{
    const QString d = text(line, "d");
    return Json{{"Date", s(d.isEmpty() ? QString() : _prettyDate(d))},
                {"Party", line.value("party", Json())},
                {"Qty", line.value("qty", Json())},
                {"Unit", line.value("unit", Json())},
                {"Rate", line.value("rate", Json())},
                {"Value", line.value("value", Json())},
                {"voucher_guid", line.value("voucher_guid", Json())}};
}

// Passing no detail makes _rateDecode erase "lines", without which the dispatch would never reach
// the item-wise views.
AskZuvoRelated spreadRankChip(const AskZuvoDecoded &decoded)
{
    return {QStringLiteral("Where you earn your spread \u00B7 item-wise"),
            RateLensReport::_rateDecode(decoded, QStringLiteral("Where you earn your spread"),
                                        QStringLiteral("spread_rank"))};
}

AskZuvoRelated belowBuyChip(const AskZuvoDecoded &decoded)
{
    return {QStringLiteral("Items selling below buying rate"),
            RateLensReport::_rateDecode(decoded, QStringLiteral("Items selling below buying rate"),
                                        QStringLiteral("below_buy"))};
}

} // namespace

// Serves both the short list and the full list, so the two show the same columns and signs. An
// empty `month` means no month filter, and `latestOnly` cuts the list after sorting.
QCoro::Task<Json> RateLensReport::_rateLines(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                             QString from, QString to, QString side, QString item,
                                             bool latestOnly, QString month)
{
    const QString sign = sql::sign(side);
    // Quantity and value carry the side's sign, while the rate is taken from absolute values. A
    // purchase of " 12 Nos" held as -1200 shows 12, 1200 and rate 100; a sales return of 5 held as
    // -500 shows -5, -500 and still rate 100. A zero quantity gives a null rate, and a quantity
    // text without a space gives the unit "(none)".
    QString q =
        sql::sideCtes() +
        QStringLiteral("SELECT v.date AS d, CASE WHEN TRIM(COALESCE(v.party_ledger_name, '')) = '' THEN "
                       "'(no party)' ELSE TRIM(v.party_ledger_name) END AS party, CASE WHEN %1 THEN %2 "
                       "ELSE '(none)' END AS unit, %3 AS qty, CASE WHEN %4 = 0 THEN NULL ELSE "
                       "ROUND(ABS(vie.amount) / ABS(%4), 2) END AS rate, %5 AS value, vie.voucher_guid "
                       "AS voucher_guid ")
            .arg(sql::hasUnit(), sql::unit(), sql::signedRound(sign, sql::signedQty(), 3), sql::signedQty(),
                 sql::signedRound(sign, QStringLiteral("vie.amount"), 2)) +
        sql::pricedLines(QStringLiteral(" AND vie.stock_item_name = ?"));
    Json args = sql::sideArgs(companyGuid, sql::reservedGroup(side));
    // The item goes before the dates because its condition is placed ahead of the date range in
    // pricedLines.
    args.push_back(s(item));
    args.push_back(s(from));
    args.push_back(s(to));
    // The month condition is appended after the dates, so its value must be pushed last. It
    // narrows the period and does not replace it: for a period starting on 20240415, month 202404
    // still begins on the 15th.
    if (!month.isEmpty()) {
        q += QStringLiteral(" AND substr(v.date, 1, 6) = ?");
        args.push_back(s(month));
    }
    // The id decides between lines of the same day, so the order is fixed and the first row is the
    // latest entry. _rateLastRateView relies on that for its "last" figures.
    q += QStringLiteral(" ORDER BY v.date DESC, vie.id DESC");
    // Keep this number in step with the sentence in _rateLastRateView that speaks of the 15 most
    // recent lines.
    if (latestOnly)
        q += QStringLiteral(" LIMIT 15");
    co_return co_await _rateQuery(db, q, args);
}

// Shows the newest lines of one item and condenses them into meta figures: the latest line's
// details and the range of the rates shown.
QCoro::Task<AskZuvoResult> RateLensReport::_rateLastRateView(AskZuvoDecoded decoded,
                                                             std::shared_ptr<LocalDatabase> db,
                                                             QString companyGuid, QString from, QString to,
                                                             QString side, QString item)
{
    const Json lines = co_await _rateLines(db, companyGuid, from, to, side, item, true, QString());
    if (lines.empty())
        co_return _rateNoData(decoded, side, from, item, to);
    const QString word = _rateSideWord(side);
    AskZuvoResult r;
    // The range covers only the lines fetched, at most 15, and not the whole period. Both ends
    // stay 0 when no line has a positive rate.
    double rateMin = 0, rateMax = 0;
    bool anyRate = false;
    for (const Json &line : lines) {
        r.rows.push_back(displayLine(line));
        const double rate = number(line, "rate");
        if (rate > 0) {
            // The first usable rate seeds both ends; comparing against the initial 0 would leave
            // the minimum at 0 for good.
            rateMin = anyRate ? std::min(rateMin, rate) : rate;
            rateMax = anyRate ? std::max(rateMax, rate) : rate;
            anyRate = true;
        }
    }
    // Valid because the empty case has already returned. The lines come newest first, so this is
    // the latest one; it may be a return, in which case its quantity and value are negative.
    const Json &latest = lines[0];
    // Measured on the period actually used, so after a widening the chip names the longer span.
    const int months = _rateMonthsBetween(from, to);
    r.ui = rateSpec(decoded, item + kDot + QStringLiteral("last ") + word + QStringLiteral(" rate"),
                    QStringLiteral("transaction"), sql::linesBasis(),
                    {QStringLiteral("Rate"), QStringLiteral("Value")});
    r.meta = Json{{"rate_view", "last_rate"},
                  {"rate_side", s(side)},
                  {"rate_item", s(item)},
                  {"last_rate", number(latest, "rate")},
                  {"last_party", s(text(latest, "party"))},
                  {"last_date", s(text(latest, "d"))},
                  {"last_value", number(latest, "value")},
                  {"last_qty", number(latest, "qty")},
                  {"unit", s(text(latest, "unit"))},
                  {"rate_min", rateMin},
                  {"rate_max", rateMax},
                  {"lines_shown", static_cast<qint64>(lines.size())}};
    // The side is passed on explicitly, so the trend reads the same side as this list.
    r.related.push_back(
        {QString::number(months) + QStringLiteral(" months of ") + item + QStringLiteral("'s rate trend"),
         _rateDecode(decoded,
                     item + kDot + QStringLiteral("is the ") + side +
                         QStringLiteral(" rate rising or falling?"),
                     QStringLiteral("rate_trend"), std::nullopt, item, std::nullopt, side)});
    // Same view and item, but the "lines" detail lifts the limit of 15.
    r.related.push_back(
        {QStringLiteral("All ") + word + QStringLiteral(" lines of ") + item,
         _rateDecode(decoded, item + kDot + QStringLiteral("every ") + word + QStringLiteral(" line"),
                     QStringLiteral("last_rate"), QStringLiteral("lines"), item, std::nullopt, side)});
    r.related.push_back(spreadRankChip(decoded));
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("The 15 most recent priced ") + word + QStringLiteral(" lines of ") +
                         quoted(item) +
                         QStringLiteral(
                             ". Rate = line value \u00F7 line quantity, in the unit shown. Delivery / "
                             "Receipt Notes (quantity but no value) are excluded so the rate is the "
                             "priced rate, not a half-value blend. A negative Value is a ") +
                         (side == QLatin1String("purchase") ? QStringLiteral("debit")
                                                            : QStringLiteral("credit")) +
                         QStringLiteral(" note (a return).");
    co_return r;
}

// Lists the lines behind a figure and closes with a TOTAL row. It can be narrowed to one month
// through the bind that the trend view's chip sets.
QCoro::Task<AskZuvoResult> RateLensReport::_rateLinesDetail(AskZuvoDecoded decoded,
                                                            std::shared_ptr<LocalDatabase> db,
                                                            QString companyGuid, QString from, QString to,
                                                            QString side, QString item)
{
    const QString monthBind = bindText(decoded, "_rate_month");
    // Only a six-character value counts as a month. Anything else is dropped, and the whole period
    // is listed.
    const QString month = monthBind.size() == 6 ? monthBind : QString();
    const Json lines = co_await _rateLines(db, companyGuid, from, to, side, item, false, month);
    if (lines.empty())
        co_return _rateNoData(decoded, side, from, item, to);
    const QString word = _rateSideWord(side);
    AskZuvoResult r;
    // Returns carry negative quantities and values, so these sums are net of them.
    double qty = 0, value = 0;
    QStringList units;
    for (const Json &line : lines) {
        r.rows.push_back(displayLine(line));
        qty += number(line, "qty");
        value += number(line, "value");
        // "(none)" counts as a unit of its own: an item with lines in "Nos" and one line without a
        // unit is treated as mixed.
        const QString unit = text(line, "unit");
        if (!units.contains(unit))
            units << unit;
    }
    // Quantities in different units cannot be added, so the TOTAL row leaves quantity, unit and
    // rate blank unless all lines share one unit.
    const bool single = units.size() == 1;
    const int n = static_cast<int>(lines.size());
    // The total rate is weighted by quantity, not the mean of the line rates: 10 at 100 and 30 at
    // 120 give 4600 / 40 = 115, not 110. If returns cancel the quantity the rate is null, which
    // avoids a division by zero. The empty voucher_guid marks a row that has no voucher behind it.
    r.rows.push_back(Json{{"Date", "TOTAL"},
                          {"Party", s(QString::number(n) + QStringLiteral(" lines"))},
                          {"Qty", single ? Json(_round2(qty)) : Json()},
                          {"Unit", single ? s(units.first()) : std::string()},
                          {"Rate", single && std::fabs(qty) > 1e-9 ? Json(_round2(value / qty)) : Json()},
                          {"Value", _round2(value)},
                          {"voucher_guid", ""}});
    // The meta figure uses 0 where the row uses null. It is filled for mixed units too, so it has
    // to be read together with single_unit.
    const double average = std::fabs(qty) > 1e-9 ? value / qty : 0;
    r.ui = rateSpec(decoded, item + kDot + word + QStringLiteral(" lines"), QStringLiteral("transaction"),
                    sql::linesBasis(), {QStringLiteral("Rate"), QStringLiteral("Value")});
    r.meta = Json{{"rate_view", "lines"},
                  {"rate_side", s(side)},
                  {"rate_item", s(item)},
                  {"lines_n", n},
                  {"lines_value", _round2(value)},
                  {"lines_qty", _round2(qty)},
                  {"lines_unit", single ? s(units.first()) : std::string()},
                  {"lines_avg", _round2(average)},
                  {"single_unit", single}};
    if (!month.isEmpty())
        r.meta["lines_month"] = s(_rateMonthLabel(month));
    // Drops the month and the detail, so the trend opens on the whole period even when this list
    // covered a single month.
    r.related.push_back({word + QStringLiteral(" rate trend for ") + item,
                         _rateDecode(decoded, item + kDot + word + QStringLiteral(" rate trend"),
                                     QStringLiteral("rate_trend"), std::nullopt, item, std::nullopt, side)});
    r.related.push_back(spreadRankChip(decoded));
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Every priced ") + word + QStringLiteral(" line of ") + quoted(item) +
                         (month.isEmpty() ? QString() : QStringLiteral(" in ") + _rateMonthLabel(month)) +
                         QStringLiteral(
                             ": the transactions behind the average. TOTAL Value and (single-unit) "
                             "average tie to the figure you drilled from.");
    co_return r;
}

namespace {

// One month of the item in one unit, net of returns. Rows are stored only after the quantity is
// known to be non-zero, so `rate` is then a real quotient; `n` is the number of lines behind it.
struct MonthRow
{
    QString ym;
    double value = 0;
    double qty = 0;
    double rate = 0;
    qint64 n = 0;
};

// Averages the rows from `begin` up to but not including `end`, weighted by quantity: months of
// 1000 for 10 and 3600 for 30 give 115. An empty range, or quantities that cancel out, gives 0.
double avgOf(const std::vector<MonthRow> &rows, size_t begin, size_t end)
{
    double value = 0, qty = 0;
    for (size_t i = begin; i < end; ++i) {
        value += rows[i].value;
        qty += rows[i].qty;
    }
    return std::fabs(qty) >= 1e-9 ? value / qty : 0;
}

} // namespace

// Sums the item's lines per month and unit in SQL, then branches. With several units it answers
// with one row per unit and no trend; with one unit it builds the monthly series and its trend
// figures.
QCoro::Task<AskZuvoResult> RateLensReport::_rateTrendView(AskZuvoDecoded decoded,
                                                          std::shared_ptr<LocalDatabase> db,
                                                          QString companyGuid, QString from, QString to,
                                                          QString side, QString item)
{
    const QString sign = sql::sign(side);
    // The sign is applied to the finished sums, so returns have already been subtracted within
    // their month. Lines without a unit or with zero quantity are filtered out, because they
    // cannot contribute to a rate. The smallest line id orders the units inside a month, which
    // keeps the unit order below stable.
    const QString q =
        sql::sideCtes() +
        QStringLiteral(
            "SELECT substr(v.date, 1, 6) AS ym, %1 AS unit, %2 AS value, %3 AS qty, COUNT(*) AS n ")
            .arg(sql::unit(), sql::signedRound(sign, QStringLiteral("SUM(vie.amount)"), 2),
                 sql::signedRound(sign, QStringLiteral("SUM(") + sql::signedQty() + QStringLiteral(")"), 3)) +
        sql::pricedLines(QStringLiteral(" AND vie.stock_item_name = ?")) + sql::withUnitAndQty() +
        QStringLiteral(" GROUP BY ym, %1 ORDER BY ym, MIN(vie.id)").arg(sql::unit());
    // The unit and quantity filter has no marks of its own, so the dates remain the last values.
    Json args = sql::sideArgs(companyGuid, sql::reservedGroup(side));
    args.push_back(s(item));
    args.push_back(s(from));
    args.push_back(s(to));
    const Json rows = co_await _rateQuery(db, q, args);
    if (rows.empty())
        co_return _rateNoData(decoded, side, from, item, to);
    const QString word = _rateSideWord(side);
    // Collects the distinct units in the order met; their number decides between the two answers.
    QStringList units;
    for (const Json &row : rows)
        if (!units.contains(text(row, "unit")))
            units << text(row, "unit");
    const QString basis =
        QStringLiteral("monthly average = value \u00F7 quantity \u00B7 taxable line value \u00B7 "
                       "Credit/Debit notes netted \u00B7 one unit only (E-3)");
    AskZuvoResult r;
    r.assumptions = decoded.assumptions;

    // A rate per "Box" and a rate per "Nos" have no common average, so the months are folded away
    // and each unit gets its totals for the whole window.
    if (units.size() >= 2) {
        // The first number is the value and the second the quantity. The map sorts by unit name,
        // so the output loop follows `units` to keep the order in which the units were met.
        std::map<QString, std::pair<double, double>> sums;
        for (const Json &row : rows) {
            auto &sum = sums[text(row, "unit")];
            sum.first += number(row, "value");
            sum.second += number(row, "qty");
        }
        for (const QString &unit : units) {
            const auto &[value, qty] = sums[unit];
            // A unit whose returns cancel its quantity still gets a row, with a null rate.
            r.rows.push_back(Json{{"Unit", s(unit)},
                                  {"Qty", _round2(qty)},
                                  {"Avg Rate", qty != 0 ? Json(_round2(value / qty)) : Json()},
                                  {"Value", _round2(value)}});
        }
        r.ui = rateSpec(decoded, item + kDot + word + QStringLiteral(" rate by unit"), QStringLiteral("unit"),
                        basis, {QStringLiteral("Avg Rate"), QStringLiteral("Value")});
        // "mixed_unit" marks this answer, because it shares its rate_view with the real trend but
        // has none of the trend's figures.
        r.meta = Json{{"rate_view", "rate_trend"},
                      {"rate_side", s(side)},
                      {"rate_item", s(item)},
                      {"rate_state", "mixed_unit"},
                      {"units", s(units.join(QStringLiteral(" & ")))}};
        r.assumptions << quoted(item) + QStringLiteral(" trades in more than one unit (") +
                             units.join(QStringLiteral(", ")) +
                             QStringLiteral(
                                 ") in this window \u00B7 rates cannot be averaged across units (E-3), so "
                                 "the split is shown per unit. Pick a unit to see its trend.");
        co_return r;
    }

    std::vector<MonthRow> months;
    for (const Json &row : rows) {
        MonthRow m{text(row, "ym"), number(row, "value"), number(row, "qty"), 0,
                   row.value("n", Json()).is_null() ? 0 : _toInt(row["n"])};
        // A month with 10 sold and 10 returned has no defined rate and is left out. This can
        // remove every row, so the code below must cope with an empty `months`.
        if (std::fabs(m.qty) < 1e-9)
            continue;
        m.rate = m.value / m.qty;
        months.push_back(m);
    }
    // At this point there is exactly one unit: the rows are not empty, and two or more units have
    // already returned.
    const QString unit = units.value(0);
    const size_t n = months.size();
    for (const MonthRow &m : months)
        r.rows.push_back(Json{{"Month", s(_rateMonthLabel(m.ym))},
                              {"Qty", _round2(m.qty)},
                              {"Unit", s(unit)},
                              {"Avg Rate", _round2(m.rate)},
                              {"Value", _round2(m.value)}});
    // Compares the last three months with the months before them. With 8 months, rows 5 to 7 are
    // set against 2 to 4; with 5 months, rows 2 to 4 against 0 and 1. These are months that have a
    // rate, not necessarily consecutive calendar months.
    const size_t recentBegin = n >= 3 ? n - 3 : 0;
    const double recent = avgOf(months, recentBegin, n);
    double prior = 0;
    // With three months or fewer nothing precedes the recent ones, so `prior` stays 0 and the
    // drift below stays 0 too.
    if (n >= 6)
        prior = avgOf(months, n - 6, n - 3);
    else if (n >= 4)
        prior = avgOf(months, 0, n - 3);
    // front() and back() are undefined on an empty vector, hence the test on `n`.
    const double first = n ? months.front().rate : 0, lastRate = n ? months.back().rate : 0;
    // Change in percent of the earlier average: from 100 to 110 is 10. A prior average near zero
    // gives 0 instead of a huge or infinite figure.
    const double drift = std::fabs(prior) > 1e-6 ? (recent - prior) / prior * 100 : 0;
    // This mean gives each month the same weight, unlike avgOf, so one month with a large quantity
    // does not pull the yardstick towards itself.
    double mean = 0;
    for (const MonthRow &m : months)
        mean += m.rate;
    mean = n ? mean / static_cast<double>(n) : 0;
    // Names a month whose rate is more than 20 % off the mean. With rates of 100, 100 and 160 the
    // mean is 120; the first two are about 17 % off and the third 33 %, so the third is named. If
    // several qualify the latest wins, because the loop overwrites.
    QString volatileMonth;
    if (std::fabs(mean) > 1e-6)
        for (const MonthRow &m : months)
            if (std::fabs(m.rate - mean) / std::fabs(mean) > 0.2)
                volatileMonth = _rateMonthLabel(m.ym);

    r.ui = rateSpec(decoded, item + kDot + word + QStringLiteral(" rate trend"), QStringLiteral("month"),
                    basis, {QStringLiteral("Avg Rate")});
    // Replaces the table format set by rateSpec. The names for x and y must equal the column keys
    // used in the rows above.
    r.ui.format = QStringLiteral("line");
    r.ui.x = QStringLiteral("Month");
    r.ui.y = {QStringLiteral("Avg Rate")};
    // too_thin is set below three months, where first, last and recent averages say little about a
    // direction.
    r.meta = Json{{"rate_view", "rate_trend"},
                  {"rate_side", s(side)},
                  {"rate_item", s(item)},
                  {"unit", s(unit)},
                  {"months_n", static_cast<qint64>(n)},
                  {"first_avg", _round2(first)},
                  {"last_avg", _round2(lastRate)},
                  {"recent_avg", _round2(recent)},
                  {"prior_avg", _round2(prior)},
                  {"drift_pct", _round2(drift)},
                  {"too_thin", n < 3}};
    if (!volatileMonth.isEmpty())
        r.meta["volatile_month"] = s(volatileMonth);
    // The month chip needs a last month, which is missing if all months were dropped above.
    if (n) {
        const MonthRow &last = months.back();
        const QString label = _rateMonthLabel(last.ym);
        r.meta["last_month"] = s(label);
        // Passes the six-character month that _rateLinesDetail expects. The view stays
        // "rate_trend", but the "lines" detail takes precedence in the dispatch, so the chip opens
        // the line list.
        r.related.push_back(
            {label + QStringLiteral("'s ") + QString::number(last.n) + QLatin1Char(' ') + word +
                 QStringLiteral(" lines ; avg ") + _rateRs(last.rate),
             _rateDecode(decoded, item + kDot + label + QLatin1Char(' ') + word + QStringLiteral(" lines"),
                         QStringLiteral("rate_trend"), QStringLiteral("lines"), item, last.ym, side)});
    }
    // Leads back from the averages to the single lines, on the same item and side.
    r.related.push_back(
        {QStringLiteral("Last ") + word + QStringLiteral(" rate for ") + item + kDot +
             QStringLiteral("who and when"),
         _rateDecode(decoded, item + kDot + QStringLiteral("last ") + word + QStringLiteral(" rate"),
                     QStringLiteral("last_rate"), std::nullopt, item, std::nullopt, side)});
    r.related.push_back(belowBuyChip(decoded));
    r.assumptions << QStringLiteral("Monthly average rate = month value \u00F7 month quantity (in ") + unit +
                         QStringLiteral("), over the priced ") + word + QStringLiteral(" lines of ") +
                         quoted(item) +
                         QStringLiteral(". Credit/Debit notes net into their month. A month with no ") +
                         word + QStringLiteral(" is an absent row.");
    co_return r;
}

// Adds up one side per item and unit. _rateSpreadView calls it once for each side and hands both
// results to _ratePair.
QCoro::Task<Json> RateLensReport::_rateSideAgg(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                               QString reserved, QString sign, QString from, QString to)
{
    // The sign becomes part of the SQL text and cannot be bound, so anything other than "-" is
    // reduced to no sign. The group name, in contrast, is bound.
    const QString signText = sign == QLatin1String("-") ? QStringLiteral("-") : QString();
    // HAVING drops an item's unit when its sales and returns nearly cancel in value, at 0.5 or
    // less. Sorting by the smallest line id fixes the order of the items, which later decides
    // between equal entries in the rankings.
    const QString q =
        sql::sideCtes() +
        QStringLiteral("SELECT vie.stock_item_name AS item, %1 AS unit, %2 AS value, %3 AS qty ")
            .arg(sql::unit(), sql::signedRound(signText, QStringLiteral("SUM(vie.amount)"), 2),
                 sql::signedRound(signText, QStringLiteral("SUM(") + sql::signedQty() + QStringLiteral(")"),
                                  3)) +
        sql::pricedLines() + sql::withUnitAndQty() +
        QStringLiteral(
            " GROUP BY vie.stock_item_name, %1 HAVING ABS(SUM(vie.amount)) > 0.5 ORDER BY MIN(vie.id)")
            .arg(sql::unit());
    Json args = sql::sideArgs(companyGuid, reserved);
    args.push_back(s(from));
    args.push_back(s(to));
    co_return co_await _rateQuery(db, q, args);
}

namespace {

// Per item, per unit: [value sum, quantity sum], both in the order first met.
struct SideItems
{
    QStringList items;
    std::map<QString, std::vector<std::pair<QString, std::pair<double, double>>>> units;
};

// Regroups the flat rows by item. Rows that repeat an item and unit are added together, so the
// caller need not pass unique pairs.
SideItems byItem(const Json &rows)
{
    SideItems out;
    for (const Json &row : rows) {
        const QString item = text(row, "item"), unit = text(row, "unit");
        // This test must come before the lookup with [] below, which creates the entry; the other
        // way round no item would ever reach the ordered list.
        if (!out.units.count(item))
            out.items << item;
        auto &list = out.units[item];
        auto it = std::find_if(list.begin(), list.end(), [&](const auto &u) { return u.first == unit; });
        if (it == list.end()) {
            list.push_back({unit, {0, 0}});
            // push_back may move the elements and invalidate the iterator, so it is taken again
            // from the new end.
            it = list.end() - 1;
        }
        it->second.first += number(row, "value");
        it->second.second += number(row, "qty");
    }
    return out;
}

// One side of an item reduced to its single usable unit. Quantity and value keep their sign and
// are negative when returns outweigh the trade.
struct SideRecord
{
    double qty = 0;
    double rate = 0;
    QString unit;
    double value = 0;
};

// Returns a record only if the item has exactly one usable unit on this side. No entry, no usable
// unit and several usable units all give nullopt, which _ratePair then sorts into its counts.
std::optional<SideRecord> single(const SideItems &side, const QString &item)
{
    const auto found = side.units.find(item);
    if (found == side.units.end())
        return std::nullopt;
    std::optional<SideRecord> record;
    int usable = 0;
    for (const auto &[unit, sums] : found->second) {
        // A blank unit cannot be matched with the other side, and a quantity near zero has no
        // rate. Neither counts, so an item with 10 "Nos" and a cancelled "Box" still qualifies.
        if (unit.trimmed().isEmpty() || std::fabs(sums.second) <= 1e-9)
            continue;
        ++usable;
        record = SideRecord{sums.second, std::fabs(sums.second) < 1e-9 ? 0 : sums.first / sums.second, unit,
                            sums.first};
    }
    // The loop keeps the last usable unit, so the count decides whether it really was the only
    // one.
    return usable == 1 ? record : std::nullopt;
}

} // namespace

// Places each item in exactly one of three groups: paired, one-sided or mixed. The three sizes
// therefore add up to the number of distinct items on both sides.
RatePairing RateLensReport::_ratePair(const Json &salesRows, const Json &purchaseRows)
{
    const SideItems sales = byItem(salesRows), purchases = byItem(purchaseRows);
    // Items with sales come first, followed by those only purchased, so an item traded on both
    // sides is visited once.
    QStringList items = sales.items;
    for (const QString &item : purchases.items)
        if (!sales.units.count(item))
            items << item;
    RatePairing out;
    for (const QString &item : items) {
        const auto sell = single(sales, item), buy = single(purchases, item);
        const bool onSales = sales.units.count(item) > 0, onPurchases = purchases.units.count(item) > 0;
        // The unit texts must be identical; no conversion takes place, so "Nos" against "Box"
        // counts as mixed.
        if (sell && buy && sell->unit == buy->unit) {
            RatePair p;
            p.item = item;
            p.unit = sell->unit;
            p.avgSell = sell->rate;
            p.avgBuy = buy->rate;
            // Selling at 120 what was bought at 100, with 50 sold, gives a spread of 20, 20 % of
            // the buying rate, and 20 * 50 = 1000 in money.
            p.spread = p.avgSell - p.avgBuy;
            // The percentage is based on the buying rate and is set to 0 when that rate is
            // practically zero.
            p.spreadPct = std::fabs(p.avgBuy) > 1e-6 ? p.spread / p.avgBuy * 100 : 0;
            // Taken as positive so that the sign of spreadRs comes from the spread alone, even
            // when returns exceed sales.
            p.qtySold = std::fabs(sell->qty);
            p.sellValue = std::fabs(sell->value);
            p.spreadRs = p.spread * p.qtySold;
            out.paired.push_back(p);
        } else if (onSales != onPurchases && (sell || buy)) {
            ++out.oneSided;
        } else {
            ++out.mixed;
        }
    }
    return out;
}

// Both item-wise views start from the same pairing, so their counts of paired, one-sided and mixed
// items agree for the same period.
QCoro::Task<AskZuvoResult> RateLensReport::_rateSpreadView(AskZuvoDecoded decoded,
                                                           std::shared_ptr<LocalDatabase> db,
                                                           QString companyGuid, QString from, QString to,
                                                           QString view)
{
    // The group name and the sign belong together: sales as they stand, purchases negated, which
    // lets both averages be built from net amounts in the same direction.
    const Json salesRows =
        co_await _rateSideAgg(db, companyGuid, QStringLiteral("Sales Accounts"), QString(), from, to);
    const Json purchaseRows = co_await _rateSideAgg(db, companyGuid, QStringLiteral("Purchase Accounts"),
                                                    QStringLiteral("-"), from, to);
    const RatePairing pairing = _ratePair(salesRows, purchaseRows);
    if (view == QLatin1String("spread_rank"))
        co_return _rateSpreadRank(decoded, pairing.paired, pairing.oneSided, pairing.mixed, from, to);
    // Every view other than "spread_rank" ends here; the dispatch passes only the two item-wise
    // names.
    co_return _rateBelowBuy(decoded, pairing.paired, pairing.oneSided, pairing.mixed, from, to);
}

// Splits the paired items by how the selling rate compares with the buying rate, then lists the
// sections from most to least urgent.
AskZuvoResult RateLensReport::_rateBelowBuy(const AskZuvoDecoded &decoded,
                                            const std::vector<RatePair> &paired, int oneSided, int mixed,
                                            const QString &from, const QString &to)
{
    std::vector<RatePair> below, thin, healthy;
    // At a buying rate of 100, a spread of -1 is below, 3 is thin and 5 is healthy: the line
    // between thin and healthy is 5 % of the buying rate. The margin of 0.005 keeps differences
    // that vanish at two decimals out of the first section.
    for (const RatePair &p : paired) {
        if (p.spread < -0.005)
            below.push_back(p);
        if (p.spread >= -0.005 && p.spread < 0.05 * p.avgBuy)
            thin.push_back(p);
        if (p.spread >= 0.05 * p.avgBuy)
            healthy.push_back(p);
    }
    // Ascending, so the deepest shortfall leads the first section and the tightest margin the
    // second. The stable sort leaves ties in the order of the pairing.
    const auto bySpread = [](const RatePair &a, const RatePair &b) { return a.spread < b.spread; };
    std::stable_sort(below.begin(), below.end(), bySpread);
    std::stable_sort(thin.begin(), thin.end(), bySpread);
    // Sorted by sales value, so the ten items listed are the largest and the folded remainder
    // holds the smaller ones.
    std::stable_sort(healthy.begin(), healthy.end(),
                     [](const RatePair &a, const RatePair &b) { return a.sellValue > b.sellValue; });
    const auto row = [](const char *section, const RatePair &p) {
        return Json{{"Section", section},
                    {"Item", s(p.item)},
                    {"Avg Sell", _round2(p.avgSell)},
                    {"Avg Buy", _round2(p.avgBuy)},
                    {"Spread", _round2(p.spread)},
                    {"Spread %", _round2(p.spreadPct)},
                    {"Qty Sold", _round2(p.qtySold)},
                    {"Unit", s(p.unit)},
                    {"Note", ""}};
    };
    // Keeps the same columns as a normal row, with nulls for the figures, and puts the explanation
    // in the note.
    const auto emptyRow = [](const char *section, const QString &item, const QString &note) {
        return Json{{"Section", section},  {"Item", s(item)},   {"Avg Sell", nullptr},
                    {"Avg Buy", nullptr},  {"Spread", nullptr}, {"Spread %", nullptr},
                    {"Qty Sold", nullptr}, {"Unit", ""},        {"Note", s(note)}};
    };
    AskZuvoResult r;
    // The first two sections are listed in full; only the healthy one is shortened.
    for (const RatePair &p : below)
        r.rows.push_back(row("Selling below buy", p));
    for (const RatePair &p : thin)
        r.rows.push_back(row("Thin spread", p));
    for (size_t i = 0; i < healthy.size() && i < 10; ++i)
        r.rows.push_back(row("Healthy", healthy[i]));
    // With 14 healthy items, ten get their own row and "Others (4)" carries the combined sales
    // value of the rest.
    if (healthy.size() > 10) {
        double rest = 0;
        for (size_t i = 10; i < healthy.size(); ++i)
            rest += healthy[i].sellValue;
        r.rows.push_back(emptyRow("Healthy", QStringLiteral("Others (%1)").arg(healthy.size() - 10),
                                  _rateRs(rest) + QStringLiteral(" of sales, all above buy")));
    }
    // Reached when nothing could be paired, so the table still says why it holds no comparison.
    if (r.rows.empty())
        r.rows.push_back(emptyRow("No comparison", QStringLiteral("No item bought and sold"),
                                  QStringLiteral("Nothing traded on both sides in a shared unit")));
    // The full sales value of the items sold below their buying rate, not the amount lost on them.
    double belowValue = 0;
    for (const RatePair &p : below)
        belowValue += p.sellValue;
    r.ui = rateSpec(decoded, QStringLiteral("Items selling below buying rate"), QStringLiteral("item"),
                    kSpreadBasis,
                    {QStringLiteral("Avg Sell"), QStringLiteral("Avg Buy"), QStringLiteral("Spread"),
                     QStringLiteral("Qty Sold")});
    // The counts cover whole sections, so healthy_count includes the items folded into the
    // "Others" row.
    r.meta = Json{{"rate_view", "below_buy"},
                  {"below_count", static_cast<qint64>(below.size())},
                  {"below_value", _round2(belowValue)},
                  {"thin_count", static_cast<qint64>(thin.size())},
                  {"healthy_count", static_cast<qint64>(healthy.size())},
                  {"one_sided", oneSided},
                  {"mixed", mixed},
                  {"paired", static_cast<qint64>(paired.size())}};
    r.related.push_back(spreadRankChip(decoded));
    if (!below.empty()) {
        // First after the ascending sort, so it has the largest shortfall per unit. Its amount is
        // reported without sign because the key already says "under".
        const RatePair &worst = below.front();
        r.meta["worst_item"] = s(worst.item);
        r.meta["worst_under"] = _round2(std::fabs(worst.spread));
        r.meta["worst_unit"] = s(worst.unit);
        // The loop keeps the returned vector alive until it ends, so the chips can be moved out of
        // it.
        for (AskZuvoRelated &chip : _rateItemDrillChips(decoded, worst.item))
            r.related.push_back(std::move(chip));
    }
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Indicative average-rate compare over ") + _prettyDate(from) +
                         QStringLiteral(" to ") + _prettyDate(to) +
                         QStringLiteral(
                             ": for each item, average sell rate (value \u00F7 qty) vs average buy "
                             "rate, in a single shared unit. This is NOT a FIFO / landed-cost valuation "
                             "\u00B7 a falling market or an old stock lot can show a below-buy line "
                             "honestly.");
    // Excluded items are mentioned only when there are some, so that the reader does not take the
    // list for the whole stock.
    if (oneSided > 0)
        r.assumptions << itemCount(oneSided) +
                             QStringLiteral(
                                 " traded on only one side (bought-not-sold or sold-not-bought) \u00B7 "
                                 "excluded, nothing to compare.");
    if (mixed > 0)
        r.assumptions << itemCount(mixed) +
                             QStringLiteral(
                                 " skipped: more than one unit, or a unit mismatch between buy and sell "
                                 "(E-3).");
    return r;
}

// Ranks the paired items by the money their spread brings in, which is the spread per unit times
// the quantity sold. A small margin on a large quantity can therefore outrank a large margin on a
// few pieces.
AskZuvoResult RateLensReport::_rateSpreadRank(const AskZuvoDecoded &decoded,
                                              const std::vector<RatePair> &paired, int oneSided, int mixed,
                                              const QString &from, const QString &to)
{
    // Sorted as a copy because the caller's list is const.
    std::vector<RatePair> ranking = paired;
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const RatePair &a, const RatePair &b) { return a.spreadRs > b.spreadRs; });
    double total = 0;
    int negative = 0;
    // Stays true as long as no item reaches 0.5 in either direction, which includes the case of no
    // paired items at all.
    bool allZero = true;
    std::vector<RatePair> earning, underwater;
    // Walking the sorted list keeps its order in both groups, so among the underwater items the
    // smallest loss comes first. `total` is signed and takes in both groups.
    for (const RatePair &p : ranking) {
        total += p.spreadRs;
        if (std::fabs(p.spreadRs) >= 0.5)
            allZero = false;
        // Amounts between -0.005 and 0 disappear at two decimals and are counted as earning.
        if (p.spreadRs < -0.005) {
            ++negative;
            underwater.push_back(p);
        } else {
            earning.push_back(p);
        }
    }
    // Spreads are shown without sign here; the section tells whether they are a gain or a loss.
    const auto itemRow = [](const char *section, const RatePair &p) {
        return Json{{"Section", section},
                    {"Item", s(p.item)},
                    {"Spread \u20B9", _round2(std::fabs(p.spreadRs))},
                    {"Spread/unit", _round2(std::fabs(p.spread))},
                    {"Qty Sold", _round2(p.qtySold)},
                    {"Unit", s(p.unit)},
                    {"Sell Value", _round2(p.sellValue)}};
    };
    // Rate and quantity stay null because the items summed may have different units. The spread is
    // written as passed, so the caller decides about the sign.
    const auto sumRow = [](const char *section, const QString &item, double spread, double sellValue) {
        return Json{{"Section", section},
                    {"Item", s(item)},
                    {"Spread \u20B9", _round2(spread)},
                    {"Spread/unit", nullptr},
                    {"Qty Sold", nullptr},
                    {"Unit", ""},
                    {"Sell Value", _round2(sellValue)}};
    };
    const char *earn = "Earning a spread";
    const char *under = "Underwater (sells under buy)";
    AskZuvoResult r;
    double earnSpread = 0, earnValue = 0, restSpread = 0, restValue = 0;
    // The totals run over all earning items, while only the first 15 get a row. With 18 items
    // there are 15 rows, then "Others (3)", then a TOTAL equal to those rows and "Others"
    // together.
    for (size_t i = 0; i < earning.size(); ++i) {
        earnSpread += earning[i].spreadRs;
        earnValue += earning[i].sellValue;
        if (i < 15) {
            r.rows.push_back(itemRow(earn, earning[i]));
        } else {
            restSpread += earning[i].spreadRs;
            restValue += earning[i].sellValue;
        }
    }
    if (earning.size() > 15)
        r.rows.push_back(
            sumRow(earn, QStringLiteral("Others (%1)").arg(earning.size() - 15), restSpread, restValue));
    if (!earning.empty())
        r.rows.push_back(sumRow(earn, QStringLiteral("TOTAL (earning)"), earnSpread, earnValue));
    // Underwater items are listed without a limit, so no loss is hidden in a remainder row.
    double underSpread = 0, underValue = 0;
    for (const RatePair &p : underwater) {
        r.rows.push_back(itemRow(under, p));
        underSpread += p.spreadRs;
        underValue += p.sellValue;
    }
    // The sum is negative here and is shown without its sign, to match the rows above it.
    if (!underwater.empty())
        r.rows.push_back(
            sumRow(under, QStringLiteral("TOTAL (underwater)"), std::fabs(underSpread), underValue));
    // Both groups are empty only when nothing was paired; the row then states that in place of the
    // ranking.
    if (r.rows.empty())
        r.rows.push_back(Json{{"Item", "No item bought and sold"},
                              {"Spread \u20B9", nullptr},
                              {"Spread/unit", nullptr},
                              {"Qty Sold", nullptr},
                              {"Unit", ""},
                              {"Sell Value", nullptr}});
    r.ui = rateSpec(
        decoded, QStringLiteral("Where you earn your spread"), QStringLiteral("item"), kSpreadBasis,
        {QStringLiteral("Spread \u20B9"), QStringLiteral("Spread/unit"), QStringLiteral("Sell Value")});
    r.ui.x = QStringLiteral("Item");
    // total_spread keeps its sign: 5000 earned and 800 lost give 4200, although the table shows
    // both totals as positive amounts.
    r.meta = Json{{"rate_view", "spread_rank"}, {"item_count", static_cast<qint64>(paired.size())},
                  {"neg_count", negative},      {"total_spread", _round2(total)},
                  {"one_sided", oneSided},      {"mixed", mixed},
                  {"all_zero", allZero}};
    r.related.push_back(belowBuyChip(decoded));
    if (!ranking.empty()) {
        // The best item can still have a negative spread when all items sell below their buying
        // rate, so top_spread and top_perunit keep their sign.
        const RatePair &top = ranking.front();
        r.meta["top_item"] = s(top.item);
        r.meta["top_spread"] = _round2(top.spreadRs);
        r.meta["top_perunit"] = _round2(top.spread);
        r.meta["top_qty"] = _round2(top.qtySold);
        r.meta["top_unit"] = s(top.unit);
        // Lets the reader open the sale and purchase lines behind the two averages of the top
        // item.
        for (AskZuvoRelated &chip : _rateItemDrillChips(decoded, top.item))
            r.related.push_back(std::move(chip));
    }
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
                         "Spread \u20B9 = (average sell rate \u2212 average buy rate) \u00D7 quantity "
                         "sold, per item, in a shared unit, over ") +
                         _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                         QStringLiteral(
                             ". The TOTAL is signed \u00B7 items sold below buy subtract. Indicative "
                             "average-rate compare, not a FIFO valuation.");
    // Explains why the signed total can be lower than the earning total in the table.
    if (negative > 0)
        r.assumptions << itemCount(negative) +
                             QStringLiteral(
                                 " carry a negative spread (sold below buy) \u00B7 they pull the total "
                                 "down.");
    // Both reasons for leaving an item out are merged into one count here, while the meta keeps
    // them apart.
    if (oneSided + mixed > 0)
        r.assumptions << itemCount(oneSided + mixed) +
                             QStringLiteral(" not ranked (one-sided or mixed-unit).");
    return r;
}

} // namespace zuvo
