/*
 * Checks the cash_flow report view by view: a grouped PostgreSQL query gives an expected sum and a
 * time, the report gives a meta figure and a time, and the two are printed as one line. The
 * queries share the kCfLines prefix, which classifies posting lines and then totals them per
 * voucher, and a short SELECT from a CfReference completes it. The money ledgers' movement is
 * fetched first because most views must net to it. Some steps feed later ones: the largest outflow
 * nature picks the ledger drill, whose first row picks the voucher drill, and the largest creditor
 * picks the supplier drill.
 */
#include "cash_flow_bench.h"

#include "family_bench.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

namespace {

// The posting lines of the window ($1 company, $2 from, $3 to) with whether each is on a money
// ledger (a ledger under a cash, bank or OD group), orders and other non-posting types left out by
// their reserved root.
const char kCfLines[] =
    "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "tree(guid, root) AS (SELECT group_guid, reserved_name FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, 0) = 0 AND reserved_name IN ('Cash-in-Hand', 'Bank Accounts', 'Bank OD A/c', "
    "'Sundry Creditors', 'Sales Accounts', 'Purchase Accounts', 'Direct Incomes', 'Indirect Incomes', "
    "'Direct Expenses', 'Indirect Expenses') UNION SELECT g.group_guid, t.root FROM groups g JOIN tree t ON "
    "g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0), "
    "cls AS (SELECT l.ledger_guid, t.root FROM ledgers l JOIN tree t ON t.guid = l.parent_guid WHERE "
    "l.company_guid = $1 AND COALESCE(l.is_deleted, 0) = 0), "
    "lines AS (SELECT e.voucher_guid, v.date, TRIM(e.ledger_name) AS name, e.amount, COALESCE(c.root, '') "
    "AS root, COALESCE(c.root IN ('Cash-in-Hand', 'Bank Accounts', 'Bank OD A/c'), false) AS univ FROM "
    "voucher_ledger_entries e JOIN vouchers v ON v.company_guid = e.company_guid AND v.voucher_guid = "
    "e.voucher_guid LEFT JOIN cls c ON c.ledger_guid = e.ledger_guid WHERE e.company_guid = $1 AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "AND "
    "v.date BETWEEN $2 AND $3 AND COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM quiet)), "
    "lw AS (SELECT l.*, BOOL_OR(univ) OVER w AS has_univ, COALESCE(MAX(ABS(amount)) FILTER (WHERE NOT univ) "
    "OVER w, 0) AS biggest, SUM(amount) FILTER (WHERE NOT univ) OVER w AS ct FROM lines l WINDOW w AS "
    "(PARTITION BY voucher_guid)), "
    // The lines of the vouchers that moved money, each with its voucher's counter total: one pass,
    // no join of the lines with themselves.
    "mv AS (SELECT * FROM lw WHERE has_univ AND biggest > 0.005) ";

struct CfReference
{
    // Appended straight after the mv CTE, so it must be a bare SELECT over lines, lw or mv. It may
    // use $1 to $3, and a further parameter only if the caller adds one, as kSupplier's does.
    const char *select; // after kLines; "k" and "v" columns, v summed
};

// The money ledgers' movement in money held, by ledger and by month.
const CfReference kMovement{"SELECT name AS k, -SUM(amount) AS v FROM lines WHERE univ GROUP BY 1"};
// Dates are yyyymmdd text, so the first six characters are the month: 20240415 falls under 202404.
// The grouping differs from kMovement but the rows are the same, so the two sums agree.
const CfReference kMovementByMonth{
    "SELECT substr(date, 1, 6) AS k, -SUM(amount) AS v FROM lines WHERE univ GROUP BY 1"};
// Credits are positive and debits negative, so the plain sum is income less expense: a sale of
// 1000 and an expense of -300 give 700. The empty root drops ledgers outside the groups listed in
// tree.
const CfReference kProfit{
    "SELECT name AS k, SUM(amount) AS v FROM lines WHERE root NOT IN ('', 'Cash-in-Hand', "
    "'Bank Accounts', 'Bank OD A/c', 'Sundry Creditors') GROUP BY 1"};
// The vouchers with only money lines above a paisa's half: their money debited.
const CfReference kTransfers{
    "SELECT voucher_guid AS k, SUM(CASE WHEN univ AND amount < 0 THEN -amount ELSE 0 "
    "END) AS v FROM lw WHERE has_univ AND biggest <= 0.005 GROUP BY 1"};
// The creditors' debits in the vouchers that took money out, by ledger.
const CfReference kCreditors{
    "SELECT name AS k, SUM(-amount) AS v FROM mv WHERE ct < 0 AND amount < -0.005 AND "
    "root = 'Sundry Creditors' GROUP BY 1"};
// One supplier's lines in the vouchers that moved money ($4 the supplier), by voucher.
const CfReference kSupplier{"SELECT voucher_guid AS k, SUM(ABS(amount)) AS v FROM mv WHERE NOT univ AND "
                            "ABS(amount) > 0.005 AND name = $4 GROUP BY 1"};

struct CfGrouped
{
    // Kept as well as the sum because the creditor rows are searched later for the largest
    // supplier.
    Json rows;
    double sum = 0;
    double ms = 0;
};

CfGrouped cfGrouped(const PgBooksSource &source, const CfReference &ref, std::vector<QString> params)
{
    QElapsedTimer t;
    t.start();
    // The query runs inside this initialiser, after the timer has started; the two zeros are
    // placeholders for sum and ms.
    CfGrouped g{source.rows(QString::fromLatin1(kCfLines) + QString::fromLatin1(ref.select), params), 0, 0};
    // Read before the loop so that adding up the rows is not charged to PostgreSQL.
    g.ms = t.nsecsElapsed() / 1e6;
    for (const Json &r : g.rows)
        g.sum += benchNumber(r["v"]);
    return g;
}

// The report key is fixed here; the _cf_view bind chooses the view, and the other binds narrow a
// drill to a nature, ledger, direction or party.
KeyTimed cfRun(const QString &guid, const QString &from, const QString &to, Json binds)
{
    return timedKeyRun("cash_flow", guid, from, to, std::move(binds));
}

} // namespace

AgeingBenchResult runCashFlowBench(const PgBooksSource &source, const QString &guid, const QString &from,
                                   const QString &to)
{
    AgeingBenchResult out;
    FamilyLines report("cash_flow", out);
    // Wraps the shared check only to give it a default tolerance of 0.05, since a function's
    // default cannot be set through a pointer or by the callers. The nature line passes its own.
    const auto check = [](const char *what, double mine, double expected, double tolerance = 0.05) {
        return FamilyLines::check(what, mine, expected, tolerance);
    };
    // The order is that of $1, $2 and $3 in kCfLines.
    const std::vector<QString> window{guid, from, to};
    const CfGrouped moved = cfGrouped(source, kMovement, window);

    const KeyTimed identity = cfRun(guid, from, to, Json{{"_cf_view", "identity"}});
    report.line("identity", identity.ms, moved.ms,
                check("money_net", benchMeta(identity.result, "money_net"), moved.sum));
    const CfGrouped profit = cfGrouped(source, kProfit, window);
    const KeyTimed bridge = cfRun(guid, from, to, Json{{"_cf_view", "bridge"}});
    // The profit is compared only if the cash figure agreed, so the line names the first
    // difference. The reference time is the sum of both queries, because the view is held against
    // both.
    QString off = check("cash_moved", benchMeta(bridge.result, "cash_moved"), moved.sum);
    if (off.isEmpty())
        off = check("profit", benchMeta(bridge.result, "profit"), profit.sum);
    report.line("bridge", bridge.ms, moved.ms + profit.ms, off);
    // Two layouts of the same statement, so both must end in the same net increase.
    for (const char *view : {"activity", "indirect"}) {
        const KeyTimed t = cfRun(guid, from, to, Json{{"_cf_view", view}});
        report.line(view, t.ms, moved.ms,
                    check("net_increase", benchMeta(t.result, "net_increase"), moved.sum));
    }

    // What the money was for: the summary nets to the movement within a paisa per money voucher.
    const KeyTimed nature = cfRun(guid, from, to, Json{{"_cf_view", "nature"}});
    const Json vouchers = source.rows(QString::fromLatin1(kCfLines) +
                                          QStringLiteral("SELECT COUNT(DISTINCT voucher_guid) AS n FROM mv"),
                                      window);
    // The allowance grows with the vouchers in mv: 250 of them allow 2.50, and with none it is
    // still 0.01.
    const double paise = 0.01 * std::max(1.0, benchNumber(vouchers.empty() ? Json() : vouchers[0]["n"]));
    report.line("nature", nature.ms, moved.ms,
                check("in - out",
                      benchMeta(nature.result, "in_total") - benchMeta(nature.result, "out_total"), moved.sum,
                      paise));
    QString topNature;
    double topAmount = 0;
    // Rows carrying a TOTAL key are skipped, or a subtotal would win. The comparison is strict, so
    // the first of equal amounts is kept, and with no positive outflow the nature stays empty and
    // the expected amount 0.
    for (const Json &row : nature.result.rows)
        if (row["Section"] == "MONEY OUT" && !row.contains("TOTAL") &&
            benchNumber(row["Amount"]) > topAmount) {
            topAmount = benchNumber(row["Amount"]);
            topNature = benchText(row["Nature"]);
        }
    const KeyTimed ledgers = cfRun(guid, from, to,
                                   Json{{"_cf_view", "nature_ledgers"},
                                        {"_cf_nature", topNature.toStdString()},
                                        {"_cf_direction", "out"}});
    report.line("nature_ledgers", ledgers.ms, moved.ms,
                check("nature_total", benchMeta(ledgers.result, "nature_total"), topAmount));
    // An empty object stands in when there are no rows, because value() with a fallback needs an
    // object to look in.
    const Json topLedger = ledgers.result.rows.empty() ? Json::object() : ledgers.result.rows[0];
    // Third level of the drill: its total must equal the amount shown for that ledger one level
    // up, so the views are checked against each other here and not against SQL.
    const KeyTimed natureVouchers = cfRun(guid, from, to,
                                          Json{{"_cf_view", "nature_vouchers"},
                                               {"_cf_nature", topNature.toStdString()},
                                               {"_cf_ledger", topLedger.value("Ledger", Json(""))},
                                               {"_cf_direction", "out"}});
    report.line("nature_vouchers", natureVouchers.ms, moved.ms,
                check("nature_total", benchMeta(natureVouchers.result, "nature_total"),
                      benchNumber(topLedger.value("Amount", Json()))));

    // ct is the total of a voucher's non-money lines, so it is negative when money went out:
    // paying a supplier 1000 posts -1000 to the supplier and 1000 to the bank, giving ct = -1000
    // and v = 1000.
    const CfGrouped creditors = cfGrouped(source, kCreditors, window);
    QString supplier;
    double most = 0;
    for (const Json &r : creditors.rows)
        if (benchNumber(r["v"]) > most) {
            most = benchNumber(r["v"]);
            supplier = benchText(r["k"]);
        }
    // Needs the fourth parameter. It adds magnitudes, so a debit of 500 and a credit of 200 on
    // this supplier count as 700.
    const CfGrouped paid = cfGrouped(source, kSupplier, {guid, from, to, supplier});
    const KeyTimed party =
        cfRun(guid, from, to, Json{{"_cf_view", "party_vouchers"}, {"party", supplier.toStdString()}});
    report.line("party_vouchers", party.ms, paid.ms,
                check("party_total", benchMeta(party.result, "party_total"), paid.sum));
    // Reuses the creditor query above for both the figure and the time.
    const KeyTimed bucket = cfRun(guid, from, to, Json{{"_cf_view", "bucket_parties"}});
    report.line("bucket_parties", bucket.ms, creditors.ms,
                check("bucket_total", benchMeta(bucket.result, "bucket_total"), creditors.sum));
    // Reads lw and not mv, because mv leaves out exactly these vouchers, whose counter lines are
    // all negligible.
    const CfGrouped transfers = cfGrouped(source, kTransfers, window);
    const KeyTimed transfer = cfRun(guid, from, to, Json{{"_cf_view", "transfers"}});
    report.line("transfers", transfer.ms, transfers.ms,
                check("transfers_amt", benchMeta(transfer.result, "transfers_amt"), transfers.sum));
    const CfGrouped monthly = cfGrouped(source, kMovementByMonth, window);
    const KeyTimed months = cfRun(guid, from, to, Json{{"_cf_view", "months"}});
    // The balances must span the monthly movements: opening at 500 with months of +200 and -50
    // closes at 650, and 650 - 500 equals the summed 150.
    report.line("months", months.ms, monthly.ms,
                check("closing - opening",
                      benchMeta(months.result, "latest_closing") - benchMeta(months.result, "first_opening"),
                      monthly.sum));
    return out;
}

} // namespace zuvo::bench
