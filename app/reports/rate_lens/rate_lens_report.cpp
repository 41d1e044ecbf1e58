// The rate lens's entry: its options and period, the widening to the books' last twelve months, the
// dispatch to its views, the follow-up questions, the item resolution and the no-data answer.
#include "reports/rate_lens/rate_lens_report.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/rate_lens/rate_lens_sql.h"
#include "reports/report_helpers.h"
#include "utils/amount_formatter.h"
#include "utils/fixed_point.h"

#include <cmath>
#include <stdexcept>

namespace zuvo {

using namespace reports;
using cash_flow_cells::bindText;
using cash_flow_cells::s;
using cash_flow_cells::text;

namespace {

bool hasBind(const AskZuvoDecoded &decoded, const char *key)
{
    return decoded.binds.contains(key);
}

// Reads a number out of a fixed-position date text. A text that is too short or not numeric throws
// instead of yielding 0; inside _rateLens the throw ends up in the failure result.
int partOf(const QString &text, qsizetype at, qsizetype n)
{
    bool ok = false;
    const int v = text.mid(at, n).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("not a date: " + text.toStdString());
    return v;
}

} // namespace

// Takes its arguments by value because the coroutine may suspend and must own them. The marks in
// `sql` are positional, so `args` has to list its values in the order the marks appear in the
// text.
QCoro::Task<Json> RateLensReport::_rateQuery(std::shared_ptr<LocalDatabase> db, QString sql, Json args)
{
    co_return co_await m_context.query(db, sql, args);
}

// Settles the options and the period first, then picks one view. The order matters: the widening
// may move `from`, and both the item resolution and the views must run on the moved date.
QCoro::Task<AskZuvoResult> RateLensReport::_rateLens(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd)
{
    // `decoded` is reassigned when the period widens, so the question as it came in is kept for
    // the failure title.
    const AskZuvoDecoded asked = decoded;
    AskZuvoResult result;
    std::exception_ptr failure;
    try {
        // A valid date in the question wins over the caller's default, separately for each end of
        // the period.
        const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
        QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
        // Anything but "purchase", a missing bind included, means the sales side.
        const QString side = bindText(decoded, "_rate_side").toLower() == QLatin1String("purchase")
                                 ? QStringLiteral("purchase")
                                 : QStringLiteral("sales");
        const QString detail = bindText(decoded, "_rate_detail");
        // The default applies only when the bind is absent. An empty or unknown view is kept as it
        // is and reaches the last-rate view through the final else below.
        const QString view =
            hasBind(decoded, "_rate_view") ? bindText(decoded, "_rate_view") : QStringLiteral("last_rate");
        auto db = co_await m_context.books().database();

        // Looks at the priced lines of both sides and has no upper date, so it finds the newest
        // priced line in the company's books. Its single mark is the company.
        const QString lastSql = QStringLiteral("SELECT MAX(v.date) AS d ") + rate_lens_sql::lineJoin();
        Json lastArgs = Json::array();
        lastArgs.push_back(s(companyGuid));
        const Json last = co_await _rateQuery(db, lastSql, lastArgs);
        const QString lastPriced = last.empty() ? QString() : text(last[0], "d");
        // Dates are YYYYMMDD texts, so comparing them as texts compares them in time. Only `from`
        // moves: with a last line on 20240315 and a period from 20250401, the new start is
        // 20230315 and `to` stays. The length test keeps an empty or odd value out of the date
        // arithmetic.
        if (lastPriced.size() == 8 && lastPriced < from) {
            from = _rateYmdMinusMonths(lastPriced);
            QStringList assumptions = decoded.assumptions;
            assumptions << QStringLiteral(
                               "The chosen period has no stock transactions (the books' last priced "
                               "line is ") +
                               _prettyDate(lastPriced) +
                               QStringLiteral(") \u00B7 showing the last 12 months of data instead (") +
                               _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
                               QStringLiteral(").");
            // Only the assumptions are written back. The builtin dates stay as asked, so the moved
            // `from` has to travel as an argument.
            AskZuvoDecoded::Changes widened;
            widened.assumptions = assumptions;
            decoded = decoded.copyWith(widened);
        }

        // The line detail is tested before the view, because a drill from an item-wise view
        // concerns one item. The item-wise views cover all items and so skip the item resolution.
        if (detail != QLatin1String("lines") &&
            (view == QLatin1String("below_buy") || view == QLatin1String("spread_rank"))) {
            result = co_await _rateSpreadView(decoded, db, companyGuid, from, to, view);
        } else {
            // Comes back empty only if the question names no item and the side has no priced line
            // in the period, so there is nothing left to show.
            const QString item = co_await _rateResolveItem(db, companyGuid, decoded, side, from, to);
            if (item.isEmpty())
                result = _rateNoData(decoded, side, from, QString(), to);
            else if (detail == QLatin1String("lines"))
                result = co_await _rateLinesDetail(decoded, db, companyGuid, from, to, side, item);
            else if (view == QLatin1String("rate_trend"))
                result = co_await _rateTrendView(decoded, db, companyGuid, from, to, side, item);
            else
                result = co_await _rateLastRateView(decoded, db, companyGuid, from, to, side, item);
        }
    } catch (...) {
        // Also catches what the awaited views and queries throw, since co_await rethrows here.
        failure = std::current_exception();
    }
    if (failure) {
        AskZuvoResult failed;
        failed.ui.format = QStringLiteral("table");
        failed.ui.title = spec0(asked).value_or(QStringLiteral("Rate & margin"));
        failed.ui.family = QStringLiteral("rate_margin");
        failed.error = QStringLiteral("Rate lens failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return result;
}

// Builds on the binds of the current question, so whatever is not set or erased here carries over
// into the follow-up.
AskZuvoDecoded RateLensReport::_rateDecode(const AskZuvoDecoded &decoded, const QString &title,
                                           const QString &view, const std::optional<QString> &detail,
                                           const std::optional<QString> &item,
                                           const std::optional<QString> &month,
                                           const std::optional<QString> &side)
{
    Json binds = decoded.binds;
    binds["_rate_view"] = s(view);
    // Without a detail the old one must go: _rateLens tests "lines" before the view, so a leftover
    // would send a trend or item-wise chip back to the line list.
    if (detail)
        binds["_rate_detail"] = s(*detail);
    else
        binds.erase("_rate_detail");
    // Unlike the detail and the month, an item that is not given stays as it was; the item-wise
    // views do not read it.
    if (item)
        binds["_rate_item"] = s(*item);
    if (side)
        binds["_rate_side"] = s(*side);
    // A month left over from an earlier drill would silently limit the next line list to that
    // month.
    if (month)
        binds["_rate_month"] = s(*month);
    else
        binds.erase("_rate_month");
    AskZuvoBuiltinSpec::Changes titled;
    titled.title = title;
    AskZuvoDecoded::Changes changes;
    changes.binds = binds;
    changes.builtin = decoded.builtin.copyWith(titled);
    return decoded.copyWith(changes);
}

// Offers both sides explicitly because the item-wise views that call this have no side of their
// own. The month is left out, so the lists cover the whole period.
std::vector<AskZuvoRelated> RateLensReport::_rateItemDrillChips(const AskZuvoDecoded &decoded,
                                                                const QString &item)
{
    const QString lines = QStringLiteral("lines");
    return {
        {item + QStringLiteral(" \u00B7 the sale lines"),
         _rateDecode(decoded, item + QStringLiteral(" \u00B7 every sale line"), QStringLiteral("last_rate"),
                     lines, item, std::nullopt, QStringLiteral("sales"))},
        {item + QStringLiteral(" \u00B7 the purchase lines"),
         _rateDecode(decoded, item + QStringLiteral(" \u00B7 every purchase line"),
                     QStringLiteral("last_rate"), lines, item, std::nullopt, QStringLiteral("purchase"))},
    };
}

// Goes back exactly twelve months. For 20240331 the day becomes 28, the index is 2024 * 12 + 2 -
// 12 = 24278, which gives year 2023 and month 3, so the result is 20230328.
QString RateLensReport::_rateYmdMinusMonths(const QString &ymd)
{
    const int year = partOf(ymd, 0, 4), month = partOf(ymd, 4, 2);
    // Day 28 exists in every month, so the result is a real date even when the start is 29
    // February.
    const int day = std::clamp(partOf(ymd, 6, 2), 1, 28);
    const int index = year * 12 + (month - 1) - 12;
    const int y = static_cast<int>(std::floor(index / 12.0));
    const int m = index - y * 12 + 1;
    return QStringLiteral("%1%2%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// Counts calendar months with both ends included: 20240401 to 20250331 gives 12 - 1 + 1 = 12. A
// text too short to hold a month gives 0, and a reversed period gives 1.
int RateLensReport::_rateMonthsBetween(const QString &from, const QString &to)
{
    if (from.size() < 6 || to.size() < 6)
        return 0;
    const auto n = [](const QString &t, qsizetype at, qsizetype len) { return t.mid(at, len).toInt(); };
    const int months = (n(to, 0, 4) - n(from, 0, 4)) * 12 + (n(to, 4, 2) - n(from, 4, 2)) + 1;
    return std::max(months, 1);
}

// Formats the first day of the month and cuts the leading day digits and one hyphen, leaving the
// month part. A text shorter than six characters is returned unchanged.
QString RateLensReport::_rateMonthLabel(const QString &ym)
{
    if (ym.size() < 6)
        return ym;
    QString label = _prettyDate(ym + QStringLiteral("01"));
    qsizetype i = 0;
    while (i < label.size() && label.at(i).isDigit())
        ++i;
    if (i < label.size() && label.at(i) == QLatin1Char('-'))
        ++i;
    return label.mid(i);
}

// The option value is "sales" but the sentences need "sale", so texts use this word while binds
// and meta keep the raw side.
QString RateLensReport::_rateSideWord(const QString &side)
{
    return side == QLatin1String("purchase") ? QStringLiteral("purchase") : QStringLiteral("sale");
}

QString RateLensReport::_rateRs(double amount)
{
    // The minus sign is decided after rounding: -0.3 rounds to "0" and shows without a sign, while
    // -1234 keeps it.
    const QString whole = fixed_point::toFixedAbs(amount, 0);
    const bool negative = amount < 0 && whole != QLatin1String("0");
    return (negative ? QStringLiteral("-") : QString()) + QStringLiteral("\u20B9") +
           AmountFormatter::groupIndianWhole(whole);
}

QCoro::Task<QString> RateLensReport::_rateResolveItem(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                                      AskZuvoDecoded decoded, QString side, QString from,
                                                      QString to)
{
    // A bound item takes precedence over the entity named in the question. If the bind is present
    // but blank, the entity is not consulted and the largest item is used.
    const QString candidate = hasBind(decoded, "_rate_item") ? bindText(decoded, "_rate_item")
                                                             : _resolvedEntityName(decoded).trimmed();
    if (!candidate.isEmpty())
        co_return candidate;
    // Falls back to the item with the highest total value on this side in the period. The purchase
    // side is negated before sorting, so purchases held as negative amounts rank with the largest
    // first.
    const QString sql =
        rate_lens_sql::sideCtes() + QStringLiteral("SELECT vie.stock_item_name AS item ") +
        rate_lens_sql::pricedLines() +
        QStringLiteral(" GROUP BY vie.stock_item_name ORDER BY %1SUM(vie.amount) DESC LIMIT 1")
            .arg(rate_lens_sql::sign(side));
    // sideArgs fills the four marks of the scope and the company mark of the line join; the two
    // dates come last, as in pricedLines.
    Json args = rate_lens_sql::sideArgs(companyGuid, rate_lens_sql::reservedGroup(side));
    args.push_back(s(from));
    args.push_back(s(to));
    const Json rows = co_await _rateQuery(db, sql, args);
    co_return rows.empty() ? QString() : text(rows[0], "item").trimmed();
}

// Returns an explaining row instead of an empty table, with "no_txn" in the meta to tell this
// answer from a normal one.
AskZuvoResult RateLensReport::_rateNoData(const AskZuvoDecoded &decoded, const QString &side,
                                          const QString &from, const QString &item, const QString &to)
{
    const QString other =
        side == QLatin1String("purchase") ? QStringLiteral("sales") : QStringLiteral("purchase");
    const QString phrase =
        item.isEmpty() ? QStringLiteral("this item") : QLatin1Char('"') + item + QLatin1Char('"');
    AskZuvoResult r;
    r.rows.push_back(Json{{"Item", item.isEmpty() ? std::string("\u2014") : s(item)},
                          {"Note", s(QStringLiteral("No ") + _rateSideWord(side) + QStringLiteral(" of ") +
                                     phrase + QStringLiteral(" in this period"))}});
    r.ui.format = QStringLiteral("table");
    r.ui.title = spec0(decoded).value_or(QStringLiteral("Rate & margin"));
    r.ui.rowNoun = QStringLiteral("transaction");
    r.ui.family = QStringLiteral("rate_margin");
    r.ui.basis = rate_lens_sql::linesBasis();
    // Reports the view that was asked for, not the one that ran. A bind that is not a string is
    // turned into its text form rather than throwing.
    const auto view = decoded.binds.find("_rate_view");
    const QString viewText =
        view == decoded.binds.end()
            ? QStringLiteral("last_rate")
            : (view->is_string() ? QString::fromStdString(view->get<std::string>()) : json::textForm(*view));
    r.meta = Json{{"rate_view", s(viewText)},
                  {"rate_side", s(side)},
                  {"rate_item", s(item)},
                  {"rate_state", "no_txn"},
                  {"rate_other_side", s(other)}};
    // Offers the opposite side, which may well have lines for the same item. Without an item there
    // is nothing to carry over, so no chip is added.
    if (!item.isEmpty())
        r.related.push_back(
            {QStringLiteral("Try the ") + other + QStringLiteral(" side of ") + item,
             _rateDecode(decoded,
                         item + QStringLiteral(" \u00B7 last ") + _rateSideWord(other) +
                             QStringLiteral(" rate"),
                         QStringLiteral("last_rate"), std::nullopt, item, std::nullopt, other)});
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("No priced ") + _rateSideWord(side) + QStringLiteral(" lines for ") +
                         phrase + QStringLiteral(" between ") + _prettyDate(from) + QStringLiteral(" and ") +
                         _prettyDate(to) + QStringLiteral(".");
    return r;
}

} // namespace zuvo
