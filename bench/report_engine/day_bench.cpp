/*
 * Times the views of two reports, daybook and audit_log, and checks some of their figures against
 * reference statements. runDayBench picks a day, then dayBookLines runs the daybook views on it
 * and auditLines runs the audit_log views without a day. Both fetch their reference rows first,
 * send each view through timedReport, and record into one shared result through noteLine and
 * mismatch. The SQL constants may hold a {counted} placeholder, so their text has to pass through
 * sqlOf before it reaches PostgreSQL.
 */
#include "day_bench.h"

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

// The condition names the alias v, so a statement that uses the placeholder must call its vouchers
// table v. A null flag counts as 0, so a voucher with no flags set is kept.
const char kCounted[] =
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0";

// The busiest day of counted vouchers ($1 company).
const char kBusiest[] = "SELECT v.date AS d FROM vouchers v WHERE v.company_guid = $1 AND {counted} GROUP BY "
                        "v.date ORDER BY count(*) DESC, v.date LIMIT 1";

// The day's vouchers by the root of their type, with their gross ($1 company, $2 day).
const char kByType[] =
    "WITH RECURSIVE vt(guid, base) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE company_guid "
    "= $1 "
    "AND COALESCE(parent_guid, '') = '' UNION SELECT t.voucher_type_guid, vt.base FROM voucher_types t JOIN "
    "vt "
    "ON t.parent_guid = vt.guid WHERE t.company_guid = $1), g AS (SELECT e.voucher_guid, CASE WHEN "
    "bool_or(COALESCE(e.is_party_ledger, 0) = 1) THEN SUM(CASE WHEN COALESCE(e.is_party_ledger, 0) = 1 THEN "
    "abs(e.amount) ELSE 0 END) ELSE SUM(abs(e.amount)) / 2 END AS gross FROM voucher_ledger_entries e JOIN "
    "vouchers v ON v.voucher_guid = e.voucher_guid WHERE v.company_guid = $1 AND v.date = $2 GROUP BY "
    "e.voucher_guid) SELECT COALESCE(vt.base, v.voucher_type) AS k, count(*) AS n, "
    "SUM(ROUND(COALESCE(g.gross, "
    "0)::numeric, 2)) AS s FROM vouchers v LEFT JOIN vt ON vt.guid = v.voucher_type_guid LEFT JOIN g ON "
    "g.voucher_guid = v.voucher_guid WHERE v.company_guid = $1 AND v.date = $2 AND {counted} GROUP BY 1";

// The day's lines on the cash and bank ledgers, by ledger, of the vouchers that post.
const char kCashBank[] =
    "WITH RECURSIVE money(guid) AS (SELECT group_guid FROM groups WHERE company_guid = $1 AND "
    "COALESCE(is_deleted, "
    "0) = 0 AND reserved_name IN ('Cash-in-Hand', 'Bank Accounts', 'Bank OD A/c') UNION SELECT g.group_guid "
    "FROM "
    "groups g JOIN money m ON g.parent_guid = m.guid WHERE g.company_guid = $1 AND COALESCE(g.is_deleted, 0) "
    "= 0), "
    "walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM voucher_types WHERE company_guid = $1 UNION ALL "
    "SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), w.depth + 1 FROM "
    "walk "
    "w JOIN voucher_types p ON p.company_guid = $1 AND p.voucher_type_guid = w.cur_guid WHERE w.reserved IS "
    "NULL "
    "AND w.depth < 32), quiet AS (SELECT start_guid FROM walk WHERE reserved IN ('Sales Order', 'Purchase "
    "Order', 'Delivery Note', 'Receipt Note', 'Rejections In', 'Rejections Out', 'Stock Journal', 'Physical "
    "Stock', 'Material In', 'Material Out', 'Memorandum')) SELECT e.ledger_name AS k, SUM(CASE WHEN e.amount "
    "< "
    "0 THEN -e.amount ELSE 0 END) AS i, SUM(CASE WHEN e.amount > 0 THEN e.amount ELSE 0 END) AS o FROM "
    "voucher_ledger_entries e JOIN vouchers v ON v.voucher_guid = e.voucher_guid JOIN ledgers l ON "
    "l.company_guid = $1 AND l.ledger_guid = e.ledger_guid WHERE v.company_guid = $1 AND v.date = $2 AND "
    "{counted} AND COALESCE(v.voucher_type_guid, '') NOT IN (SELECT start_guid FROM quiet) AND l.parent_guid "
    "IN (SELECT guid FROM money) GROUP BY e.ledger_name";

// The trail's events of the runs after the baseline, by arrival day and kind.
const char kEvents[] =
    "SELECT left(e.seen_at, 10) AS d, e.event AS k, count(*) AS n FROM voucher_audit_events e "
    "JOIN sync_runs r ON r.id = e.sync_run_id WHERE e.company_guid = $1 AND r.is_baseline = 0 "
    "GROUP BY 1, 2";

// Newest run first: auditLines compares the first row here with the first row of the report, so
// the descending order matters. Unlike the events statement, this one keeps the baseline runs.
const char kRuns[] = "SELECT id AS k, vouchers_new AS a, vouchers_edited AS b, vouchers_deleted AS c FROM "
                     "sync_runs WHERE company_guid = $1 ORDER BY id DESC";

// Takes a number or its text, so "12.50" gives 12.5. Null, other kinds of value and text that is
// no number all give 0.
double dayNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

// A value that is not a string comes back as its JSON text: 7 gives "7" and null gives "null", not
// an empty string. A row without a label therefore never equals "TOTAL".
QString dayText(const Json &v)
{
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

// Text without the placeholder comes back unchanged, so each statement can go through here whether
// it filters vouchers or not.
QString sqlOf(const char *text)
{
    return QString::fromLatin1(text).replace(QLatin1String("{counted}"), QLatin1String(kCounted));
}

// The same engine serves both runs and only the second is timed, so neither its construction nor
// the cold first read is in ms. An empty day means no date limits in the request itself.
AskZuvoResult timedReport(double &ms, const char *key, Json binds, const QString &guid, const QString &day)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(key);
    d.binds = std::move(binds);
    if (!day.isEmpty())
        d.builtin.fromDate = d.builtin.toDate = day;
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    // Without a day the run still needs its two date arguments, so both get a date far ahead.
    const QString to = day.isEmpty() ? QStringLiteral("20991231") : day;
    zuvo::waitFor(engine.run(d, guid, to, to)); // warms the file cache
    QElapsedTimer t;
    t.start();
    AskZuvoResult r = zuvo::waitFor(engine.run(d, guid, to, to));
    ms = t.nsecsElapsed() / 1e6;
    if (r.error)
        std::printf("MISMATCH report %s: %s\n", key, qPrintable(*r.error));
    return r;
}

// A reference time of 0 gives ratio 0, which can never become the worst. For example, 30 ms
// against 20 ms gives 1.50 and replaces a worst of 1.20; on a tie the earlier line stays. The peak
// is printed straight after the line it belongs to.
void noteLine(AgeingBenchResult &out, const QString &name, double ms, double refMs)
{
    const double ratio = refMs > 0 ? ms / refMs : 0;
    std::printf("report %s %.1f ms reference %.1f ms ratio %.2f\n", qPrintable(name), ms, refMs, ratio);
    printKeyPeak();
    if (ratio > out.worstRatio) {
        out.worstRatio = ratio;
        out.worstLine = name;
    }
}

// The flag is only ever set here, so one difference marks the whole result, whatever the later
// views give.
void mismatch(AgeingBenchResult &out, const QString &what)
{
    std::printf("MISMATCH %s\n", qPrintable(what));
    out.mismatch = true;
}

// Both references are fetched once, before the loop, and shared by the views. Only summary and
// cashbank have their figures compared; list, ledgers and party are timed against the by-type
// statement.
void dayBookLines(AgeingBenchResult &out, const PgBooksSource &source, const QString &guid,
                  const QString &day)
{
    const TimedRows types = referenceRows(source, sqlOf(kByType), {guid, day});
    const TimedRows money = referenceRows(source, sqlOf(kCashBank), {guid, day});
    for (const char *view : {"list", "summary", "ledgers", "cashbank", "party"}) {
        double ms = 0;
        const AskZuvoResult r = timedReport(ms, "daybook", Json{{"_day_view", view}}, guid, day);
        const bool cash = QLatin1String(view) == QLatin1String("cashbank");
        noteLine(out, QStringLiteral("daybook %1 (%2)").arg(QLatin1String(view), day), ms,
                 cash ? money.ms : types.ms);
        if (QLatin1String(view) == QLatin1String("summary")) {
            std::map<QString, std::pair<qint64, double>> want, got;
            for (const Json &row : types.rows)
                want[dayText(row["k"])] = {qint64(dayNumber(row["n"])), dayNumber(row["s"])};
            // The report's TOTAL row is left out because the reference has one row per type and no
            // total.
            for (const Json &row : r.rows)
                if (dayText(row.value("Voucher Type", Json())) != QLatin1String("TOTAL"))
                    got[dayText(row["Voucher Type"])] = {qint64(dayNumber(row["Vouchers"])),
                                                         dayNumber(row["Gross"])};
            // Equal sizes together with every reference type being found mean that the two sets of
            // types are the same: a type that only the report has shows up as a size difference.
            // The count test comes before got[k], which would otherwise insert an empty entry.
            // Counts must match exactly, gross to within 0.05.
            bool same = want.size() == got.size();
            for (const auto &[k, v] : want)
                same = same && got.count(k) && got[k].first == v.first &&
                       std::abs(got[k].second - v.second) < 0.05;
            if (!same)
                mismatch(out, QStringLiteral("daybook summary %1: %2 types, reference %3")
                                  .arg(day)
                                  .arg(got.size())
                                  .arg(want.size()));
        }
        // The reference gives one row per ledger, so its rows are added up and compared with the
        // report's closing TOTAL row. Negative amounts are money in and positive ones money out:
        // lines of -500 and 200 give 500 in and 200 out.
        if (cash) {
            double in = 0, outSum = 0, engineIn = 0, engineOut = 0;
            for (const Json &row : money.rows) {
                in += dayNumber(row["i"]);
                outSum += dayNumber(row["o"]);
            }
            // With no TOTAL row at the end the engine's figures stay 0, which agrees only with a
            // day that had no cash or bank movement.
            if (!r.rows.empty() &&
                dayText(r.rows.back().value("Account", Json())) == QLatin1String("TOTAL")) {
                engineIn = dayNumber(r.rows.back()["Money In"]);
                engineOut = dayNumber(r.rows.back()["Money Out"]);
            }
            if (std::abs(in - engineIn) > 0.05 || std::abs(outSum - engineOut) > 0.05)
                mismatch(out, QStringLiteral("daybook cashbank %1: in %2 out %3, reference %4 and %5")
                                  .arg(day)
                                  .arg(engineIn, 0, 'f', 2)
                                  .arg(engineOut, 0, 'f', 2)
                                  .arg(in, 0, 'f', 2)
                                  .arg(outSum, 0, 'f', 2));
        }
    }
}

// Events are counted once in total, once for deletions and once by day and kind, and the views are
// checked against these counts. The backdated and altered views are only timed.
void auditLines(AgeingBenchResult &out, const PgBooksSource &source, const QString &guid)
{
    const TimedRows events = referenceRows(source, sqlOf(kEvents), {guid});
    const TimedRows runs = referenceRows(source, sqlOf(kRuns), {guid});
    qint64 total = 0, deleted = 0;
    std::map<QString, std::map<QString, qint64>> byDay;
    for (const Json &row : events.rows) {
        const qint64 n = qint64(dayNumber(row["n"]));
        total += n;
        const QString kind = dayText(row["k"]);
        deleted += kind == QLatin1String("DELETED") ? n : 0;
        // The += builds each day's entry on first use, starting from 0.
        byDay[dayText(row["d"])][kind] += n;
    }
    for (const char *view : {"feed", "runs", "backdated", "deleted", "altered", "heatmap"}) {
        double ms = 0;
        const AskZuvoResult r = timedReport(
            ms, "audit_log", Json{{"_audit_view", view}, {"_audit_window", "all"}}, guid, QString());
        const QLatin1String v(view);
        noteLine(out, QStringLiteral("audit_log %1 (all)").arg(v), ms,
                 v == QLatin1String("runs") ? runs.ms : events.ms);
        // The feed is expected to stop at 500 rows: 1,200 events must give 500 rows, and 320
        // events must give 320.
        if (v == QLatin1String("feed") && qint64(r.rows.size()) != std::min<qint64>(total, 500))
            mismatch(
                out,
                QStringLiteral("audit_log feed: %1 rows, reference %2 events").arg(r.rows.size()).arg(total));
        if (v == QLatin1String("deleted") && qint64(r.rows.size()) != std::min<qint64>(deleted, 500))
            mismatch(
                out,
                QStringLiteral("audit_log deleted: %1 rows, reference %2").arg(r.rows.size()).arg(deleted));
        // Here the expected limit is 200 rows, one for each run.
        if (v == QLatin1String("runs") &&
            qint64(r.rows.size()) != std::min<qint64>(qint64(runs.rows.size()), 200))
            mismatch(out, QStringLiteral("audit_log runs: %1 rows, reference %2")
                              .arg(r.rows.size())
                              .arg(runs.rows.size()));
        // Both sides must be non-empty before their first rows are read; a difference in row count
        // has already been reported above.
        if (v == QLatin1String("runs") && !r.rows.empty() && !runs.rows.empty() &&
            (dayNumber(r.rows[0]["New"]) != dayNumber(runs.rows[0]["a"]) ||
             dayNumber(r.rows[0]["Edited"]) != dayNumber(runs.rows[0]["b"]) ||
             dayNumber(r.rows[0]["Deleted"]) != dayNumber(runs.rows[0]["c"])))
            mismatch(out, QStringLiteral("audit_log runs: the newest run's counts differ"));
        if (v == QLatin1String("heatmap")) {
            // The sizes are compared before the loop, since looking up an unknown day in byDay
            // adds it and would change the size.
            bool same = r.rows.size() == byDay.size();
            for (const Json &row : r.rows) {
                auto &k = byDay[dayText(row["Work Day"])];
                // Altered gathers three kinds: 4 edited, 1 cancelled and 1 restored must show as
                // 6. A kind that did not occur that day reads as 0. These are whole counts, so
                // they are compared exactly.
                same = same && dayNumber(row["Entered"]) == double(k["NEW"]) &&
                       dayNumber(row["Deleted"]) == double(k["DELETED"]) &&
                       dayNumber(row["Altered"]) == double(k["EDITED"] + k["CANCELLED"] + k["RESTORED"]);
            }
            if (!same)
                mismatch(out,
                         QStringLiteral("audit_log heatmap: the days' columns differ from the reference"));
        }
    }
}

} // namespace

AgeingBenchResult runDayBench(const PgBooksSource &source, const QString &companyGuid)
{
    AgeingBenchResult out;
    // This query only chooses the day, so it is not timed. Of days with equally many vouchers, the
    // earliest is taken.
    const Json busiest = source.rows(sqlOf(kBusiest), {companyGuid});
    // Without a counted voucher there is no day to run, and the bench ends here as a mismatch,
    // before the audit views too.
    if (busiest.empty()) {
        mismatch(out, QStringLiteral("daybook: the company has no vouchers"));
        return out;
    }
    dayBookLines(out, source, companyGuid, dayText(busiest[0]["d"]));
    auditLines(out, source, companyGuid);
    return out;
}

} // namespace zuvo::bench
