// The month-by-month drill: one customer's sales in each month (or quarter) of the financial year
// against the same window a year earlier, the period that fell shortest and what they owe as on the
// run's own date.
#include "reports/customer_book/customer_book_cells.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_book/customer_book_sql.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"

#include <map>

namespace zuvo {

using namespace reports;
using namespace customer_book_cells;

namespace {

// One line of the table: a month, or a quarter once folded, with the same calendar period a year
// earlier beside it.
struct MonthPeriod
{
    QString label;
    double thisYear = 0, lastYear = 0;
};

// April of the financial year of `to` up to the month of `to`; months before the window show 0.
std::vector<MonthPeriod> fyPeriods(const QString &to, const std::map<QString, double> &now,
                                   const std::map<QString, double> &before, bool quarters)
{
    // For a `to` of 20250215 the financial year starts in 2024, so y is 2024 and the last month
    // listed is 202502.
    const int y = getFyStartYmd(to).left(4).toInt();
    const QString last = to.left(6);
    std::vector<MonthPeriod> months;
    std::vector<QString> quarterOf;
    for (int i = 0; i < 12; ++i) {
        // Turns the offset from April into a calendar month and year: 0 gives month 4 of y, 8
        // gives month 12 of y, and 9 wraps to month 1 of y + 1.
        const int month = (i + 3) % 12 + 1, year = y + (i + 3) / 12;
        // The month is padded to two digits, so the key has the form of the query's `ym` and
        // compares in calendar order as text. Without the zero, "20249" would sort after "202410".
        const QString key = QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        // Stops after the month of `to`, so months yet to come don't appear as zeros. In the
        // February example the loop leaves eleven months.
        if (key > last)
            break;
        // Last year's sums are keyed by their own dates, so the lookup goes back a year: 202502 is
        // set against 202402. A month without sales is missing from the map and becomes 0, which
        // keeps the periods unbroken.
        const QString lastKey = QStringLiteral("%1%2").arg(year - 1).arg(month, 2, 10, QLatin1Char('0'));
        const auto n = now.find(key), b = before.find(lastKey);
        months.push_back(
            {_prettyMonth(key), n == now.end() ? 0.0 : n->second, b == before.end() ? 0.0 : b->second});
        // Runs in step with `months`, one label for each. Offsets 0 to 2 are Q1, April to June,
        // and 9 to 11 are Q4, January to March.
        quarterOf.push_back(QStringLiteral("Q%1").arg(i / 3 + 1));
    }
    if (!quarters)
        return months;
    std::vector<MonthPeriod> folded;
    // Adds neighbouring months with the same label, relying on their calendar order. The last
    // quarter may be incomplete: up to February, Q4 holds January and February on both sides.
    for (size_t i = 0; i < months.size(); ++i) {
        if (folded.empty() || folded.back().label != quarterOf[i])
            folded.push_back({quarterOf[i], 0, 0});
        folded.back().thisYear += months[i].thisYear;
        folded.back().lastYear += months[i].lastYear;
    }
    return folded;
}

// The query groups by month, so each key comes once. A null sum is read as 0.
std::map<QString, double> monthMap(const Json &rows)
{
    std::map<QString, double> out;
    for (const Json &row : rows)
        out[cbText(row, "ym")] = cbNumber(row, "v");
    return out;
}

} // namespace

// Runs three queries in turn: the party's monthly sums for this window, the same for the window a
// year earlier, and the ledger balance. `asOn`, `companyGuid` and `from` are neighbouring strings,
// so arguments passed in the wrong order would still compile.
QCoro::Task<AskZuvoResult> CustomerBookReport::_cbDetailMonths(AskZuvoDecoded decoded, QString asOn,
                                                               QString companyGuid, QString from,
                                                               bool quarters, QString to)
{
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    if (party.isEmpty()) {
        AskZuvoResult none;
        none.ui.title = QStringLiteral("Customer story");
        none.error = QStringLiteral("No customer supplied for the month-by-month drill.");
        co_return none;
    }
    const customer_book_sql::Basis basis = customer_book_sql::basisOf(decoded);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        // Both ends are shifted, not just the start, so a year still running is compared with the
        // same stretch of last year and not with all of it.
        const QString lastFrom = _cbShiftYear(from, -1), lastTo = _cbShiftYear(to, -1);
        const QString sumsSql =
            customer_book_sql::salesCtes(true, 8) +
            QStringLiteral(" SELECT substr(sale_date, 1, 6) AS ym, ROUND(SUM(%1), 2) AS v FROM "
                           "per_voucher WHERE customer = ?8 GROUP BY ym ORDER BY ym")
                .arg(QLatin1String(basis.column()));
        // monthSums: the party's sales by month of one window.
        const auto sumsArgs = [&](const QString &a, const QString &b) {
            // Five company places come first, then the window as ?6 and ?7 and the party as ?8,
            // the number also given to salesCtes. Both windows share one SQL text and differ only
            // in these dates.
            Json args = customer_book_sql::companyArgs(companyGuid, 5);
            for (const QString &v : {a, b, party})
                args.push_back(v.toStdString());
            return args;
        };
        const Json nowArgs = sumsArgs(from, to), beforeArgs = sumsArgs(lastFrom, lastTo);
        const Json nowRows = co_await _q(sumsSql, nowArgs);
        const Json beforeRows = co_await _q(sumsSql, beforeArgs);
        const std::map<QString, double> now = monthMap(nowRows), before = monthMap(beforeRows);

        // CROSS JOIN keeps SQLite on the ledger's own lines: left to choose, it walks every voucher
        // up to the date through the date index (1.2 s at a million vouchers, 7 ms this way).
        const QString balanceSql =
            QStringLiteral(
                "SELECT ROUND(-(COALESCE(l.opening_balance, 0) + COALESCE((SELECT "
                "SUM(COALESCE(e.amount, 0)) FROM voucher_ledger_entries e CROSS JOIN vouchers v ON "
                "v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid WHERE "
                "e.company_guid = ?1 AND e.ledger_name = l.name AND e.ledger_guid = l.ledger_guid AND "
                "v.date <= ?2 AND ") +
            liveVoucherSql(QStringLiteral("v")) +
            QStringLiteral("), 0)), 2) AS os FROM ledgers l WHERE l.company_guid = ?3 AND "
                           "COALESCE(l.is_deleted, 0) = 0 AND l.name = ?4 ORDER BY l.rowid LIMIT 1");
        // The balance adds the opening and the postings up to ?2, with no start date, then flips
        // the sign: an opening of -5,000 with postings of -2,000 and 3,000 gives 4,000 owed. It
        // doesn't depend on the sales window or the basis. Where several live ledgers have the
        // name, the one with the lowest rowid is read.
        const Json balanceArgs = Json::array(
            {companyGuid.toStdString(), asOn.toStdString(), companyGuid.toStdString(), party.toStdString()});
        const Json balance = co_await _q(balanceSql, balanceArgs);
        // No matching ledger gives 0, not an error, so the sales comparison is still shown.
        const double outstanding = balance.empty() ? 0.0 : cbNumber(balance[0], "os");

        double thisTotal = 0, lastTotal = 0, gapValue = 0;
        QString gapLabel;
        const std::vector<MonthPeriod> periods = fyPeriods(to, now, before, quarters);
        for (const MonthPeriod &p : periods) {
            thisTotal += p.thisYear;
            lastTotal += p.lastYear;
            // Finds the largest fall in money, not in percent. Starting from 0 with a strict test
            // means a period that grew is passed over and the earlier of two equal falls is kept.
            // With 500 against 300 and then 400 against 350, the gap is 200 from the first. If
            // nothing fell, the label stays empty and the value 0.
            if (p.lastYear - p.thisYear > gapValue) {
                gapValue = p.lastYear - p.thisYear;
                gapLabel = p.label;
            }
            r.rows.push_back(Json{{"Period", p.label.toStdString()},
                                  {"Last Yr (same period)", _round2(p.lastYear)},
                                  {"This Yr", _round2(p.thisYear)}});
        }
        r.rows.push_back(Json{{"Period", "TOTAL"},
                              {"Last Yr (same period)", _round2(lastTotal)},
                              {"This Yr", _round2(thisTotal)}});

        const QString dot = QStringLiteral(" \u00B7 ");
        // The chip offers the other grouping of the same window: from quarters it leads to months,
        // from months to quarters.
        r.related.push_back(
            {party + (quarters ? QStringLiteral(" \u00B7 month-by-month view")
                               : QStringLiteral(" \u00B7 quarterly view")),
             _cbDetailDecode(decoded, quarters ? QStringLiteral("months") : QStringLiteral("quarters"), from,
                             party,
                             party + (quarters ? QStringLiteral(" \u00B7 month by month")
                                               : QStringLiteral(" \u00B7 quarterly")),
                             to)});
        r.related.push_back({party + QStringLiteral(" \u00B7 this year's bills, one by one"),
                             _cbDetailDecode(decoded, QStringLiteral("vouchers"), from, party,
                                             party + QStringLiteral(" \u00B7 bills this year"), to)});
        // Takes the shifted dates, so the list covers the window behind the last-year column.
        r.related.push_back({party + QStringLiteral(" \u00B7 last year's bills"),
                             _cbDetailDecode(decoded, QStringLiteral("vouchers"), lastFrom, party,
                                             party + QStringLiteral(" \u00B7 bills last year"), lastTo)});
        // The copied binds still name this drill, so `_cb_detail` is removed before they go to
        // another report. The report gets just an end date, `asOn`, because open bills are a
        // position on a day and not the movement of a window.
        Json ledgerBinds = decoded.binds;
        ledgerBinds["_ledger_name"] = party.toStdString();
        ledgerBinds.erase("_cb_detail");
        AskZuvoBuiltinSpec billwise;
        billwise.reportKey = QStringLiteral("billwise_outstanding_detail");
        billwise.entityKey = QStringLiteral("party");
        billwise.toDate = asOn;
        billwise.title = party + QStringLiteral(" \u00B7 bill-wise outstanding");
        r.related.push_back(
            {party + QStringLiteral(" \u00B7 bill-wise outstanding, every open bill"),
             decoded.copyWith({.binds = ledgerBinds, .builtin = billwise, .assumptions = std::nullopt})});
        // Starts from the original binds again, so the ledger name set for the bill-wise chip is
        // not carried over. This one keeps the sales window.
        Json itemBinds = decoded.binds;
        itemBinds["party"] = party.toStdString();
        itemBinds["_profile_view"] = "item";
        itemBinds.erase("_cb_detail");
        AskZuvoBuiltinSpec items;
        items.reportKey = QStringLiteral("customer_item_profile");
        items.entityKey = QStringLiteral("party");
        items.fromDate = from;
        items.toDate = to;
        items.title = party + QStringLiteral(" \u00B7 items bought");
        r.related.push_back(
            {party + QStringLiteral(" \u00B7 items bought this year"),
             decoded.copyWith({.binds = itemBinds, .builtin = items, .assumptions = std::nullopt})});

        // No sort is set here: the rows were added in calendar order, with TOTAL last.
        r.ui.format = QStringLiteral("table");
        r.ui.title = spec0(decoded).value_or(party + (quarters ? QStringLiteral(" \u00B7 quarterly")
                                                               : QStringLiteral(" \u00B7 month-by-month")));
        r.ui.rowNoun = QStringLiteral("customer");
        r.ui.family = QStringLiteral("customer_book");
        r.ui.basis = QStringLiteral("this year vs the same window last year") + dot + basis.label();
        r.ui.x = QStringLiteral("Period");
        r.ui.valueColumns = {QStringLiteral("Last Yr (same period)"), QStringLiteral("This Yr")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("This year = ") + _prettyDate(from) + QStringLiteral(" to ") +
                             _prettyDate(to) +
                             QStringLiteral("; last year = the same window one year earlier (") +
                             _prettyDate(lastFrom) + QStringLiteral(" to ") + _prettyDate(lastTo) +
                             QStringLiteral(").")
                      << QStringLiteral("Outstanding is the book balance as on ") + _prettyDate(asOn) +
                             QStringLiteral(" (opening + every posting) \u00B7 bill-wise ageing is one chip "
                                            "away.");
        // The balance and the largest fall go out only here, not as table rows. periods_n counts
        // months or quarters, whichever was asked for, without the TOTAL row.
        r.meta = Json{{"cb_detail", quarters ? "quarters" : "months"},
                      {"detail_party", party.toStdString()},
                      {"this_total", _round2(thisTotal)},
                      {"last_total", _round2(lastTotal)},
                      {"outstanding", _round2(outstanding)},
                      {"gap_label", gapLabel.toStdString()},
                      {"gap_val", _round2(gapValue)},
                      {"periods_n", qint64(periods.size())},
                      {"as_on", asOn.toStdString()}};
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return _cbFailure(failure);
    co_return r;
}

} // namespace zuvo
