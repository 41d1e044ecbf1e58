/*
 * Times the balance sheet and stock valuation views and compares their totals with reference
 * figures. For the balance sheet, balances() reads one signed balance per ledger by SQL and splits
 * them into debit and credit sums, while timedRun() gives the engine's result, from which cell()
 * picks the total rows. For the stock, the expected value comes from the app's valuer, and the SQL
 * gives only the time to beat. Differences travel as texts: off() returns an empty one for a
 * match, and the `line` helper prints the rest and marks the run as mismatched.
 */
#include "statements_bench.h"

#include "database/database_helper.h"
#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/report_helpers.h"
#include "reports/stock/rav_oze_stock_valuation.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"
#include "valuer_bench.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <map>

namespace zuvo::bench {

namespace bs_bench {

// Each balance-sheet ledger's balance as on $2 ($1 company): the roots by Tally's reserved names (or a
// top-level group of the company's own), each ledger under its nearest root, its opening plus its
// posting lines by GUID, and by cleaned name for lines without one, and Tally's own Profit & Loss A/c
// ledger under Primary, in no group, as the statement lists it. "bank" is 1 under the bank roots.
const char kBalances[] =
    "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "names(n) AS (VALUES ('Fixed Assets'), ('Investments'), ('Current Assets'), ('Sundry Debtors'), "
    "('Cash-in-Hand'), ('Bank Accounts'), ('Deposits (Asset)'), ('Loans & Advances (Asset)'), ('Misc. "
    "Expenses (ASSET)'), ('Stock-in-Hand'), ('Loans (Liability)'), ('Secured Loans'), ('Unsecured Loans'), "
    "('Current Liabilities'), ('Duties & Taxes'), ('Provisions'), ('Sundry Creditors'), ('Bank OD A/c'), "
    "('Capital Account'), ('Reserves & Surplus'), ('Profit & Loss A/c'), ('Suspense A/c'), ('Branch / "
    "Divisions')), "
    "cg AS (SELECT * FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0), "
    "roots AS (SELECT group_guid AS guid, COALESCE(reserved_name, '') AS reserved FROM cg WHERE "
    "reserved_name "
    "IN (SELECT n FROM names) OR name IN (SELECT n FROM names) OR (COALESCE(reserved_name, '') = '' AND NOT "
    "EXISTS (SELECT 1 FROM groups p WHERE p.company_guid = $1 AND p.group_guid = cg.parent_guid) AND "
    "COALESCE(name, '') NOT IN ('Sales Accounts', 'Purchase Accounts', 'Direct Incomes', 'Direct Expenses', "
    "'Indirect Incomes', 'Indirect Expenses'))), "
    "tree(guid, reserved, depth) AS (SELECT guid, reserved, 0 FROM roots UNION SELECT g.group_guid, "
    "t.reserved, t.depth + 1 FROM cg g JOIN tree t ON g.parent_guid = t.guid WHERE g.group_guid NOT IN "
    "(SELECT guid FROM roots) AND t.depth < 20), "
    "lines AS (SELECT e.ledger_guid, TRIM(REPLACE(REPLACE(e.ledger_name, chr(13), ''), chr(10), '')) AS nm, "
    "COALESCE(e.amount, 0)::numeric AS amount FROM voucher_ledger_entries e JOIN vouchers v ON "
    "v.company_guid = e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = $1 AND "
    "v.date <= $2 AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
    "COALESCE(v.is_optional, 0) = 0 AND COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM "
    "quiet)), "
    "by_guid AS (SELECT ledger_guid, SUM(amount) AS s FROM lines WHERE COALESCE(ledger_guid, '') <> '' GROUP "
    "BY ledger_guid), "
    "by_name AS (SELECT nm, SUM(amount) AS s FROM lines WHERE COALESCE(ledger_guid, '') = '' GROUP BY nm) "
    "SELECT l.name AS k, CASE WHEN t.reserved IN ('Bank Accounts', 'Bank OD A/c') THEN 1 ELSE 0 END AS bank, "
    "COALESCE(l.opening_balance, 0)::numeric + COALESCE(g.s, 0) + COALESCE(n.s, 0) AS v FROM ledgers l LEFT "
    "JOIN tree t ON t.guid = l.parent_guid LEFT JOIN by_guid g ON g.ledger_guid = l.ledger_guid LEFT JOIN "
    "by_name n ON n.nm = TRIM(REPLACE(REPLACE(l.name, chr(13), ''), chr(10), '')) WHERE l.company_guid = $1 "
    "AND COALESCE(l.is_deleted, 0) = 0 AND (t.guid IS NOT NULL OR (TRIM(l.name) = 'Profit & Loss A/c' AND "
    "NOT EXISTS (SELECT 1 FROM cg WHERE cg.group_guid = l.parent_guid)))";

// Accepts a number or a number written as text; null and other kinds count as 0, so an empty sum
// adds nothing.
double bsNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

struct BsSides
{
    // Positive magnitudes. Once balances() returns, dr and cr include the bank figures, which are
    // also kept apart for the bank view.
    double dr = 0, cr = 0, bankDr = 0, bankCr = 0;
};

struct BsReference
{
    BsSides sides;
    double ms = 0;
};

// The reference's sums of debit and credit balances (duplicate names kept once, the larger).
BsReference balances(const PgBooksSource &source, const QString &guid, const QString &asOn)
{
    QElapsedTimer t;
    t.start();
    const Json rows = source.rows(QString::fromLatin1(kBalances), {guid, asOn});
    BsReference out;
    // Taken before the rows are merged and summed, so that work in C++ does not count towards the
    // reference time.
    out.ms = t.nsecsElapsed() / 1e6;
    std::map<QString, std::pair<double, bool>> byName;
    for (const Json &r : rows) {
        // Cleans the name the way the SQL does for its join by name, so ledgers that differ only
        // in line breaks or outer spaces meet under one key.
        const QString name = QString::fromStdString(r["k"].get<std::string>())
                                 .remove(QLatin1Char('\r'))
                                 .remove(QLatin1Char('\n'))
                                 .trimmed();
        const double v = bsNumber(r["v"]);
        auto it = byName.find(name);
        // Of two ledgers with the same cleaned name, the larger magnitude wins with its sign and
        // bank flag: -300 and 200 keep -300. On a tie the first stays. They are not added
        // together.
        if (it == byName.end() || std::fabs(v) > std::fabs(it->second.first))
            byName[name] = {v, bsNumber(r["bank"]) > 0};
    }
    for (const auto &[name, entry] : byName) {
        const auto [v, bank] = entry;
        // Debits are negative in the books. A bank ledger at -1500 adds 1500 to bankDr, and one at
        // 700 adds 700 to bankCr; balances within 0.01 of zero are left out.
        if (v < -0.01)
            (bank ? out.sides.bankDr : out.sides.dr) += -v;
        else if (v > 0.01)
            (bank ? out.sides.bankCr : out.sides.cr) += v;
    }
    // The loop puts a bank balance in the bank fields alone, so the overall sums are complete only
    // after this step. Doing it inside the loop would count earlier bank balances again.
    out.sides.dr += out.sides.bankDr;
    out.sides.cr += out.sides.bankCr;
    return out;
}

struct BsTimed
{
    AskZuvoResult result;
    double ms = 0;
};

BsTimed timedRun(const char *key, Json binds, const QString &guid, const QString &asOn,
                 const OptionalText &compareTo = std::nullopt)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(key);
    d.builtin.toDate = asOn;
    d.builtin.compareToDate = compareTo;
    d.binds = std::move(binds);
    const QString from = getFyStartYmd(asOn);
    {
        // A throwaway engine runs the same question first. The timed run then gets a new engine
        // object but the same RavOzeDb instance, so it measures an engine without state of its own
        // over a database that has already answered this question.
        AskZuvoBuiltinReports warm(RavOzeDb::instance());
        zuvo::waitFor(warm.run(d, guid, asOn, from));
    }
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    QElapsedTimer t;
    t.start();
    BsTimed out{zuvo::waitFor(engine.run(d, guid, asOn, from)), 0};
    out.ms = t.nsecsElapsed() / 1e6;
    return out;
}

// The value of a column in the row whose label column holds `label`; NAN when there is none.
double cell(const AskZuvoResult &r, const char *labelColumn, const char *label, const char *column)
{
    // The first matching row wins. NAN stands for a row that isn't there; a row that lacks the
    // wanted column gives 0 instead, because its null goes through bsNumber.
    for (const Json &row : r.rows)
        if (row.value(labelColumn, Json()) == label)
            return bsNumber(row.value(column, Json()));
    return NAN;
}

QString off(double mine, double reference, const char *what)
{
    // The allowance grows with the figure: 0.05 near zero, and 1.05 for a reference of
    // 1,000,000,000. A NAN fails the comparison, so an absent total row is reported as a
    // difference.
    if (std::fabs(mine - reference) <= 0.05 + 1e-9 * std::fabs(reference))
        return QString();
    return QStringLiteral("%1 engine %2 reference %3")
        .arg(QLatin1String(what))
        .arg(mine, 0, 'f', 2)
        .arg(reference, 0, 'f', 2);
}

} // namespace bs_bench

using namespace bs_bench;

namespace {

// The report reads whether the company keeps item-wise inventory from its row in the local store, as
// a device has it from the company list. A company named on the command line was synced elsewhere,
// so its row is put there from the cloud's.
void keepCompanyRow(const PgBooksSource &source, const QString &guid)
{
    const Json cloud = source.rows(
        QStringLiteral(
            "SELECT company_name, CASE WHEN maintain_inventory::text IN ('1', 'true') THEN 1 ELSE 0 "
            "END AS item_wise, COALESCE(starting_from::text, '') AS starting_from FROM "
            "user_data.companies WHERE company_guid = $1"),
        {guid});
    if (cloud.empty())
        return;
    auto local = zuvo::waitFor(DatabaseHelper::instance().database());
    // OR IGNORE leaves a row that is already in the local store untouched, so a company synced on
    // this machine keeps its own values. The texts and the flag follow the order of the question
    // marks.
    zuvo::waitFor(local->execute(
        QStringLiteral(
            "INSERT OR IGNORE INTO companies (company_guid, master_id, company_name, starting_from, "
            "ending_at, maintain_inventory) VALUES (?, 0, ?, ?, '', ?)"),
        {guid, benchText(cloud[0]["company_name"]), benchText(cloud[0]["starting_from"]),
         cloud[0]["item_wise"].get<qint64>()}));
}

} // namespace

AgeingBenchResult runStatementsBench(const PgBooksSource &source, const QString &guid, const QString &asOn)
{
    AgeingBenchResult out;
    // Prints one view's timing and its differences, and keeps the slowest ratio seen. The offs may
    // hold empty texts for the checks that passed.
    const auto line = [&out](const char *key, const char *view, double engineMs, double refMs,
                             QStringList offs) {
        // A reference time of zero gives ratio 0, which avoids the division and can never become
        // the worst line.
        const double ratio = refMs > 0 ? engineMs / refMs : 0;
        std::printf("report %s %s %.1f ms reference %.1f ms ratio %.2f\n", key, view, engineMs, refMs, ratio);
        printKeyPeak();
        // Removes the checks that passed, so what is left in the list is a real difference or an
        // engine error.
        offs.removeAll(QString());
        if (!offs.isEmpty()) {
            std::printf("MISMATCH %s %s %s\n", key, view, qPrintable(offs.join(QStringLiteral("; "))));
            out.mismatch = true;
        }
        if (ratio > out.worstRatio) {
            out.worstRatio = ratio;
            out.worstLine = QLatin1String(key) + QLatin1Char(' ') + QLatin1String(view);
        }
    };
    // The same day a year earlier, made by changing the year's digits: 20240331 becomes 20230331.
    const QString previous = QString::number(asOn.left(4).toInt() - 1) + asOn.mid(4);
    const BsReference p1 = balances(source, guid, asOn);
    const BsReference p2 = balances(source, guid, previous);

    const BsTimed summary = timedRun("balance_sheet", Json::object(), guid, asOn);
    // The summary has no figure checked here, so an engine error is its one way to mismatch.
    line("balance_sheet", "summary", summary.ms, p1.ms, {summary.result.error.value_or(QString())});
    for (const char *view : {"ledger", "group"}) {
        const BsTimed t = timedRun("balance_sheet", Json{{"_bs_view", view}}, guid, asOn);
        // The view decides which column carries the labels, and the total rows are found through
        // that column.
        const char *label = QLatin1String(view) == QLatin1String("ledger") ? "Ledger" : "Group";
        line("balance_sheet", view, t.ms, p1.ms,
             {off(cell(t.result, label, "TOTAL (Dr balances)", "Balance"), p1.sides.dr, "Dr"),
              off(cell(t.result, label, "TOTAL (Cr balances)", "Balance"), p1.sides.cr, "Cr")});
    }
    const BsTimed cmp = timedRun("balance_sheet", Json{{"_bs_view", "group"}}, guid, asOn, previous);
    // The comparison covers two dates, so it is timed against both reference reads together.
    line("balance_sheet", "compare", cmp.ms, p1.ms + p2.ms,
         {off(cell(cmp.result, "Line", "TOTAL (Dr balances)", "P1 Balance"), p1.sides.dr, "P1 Dr"),
          off(cell(cmp.result, "Line", "TOTAL (Cr balances)", "P1 Balance"), p1.sides.cr, "P1 Cr"),
          off(cell(cmp.result, "Line", "TOTAL (Dr balances)", "P2 Balance"), p2.sides.dr, "P2 Dr"),
          off(cell(cmp.result, "Line", "TOTAL (Cr balances)", "P2 Balance"), p2.sides.cr, "P2 Cr")});
    const BsTimed bank = timedRun("balance_sheet", Json{{"_bs_bank", "true"}}, guid, asOn);
    const double bankDr = cell(bank.result, "Ledger", "TOTAL \u00B7 money in bank", "Balance");
    const double bankCr = cell(bank.result, "Ledger", "TOTAL \u00B7 OD / CC used", "Balance");
    // An absent total row counts as zero here. A company with no overdrawn bank ledger passes when
    // the reference is zero too, while an absent row against a real balance is still reported.
    line("balance_sheet", "bank", bank.ms, p1.ms,
         {off(std::isnan(bankDr) ? 0 : bankDr, p1.sides.bankDr, "money in bank"),
          off(std::isnan(bankCr) ? 0 : bankCr, p1.sides.bankCr, "OD / CC used")});

    // The stock: the valuer's own sum for the date; its item quantities' GROUP BY is the time.
    keepCompanyRow(source, guid);
    // This follows the company row written just above, since the item-wise inventory switch is
    // read from there.
    auto db = zuvo::waitFor(RavOzeDb::instance().database());
    RavOzeStockValuation valuer(db, {});
    double valued = 0;
    for (const RavOzeStockItemValue &item : zuvo::waitFor(valuer.valueAllAsOn(guid, asOn)))
        valued += item.value;
    QElapsedTimer q;
    q.start();
    // The rows are thrown away; this read only sets the time that the three stock views are
    // measured against.
    source.rows(QString::fromLatin1(kValuerItemQuantities), {guid, asOn});
    const double stockRef = q.nsecsElapsed() / 1e6;
    const BsTimed total = timedRun("stock_valuation", Json::object(), guid, asOn);
    // No rows at all becomes NAN, which off() reports, so an empty result can't pass as a closing
    // stock of zero.
    line("stock_valuation", "total", total.ms, stockRef,
         {off(total.result.rows.empty() ? NAN : bsNumber(total.result.rows[0]["Closing Stock"]), valued,
              "closing"),
          total.result.error.value_or(QString())});
    const BsTimed item = timedRun("stock_valuation", Json{{"_stock_view", "item"}}, guid, asOn);
    line("stock_valuation", "item", item.ms, stockRef,
         {off(cell(item.result, "Item", "TOTAL", "Stock Value (\u20B9)"), valued, "TOTAL"),
          item.result.error.value_or(QString())});
    const BsTimed both = timedRun("stock_valuation", Json{{"_stock_view", "both"}}, guid, asOn);
    line("stock_valuation", "both", both.ms, stockRef,
         {off(both.result.rows.empty() ? NAN : bsNumber(both.result.rows[0]["Closing Stock"]), valued,
              "closing"),
          both.result.error.value_or(QString())});
    return out;
}

} // namespace zuvo::bench
