/*
 * Times the party ageing report in its several views and checks its totals against balances
 * computed by one plain SQL query. reference() runs that query once, and its time and totals serve
 * every later comparison. run() executes the report for one choice of binds, and runAgeingBench()
 * goes through the bill, party and bucket views for each side and then the position drill. Each
 * result ends in the line lambda, which prints it and keeps the worst ratio and the mismatch flag
 * for the caller.
 */
#include "ageing_bench.h"

#include "family_bench.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <map>

namespace zuvo::bench {

namespace {

// Each party ledger's balance as on $2 (credits positive), debtors flagged: one GROUP BY over the
// posting vouchers (orders and other non-posting types left out by their reserved root).
const char kBalances[] =
    "WITH RECURSIVE tree(guid, debtor) AS (SELECT group_guid, name = 'Sundry Debtors' OR reserved_name = "
    "'Sundry Debtors' FROM groups WHERE company_guid = $1 AND COALESCE(is_deleted, 0) = 0 AND (name IN "
    "('Sundry Debtors', 'Sundry Creditors') OR reserved_name IN ('Sundry Debtors', 'Sundry Creditors')) "
    "UNION SELECT g.group_guid, t.debtor FROM groups g JOIN tree t ON g.parent_guid = t.guid WHERE "
    "g.company_guid = $1 AND COALESCE(g.is_deleted, 0) = 0), "
    "walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE "
    "w.reserved IS NULL AND w.depth < 32), "
    "quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase Order', 'Delivery "
    "Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material "
    "In', 'Material Out', 'Memorandum')), "
    "party AS (SELECT l.ledger_guid, l.name, t.debtor, COALESCE(l.opening_balance, 0) AS opening FROM "
    "ledgers l JOIN tree t ON t.guid = l.parent_guid WHERE l.company_guid = $1 AND COALESCE(l.is_deleted, "
    "0) = 0) "
    "SELECT p.name AS k, p.debtor AS d, p.opening + COALESCE(SUM(m.amount), 0) AS v FROM party p LEFT JOIN "
    "(SELECT e.ledger_guid, e.amount FROM voucher_ledger_entries e JOIN vouchers v ON v.company_guid = "
    "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = $1 AND COALESCE(v.is_deleted, "
    "0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 AND v.date <= $2 AND "
    "COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM quiet)) m ON m.ledger_guid = "
    "p.ledger_guid GROUP BY p.name, p.debtor, p.opening";

// Anything but a JSON number counts as 0, null included, so a total missing from a result shows up
// as a mismatch wherever the reference is not itself near zero.
double number(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

QString text(const Json &v)
{
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// Both arrays are indexed by side: 0 for receivables, 1 for payables. A total adds up only the
// parties kept in its map, so balances on the wrong side don't reduce it.
struct Reference
{
    std::map<QString, double> owed[2]; // [payables]: what each party owes or is owed, when above a paisa
    double total[2] = {0, 0};
    double ms = 0;
};

Reference reference(const PgBooksSource &source, const QString &guid, const QString &asOn)
{
    QElapsedTimer t;
    t.start();
    const Json rows = source.rows(QString::fromLatin1(kBalances), {guid, asOn});
    Reference ref;
    // Read before the loop, so the reference time covers fetching the rows but not sorting them
    // into the maps.
    ref.ms = t.nsecsElapsed() / 1e6;
    for (const Json &r : rows) {
        // The flag may arrive as a JSON boolean or as PostgreSQL's text form, "t".
        const bool debtor = r["d"].is_boolean() ? r["d"].get<bool>() : text(r["d"]) == QLatin1String("t");
        // Credits are positive, so a debtor's balance is negated: -1500 means 1500 receivable, and
        // a creditor's +800 means 800 payable. A debtor at +200 comes out as -200 and is dropped
        // by the check below.
        const double owed = debtor ? -number(r["v"]) : number(r["v"]);
        if (owed > 0.01) {
            ref.owed[debtor ? 0 : 1][text(r["k"])] = owed;
            ref.total[debtor ? 0 : 1] += owed;
        }
    }
    return ref;
}

struct Timed
{
    AskZuvoResult result;
    double ms = 0;
};

// Runs the report twice with the same binds and times only the second run. The binds pick the side
// and the level of detail; the rest is the same for every view.
Timed run(const QString &guid, const QString &asOn, Json binds)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QStringLiteral("party_ageing_outstanding");
    d.binds = std::move(binds);
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    zuvo::waitFor(engine.run(d, guid, asOn, QStringLiteral("20240401"))); // warms the file cache
    QElapsedTimer t;
    t.start();
    // The time isn't known until the run has finished, so it starts as 0 and is filled in on the
    // next statement.
    Timed out{zuvo::waitFor(engine.run(d, guid, asOn, QStringLiteral("20240401"))), 0};
    out.ms = t.nsecsElapsed() / 1e6;
    return out;
}

} // namespace

AgeingBenchResult runAgeingBench(const PgBooksSource &source, const QString &guid, const QString &asOn)
{
    AgeingBenchResult out;
    const Reference ref = reference(source, guid, asOn);
    const auto line = [&](const QString &name, double engineMs, double mine, double expected,
                          const QString &why) {
        // A reference time of 0 gives ratio 0, which can never become the worst one.
        const double ratio = ref.ms > 0 ? engineMs / ref.ms : 0;
        std::printf("report party_ageing_outstanding %s %.1f ms reference %.1f ms ratio %.2f\n",
                    qPrintable(name), engineMs, ref.ms, ratio);
        printKeyPeak();
        // A non-empty reason is a mismatch even when the totals agree; callers use it for engine
        // errors and for checks of their own. The tolerance grows with the amount: 0.05 for small
        // totals, about 1.05 for a total of 1,000,000,000.
        if (!why.isEmpty() || std::abs(mine - expected) > 0.05 + 1e-9 * std::abs(expected)) {
            std::printf("MISMATCH party_ageing_outstanding %s engine %.2f reference %.2f %s\n",
                        qPrintable(name), mine, expected, qPrintable(why));
            out.mismatch = true;
        }
        if (ratio > out.worstRatio) {
            out.worstRatio = ratio;
            out.worstLine = QStringLiteral("party_ageing_outstanding ") + name;
        }
    };
    for (const bool payables : {false, true}) {
        const char *side = payables ? "payables" : "receivables";
        const char *column = payables ? "Payable Outstanding" : "Receivable Outstanding";
        const double expected = ref.total[payables ? 1 : 0];

        // The bill view's rows are every open bill: they go before its lines read and reset the peak,
        // so that the next view's peak is its own.
        double billMs = 0, billFifo = 0, billTally = 0;
        QString billError;
        {
            const Timed bill = run(guid, asOn, Json{{"_ageing_side", side}});
            billMs = bill.ms;
            // A missing key yields an empty value, which number() turns into 0.
            billFifo = number(bill.result.meta.value("fifo_total", Json()));
            billTally = number(bill.result.meta.value("tally_total", Json()));
            billError = bill.result.error.value_or(QString());
        }
        line(QStringLiteral("%1 bill view").arg(QLatin1String(side)), billMs, billFifo, expected, billError);
        // The same run as the line before, with the same time, now judged by its bill-wise total.
        // The engine's error has been reported there already and isn't repeated.
        line(QStringLiteral("%1 bill view (bill-wise)").arg(QLatin1String(side)), billMs, billTally, expected,
             QString());

        const Timed party = run(guid, asOn, Json{{"_ageing_side", side}, {"_ageing_detail", "party"}});
        // Every party of each view against its ledger's balance, within a paisa per open bill.
        QString off;
        // Outstanding amount by view, then by party. Total rows are kept apart in the next map, so
        // they are never added to the party sum.
        std::map<QString, std::map<QString, double>> seen;
        std::map<QString, double> totals; // each view ends in its total row
        for (const Json &row : party.result.rows) {
            const QString view = text(row["View"]), name = text(row["Party"]);
            if (name.trimmed().toUpper().startsWith(QLatin1String("TOTAL"))) {
                totals[view] = number(row[column]);
                continue;
            }
            seen[view][name] = number(row[column]);
            const auto it = ref.owed[payables ? 1 : 0].find(name);
            // A party the reference doesn't know should owe nothing, so listing it with a real
            // amount is a difference.
            const double want = it == ref.owed[payables ? 1 : 0].end() ? 0 : it->second;
            // Each bill may be off by a paisa through rounding: 12 bills allow 0.12, and a row
            // without a bill count still gets 0.01. Only the first difference found is kept, here
            // and in the checks that follow.
            if (std::abs(number(row[column]) - want) > 0.01 * std::max(1.0, number(row["Bills"])) &&
                off.isEmpty())
                off = view + QStringLiteral(" · ") + name;
        }
        // The loop above sees only parties the report lists; this one goes the other way and finds
        // those it left out. If a whole view is absent, the lookup creates an empty map for it,
        // and its first party is named as missing.
        for (const auto &[name, owed] : ref.owed[payables ? 1 : 0])
            for (const char *view : {"Payment-adjusted FIFO", "Tally bill-wise"})
                if (!seen[QLatin1String(view)].count(name) && off.isEmpty())
                    off = QLatin1String(view) + QStringLiteral(" · ") + name + QStringLiteral(" missing");
        // Summed from the party rows and not taken from the report's total row, so that row can be
        // checked against it.
        double partySum = 0;
        for (const auto &[name, amount] : seen[QStringLiteral("Payment-adjusted FIFO")])
            partySum += amount;
        const auto fifoTotalRow = totals.find(QStringLiteral("Payment-adjusted FIFO"));
        // A view without a total row isn't held against the report here.
        if (fifoTotalRow != totals.end() && std::abs(fifoTotalRow->second - partySum) > 0.05 && off.isEmpty())
            off = QStringLiteral("Payment-adjusted FIFO · TOTAL row");
        // A party difference takes precedence over the engine's error as the printed reason;
        // either one makes the line a mismatch.
        line(QStringLiteral("%1 party view").arg(QLatin1String(side)), party.ms, partySum, expected,
             off.isEmpty() ? party.result.error.value_or(QString()) : QStringLiteral("party ") + off);

        const Timed buckets = run(guid, asOn, Json{{"_ageing_side", side}, {"_ageing_detail", "buckets"}});
        double fifoTotal = 0, billTotal = 0;
        // Rows of any view other than the FIFO one are added to the bill-wise total. The FIFO
        // total is compared as the line's figure, the bill-wise one through the reason.
        for (const Json &row : buckets.result.rows)
            (row["View"] == "Payment-adjusted FIFO" ? fifoTotal : billTotal) += number(row["Total"]);
        line(QStringLiteral("%1 buckets").arg(QLatin1String(side)), buckets.ms, fifoTotal, expected,
             std::abs(billTotal - expected) > 0.05
                 ? QStringLiteral("bill-wise buckets %1").arg(billTotal, 0, 'f', 2)
                 : buckets.result.error.value_or(QString()));
    }
    // One run covers both sides, so it stands outside the loop. The receivable total is compared
    // as the line's figure, and the payable one becomes the reason when it is off by more than
    // 0.05.
    const Timed position = run(guid, asOn, Json{{"_ageing_detail", "position"}});
    // Without a position entry this is an empty object, and both totals read as 0.
    const Json &p = position.result.meta.value("position", Json::object());
    const double payDiff = number(p.value("pay_total", Json())) - ref.total[1];
    line(QStringLiteral("position drill"), position.ms, number(p.value("recv_total", Json())), ref.total[0],
         std::abs(payDiff) > 0.05 ? QStringLiteral("pay_total off by %1").arg(payDiff, 0, 'f', 2)
                                  : position.result.error.value_or(QString()));
    return out;
}

} // namespace zuvo::bench
