// The customer book's four question views: days to pay (bills matched to the receipts that settled
// them), credit limits (book balance against the limit on the ledger master), repeat share and the
// customers buying less than the same window a year earlier.
#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// `args` is a copy, so one company list can serve several queries. The values are appended in the
// order given and must follow the mark numbers; any text can be passed, not only a date.
Json withDates(Json args, std::initializer_list<QString> dates)
{
    for (const QString &d : dates)
        args.push_back(d.toStdString());
    return args;
}

} // namespace

// Days are counted on real dates, not on the digits: from 20240401 to 20250331 there are 364 days,
// half is 182 and the result is 20240930. _cbDaysToPay uses the result as the last day of the
// first half.
QString CustomerBookReport::_cbMidpointYmd(const QString &from, const QString &to)
{
    // Reads the first eight characters and ignores what follows. A part that is not a number, or a
    // day that does not exist such as 20240231, gives an invalid date, which the checks below turn
    // into the fallback.
    const auto read = [](const QString &t) -> QDate {
        bool okY = false, okM = false, okD = false;
        const int y = t.left(4).toInt(&okY), m = t.mid(4, 2).toInt(&okM), d = t.mid(6, 2).toInt(&okD);
        return okY && okM && okD ? QDate(y, m, d) : QDate();
    };
    const QDate a = read(from), b = read(to);
    if (!a.isValid() || !b.isValid())
        return from;
    // An odd span rounds up: 20240401 to 20240406 is 5 days, 2.5 becomes 3 and the midpoint is
    // 20240404.
    const qint64 half = qint64(std::round(double(a.daysTo(b)) / 2.0)); // halves away from zero
    const QDate mid = a.addDays(half);
    if (!mid.isValid())
        return from;
    // The zero padding keeps the text at eight characters, which the SQL needs because it compares
    // dates as text.
    return QStringLiteral("%1%2%3")
        .arg(mid.year(), 4, 10, QLatin1Char('0'))
        .arg(mid.month(), 2, 10, QLatin1Char('0'))
        .arg(mid.day(), 2, 10, QLatin1Char('0'));
}

// The plain shift comes from the helper, and only 29 February is handled here: 20240229 moved by
// -1 gives 20230228. The 28th is used for a leap target year too, so -4 gives 20200228.
QString CustomerBookReport::_cbShiftYear(const QString &ymd, int years)
{
    const QString out = _shiftYmdYear(ymd, years);
    // mid(4) takes everything after the year, so only an exact yyyymmdd text can match; shorter or
    // longer texts keep the helper's answer.
    if (ymd.size() <= 7 || ymd.mid(4) != QLatin1String("0229"))
        return out;
    bool ok = false;
    const int year = ymd.left(4).toInt(&ok);
    return ok ? QString::number(year + years) + QStringLiteral("0228") : out;
}

namespace {

// Turns the four answers of _cbDaysToPay into the table, the notes and the meta without touching
// the database. `rows` holds the customers with enough matches, `coverage` the counts before that
// cut, `open` the second-half bills without a receipt, and `halves` the sums for the company as a
// whole. The rows must arrive slowest first, as the query orders them.
AskZuvoResult daysToPayResult(const AskZuvoDecoded &decoded, const QString &from, const QString &to,
                              const Json &rows, const Json &coverage, const Json &open, const Json &halves)
{
    AskZuvoResult r;
    QHash<QString, double> unsettled;
    // The query groups by ledger name, so a name comes once and no insert overwrites another.
    for (const Json &row : open)
        unsettled.insert(cbText(row, "ledger_name"), cbNumber(row, "open_amt"));
    double unsettledValue = 0;
    for (const double v : unsettled)
        unsettledValue += v;
    // These counts include the customers too thin to be listed, so they can be above zero while
    // the table is empty.
    const qint64 allPairs = coverage.empty() ? 0 : cbCount(coverage[0], "all_pairs");
    const qint64 allParties = coverage.empty() ? 0 : cbCount(coverage[0], "all_parties");

    // Answers a dash wherever the two halves can't be compared fairly. Pairs exist only for bills
    // that were paid, so a customer with unpaid bills in the second half would have the slowest
    // ones missing from that average and look faster than they are.
    const auto trendOf = [&unsettled](const Json &row) -> QString {
        // Three matches are needed in each half, not in total: a customer with 5 matches split 3
        // and 2 is listed but gets no trend.
        if (cbCount(row, "h1_n") < 3 || cbCount(row, "h2_n") < 3)
            return QStringLiteral("\u2014");
        const double h1w = cbNumber(row, "h1_w"), h2w = cbNumber(row, "h2_w");
        // Both weights are divisors below, so a half without matched value ends here.
        if (h1w <= 0 || h2w <= 0)
            return QStringLiteral("\u2014");
        if (unsettled.value(cbText(row, "Party"), 0.0) > 0.01)
            return QStringLiteral("\u2014");
        // Each half's average is its weighted days over its weight. With 30 days before and 36 now
        // the difference is 6, which reads Slower; with 35 now it is 5, which is still Steady.
        const double d = cbNumber(row, "h2_dw") / h2w - cbNumber(row, "h1_dw") / h1w;
        // Compared at a millionth of a day, so that exactly 5 days apart stays Steady.
        const double days = std::round(d * 1e6) / 1e6;
        if (days > 5)
            return QStringLiteral("Slower");
        if (days < -5)
            return QStringLiteral("Faster");
        return QStringLiteral("Steady");
    };

    qint64 pairsShown = 0;
    double matchedTotal = 0, weighted = 0;
    for (const Json &row : rows) {
        const double avg = cbNumber(row, "avg_days");
        const qint64 n = cbCount(row, "bills_matched");
        const double matched = cbNumber(row, "matched_value");
        pairsShown += n;
        matchedTotal += matched;
        // Weighting by value keeps a small customer from moving the total much: 10 days on 1000
        // and 40 days on 500 give 30000 / 1500 = 20, where a plain mean would say 25. The averages
        // come from the query already rounded to one decimal.
        weighted += avg * matched;
        r.rows.push_back(Json{{"Party", partyLabel(row)},
                              {"ledger_guid", row.value("ledger_guid", Json())},
                              {"Avg Days", avg},
                              {"Bills Matched", n},
                              {"Matched Value", row.value("matched_value", Json())},
                              {"Trend", trendOf(row).toStdString()}});
    }
    const double overall = matchedTotal > 0 ? weighted / matchedTotal : 0;
    // The TOTAL row goes in after the customers, which leaves r.rows[0] as the slowest customer
    // for the meta below.
    if (!rows.empty())
        r.rows.push_back(Json{{"Party", QStringLiteral("TOTAL (%1 parties)").arg(rows.size()).toStdString()},
                              {"ledger_guid", ""},
                              {"Avg Days", _round2(overall)},
                              {"Bills Matched", pairsShown},
                              {"Matched Value", _round2(matchedTotal)},
                              {"Trend", nullptr}});

    // These sums cover every pair of the window, including customers with fewer than three, so the
    // company's direction can differ from the trends in the table.
    const Json h = halves.empty() ? Json::object() : halves[0];
    const double h1w = cbNumber(h, "h1_w"), h2w = cbNumber(h, "h2_w");
    const double h1 = h1w > 0 ? cbNumber(h, "h1_dw") / h1w : 0, h2 = h2w > 0 ? cbNumber(h, "h2_dw") / h2w : 0;
    // Asks for a drop of more than 5 days with both halves weighted, and for practically no unpaid
    // recent bills at any customer. Going from 40 to 33 days counts as improving; the same figures
    // with 500 still open do not.
    const bool improving = h1w > 0 && h2w > 0 && h1 - h2 > 5 && unsettledValue <= 0.01;

    r.ui = tableSpec(decoded, QStringLiteral("How long customers take to pay"),
                     QStringLiteral("bill-matched receipts only (Agst Ref \u2194 New Ref) \u00B7 on-account "
                                    "excluded"),
                     {QStringLiteral("Matched Value")}, QStringLiteral("Avg Days DESC"));
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
                         "Days-to-pay pairs each Sales bill (New Ref) with the receipt allocation (Agst Ref) "
                         "that settled it, matched on party + bill number; days = receipt date \u2212 bill "
                         "date, weighted by the matched amount. On-account and advance receipts are excluded "
                         "by definition.")
                  << QStringLiteral("Only parties with 3 or more matched bills are averaged; the trend "
                                    "compares the first half of the window to the second (\u00B15 days = "
                                    "Steady).");
    // Tests the pairs and not the rows: with only one or two matches per customer the table is
    // empty although bills are being matched, and this note would mislead.
    if (allPairs == 0)
        r.assumptions << QStringLiteral(
            "No bill-matched receipts were found \u00B7 either bill-wise tracking is off in Tally or "
            "receipts sit on-account, so there is nothing to time.");
    // The query sorts by average days downwards, so the first row is the slowest. A customer whose
    // weights add up to 0 has a NULL average, which SQLite sorts last in that order.
    const Json slowest = rows.empty() ? Json::object() : rows[0];
    const QString slowestParty = cbText(slowest, "Party");
    if (!rows.empty())
        r.related.push_back({slowestParty + QStringLiteral(" \u00B7 matched bills & receipt dates"),
                             CustomerBookReport::_cbDetailDecode(
                                 decoded, QStringLiteral("settlements"), from, slowestParty,
                                 slowestParty + QStringLiteral(" \u00B7 matched bills"), to)});
    // thin_parties is what the cut of three removed: 12 customers with pairs and 9 listed give 3.
    // slowest_trend is read from r.rows because the trend is worked out here and is not a column
    // of the query.
    r.meta = Json{{"cb_view", "days_to_pay"},
                  {"overall_avg_days", _round2(overall)},
                  {"total_matched", _round2(matchedTotal)},
                  {"pairs_shown", pairsShown},
                  {"all_pairs", allPairs},
                  {"thin_parties", allParties - qint64(rows.size())},
                  {"billwise_off", allPairs == 0},
                  {"improving", improving},
                  {"slowest_party", slowestParty.toStdString()},
                  {"slowest_days", rows.empty() ? 0.0 : cbNumber(slowest, "avg_days")},
                  {"slowest_trend", rows.empty() ? std::string() : r.rows[0].value("Trend", std::string())},
                  {"unsettled_recent_value", _round2(unsettledValue)},
                  {"unsettled_recent_parties", qint64(unsettled.size())}};
    return r;
}

} // namespace

QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDaysToPay(AskZuvoDecoded decoded, QString companyGuid,
                                                            QString from, QString to)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // One midpoint serves the four queries. A bill dated on it belongs to the first half only,
        // since the tests are `<=` and `>`. If a date can't be read, the midpoint is the start
        // text itself.
        const QString mid = _cbMidpointYmd(from, to);
        const QString ctes = customer_book_sql::billPairCtes();
        // Covers ?1 to ?6 of the shared CTEs; the values each query adds therefore start at ?7.
        const Json six = customer_book_sql::companyArgs(companyGuid, 6);
        // The window tests the bill date, so a bill of the period counts even when its receipt
        // came after the period ended. The ledger guid is looked up by name, and MAX reduces
        // several ledgers of one name to a single value. The CASE guards the division for a
        // customer whose weights are all 0.
        const QString perCustomerSql =
            ctes +
            QStringLiteral(
                " SELECT p.ledger_name AS \"Party\", (SELECT MAX(l.ledger_guid) FROM ledgers l WHERE "
                "l.company_guid = ?13 AND l.name = p.ledger_name) AS ledger_guid, CASE WHEN "
                "SUM(p.weight) = 0 THEN NULL ELSE ROUND(SUM(p.days * p.weight) / SUM(p.weight), 1) END "
                "AS avg_days, COUNT(*) AS bills_matched, ROUND(SUM(p.weight), 2) AS matched_value, "
                "SUM(CASE WHEN p.bill_date <= ?7 THEN p.days * p.weight ELSE 0 END) AS h1_dw, SUM(CASE "
                "WHEN p.bill_date <= ?8 THEN p.weight ELSE 0 END) AS h1_w, SUM(CASE WHEN p.bill_date <= "
                "?9 THEN 1 ELSE 0 END) AS h1_n, SUM(CASE WHEN p.bill_date > ?10 THEN p.days * p.weight "
                "ELSE 0 END) AS h2_dw, SUM(CASE WHEN p.bill_date > ?11 THEN p.weight ELSE 0 END) AS "
                "h2_w, SUM(CASE WHEN p.bill_date > ?12 THEN 1 ELSE 0 END) AS h2_n FROM pairs p WHERE "
                "p.bill_date BETWEEN ?14 AND ?15 GROUP BY p.ledger_name HAVING COUNT(*) >= 3 ORDER BY "
                "avg_days DESC");
        // Values go by mark number, not by place in the text: the midpoint fills ?7 to ?12, the
        // company ?13 and the window ?14 and ?15, although ?13 is written first in the query.
        const Json perCustomerArgs = withDates(six, {mid, mid, mid, mid, mid, mid, companyGuid, from, to});
        const Json rows = co_await _q(perCustomerSql, perCustomerArgs);
        // The same window without the cut of three, so that the result can say how many customers
        // were left out.
        const QString coverageSql = ctes + QStringLiteral(" SELECT COUNT(*) AS all_pairs, COUNT(DISTINCT "
                                                          "ledger_name) AS all_parties FROM pairs WHERE "
                                                          "bill_date BETWEEN ?7 AND ?8");
        const Json window = withDates(six, {from, to});
        const Json coverage = co_await _q(coverageSql, window);
        // Open means no receipt at all against the bill; one that is partly paid already has a
        // pair and is not listed. Only the second half is asked for, since that is where missing
        // payments would flatter the trend.
        const QString openSql =
            ctes +
            QStringLiteral(" SELECT b.ledger_name AS ledger_name, COUNT(*) AS open_n, SUM(b.bill_amt) AS "
                           "open_amt FROM bills b WHERE b.bill_date > ?7 AND b.bill_date BETWEEN ?8 AND "
                           "?9 AND NOT EXISTS (SELECT 1 FROM receipts r WHERE r.ledger_name = "
                           "b.ledger_name AND r.bill_name = b.bill_name) GROUP BY b.ledger_name");
        const Json openArgs = withDates(six, {mid, from, to});
        const Json open = co_await _q(openSql, openArgs);
        // Has no grouping and so returns one row of sums. Averaging the customers' averages
        // instead would give a small customer the same say as a large one.
        const QString halvesSql =
            ctes +
            QStringLiteral(" SELECT SUM(CASE WHEN bill_date <= ?7 THEN days * weight ELSE 0 END) AS h1_dw, "
                           "SUM(CASE WHEN bill_date <= ?8 THEN weight ELSE 0 END) AS h1_w, SUM(CASE WHEN "
                           "bill_date > ?9 THEN days * weight ELSE 0 END) AS h2_dw, SUM(CASE WHEN "
                           "bill_date > ?10 THEN weight ELSE 0 END) AS h2_w FROM pairs WHERE bill_date "
                           "BETWEEN ?11 AND ?12");
        const Json halvesArgs = withDates(six, {mid, mid, mid, mid, from, to});
        const Json halves = co_await _q(halvesSql, halvesArgs);
        r = daysToPayResult(decoded, from, to, rows, coverage, open, halves);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

namespace {

// `rows` holds only the parties past their limit, while `counts` covers the company's other
// ledgers too. Together they tell apart "nobody is over", "limits are set but nothing is owed" and
// "no limit is set".
AskZuvoResult creditLimitResult(const AskZuvoDecoded &decoded, const QString &to, const Json &rows,
                                const Json &counts)
{
    AskZuvoResult r;
    const qint64 limitsSet = counts.empty() ? 0 : cbCount(counts[0], "limits_set");
    const qint64 withOut = counts.empty() ? 0 : cbCount(counts[0], "with_out");

    // The -1 start matters because the query's threshold is finer than its rounding: an excess of
    // 0.0045 is listed with "Over by" 0.00 and can still be the top one.
    double total = 0, top = -1;
    QString topParty;
    for (const Json &row : rows) {
        const double over = cbNumber(row, "Over by");
        total += over;
        if (over > top) {
            top = over;
            topParty = cbText(row, "Party");
        }
        r.rows.push_back(Json{{"Party", partyLabel(row)},
                              {"ledger_guid", row.value("ledger_guid", Json())},
                              {"Credit Limit", row.value("Credit Limit", Json())},
                              {"Outstanding", row.value("Outstanding", Json())},
                              {"Over by", row.value("Over by", Json())}});
    }
    // Only the excess is summed; the limit and outstanding cells stay null in the TOTAL row.
    if (!rows.empty())
        r.rows.push_back(
            Json{{"Party", QStringLiteral("TOTAL (%1 over limit)").arg(rows.size()).toStdString()},
                 {"ledger_guid", ""},
                 {"Credit Limit", nullptr},
                 {"Outstanding", nullptr},
                 {"Over by", _round2(total)}});
    if (!topParty.isEmpty()) {
        // This chip leads to another report, so its spec is built by hand: _cbDetailDecode would
        // fix the key to customer_book. The binds are a copy, and `_cb_view` is taken out because
        // it only has meaning for the customer book's routes.
        Json binds = decoded.binds;
        binds["party"] = topParty.toStdString();
        binds["_ageing_side"] = "receivables";
        binds["_ageing_detail"] = "bill";
        binds.erase("_cb_view");
        AskZuvoBuiltinSpec ageing;
        ageing.reportKey = QStringLiteral("party_ageing_outstanding");
        ageing.entityKey = QStringLiteral("party");
        ageing.title = topParty + QStringLiteral(" \u00B7 bill-wise outstanding");
        r.related.push_back(
            {topParty + QStringLiteral(" \u00B7 bill-wise outstanding"),
             decoded.copyWith({.binds = binds, .builtin = ageing, .assumptions = std::nullopt})});
        // The view knows only its end date, so the drill starts at the beginning of the financial
        // year that `to` falls in.
        r.related.push_back({topParty + QStringLiteral(" \u00B7 open bills"),
                             CustomerBookReport::_cbDetailDecode(
                                 decoded, QStringLiteral("vouchers"), getFyStartYmd(to), topParty,
                                 topParty + QStringLiteral(" \u00B7 sales bills this year"), to)});
    }
    r.ui =
        tableSpec(decoded, QStringLiteral("Parties past their credit limit"),
                  QStringLiteral("book outstanding vs credit limit set in Tally masters \u00B7 as on ") +
                      _prettyDate(to),
                  {QStringLiteral("Credit Limit"), QStringLiteral("Outstanding"), QStringLiteral("Over by")},
                  QStringLiteral("Over by DESC"));
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Outstanding = opening balance + every voucher movement up to ") +
                         _prettyDate(to) +
                         QStringLiteral(" (the book balance, receivable = debit side); \"Over by\" = "
                                        "outstanding \u2212 the credit limit on the ledger master.");
    // Without this note an empty table would look like good news in a company where no limit was
    // ever entered.
    if (limitsSet == 0)
        r.assumptions << QStringLiteral(
            "No party ledger in this company carries a credit limit \u00B7 set one "
            "in Tally (Ledger \u2192 Credit Limit) and this answer fills in.");
    r.assumptions << QStringLiteral("Credit limits are read from the Tally ledger masters, not computed.");
    r.meta = Json{{"cb_view", "credit_limit"},
                  {"limits_set_count", limitsSet},
                  {"breach_count", qint64(rows.size())},
                  {"breach_total", _round2(total)},
                  {"limited_with_outstanding", withOut},
                  {"top_over_party", topParty.toStdString()},
                  {"top_over_value", rows.empty() ? 0.0 : _round2(top)}};
    return r;
}

} // namespace

// Stored amounts carry debits as negatives, so the sum is negated to make money owed positive. An
// opening balance of -500 and movements of -700 give 1200 outstanding; against a limit of 1000
// that is 200 over. Movements are summed per ledger before the join, so the opening balance counts
// once, and a ledger without movements keeps its opening balance through the LEFT JOIN.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbCreditLimit(AskZuvoDecoded decoded, QString companyGuid,
                                                              QString to)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Tally writes a debtor's limit as a debit amount, so the stored sign is either: the limit is
        // its magnitude. Over-by is compared at a millionth, free of binary noise in the sums.
        const QString balances =
            QStringLiteral("WITH mv AS (SELECT e.ledger_guid AS lg, SUM(COALESCE(e.amount, 0)) AS moved "
                           "FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = "
                           "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE v.company_guid = ?1 "
                           "AND v.date <= ?2 AND ") +
            liveVoucherSql() +
            QStringLiteral(" GROUP BY e.ledger_guid), bal AS (SELECT l.name AS name, l.ledger_guid AS "
                           "ledger_guid, ABS(COALESCE(l.credit_limit, 0)) AS lim, "
                           "-(COALESCE(l.opening_balance, 0) + COALESCE(m.moved, 0)) AS outstanding FROM "
                           "ledgers l LEFT JOIN mv m ON m.lg = l.ledger_guid WHERE l.company_guid = ?3 "
                           "AND COALESCE(l.is_deleted, 0) = 0)");
        // Both queries begin with the same balance text and add no marks, so one list serves them:
        // company, date, company.
        const Json args =
            Json::array({companyGuid.toStdString(), to.toStdString(), companyGuid.toStdString()});
        // Needs more than 0.004 over the limit: 1000.004 against 1000 is not listed, 1000.01 is.
        // Ledgers without a limit are skipped, as they would otherwise be over by their whole
        // balance.
        const QString breachSql =
            balances +
            QStringLiteral(" SELECT name AS \"Party\", ledger_guid, ROUND(lim, 2) AS \"Credit Limit\", "
                           "ROUND(outstanding, 2) AS \"Outstanding\", ROUND(outstanding - lim, 2) AS "
                           "\"Over by\" FROM bal WHERE lim > 0 AND ROUND(outstanding - lim, 6) > 0.004 "
                           "ORDER BY outstanding - lim DESC");
        const Json rows = co_await _q(breachSql, args);
        // Counts before the breach test. with_out is the part of limits_set that has something
        // outstanding, and COALESCE gives 0 where a company without ledgers would make the sums
        // NULL.
        const QString countSql =
            balances +
            QStringLiteral(" SELECT COALESCE(SUM(CASE WHEN lim > 0 THEN 1 ELSE 0 END), 0) AS limits_set, "
                           "COALESCE(SUM(CASE WHEN lim > 0 AND ROUND(outstanding, 6) > 0.004 THEN 1 ELSE "
                           "0 END), 0) AS with_out FROM bal");
        const Json counts = co_await _q(countSql, args);
        r = creditLimitResult(decoded, to, rows, counts);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

namespace {

// Splits the buyers in two and lays out one section after the other. It relies on the query's
// order, largest sales first, for the ten customers shown in each section and for top_party.
AskZuvoResult repeatShareResult(const AskZuvoDecoded &decoded, const customer_book_sql::Basis &basis,
                                const QString &from, const QString &to, const Json &rows)
{
    AskZuvoResult r;
    // These point into `rows`, which outlives them and does not change here, so the lists cost no
    // copies.
    std::vector<const Json *> repeat, once;
    double repeatValue = 0, onceValue = 0;
    for (const Json &row : rows) {
        // A buyer with exactly 2 bills is already a repeat buyer. The same test picks both the
        // list and the sum, so the two stay in step.
        const bool isRepeat = cbCount(row, "bills") >= 2;
        (isRepeat ? repeat : once).push_back(&row);
        (isRepeat ? repeatValue : onceValue) += cbNumber(row, "sales");
    }
    // Writes up to ten customers, one line for the rest and a TOTAL; an empty list writes nothing.
    // With 13 repeat buyers that makes 10 rows, "Others (3 repeat buyers)" and the TOTAL.
    const auto section = [&r](const QString &label, const std::vector<const Json *> &list, double value) {
        if (list.empty())
            return;
        const std::string l = label.toStdString();
        for (size_t i = 0; i < list.size() && i < 10; ++i)
            r.rows.push_back(Json{{"Party", partyLabel(*list[i])},
                                  {"ledger_guid", list[i]->value("ledger_guid", Json())},
                                  {"Sales", list[i]->value("sales", Json())},
                                  {"Bills", list[i]->value("bills", Json())},
                                  {"Section", l}});
        if (list.size() > 10) {
            double rest = 0;
            qint64 restBills = 0;
            for (size_t i = 10; i < list.size(); ++i) {
                rest += cbNumber(*list[i], "sales");
                restBills += cbCount(*list[i], "bills");
            }
            r.rows.push_back(Json{
                {"Party",
                 QStringLiteral("Others (%1 %2)").arg(list.size() - 10).arg(label.toLower()).toStdString()},
                {"ledger_guid", ""},
                {"Sales", _round2(rest)},
                {"Bills", restBills},
                {"Section", l}});
        }
        // `value` was summed over the whole list, so the TOTAL includes what went into the Others
        // line.
        r.rows.push_back(
            Json{{"Party", QStringLiteral("TOTAL (%1 \u00B7 %2)").arg(label).arg(list.size()).toStdString()},
                 {"ledger_guid", ""},
                 {"Sales", _round2(value)},
                 {"Bills", nullptr},
                 {"Section", l}});
    };
    section(QStringLiteral("Repeat buyers"), repeat, repeatValue);
    section(QStringLiteral("One-time buyers"), once, onceValue);
    const double totalValue = repeatValue + onceValue;
    // Repeat sales of 750 out of 1000 give 75. A total of 0.004 or less gives 0 instead of a
    // division by nearly nothing.
    const double share = totalValue > 0.004 ? repeatValue / totalValue * 100 : 0;
    // The party is passed empty because the drill concerns a section, which travels as
    // `_cb_section` through the extra binds. The texts go through fromUtf8 because the middle dot
    // takes more than one byte.
    const auto fullList = [&](const char *label, const char *title, const char *key) {
        r.related.push_back(
            {QString::fromUtf8(label),
             CustomerBookReport::_cbDetailDecode(decoded, QStringLiteral("section_parties"), from, QString(),
                                                 QString::fromUtf8(title), to, Json{{"_cb_section", key}})});
    };
    // The limit is the same 10 as in `section`; the two must change together, or an Others line
    // would appear without a chip to open it.
    if (repeat.size() > 10)
        fullList("All repeat buyers \u00B7 the full list", "Repeat buyers this period", "repeat");
    if (once.size() > 10)
        fullList("All one-time buyers \u00B7 the full list", "One-time buyers this period", "onetime");
    r.ui = tableSpec(decoded, QStringLiteral("One-time vs repeat customers"),
                     QStringLiteral("buyers in the period, split by number of bills \u00B7 ") + basis.label(),
                     {QStringLiteral("Sales")}, QStringLiteral("Sales DESC"));
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Buyers in ") + _prettyDate(from) + QStringLiteral(" to ") +
                         _prettyDate(to) +
                         QStringLiteral(" split by bill count: 1 bill = one-time, 2 or more = repeat.")
                  << QStringLiteral("Each section carries its own TOTAL \u00B7 repeat and one-time money are "
                                    "never summed into one figure.")
                  << QStringLiteral(
                         "Top 10 per section are shown; the rest roll into an \"Others\" line that "
                         "opens to the full section list.");
    r.meta = Json{{"cb_view", "repeat_share"},
                  {"repeat_value_share", _round2(share)},
                  {"repeat_count", qint64(repeat.size())},
                  {"onetime_count", qint64(once.size())},
                  {"repeat_value", _round2(repeatValue)},
                  {"onetime_value", _round2(onceValue)},
                  {"total_value", _round2(totalValue)},
                  {"total_customers", qint64(rows.size())},
                  {"top_party", rows.empty() ? std::string() : cbText(rows[0], "Party").toStdString()}};
    return r;
}

} // namespace

// The split looks at the window alone: a customer of many years with a single bill in the period
// counts as one-time.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbRepeatShare(AskZuvoDecoded decoded, QString companyGuid,
                                                              QString from, QString to)
{
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Whether a voucher is a bill at all is decided on its invoice value, whatever the basis.
        const QString sql =
            customer_book_sql::salesCtes(true) +
            QStringLiteral(" SELECT customer AS \"Party\", ledger_guid, COUNT(*) AS bills, ROUND(SUM(%1), 2) "
                           "AS sales FROM per_voucher WHERE invoice_val > 0.004 GROUP BY customer, "
                           "ledger_guid ORDER BY sales DESC")
                .arg(QLatin1String(basis.column()));
        // The dates fill ?6 and ?7, which here sit inside per_voucher because salesCtes is asked
        // for its windowed form.
        const Json args = withDates(customer_book_sql::companyArgs(companyGuid, 5), {from, to});
        const Json rows = co_await _q(sql, args);
        r = repeatShareResult(decoded, basis, from, to, rows);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

namespace {

// "Apr–Dec": the three-letter months of the window's ends. A text too short to hold a month has no
// label, which fails the view.
QString sameWindowLabel(const QString &from, const QString &to)
{
    // Keeps the text before the first hyphen of the pretty month. The exceptions are meant for the
    // catch in _cbDeclining, which calls this inside its try and before the first query.
    const auto month = [](const QString &ymd) {
        if (ymd.size() < 6)
            throw std::out_of_range("a date of at least six characters is needed for its month");
        const QString pretty = _prettyMonth(ymd.left(6));
        const qsizetype dash = pretty.indexOf(QLatin1Char('-'));
        if (dash < 0)
            throw std::out_of_range("the month of a date could not be read");
        return pretty.left(dash);
    };
    return month(from) + QStringLiteral("\u2013") + month(to);
}

// This year's window, the same window a year earlier, the whole last financial year and the label.
struct Windows
{
    // yyyymmdd texts apart from the label, with both ends of each window included, as BETWEEN
    // reads them. _cbDeclining fills the struct by position, so a change in the order of the
    // fields must be made there too.
    QString from, to, lastFrom, lastTo, fullFrom, fullTo, label;
};

// `rows` are the customers who are down, largest drop first; `buyers` are those who bought in last
// year's window, largest first, whether down or not.
AskZuvoResult decliningResult(const AskZuvoDecoded &decoded, const customer_book_sql::Basis &basis,
                              const Windows &w, const Json &rows, const Json &buyers)
{
    const QString &from = w.from, &to = w.to, &lastFrom = w.lastFrom, &lastTo = w.lastTo;
    const QString &fullFrom = w.fullFrom, &fullTo = w.fullTo, &window = w.label;
    AskZuvoResult r;
    QStringList biggest;
    for (size_t i = 0; i < buyers.size() && i < 5; ++i)
        biggest << cbText(buyers[i], "customer");

    // Since `top` starts below 0 and only a larger drop replaces it, the first of two equal drops
    // gives topParty, the customer the three chips are about.
    double down = 0, last = 0, now = 0, full = 0, top = -1;
    QString topParty;
    for (const Json &row : rows) {
        const double d = cbNumber(row, "Down by");
        down += d;
        last += cbNumber(row, "Last Year");
        now += cbNumber(row, "This Year");
        if (d > top) {
            top = d;
            topParty = cbText(row, "Party");
        }
    }
    for (const Json &row : rows)
        full += cbNumber(row, "full_lfy");
    // Names the customer with the largest drop only if they were also among last year's five
    // largest buyers. One who ranked third is named; one who ranked eighth leaves this empty.
    const QString whale = biggest.contains(topParty) ? topParty : QString();
    for (const Json &row : rows)
        r.rows.push_back(Json{{"Party", partyLabel(row)},
                              {"ledger_guid", row.value("ledger_guid", Json())},
                              {"Last Yr (same period)", row.value("Last Year", Json())},
                              {"This Yr", row.value("This Year", Json())},
                              {"Down by", row.value("Down by", Json())},
                              {"Drop %", row.value("Drop %", Json())},
                              {"Full Last FY", row.value("full_lfy", Json())}});
    // The percentage cell stays null because the customers' percentages don't add up to anything.
    if (!rows.empty())
        r.rows.push_back(
            Json{{"Party", QStringLiteral("TOTAL (%1 declining)").arg(rows.size()).toStdString()},
                 {"ledger_guid", ""},
                 {"Last Yr (same period)", _round2(last)},
                 {"This Yr", _round2(now)},
                 {"Down by", _round2(down)},
                 {"Drop %", nullptr},
                 {"Full Last FY", _round2(full)}});
    if (!topParty.isEmpty()) {
        r.related.push_back(
            {topParty + QStringLiteral(" \u00B7 month-by-month story"),
             CustomerBookReport::_cbDetailDecode(decoded, QStringLiteral("months"), from, topParty,
                                                 topParty + QStringLiteral(" \u00B7 month by month"), to)});
        r.related.push_back(
            {topParty + QStringLiteral(" \u00B7 this year's bills"),
             CustomerBookReport::_cbDetailDecode(decoded, QStringLiteral("vouchers"), from, topParty,
                                                 topParty + QStringLiteral(" \u00B7 bills this year"), to)});
        // The only chip here with its own dates: it opens last year's window, so its bills are the
        // ones behind the "Last Yr" column.
        r.related.push_back({topParty + QStringLiteral(" \u00B7 last year's bills"),
                             CustomerBookReport::_cbDetailDecode(
                                 decoded, QStringLiteral("vouchers"), lastFrom, topParty,
                                 topParty + QStringLiteral(" \u00B7 bills last year"), lastTo)});
    }
    r.ui = tableSpec(decoded, QStringLiteral("Customers buying less than last year"),
                     QStringLiteral("same period both years \u00B7 ") + basis.label(),
                     {QStringLiteral("Last Yr (same period)"), QStringLiteral("This Yr"),
                      QStringLiteral("Down by"), QStringLiteral("Full Last FY")},
                     QStringLiteral("Down by DESC"));
    r.assumptions = decoded.assumptions;
    r.assumptions
        << QStringLiteral("This year = ") + _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to) +
               QStringLiteral("; last year = the same elapsed window one year earlier (") +
               _prettyDate(lastFrom) + QStringLiteral(" to ") + _prettyDate(lastTo) +
               QStringLiteral(") \u00B7 so a partial current year is compared like-for-like, not "
                              "against a full FY.")
        << QStringLiteral("Only customers who bought in the last-year window and are down this year "
                          "are listed; \"Down by\" is last-year minus this-year.")
        << QStringLiteral("\"Full Last FY\" is context only (the whole previous year, ") +
               _prettyDate(fullFrom) + QStringLiteral(" to ") + _prettyDate(fullTo) +
               QStringLiteral(") \u00B7 the compare columns never use it.")
        << QStringLiteral("Leads to call, not verdicts \u00B7 a seasonal buyer may simply not be due "
                          "yet. Causes are never inferred from the numbers.");
    // last_year_buyers counts everyone who bought in last year's window, so an empty table with
    // had_last_year true means nobody is down, and with it false that there is nothing to compare
    // with.
    r.meta = Json{{"cb_view", "declining"},
                  {"decline_count", qint64(rows.size())},
                  {"decline_total", _round2(down)},
                  {"top_drop_party", topParty.toStdString()},
                  {"top_drop_value", rows.empty() ? 0.0 : _round2(top)},
                  {"whale", whale.toStdString()},
                  {"last_year_buyers", qint64(buyers.size())},
                  {"had_last_year", !buyers.empty()},
                  {"same_window", window.toStdString()},
                  {"full_lfy_total", _round2(full)}};
    return r;
}

} // namespace

QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDeclining(AskZuvoDecoded decoded, QString companyGuid,
                                                            QString from, QString to)
{
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Both ends move back together, so 20240401 to 20241215 is set against 20230401 to
        // 20231215.
        const QString lastFrom = _cbShiftYear(from, -1), lastTo = _cbShiftYear(to, -1);
        const QString fyStart = getFyStartYmd(to);
        // The previous year ends in the calendar year in which the current one starts: with
        // fyStart 20240401 the full year runs from 20230401 to 20240331.
        const QString fullFrom = _cbShiftYear(fyStart, -1), fullTo = fyStart.left(4) + QStringLiteral("0331");
        const QString window = sameWindowLabel(from, to);
        // per_voucher is taken without a window because two of the three windows reach back before
        // `from`. One pass fills the three sums, and a sale can count in both last_yr and
        // full_lfy, since these windows may overlap.
        const QString byCustomer =
            customer_book_sql::salesCtes() +
            QStringLiteral(
                ", by_customer AS (SELECT customer, ledger_guid, ROUND(SUM(CASE WHEN sale_date BETWEEN "
                "?6 AND ?7 THEN %1 ELSE 0 END), 2) AS this_yr, ROUND(SUM(CASE WHEN sale_date BETWEEN "
                "?8 AND ?9 THEN %1 ELSE 0 END), 2) AS last_yr, ROUND(SUM(CASE WHEN sale_date BETWEEN "
                "?10 AND ?11 THEN %1 ELSE 0 END), 2) AS full_lfy FROM per_voucher GROUP BY customer, "
                "ledger_guid)")
                .arg(QLatin1String(basis.column()));
        // After the five company marks come three pairs, ?6 to ?11, in the order of the sums: this
        // year, last year, full year.
        const Json args = withDates(customer_book_sql::companyArgs(companyGuid, 5),
                                    {from, to, lastFrom, lastTo, fullFrom, fullTo});
        // A customer with no sale this year has this_yr 0 and is listed with a drop of 100 %; one
        // without sales in last year's window is not listed. Sales of 1000 then and 750 now give
        // "Down by" 250 and a drop of 25 %.
        const QString decliningSql =
            byCustomer +
            QStringLiteral(" SELECT customer AS \"Party\", ledger_guid, last_yr AS \"Last Year\", "
                           "this_yr AS \"This Year\", full_lfy, ROUND(last_yr - this_yr, 2) AS \"Down "
                           "by\", CASE WHEN last_yr > 0.004 THEN ROUND((last_yr - this_yr) * 100.0 / "
                           "last_yr, 1) ELSE 0 END AS \"Drop %\" FROM by_customer WHERE last_yr > "
                           "0.004 AND ROUND(this_yr - last_yr, 6) < -0.004 ORDER BY last_yr - this_yr "
                           "DESC");
        const Json rows = co_await _q(decliningSql, args);
        // Uses the same text and arguments as the query above but leaves out the test for a drop,
        // so steady and growing customers are in it as well.
        const QString buyersSql =
            byCustomer +
            QStringLiteral(" SELECT customer FROM by_customer WHERE last_yr > 0.004 ORDER BY last_yr DESC");
        const Json buyers = co_await _q(buyersSql, args);
        const Windows w{from, to, lastFrom, lastTo, fullFrom, fullTo, window};
        r = decliningResult(decoded, basis, w, rows, buyers);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

} // namespace zuvo
