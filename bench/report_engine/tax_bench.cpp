/*
 * Checks the profit and loss, GST and TDS reports against SQL over the cloud schema for the
 * financial year up to a given day. taxReference puts the list of posting vouchers in front of a
 * query body and runs it, and plLines, gstLines and tdsLines fold those rows into the expected
 * totals. TaxLines prints each run's timing, compares figure pairs and records mismatches and the
 * worst ratio in the shared result. The three groups fetch their own reference rows, so they don't
 * depend on each other's order.
 */
#include "tax_bench.h"

#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_helpers.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <map>

namespace zuvo::bench {

namespace {

// The types that post: live, and not of an order, note or memorandum root ($1 company).
const char kTaxQuiet[] =
    "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "posted AS (SELECT voucher_guid, date, voucher_type_guid, party_ledger_guid, party_ledger_name FROM "
    "vouchers WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND COALESCE(is_cancelled, 0) = 0 AND "
    "COALESCE(is_optional, 0) = 0 AND COALESCE(voucher_type_guid, '') NOT IN (SELECT start_guid FROM "
    "quiet)), ";

// The P&L trees' lines of $2 .. $3 by root, ledger and day: every group of the Profit and Loss, the
// trading groups too, as the movement over all measures takes them (the expenses are the roots named
// so).
const char kTaxPl[] =
    "tree(guid, root) AS (SELECT group_guid, COALESCE(NULLIF(reserved_name, ''), name) FROM groups WHERE "
    "company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND (reserved_name IN ('Direct Expenses', 'Indirect "
    "Expenses', 'Direct Incomes', 'Indirect Incomes', 'Sales Accounts', 'Purchase Accounts') OR name IN "
    "('Direct Expenses', 'Indirect Expenses', 'Direct Incomes', 'Indirect Incomes', 'Sales Accounts', "
    "'Purchase Accounts')) UNION SELECT g.group_guid, t.root FROM groups g JOIN tree t ON "
    "g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0) "
    "SELECT t.root AS r, l.name AS k, v.date AS m, SUM(CASE WHEN e.amount < 0 THEN -e.amount "
    "ELSE 0 END) AS dr, SUM(CASE WHEN e.amount > 0 THEN e.amount ELSE 0 END) AS cr FROM "
    "voucher_ledger_entries e JOIN ledgers l ON l.company_guid = e.company_guid AND l.ledger_guid = "
    "e.ledger_guid JOIN tree t ON t.guid = l.parent_guid JOIN posted v ON v.voucher_guid = e.voucher_guid "
    "WHERE e.company_guid = $1 AND COALESCE(l.is_deleted, 0) = 0 AND v.date BETWEEN $2 AND $3 GROUP BY 1, "
    "2, 3";

// The GST ledgers (named for GST inside Duties & Taxes): each one's balance as on $3 and its lines of
// $2 .. $3 by month and voucher class, S(ales), P(urchase), PAY(ment) or JV.
const char kTaxGst[] =
    "dt(guid) AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND "
    "(reserved_name = 'Duties & Taxes' OR name = 'Duties & Taxes') UNION SELECT g.group_guid FROM groups g "
    "JOIN dt t ON g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0), "
    "side(guid, s) AS (SELECT group_guid, reserved_name FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, 0) = 0 AND (reserved_name IN ('Sales Accounts', 'Purchase Accounts') OR name IN "
    "('Sales Accounts', 'Purchase Accounts')) UNION SELECT g.group_guid, t.s FROM groups g JOIN side t ON "
    "g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0), "
    "gl AS (SELECT ledger_guid, name, COALESCE(opening_balance, 0) AS ob FROM ledgers WHERE company_guid = "
    "$1 AND COALESCE(is_deleted, 0) = 0 AND parent_guid IN (SELECT guid FROM dt) AND UPPER(name) LIKE "
    "'%GST%'), "
    "lines AS (SELECT e.ledger_guid, e.voucher_guid, e.amount, v.date, v.voucher_type_guid FROM "
    "voucher_ledger_entries e JOIN gl ON gl.ledger_guid = e.ledger_guid JOIN posted v ON v.voucher_guid = "
    "e.voucher_guid WHERE e.company_guid = $1 AND v.date <= $3), "
    "vside AS (SELECT e.voucher_guid, MAX(CASE WHEN s.s = 'Sales Accounts' THEN 1 ELSE 0 END) AS sales, "
    "MAX(CASE WHEN s.s = 'Purchase Accounts' THEN 1 ELSE 0 END) AS purch FROM voucher_ledger_entries e JOIN "
    "ledgers l ON l.company_guid = e.company_guid AND l.ledger_guid = e.ledger_guid JOIN side s ON s.guid = "
    "l.parent_guid WHERE e.company_guid = $1 AND e.voucher_guid IN (SELECT voucher_guid FROM lines WHERE "
    "date >= $2) GROUP BY e.voucher_guid) "
    "SELECT 'B' AS m, '' AS c, gl.ob + COALESCE((SELECT SUM(amount) FROM lines x WHERE x.ledger_guid = "
    "gl.ledger_guid), 0) AS v FROM gl UNION ALL SELECT substr(x.date, 1, 6), CASE WHEN s.sales = 1 THEN 'S' "
    "WHEN s.purch = 1 THEN 'P' WHEN (SELECT reserved_name FROM voucher_types t WHERE t.company_guid = $1 AND "
    "t.voucher_type_guid = x.voucher_type_guid LIMIT 1) = 'Payment' THEN 'PAY' ELSE 'JV' END, SUM(x.amount) "
    "FROM lines x LEFT JOIN vside s ON s.voucher_guid = x.voucher_guid WHERE x.date >= $2 GROUP BY 1, 2";

// The TDS ledgers (named for TDS inside Current Liabilities): their lines of $2 .. $3 by ledger and
// month, credits and debits apart.
const char kTaxTds[] =
    "cl(guid) AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND "
    "(reserved_name = 'Current Liabilities' OR name = 'Current Liabilities') UNION SELECT g.group_guid FROM "
    "groups g JOIN cl t ON g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = "
    "0), tl AS (SELECT ledger_guid, name FROM ledgers WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = "
    "0 "
    "AND parent_guid IN (SELECT guid FROM cl) AND (UPPER(name) LIKE '%TDS%' OR UPPER(name) LIKE '%T D S%' OR "
    "UPPER(name) LIKE '%TAX DEDUCTED AT SOURCE%')) "
    "SELECT tl.name AS k, substr(v.date, 1, 6) AS m, SUM(CASE WHEN e.amount > 0.005 THEN e.amount ELSE 0 "
    "END) AS cr, SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END) AS dr FROM voucher_ledger_entries e "
    "JOIN tl ON tl.ledger_guid = e.ledger_guid JOIN posted v ON v.voucher_guid = e.voucher_guid WHERE "
    "e.company_guid = $1 AND v.date BETWEEN $2 AND $3 GROUP BY 1, 2";

// The Purchase Accounts lines of $2 .. $3 by the voucher's party, parties past 50 lakh.
const char kTaxBuys[] =
    "pa(guid) AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND "
    "(reserved_name = 'Purchase Accounts' OR name = 'Purchase Accounts') UNION SELECT g.group_guid FROM "
    "groups g JOIN pa t ON g.parent_guid = t.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = "
    "0) SELECT v.party_ledger_guid AS k, -SUM(e.amount) AS v FROM voucher_ledger_entries e JOIN ledgers l ON "
    "l.company_guid = e.company_guid AND l.ledger_guid = e.ledger_guid JOIN posted v ON v.voucher_guid = "
    "e.voucher_guid WHERE e.company_guid = $1 AND l.parent_guid IN (SELECT guid FROM pa) AND "
    "COALESCE(v.party_ledger_guid, '') <> '' AND v.date BETWEEN $2 AND $3 GROUP BY 1 HAVING -SUM(e.amount) > "
    "5000000";

double taxNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).remove(QLatin1Char(',')).toDouble()
                         : 0.0;
}

// Gives an empty text when the key is absent or its value is not a string, so callers can compare
// the result without testing the type. The row itself has to be a Json object.
QString taxText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// kTaxQuiet ends in a comma inside an open WITH list, so `body` has to begin with a further named
// query and not with SELECT. The joined statement takes the company, the first day and the last
// day as $1, $2 and $3.
TimedRows taxReference(const PgBooksSource &source, const char *body, const QString &guid,
                       const QString &from, const QString &to)
{
    return referenceRows(source, QString::fromLatin1(kTaxQuiet) + QString::fromLatin1(body),
                         {guid, from, to});
}

// The row whose first column `label` holds `text`, or an empty object.
Json taxRowOf(const AskZuvoResult &r, const char *label, const char *text)
{
    for (const Json &row : r.rows)
        if (taxText(row, label) == QLatin1String(text))
            return row;
    return Json::object();
}

// Holds a reference to the caller's result and no state of its own, so that result must outlive it
// and collects the lines of all three report groups.
class TaxLines
{
public:
    explicit TaxLines(AgeingBenchResult &out) : m_out(out) {}

    // One printed line; a figure pair that differs by more than the tolerance prints MISMATCH.
    void line(const char *name, const KeyTimed &run, double refMs,
              std::initializer_list<std::pair<double, double>> figures, double tolerance = 0.05)
    {
        // With no measurable reference time the ratio is 0, so such a line can't become the worst
        // one.
        const double ratio = refMs > 0 ? run.ms / refMs : 0;
        std::printf("report %s %.1f ms reference %.1f ms ratio %.2f\n", name, run.ms, refMs, ratio);
        printKeyPeak();
        if (ratio > m_out.worstRatio) {
            m_out.worstRatio = ratio;
            m_out.worstLine = QLatin1String(name);
        }
        // An engine error marks the mismatch but does not stop the method; the figures are still
        // compared and may print further lines.
        if (run.result.error) {
            std::printf("MISMATCH %s: %s\n", name, qPrintable(*run.result.error));
            m_out.mismatch = true;
        }
        // The test is written as "not within tolerance" so that a NAN counts as a mismatch, which
        // a plain "greater than" would let through. An empty list leaves just the timing and the
        // error check.
        for (const auto &[mine, theirs] : figures)
            if (!(std::fabs(mine - theirs) <= tolerance + 1e-9 * std::fabs(theirs))) {
                std::printf("MISMATCH %s engine %.2f reference %.2f\n", name, mine, theirs);
                m_out.mismatch = true;
            }
    }

private:
    AgeingBenchResult &m_out;
};

struct TaxSides
{
    double dr = 0, cr = 0;
};

// The P&L figures of the reference: by key, with keys whose net is nil dropped as the movement drops
// them; `expenses` alone or all four roots.
TaxSides plTotal(const Json &rows, bool byMonth, bool expensesOnly)
{
    std::map<QString, TaxSides> byKey;
    for (const Json &r : rows) {
        const QString root = taxText(r, "r");
        // Matches both Direct Expenses and Indirect Expenses by their ending; sales, purchases and
        // incomes are skipped.
        if (expensesOnly && !root.endsWith(QLatin1String("Expenses")))
            continue;
        // The rows are daily, so a month's key is the start of the date: 20240415 falls under
        // 202404. Otherwise the days and roots of a ledger are added up under its name.
        TaxSides &s = byKey[byMonth ? taxText(r, "m").left(6) : taxText(r, "k")];
        s.dr += taxNumber(r["dr"]);
        s.cr += taxNumber(r["cr"]);
    }
    TaxSides out;
    // The nil test needs the whole key, so it runs after all rows are added. A ledger with debits
    // of 500 and credits of 500 leaves both totals, although its single days were not nil.
    for (const auto &[key, s] : byKey)
        if (std::fabs(s.cr - s.dr) > 0.01) {
            out.dr += s.dr;
            out.cr += s.cr;
        }
    return out;
}

// The signed net of the expense ledger with the largest movement among those whose name holds `term`.
double plEntityNet(const Json &rows, const QString &term)
{
    // Nets are built per ledger before they are compared, since one ledger has many daily rows.
    // With Office Rent at -120000 and Car Rental at -30000, the term "rent" gives -120000: the
    // largest magnitude, with its sign. No match gives 0.
    std::map<QString, double> nets;
    for (const Json &r : rows)
        if (taxText(r, "r").endsWith(QLatin1String("Expenses")) &&
            taxText(r, "k").contains(term, Qt::CaseInsensitive))
            nets[taxText(r, "k")] += taxNumber(r["cr"]) - taxNumber(r["dr"]);
    double best = 0;
    for (const auto &[name, net] : nets)
        if (std::fabs(net) > std::fabs(best))
            best = net;
    return best;
}

void plLines(TaxLines &lines, const PgBooksSource &source, const QString &guid, const QString &from,
             const QString &to)
{
    const TimedRows ref = taxReference(source, kTaxPl, guid, from, to);
    // Run without binds, the report is expected to give the expenses by ledger, hence the
    // reference total by ledger with the other roots left out.
    const KeyTimed ledger = timedKeyRun("pl_movement", guid, from, to, Json::object());
    const TaxSides byLedger = plTotal(ref.rows, false, true);
    const Json lt = taxRowOf(ledger.result, "Ledger", "TOTAL");
    lines.line("pl_movement ledger", ledger, ref.ms,
               {{taxNumber(lt["Debit"]), byLedger.dr}, {taxNumber(lt["Credit"]), byLedger.cr}}, 1.0);
    const KeyTimed month =
        timedKeyRun("pl_movement", guid, from, to, Json{{"_pl_measure", "all"}, {"_pl_dim", "month"}});
    // All roots are included here, and the nil rule now works on months: a month whose credits
    // equal its debits drops out of both totals.
    const TaxSides byMonth = plTotal(ref.rows, true, false);
    const Json mt = taxRowOf(month.result, "Month", "TOTAL");
    lines.line("pl_movement month", month, ref.ms,
               {{taxNumber(mt["Debit"]), byMonth.dr}, {taxNumber(mt["Credit"]), byMonth.cr}}, 1.0);
    const KeyTimed root =
        timedKeyRun("pl_movement", guid, from, to, Json{{"_pl_measure", "all"}, {"_pl_dim", "root"}});
    // By root nothing is dropped: the rows are added as they are, including ledgers and months
    // that net to nil.
    TaxSides all;
    for (const Json &r : ref.rows) {
        all.dr += taxNumber(r["dr"]);
        all.cr += taxNumber(r["cr"]);
    }
    const Json rt = taxRowOf(root.result, "P&L Category", "TOTAL");
    lines.line("pl_movement root", root, ref.ms,
               {{taxNumber(rt["Debit"]), all.dr}, {taxNumber(rt["Credit"]), all.cr}}, 1.0);

    // The year before, from the same GROUP BY over both years.
    const QString before = reports::_shiftYmdYear(from, -1), beforeEnd = reports::_shiftYmdYear(to, -1);
    // One read spans both periods, from the start of the earlier to the end of the later: for
    // 20240401 to 20250331 it begins at 20230401.
    const TimedRows both = taxReference(source, kTaxPl, guid, before, to);
    double p1 = 0, p2 = 0;
    for (const Json &r : both.rows) {
        if (!taxText(r, "r").endsWith(QLatin1String("Expenses")))
            continue;
        const QString day = taxText(r, "m");
        const double net = taxNumber(r["cr"]) - taxNumber(r["dr"]);
        // Dates are yyyymmdd texts, so comparing them as text follows the calendar. The two tests
        // are separate because a shorter window leaves a gap: for 20240401 to 20240930, a line of
        // January 2024 is past 20230930 and before 20240401, so it counts in neither period.
        if (day >= from)
            p1 += net;
        if (day <= beforeEnd)
            p2 += net;
    }
    const KeyTimed periods = timedKeyRun("pl_compare_periods", guid, from, to, Json{{"_pl_top_n", 100}});
    const Json pt = taxRowOf(periods.result, "Ledger", "TOTAL");
    lines.line("pl_compare_periods", periods, both.ms,
               {{taxNumber(pt["P1 Net"]), p1}, {taxNumber(pt["P2 Net"]), p2}}, 1.0);
    // The terms are parts of names, so "salar" finds both Salary and Salaries. The result names
    // its columns after the terms, which is why the Net row is read by them below.
    const KeyTimed entities = timedKeyRun("pl_compare_entities", guid, from, to,
                                          Json{{"_pl_entity_a", "salar"}, {"_pl_entity_b", "rent"}});
    const Json net = taxRowOf(entities.result, "Metric", "Net");
    lines.line("pl_compare_entities", entities, ref.ms,
               {{taxNumber(net["salar"]), plEntityNet(ref.rows, QStringLiteral("salar"))},
                {taxNumber(net["rent"]), plEntityNet(ref.rows, QStringLiteral("rent"))}});
}

void gstLines(TaxLines &lines, const PgBooksSource &source, const QString &guid, const QString &from,
              const QString &to)
{
    const TimedRows ref = taxReference(source, kTaxGst, guid, from, to);
    double payable = 0, credit = 0;
    std::map<QString, std::map<QString, double>> months;
    for (const Json &r : ref.rows) {
        const double v = taxNumber(r["v"]);
        // The query returns two kinds of rows: "B" rows with one closing balance per GST ledger,
        // and rows with a month and a voucher class. They must be kept apart, or balances would
        // enter the monthly sums.
        if (taxText(r, "m") == QLatin1String("B")) {
            // Credit balances are payable and debit balances are credit to claim, summed without
            // setting one against the other: ledgers at 900 and -400 give payable 900 and credit
            // 400.
            if (v > 0.01)
                payable += v;
            else if (v < -0.01)
                credit -= v;
        } else {
            months[taxText(r, "m")][taxText(r, "c")] += v;
        }
    }
    double charged = 0, claimed = 0, paid = 0;
    for (const auto &[month, cls] : months) {
        // The month's map is const here, so at() would throw for a class the month doesn't have;
        // count() is asked first. Charged tax is a credit and keeps its sign, while purchases and
        // payments are debits and are turned round: -180 under P adds 180 to claimed.
        charged += cls.count(QStringLiteral("S")) ? cls.at(QStringLiteral("S")) : 0;
        claimed -= cls.count(QStringLiteral("P")) ? cls.at(QStringLiteral("P")) : 0;
        paid -= cls.count(QStringLiteral("PAY")) ? cls.at(QStringLiteral("PAY")) : 0;
    }
    const KeyTimed position = timedKeyRun("gst_books", guid, from, to, Json::object());
    lines.line("gst_books position", position, ref.ms,
               {{taxNumber(position.result.meta.value("payable_total", Json(0))), payable},
                {taxNumber(position.result.meta.value("itc_total", Json(0))), credit}},
               0.1);
    const KeyTimed monthly = timedKeyRun("gst_books", guid, from, to, Json{{"_gst_view", "monthly"}});
    const Json &m = monthly.result.meta;
    // Journal lines, class JV, are in the reference rows but in none of these three totals.
    lines.line("gst_books monthly", monthly, ref.ms,
               {{taxNumber(m.value("total_charged", Json(0))), charged},
                {taxNumber(m.value("total_claimed", Json(0))), claimed},
                {taxNumber(m.value("total_paid", Json(0))), paid}},
               0.5);
    // Month keys are yyyymm texts in a sorted map, so the last one is the latest. Without any GST
    // lines the month of the last day is asked for instead, with an expected charge of 0.
    const QString latest = months.empty() ? to.left(6) : months.rbegin()->first;
    // A latest month without sales has no "S" entry; the lookup then inserts one at 0, which is
    // the expected figure.
    const double latestCharged = months.empty() ? 0 : months.rbegin()->second[QStringLiteral("S")];
    const KeyTimed entries = timedKeyRun(
        "gst_books", guid, from, to,
        Json{{"_gst_detail", "vouchers"}, {"_gst_month", latest.toStdString()}, {"_gst_side", "charged"}});
    const Json &e = entries.result.meta;
    // The reference is already net of debits, so the voucher list's credits less its debits are
    // compared, not its credits alone.
    lines.line(
        "gst_books entries", entries, ref.ms,
        {{taxNumber(e.value("cr_total", Json(0))) - taxNumber(e.value("dr_total", Json(0))), latestCharged}});
}

void tdsLines(TaxLines &lines, const PgBooksSource &source, const QString &guid, const QString &from,
              const QString &to)
{
    const TimedRows ref = taxReference(source, kTaxTds, guid, from, to);
    // Credits on a TDS ledger are tax deducted and debits are tax deposited or adjusted; the same
    // two sums serve the summary, the challan view and the register.
    double cr = 0, dr = 0;
    for (const Json &r : ref.rows) {
        cr += taxNumber(r["cr"]);
        dr += taxNumber(r["dr"]);
    }
    const KeyTimed summary = timedKeyRun("tds_check", guid, from, to, Json{{"_tds_view", "summary"}});
    const Json st = taxRowOf(summary.result, "Ledger", "TOTAL (Cr balances)");
    // Read with a default of 0, so a result without the total row passes when the reference has no
    // TDS lines and is reported when it has.
    lines.line(
        "tds_check summary", summary, ref.ms,
        {{taxNumber(st.value("Deducted", Json(0))), cr}, {taxNumber(st.value("Deposited", Json(0))), dr}});
    const KeyTimed challan = timedKeyRun("tds_check", guid, from, to, Json{{"_tds_view", "challan"}});
    const Json ct = taxRowOf(challan.result, "Month", "TOTAL");
    // The pending figure is what is left after the deposits: 50000 deducted and 42000 deposited
    // leave 8000 pending.
    lines.line("tds_check challan", challan, ref.ms,
               {{taxNumber(ct.value("Deducted", Json(0))), cr},
                {taxNumber(ct.value("Deposited / Adjusted", Json(0))), dr},
                {taxNumber(ct.value("Pending (cum.)", Json(0))), cr - dr}});
    const KeyTimed reg = timedKeyRun("tds_check", guid, from, to, Json{{"_tds_view", "register"}});
    const Json rt = taxRowOf(reg.result, "Party", "TOTAL");
    // A split journal's debits may differ from its TDS by up to a rupee.
    lines.line("tds_check register", reg, ref.ms, {{taxNumber(rt.value("TDS Deducted", Json(0))), cr}}, 1.0);

    // The threshold is applied in the SQL, per party and to net purchases. A party at 6200000
    // counts in full, not just for the part above 5000000, and one at exactly 5000000 is left out.
    const TimedRows buys = taxReference(source, kTaxBuys, guid, from, to);
    double bought = 0;
    for (const Json &r : buys.rows)
        bought += taxNumber(r["v"]);
    const KeyTimed q = timedKeyRun("tds_check", guid, from, to, Json{{"_tds_view", "q194q"}});
    const Json qt = taxRowOf(q.result, "Party", "TOTAL");
    lines.line("tds_check q194q", q, buys.ms,
               {{taxNumber(qt.value("Purchases (taxable)", Json(0))), bought}});

    // No figure is compared for this view, so it can mismatch only through an engine error.
    const KeyTimed stopped = timedKeyRun("tds_check", guid, from, to, Json{{"_tds_view", "stopped"}});
    lines.line("tds_check stopped", stopped, ref.ms, {});
    // The largest deductee: the register's first row, its deductions summed.
    const Json top = reg.result.rows.size() > 1 ? reg.result.rows[0] : Json::object();
    // The party's name comes from the register run above, which must therefore come first. A
    // register of a single row is not used, and the party is then empty with an expected total of
    // 0.
    const KeyTimed party =
        timedKeyRun("tds_check", guid, from, to,
                    Json{{"_tds_view", "party_register"}, {"party", taxText(top, "Party").toStdString()}});
    // This sets one engine view against another: the SQL supplies the time alone, while the
    // expected total is the amount in the register's row for the party.
    lines.line("tds_check party_register", party, ref.ms,
               {{taxNumber(party.result.meta.value("party_register_total", Json(0))),
                 taxNumber(top.value("TDS Deducted", Json(0)))}});
}

} // namespace

AgeingBenchResult runTaxBench(const PgBooksSource &source, const QString &companyGuid, const QString &lastDay)
{
    // The window opens at the start of the financial year that holds the last day, so an earlier
    // last day gives a shorter window with the same start.
    const QString from = getFyStartYmd(lastDay), to = lastDay;
    AgeingBenchResult out;
    TaxLines lines(out);
    plLines(lines, source, companyGuid, from, to);
    gstLines(lines, source, companyGuid, from, to);
    tdsLines(lines, source, companyGuid, from, to);
    return out;
}

} // namespace zuvo::bench
