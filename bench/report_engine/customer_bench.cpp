/*
 * Times the customer reports on the engine and compares their counts and totals with SQL computed
 * directly from the vouchers. Small functions build the SQL text, reference() runs it and reads a
 * count and an amount from columns a and b, and cbRunQuestion() runs the matching report question.
 * The entry point covers the customer_book summary views, then hands its two lambdas to
 * runCustomerProfileLines(), which takes the first customer of the customer-wise report and drills
 * into that one. Both parts therefore record mismatches and the worst ratio in the same result.
 */
#include "customer_bench.h"

#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

namespace {

// The text relies on the vouchers table being aliased v in whatever query it is spliced into. A
// null flag counts as 0, so a voucher without the flag is live.
const char kLive[] = "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                     "COALESCE(v.is_optional, 0) = 0";

// The company's types named or reserved-named `name` and their descendants ($1 the company).
QString typeTree(const char *cte, const char *name)
{
    // The CTE refers to itself, so the caller must open with WITH RECURSIVE. UNION, unlike UNION
    // ALL, drops rows already found, so a loop in the parent links still ends.
    return QStringLiteral(
               "%1(guid) AS (SELECT voucher_type_guid FROM voucher_types WHERE company_guid = $1 "
               "AND COALESCE(is_deleted, 0) = 0 AND (reserved_name = '%2' OR name = '%2') UNION "
               "SELECT t.voucher_type_guid FROM voucher_types t JOIN %1 p ON t.parent_guid = p.guid "
               "WHERE t.company_guid = $1 AND COALESCE(t.is_deleted, 0) = 0)")
        .arg(QLatin1String(cte), QLatin1String(name));
}

// Every live sale with its customer and party-line value.
QString sales()
{
    // Ends after the sale CTE, so callers append their own SELECT, and leaves dates unrestricted.
    // The left join keeps a sale without a party line at value 0. Party lines are summed before
    // the sign is dropped: -1000 and 100 give 900.
    return QStringLiteral("WITH RECURSIVE ") + typeTree("svt", "Sales") +
           QStringLiteral(", sale AS (SELECT v.voucher_guid, v.date, TRIM(v.party_ledger_name) AS c, "
                          "COALESCE(TRIM(v.party_ledger_guid), '') AS g, ABS(COALESCE(SUM(e.amount) FILTER "
                          "(WHERE e.is_party_ledger = 1), 0)) AS val FROM vouchers v LEFT JOIN "
                          "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
                          "v.voucher_guid WHERE v.company_guid = $1 AND ") +
           QLatin1String(kLive) +
           QStringLiteral(
               " AND v.voucher_type_guid IN (SELECT guid FROM svt) GROUP BY v.voucher_guid, v.date, "
               "v.party_ledger_name, v.party_ledger_guid) ");
}

// The first sale is sought over all dates and only then tested against the window, so a customer
// who bought in an earlier year is not new. Column b is a filler, since reference() reads both
// columns.
QString newCustomers()
{
    return sales() + QStringLiteral("SELECT COUNT(*) FILTER (WHERE f BETWEEN $2 AND $3) AS a, 0 AS b FROM "
                                    "(SELECT c, g, MIN(date) AS f FROM sale GROUP BY c, g) x");
}

// Counts bill and receipt matches, not bills: b holds one row per ledger and bill name, but r
// keeps a row per receipt allocation, so a bill settled by two part receipts counts 2. The window
// applies to the bill's first date, while receipts may fall on any date. $4 exists only when
// forParty is set, and the caller must then pass it.
QString pairs(bool forParty = false)
{
    const QString allocations = QStringLiteral("FROM voucher_bill_allocations a JOIN vouchers v ON "
                                               "v.company_guid = a.company_guid AND v.voucher_guid = "
                                               "a.voucher_guid WHERE a.company_guid = $1 AND ") +
                                QLatin1String(kLive);
    return QStringLiteral("WITH RECURSIVE ") + typeTree("svt", "Sales") + QStringLiteral(", ") +
           typeTree("rvt", "Receipt") +
           QStringLiteral(", b AS (SELECT a.ledger_name, a.bill_name, MIN(v.date) AS "
                          "bd ") +
           allocations +
           QStringLiteral(
               " AND a.bill_type = 'New Ref' AND v.voucher_type_guid IN (SELECT guid FROM svt) GROUP "
               "BY a.ledger_name, a.bill_name), r AS (SELECT a.ledger_name, a.bill_name ") +
           allocations +
           QStringLiteral(" AND a.bill_type = 'Agst Ref' AND v.voucher_type_guid IN (SELECT guid FROM rvt)) "
                          "SELECT COUNT(*) AS a, 0 AS b FROM b JOIN r ON r.ledger_name = b.ledger_name AND "
                          "r.bill_name = b.bill_name WHERE b.bd BETWEEN $2 AND $3") +
           (forParty ? QStringLiteral(" AND b.ledger_name = $4") : QString());
}

// Each ledger's balance as on $2 against its limit's magnitude; orders and notes move nothing.
QString breaches()
{
    // Debits are negative, so the balance is negated to make money owed positive: a balance of
    // -5200 against a limit of 5000 gives 200 over and is counted. The left join keeps ledgers
    // with no movement, whose opening balance alone can exceed the limit. Ledgers with a zero or
    // null limit are left out.
    return QStringLiteral(
               "SELECT COUNT(*) AS a, 0 AS b FROM (SELECT ABS(COALESCE(l.credit_limit, 0)) AS lim, "
               "-(COALESCE(l.opening_balance, 0) + COALESCE(SUM(m.amount), 0)) AS o FROM ledgers l LEFT JOIN "
               "(SELECT e.ledger_guid, e.amount FROM voucher_ledger_entries e JOIN vouchers v ON "
               "v.company_guid "
               "= e.company_guid AND v.voucher_guid = e.voucher_guid JOIN voucher_types t ON t.company_guid "
               "= "
               "v.company_guid AND t.voucher_type_guid = v.voucher_type_guid WHERE e.company_guid = $1 AND "
               "v.date <= $2 AND ") +
           QLatin1String(kLive) +
           QStringLiteral(
               " AND COALESCE(NULLIF(t.reserved_name, ''), t.name) NOT IN ('Sales Order', 'Purchase "
               "Order', 'Delivery Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock "
               "Journal', 'Physical Stock', 'Material In', 'Material Out', 'Memorandum')) m ON "
               "m.ledger_guid = l.ledger_guid WHERE l.company_guid = $1 AND COALESCE(l.is_deleted, 0) "
               "= 0 GROUP BY l.id, l.credit_limit, l.opening_balance) x WHERE lim > 0 AND "
               "ROUND((o - lim)::numeric, 6) > 0.004");
}

// The two columns cover different customers: a counts those with at least two sales, while b
// totals all buyers in the window. With three sales of 900 in total to one customer and one of 100
// to another, a is 1 and b is 1000.
QString repeatBuyers()
{
    return sales() +
           QStringLiteral("SELECT COUNT(*) FILTER (WHERE n >= 2) AS a, COALESCE(SUM(s), 0) AS b FROM "
                          "(SELECT c, g, COUNT(*) AS n, ROUND(SUM(val)::numeric, 2) AS s FROM sale "
                          "WHERE date BETWEEN $2 AND $3 AND val > 0.004 GROUP BY c, g) x");
}

// $2 to $3 is this year's window and $4 to $5 last year's. A customer falling from 1000 to 400
// adds 600, one who stopped buying adds the whole of last year, and one with no sales last year is
// not counted. Totals are rounded per customer before they are subtracted.
QString decliners()
{
    return sales() +
           QStringLiteral(
               "SELECT COUNT(*) AS a, COALESCE(SUM(ly - ty), 0) AS b FROM (SELECT c, g, "
               "ROUND(SUM(CASE WHEN date BETWEEN $2 AND $3 THEN val ELSE 0 END)::numeric, 2) AS ty, "
               "ROUND(SUM(CASE WHEN date BETWEEN $4 AND $5 THEN val ELSE 0 END)::numeric, 2) AS ly "
               "FROM sale GROUP BY c, g) x WHERE ly > 0.004 AND ty - ly < -0.004");
}

// Accepts a number or numeric text, as a column may arrive either way. Null, other types and text
// that does not parse give 0.
double cbNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

struct CbReference
{
    // a and b are the query's columns of those names, a count and an amount in most queries; ms is
    // the query's time.
    double a = 0, b = 0, ms = 0;
};

CbReference reference(const PgBooksSource &source, const QString &sql, const std::vector<QString> &params)
{
    QElapsedTimer t;
    t.start();
    const Json rows = source.rows(sql, params);
    CbReference out;
    // Taken before the values are parsed, so only the query is timed.
    out.ms = t.nsecsElapsed() / 1e6;
    // With no rows, a and b stay 0 and the comparison goes on against 0.
    if (!rows.empty()) {
        out.a = cbNumber(rows[0]["a"]);
        out.b = cbNumber(rows[0]["b"]);
    }
    return out;
}

struct CbTimed
{
    AskZuvoResult result;
    double ms = 0;
};

// A warm-up on one engine, then the timed run on a fresh one, as each question gets.
CbTimed cbRunQuestion(const QString &guid, const QString &from, const QString &to, const AskZuvoDecoded &d)
{
    {
        // The inner scope destroys this engine before the timed one is built, so nothing held in
        // the object carries over. Its result is dropped.
        AskZuvoBuiltinReports warm(RavOzeDb::instance());
        zuvo::waitFor(warm.run(d, guid, to, from));
    }
    // Built before the timer starts, so construction is not part of the measured time.
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    QElapsedTimer t;
    t.start();
    // The to date is passed before the from date. Both are QString, so swapping them would still
    // compile.
    CbTimed out{zuvo::waitFor(engine.run(d, guid, to, from)), 0};
    out.ms = t.nsecsElapsed() / 1e6;
    return out;
}

AskZuvoDecoded cbQuestion(const char *key, const QString &from, const QString &to, Json binds)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(key);
    d.builtin.fromDate = from;
    d.builtin.toDate = to;
    d.binds = std::move(binds);
    // Tests d.binds and not the parameter, which has been moved from by now. A party bind also
    // marks the question as being about a party.
    if (d.binds.contains("party"))
        d.builtin.entityKey = QStringLiteral("party");
    return d;
}

// For the summary views, which need no bind but the view's name.
CbTimed cbRun(const QString &guid, const QString &from, const QString &to, const char *view)
{
    return cbRunQuestion(guid, from, to, cbQuestion("customer_book", from, to, Json{{"_cb_view", view}}));
}

// One customer's live sales ($4) in the window, by voucher.
QString customerSales()
{
    // Matches on the trimmed name alone, since a report row supplies only the customer's name;
    // sales under different party GUIDs but the same name are added together.
    return sales() +
           QStringLiteral("SELECT COUNT(*) AS a, COALESCE(SUM(val), 0) AS b FROM sale WHERE c = $4 AND "
                          "date BETWEEN $2 AND $3 AND val > 0.004");
}

// The same by month.
QString customerMonths()
{
    // Rounds each month before adding, so b is the sum of rounded monthly figures; a is the number
    // of months with a sale, not of vouchers.
    return sales() +
           QStringLiteral("SELECT COUNT(*) AS a, COALESCE(SUM(s), 0) AS b FROM (SELECT substr(date, 1, "
                          "6) AS m, ROUND(SUM(val)::numeric, 2) AS s FROM sale WHERE c = $4 AND date "
                          "BETWEEN $2 AND $3 AND val > 0.004 GROUP BY m) x");
}

// Every customer's sales in the window: their number and the sum of their rounded totals.
QString allCustomers()
{
    // Groups by name and GUID, so a name used with two GUIDs counts as two customers.
    return sales() +
           QStringLiteral("SELECT COUNT(*) AS a, COALESCE(SUM(s), 0) AS b FROM (SELECT c, g, "
                          "ROUND(SUM(val)::numeric, 2) AS s FROM sale WHERE date BETWEEN $2 AND $3 AND "
                          "val > 0.004 GROUP BY c, g) x");
}

// The customer's ($4) inventory lines by item, on vouchers with a line on a revenue ledger (joined by
// GUID); orders and notes post nothing.
QString customerItems()
{
    // scope lists the vouchers with a line on a ledger under Sales Accounts. The customer may
    // match the voucher's own party or one of its party lines, so a voucher qualifies through
    // either. Item amounts are summed with their sign, and items netting to 0.50 or less in
    // magnitude are dropped.
    return QStringLiteral(
               "WITH RECURSIVE rg AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND (name = "
               "'Sales "
               "Accounts' OR reserved_name = 'Sales Accounts') UNION SELECT g.group_guid FROM groups g JOIN "
               "rg "
               "ON g.parent_guid = rg.group_guid WHERE g.company_guid = $1), scope AS (SELECT DISTINCT "
               "e.voucher_guid FROM voucher_ledger_entries e JOIN ledgers l ON l.company_guid = "
               "e.company_guid "
               "AND l.ledger_guid = e.ledger_guid WHERE e.company_guid = $1 AND l.parent_guid IN (SELECT "
               "group_guid FROM rg)) SELECT COUNT(*) AS a, COALESCE(SUM(s), 0) AS b FROM (SELECT "
               "i.stock_item_name, ROUND(SUM(i.amount)::numeric, 2) AS s FROM voucher_inventory_entries i "
               "JOIN "
               "vouchers v ON v.company_guid = i.company_guid AND v.voucher_guid = i.voucher_guid JOIN "
               "voucher_types t ON t.company_guid = v.company_guid AND t.voucher_type_guid = "
               "v.voucher_type_guid WHERE i.company_guid = $1 AND ") +
           QLatin1String(kLive) +
           QStringLiteral(
               " AND COALESCE(NULLIF(t.reserved_name, ''), t.name) NOT IN ('Sales Order', 'Delivery "
               "Note', 'Rejections In', 'Memorandum') AND v.date BETWEEN $2 AND $3 AND "
               "v.voucher_guid IN (SELECT voucher_guid FROM scope) AND (v.party_ledger_name = $4 OR "
               "v.voucher_guid IN (SELECT voucher_guid FROM voucher_ledger_entries WHERE company_guid = "
               "$1 AND is_party_ledger = 1 AND ledger_name = $4)) GROUP BY i.stock_item_name HAVING "
               "ABS(SUM(i.amount)) > 0.5) x");
}

// Last year's buyers ($4 to $5) with no sale in the window, and their last-year sales.
QString silentBuyers()
{
    // Stricter than decliners(): a customer who bought 1000 last year and 1 in the window is a
    // decliner but not silent.
    return sales() +
           QStringLiteral(
               "SELECT COUNT(*) AS a, COALESCE(SUM(ly), 0) AS b FROM (SELECT c, g, ROUND(SUM(CASE WHEN "
               "date BETWEEN $4 AND $5 THEN val ELSE 0 END)::numeric, 2) AS ly, SUM(CASE WHEN date "
               "BETWEEN $2 AND $3 THEN val ELSE 0 END) AS ty FROM sale GROUP BY c, g) x WHERE ly > "
               "0.004 AND ty <= 0.004");
}

// A key absent from the meta reads as 0.
double cbMeta(const AskZuvoResult &r, const char *key)
{
    return cbNumber(r.meta.value(key, Json()));
}

} // namespace

namespace {

// Reads the last row, where these reports put their total. No rows give 0.
double rowNumber(const AskZuvoResult &r, const char *column)
{
    return r.rows.empty() ? 0.0 : cbNumber(r.rows.back().value(column, Json()));
}

QString rowText(const AskZuvoResult &r, size_t at, const char *column)
{
    // Also covers callers that pass rows.size() - 1 for an empty result: the subtraction wraps to
    // the largest size_t, which fails this test and gives an empty string.
    if (r.rows.size() <= at)
        return QString();
    const Json &v = r.rows[at].value(column, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// The lambdas come in as template parameters, which keeps the default tolerance of check usable
// here; a std::function would lose it.
template <typename Line, typename Check>
void runCustomerProfileLines(const PgBooksSource &source, const QString &guid, const QString &from,
                             const QString &to, const Line &line, const Check &check)
{
    const std::vector<QString> window{guid, from, to};
    // Keeps the first difference found, so a line reports one message even when two checks fail.
    const auto first = [](QString a, const QString &b) { return a.isEmpty() ? b : a; };

    const CbReference books = reference(source, allCustomers(), window);
    const CbTimed wise =
        cbRunQuestion(guid, from, to, cbQuestion("customer_wise_sales", from, to, Json::object()));
    // "TOTAL (<n> customers, books)"
    const QString wiseTotal = rowText(wise.result, wise.result.rows.size() - 1, "Customer");
    // For "TOTAL (12 customers, books)" the part after the bracket is "12 customers, books)" and
    // its first word gives 12. Text without a bracket gives 0.
    const double customers =
        wiseTotal.section(QLatin1Char('('), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    // The total is compared with the sum of per-customer rounded figures, hence the wider
    // tolerance of 0.05.
    QString off = check("TOTAL", rowNumber(wise.result, "Sales Value"), books.b, 0.05);
    line("customer_wise_sales", wise, books.ms, first(off, check("customers", customers, books.a)));

    // The drills take the customer with the largest sales.
    const QString party = rowText(wise.result, 0, "Customer");
    const std::string p = party.toStdString();
    // Adds the customer as $4, the position the per-customer queries expect.
    const std::vector<QString> one{guid, from, to, party};
    // Also serves the bill view further down, both for its figures and for its time.
    const CbReference bills = reference(source, customerSales(), one);
    const CbTimed vouchers =
        cbRunQuestion(guid, from, to,
                      cbQuestion("customer_book", from, to, Json{{"_cb_detail", "vouchers"}, {"party", p}}));
    line("customer_book vouchers", vouchers, bills.ms,
         first(check("detail_total", cbMeta(vouchers.result, "detail_total"), bills.b, 0.05),
               check("detail_count", cbMeta(vouchers.result, "detail_count"), bills.a)));

    const CbReference matched = reference(source, pairs(true), one);
    const CbTimed settled = cbRunQuestion(
        guid, from, to,
        cbQuestion("customer_book", from, to, Json{{"_cb_detail", "settlements"}, {"party", p}}));
    line("customer_book settlements", settled, matched.ms,
         check("detail_count", cbMeta(settled.result, "detail_count"), matched.a));

    // Only the buyers' count and value are compared; the same query backs the repeat_share view.
    const CbReference repeat = reference(source, repeatBuyers(), window);
    const CbTimed sections =
        cbRunQuestion(guid, from, to,
                      cbQuestion("customer_book", from, to,
                                 Json{{"_cb_detail", "section_parties"}, {"_cb_section", "repeat"}}));
    line("customer_book section_parties", sections, repeat.ms,
         first(check("detail_count", cbMeta(sections.result, "detail_count"), repeat.a),
               check("detail_total", cbMeta(sections.result, "detail_total"), repeat.b, 0.05)));

    // The month drill's periods are those of the to date's financial year.
    const QString fyFrom = std::max(from, getFyStartYmd(to));
    // The start is the later of the window's start and the financial year's, which works on text
    // because yyyymmdd sorts by date. For 20230701 to 20240630 the months counted begin at
    // 20240401.
    const CbReference fyMonths = reference(source, customerMonths(), {guid, fyFrom, to, party});
    const CbTimed story = cbRunQuestion(
        guid, from, to, cbQuestion("customer_book", from, to, Json{{"_cb_detail", "months"}, {"party", p}}));
    line("customer_book months", story, fyMonths.ms,
         check("this_total", cbMeta(story.result, "this_total"), fyMonths.b, 0.05));
    // Covers the whole window, unlike fyMonths, and is the reference for the period view below.
    const CbReference months = reference(source, customerMonths(), one);

    const CbReference items = reference(source, customerItems(), one);
    const CbTimed itemView =
        cbRunQuestion(guid, from, to, cbQuestion("customer_item_profile", from, to, Json{{"party", p}}));
    line("customer_item_profile item", itemView, items.ms,
         check("TOTAL", rowNumber(itemView.result, "Taxable Value"), items.b, 0.05));

    // The bill view lists the newest 200 bills: its TOTAL is the whole figure when there are no more.
    const CbTimed billView = cbRunQuestion(
        guid, from, to,
        cbQuestion("customer_item_profile", from, to, Json{{"party", p}, {"_profile_view", "bill"}}));
    // The last row's text begins with the number of bills listed. A customer with 350 bills must
    // show 200, one with 37 must show 37.
    off = check(
        "bills",
        rowText(billView.result, billView.result.rows.size() - 1, "Bill No.").section(' ', 0, 0).toDouble(),
        std::min(bills.a, 200.0));
    // Above 200 bills the listed total covers only part of the sales, so it is not compared with
    // the full sum.
    if (off.isEmpty() && bills.a <= 200)
        off = check("TOTAL", rowNumber(billView.result, "Sales"), bills.b, 0.05);
    line("customer_item_profile bill", billView, bills.ms, off);

    const CbTimed period = cbRunQuestion(
        guid, from, to,
        cbQuestion("customer_item_profile", from, to, Json{{"party", p}, {"_profile_view", "period"}}));
    line("customer_item_profile period", period, months.ms,
         check("TOTAL", rowNumber(period.result, "Sales"), months.b, 0.05));

    // The window's own year against the financial year before it.
    const int y = from.left(4).toInt() - (from.mid(4, 2).toInt() < 4 ? 1 : 0);
    // y is the year in which the window's financial year began, April being its first month. A
    // window from 20240215 has y = 2023 and compares with 20220401 to 20230331; one from 20240401
    // has y = 2024 and compares with 20230401 to 20240331.
    const QString lastFrom = QString::number(y - 1) + QStringLiteral("0401");
    const QString lastTo = QString::number(y) + QStringLiteral("0331");
    const CbReference quiet = reference(source, silentBuyers(), {guid, from, to, lastFrom, lastTo});
    const CbTimed inactive =
        cbRunQuestion(guid, from, to, cbQuestion("inactive_customers", from, to, Json::object()));
    // The last row counts as a total only if it starts with "TOTAL (", seven characters that
    // mid(7) skips to reach the number. Otherwise the count is 0.
    const QString totalText = rowText(inactive.result, inactive.result.rows.size() - 1, "Party");
    const double n =
        totalText.startsWith(QLatin1String("TOTAL (")) ? totalText.mid(7).section(' ', 0, 0).toDouble() : 0;
    // The same test guards the amount, since the last row's figure would otherwise be taken for
    // the total.
    const double t =
        totalText.startsWith(QLatin1String("TOTAL (")) ? rowNumber(inactive.result, "Last FY Sales") : 0;
    line("inactive_customers", inactive, quiet.ms,
         first(check("n", n, quiet.a), check("t", t, quiet.b, 0.05)));
}

} // namespace

// Runs the summary views first and the per-customer drills last. A difference does not stop the
// run; it is printed and sets mismatch, so the remaining lines still appear.
AgeingBenchResult runCustomerBench(const PgBooksSource &source, const QString &guid, const QString &from,
                                   const QString &to)
{
    AgeingBenchResult out;
    // Captures out by reference, so calls made from runCustomerProfileLines() update the same
    // result. A reference time of 0 gives ratio 0, which avoids a division by zero and cannot
    // become the worst.
    const auto line = [&out](const char *view, const CbTimed &engine, double refMs, QString off) {
        const double ratio = refMs > 0 ? engine.ms / refMs : 0;
        std::printf("report %s %.1f ms reference %.1f ms ratio %.2f\n", view, engine.ms, refMs, ratio);
        printKeyPeak();
        // An engine error replaces the difference passed in, since figures read from a failed
        // result say nothing about the report.
        if (engine.result.error)
            off = QStringLiteral("engine failed: ") + *engine.result.error;
        if (!off.isEmpty()) {
            std::printf("MISMATCH %s %s\n", view, qPrintable(off));
            out.mismatch = true;
        }
        // The comparison is strict, so the first view to reach the highest ratio is the one named.
        if (ratio > out.worstRatio) {
            out.worstRatio = ratio;
            out.worstLine = QLatin1String(view);
        }
    };
    // Returns an empty string for agreement. The default of 0.005 in effect demands equal counts;
    // amounts pass 0.05, so 1000.03 against 1000.00 agrees and 1000.10 does not.
    const auto check = [](const char *what, double mine, double expected, double tolerance = 0.005) {
        return std::abs(mine - expected) > tolerance ? QStringLiteral("%1 engine %2 reference %3")
                                                           .arg(QLatin1String(what))
                                                           .arg(mine, 0, 'f', 2)
                                                           .arg(expected, 0, 'f', 2)
                                                     : QString();
    };
    const std::vector<QString> window{guid, from, to};

    const CbReference fresh = reference(source, newCustomers(), window);
    const CbTimed added = cbRun(guid, from, to, "new_customers");
    line("customer_book new_customers", added, fresh.ms,
         check("new_count", cbMeta(added.result, "new_count"), fresh.a));

    const CbReference matched = reference(source, pairs(), window);
    const CbTimed days = cbRun(guid, from, to, "days_to_pay");
    line("customer_book days_to_pay", days, matched.ms,
         check("all_pairs", cbMeta(days.result, "all_pairs"), matched.a));

    // Only two parameters: breaches() looks at balances on one date, and its $2 is the to date,
    // where the window queries have the from date.
    const CbReference over = reference(source, breaches(), {guid, to});
    const CbTimed limits = cbRun(guid, from, to, "credit_limit");
    line("customer_book credit_limit", limits, over.ms,
         check("breach_count", cbMeta(limits.result, "breach_count"), over.a));

    const CbReference buyers = reference(source, repeatBuyers(), window);
    const CbTimed share = cbRun(guid, from, to, "repeat_share");
    // The value is checked only when the count agrees, so off keeps the first difference.
    QString off = check("repeat_count", cbMeta(share.result, "repeat_count"), buyers.a);
    if (off.isEmpty())
        off = check("total_value", cbMeta(share.result, "total_value"), buyers.b, 0.05);
    line("customer_book repeat_share", share, buyers.ms, off);

    // Last year's window is the same pair of dates moved back a year by the report's own helper,
    // so both sides compare the same periods. It is not the full previous financial year that the
    // inactive customers' check uses.
    const QString lastFrom = CustomerBookReport::_cbShiftYear(from, -1);
    const QString lastTo = CustomerBookReport::_cbShiftYear(to, -1);
    const CbReference down = reference(source, decliners(), {guid, from, to, lastFrom, lastTo});
    const CbTimed declining = cbRun(guid, from, to, "declining");
    off = check("decline_count", cbMeta(declining.result, "decline_count"), down.a);
    if (off.isEmpty())
        off = check("decline_total", cbMeta(declining.result, "decline_total"), down.b, 0.05);
    line("customer_book declining", declining, down.ms, off);
    runCustomerProfileLines(source, guid, from, to, line, check);
    return out;
}

} // namespace zuvo::bench
