// The audit log's views over the trail. Each statement is a fixed select around the shared event
// source; the only fragment chosen at run time is the fixed baseline clause, every value is bound:
// ?1 the company, ?2 and ?3 the window's dates, ?4 the backdated threshold.
#include "reports/audit_log/audit_log_report.h"

#include "reports/report_helpers.h"
#include "utils/clock.h"

namespace zuvo {

using namespace reports;

namespace {

// The events of the window joined to their runs; {baseline} takes the baseline clause.
const char *const kAuditEvents =
    " FROM voucher_audit_events e JOIN sync_runs r ON r.company_guid = e.company_guid AND "
    "r.sync_run_id = e.sync_run_id{each} WHERE e.company_guid = ?1 AND date(e.seen_at) "
    "BETWEEN ?2 AND ?3";
// The entries of an event's changed fields; a text that is no JSON object has none.
const char *const kAuditEach =
    ", json_each(CASE WHEN json_valid(e.changed_fields) AND json_type(e.changed_fields) "
    "= 'object' THEN e.changed_fields END) j";
// The run on alias r is the full sync's baseline; a run written before is_baseline was kept is
// told by its from_alter_id. {isBaseline} takes it.
const char *const kAuditIsBaseline =
    "COALESCE(r.is_baseline, CASE WHEN COALESCE(r.from_alter_id, 0) = 0 THEN 1 ELSE 0 END) = 1";
// The nested {isBaseline} is filled in later by _auditLog, whose replace chain expands it after
// the event source has been inserted. The COALESCE behind it ends in 1 or 0 when is_baseline is
// null, so NOT does not turn to null and silently drop such a run's events.
const char *const kAuditSkipBaseline = " AND NOT ({isBaseline})";
// An empty party name counts as missing, like null, and both show a dash. The dash is not Latin-1,
// so this text must be read as UTF-8 when it is put into a select.
const char *const kAuditParty = "COALESCE(NULLIF(e.party_ledger_name, ''), '\u2014') AS \"Party\"";
// The comparison is strict: with a threshold of 2, an entry 3 days back counts and one 2 days back
// does not. A null backdated_days reads as 0. Using this fragment is what brings ?4 into a
// statement.
const char *const kAuditBackdated = "COALESCE(e.backdated_days, 0) > ?4";

const QString kAuditTimes = QStringLiteral(
    "Times are sync-arrival times (accurate to the sync interval). Tally does not export a wall-clock entry "
    "time; user attribution needs the Tally Edit Log (v2).");

// Rows are filled by position in the order of View's fields, so a new field has to be added at the
// same place in each row. The selects keep {events}, {eventsEach}, {party}, {backdated} and
// {isBaseline} as placeholders that _auditLog expands before the query runs.
std::vector<AuditLogReport::View> makeAuditViews()
{
    using S = QString;
    // The feed, with its empty key, must stay the last row because viewFor falls back to it. In
    // the backdated view 31 days back is HIGH, 30 is MEDIUM and 7 is LOW, while the order is days
    // times amount: 10 days at 500 (5000) ranks above 3 days at 1000 (3000). The altered view
    // gives one row per changed field, so its limit of 500 counts fields, not vouchers.
    return {
        {"runs",
         "SELECT sync_run_id AS \"Run\", substr(started_at, 1, 16) AS \"Started\", status AS \"Status\", "
         "vouchers_new AS \"New\", vouchers_edited AS \"Edited\", vouchers_deleted AS \"Deleted\", CASE WHEN "
         "{isBaseline} THEN 'BASELINE' ELSE '' END AS \"Note\" FROM sync_runs r WHERE "
         "company_guid = ?1 AND date(started_at) BETWEEN ?2 AND ?3 ORDER BY sync_run_id DESC LIMIT 200",
         "Sync run log",
         "",
         "",
         "",
         "One row per sync \u00B7 counts from the audit trail",
         nullptr,
         {},
         {S("The run log mirrors the sync log (synctime.md) at voucher grain: one row per sync, with the "
            "vouchers it found new, edited and deleted.")},
         false},
        {"backdated",
         "SELECT date(e.seen_at) AS \"Entered On\", e.voucher_date AS \"Dated\", COALESCE(e.backdated_days, "
         "0) "
         "AS \"Days Back\", e.voucher_type AS \"Type\", e.voucher_number AS \"Vch No\", {party}, "
         "ROUND(COALESCE(e.amount_after, 0), 2) AS \"Amount\", CASE WHEN COALESCE(e.backdated_days, 0) > 30 "
         "THEN 'HIGH' WHEN COALESCE(e.backdated_days, 0) > 7 THEN 'MEDIUM' ELSE 'LOW' END AS \"Severity\", "
         "e.voucher_guid AS voucher_guid{events} AND e.event = 'NEW' AND {backdated} ORDER BY "
         "COALESCE(e.backdated_days, 0) * ABS(COALESCE(e.amount_after, 0)) DESC LIMIT 500",
         "Backdated entries \u00B7 ",
         "",
         "entry",
         "risk",
         "Entered > {days} days after their voucher date \u00B7 ranked by days \u00D7 \u20B9",
         "Vch No",
         {S("Amount")},
         {S("A lead list, not a verdict \u00B7 weekend catch-up and month-end batches are normal; "
            "prior-period "
            "backdating is what to chase (SA 240 journal-entry testing).")},
         true},
        {"deleted",
         "SELECT date(e.seen_at) AS \"Detected On\", e.voucher_date AS \"Dated\", e.voucher_type AS "
         "\"Type\", "
         "e.voucher_number AS \"Vch No\", {party}, ROUND(COALESCE(e.amount_before, 0), 2) AS \"Amount\", "
         "COALESCE((SELECT CASE WHEN json_valid(s.voucher_json) THEN json_extract(s.voucher_json, "
         "'$.narration') END FROM voucher_snapshots s WHERE s.company_guid = e.company_guid AND s.event_id = "
         "e.event_id LIMIT 1), '') AS \"Last Narration\", e.voucher_guid AS voucher_guid{events} AND e.event "
         "= 'DELETED' ORDER BY ABS(COALESCE(e.amount_before, 0)) DESC LIMIT 500",
         "Deleted vouchers \u00B7 ",
         "",
         "voucher",
         "risk",
         "Removed from Tally \u00B7 full before-image retained",
         "Vch No",
         {S("Amount")},
         {S("Detected by the sync sweep (local voucher no longer in Tally). The voucher and all its lines "
            "stay "
            "in this app's DB, flagged deleted \u00B7 nothing is lost.")},
         true},
        {"altered",
         "SELECT date(e.seen_at) AS \"Altered On\", e.voucher_type AS \"Type\", e.voucher_number AS \"Vch "
         "No\", {party}, j.key AS \"Field\", COALESCE(CASE WHEN j.type = 'object' THEN json_extract(j.value, "
         "'$.old') END, '\u2014') AS \"Old\", COALESCE(CASE WHEN j.type = 'object' THEN "
         "json_extract(j.value, "
         "'$.new') END, '\u2014') AS \"New\", CASE WHEN j.key IN ('date', 'party_ledger_name', "
         "'gross_amount', 'voucher_number') THEN 'CRITICAL' ELSE '' END AS \"Flag\", e.voucher_guid AS "
         "voucher_guid{eventsEach} AND e.event IN ('EDITED', 'CANCELLED', 'RESTORED') AND e.changed_fields "
         "IS NOT "
         "NULL ORDER BY "
         "e.seen_at DESC, e.event_id DESC LIMIT 500",
         "Alterations \u00B7 old vs new (",
         ")",
         "change",
         "risk",
         "Field-wise before/after \u00B7 the app's own edit log",
         "Vch No",
         {},
         {S("One row per changed field. CRITICAL flags date / party / amount / number changes \u00B7 the "
            "fields that move money between periods and parties."),
          S("Edits between two syncs collapse into one hop (first-seen \u2192 latest); Tally's own Edit Log "
            "fills the intra-sync gap.")},
         true},
        {"heatmap",
         "SELECT date(e.seen_at) AS \"Work Day\", SUM(e.event = 'NEW') AS \"Entered\", SUM(e.event IN "
         "('EDITED', 'CANCELLED', 'RESTORED')) AS \"Altered\", SUM(e.event = 'DELETED') AS \"Deleted\", "
         "SUM(e.event = 'NEW' AND {backdated}) AS \"Backdated\", ROUND(SUM(CASE WHEN e.event = 'NEW' AND "
         "{backdated} THEN ABS(COALESCE(e.amount_after, 0)) ELSE 0 END), 2) AS \"Backdated Value\"{events} "
         "GROUP BY date(e.seen_at) ORDER BY date(e.seen_at) DESC",
         "Data-entry heatmap \u00B7 ",
         "",
         "day",
         "activity",
         "Per arrival day \u00B7 entered / altered / deleted",
         "Work Day",
         {S("Backdated Value")},
         {S("Deleted \u2265 1 and Entered \u2265 1 on the same day is the classic delete-and-re-enter cue "
            "\u00B7 open the deleted register.")},
         true},
        {"",
         "SELECT substr(e.seen_at, 1, 16) AS \"Seen At\", e.event AS \"Event\", e.voucher_type AS \"Type\", "
         "e.voucher_number AS \"Vch No\", {party}, ROUND(COALESCE(e.amount_after, e.amount_before, 0), 2) AS "
         "\"Amount\", e.voucher_date AS \"Dated\", CASE WHEN e.event = 'NEW' AND {backdated} THEN 'BACKDATED "
         "' "
         "|| COALESCE(e.backdated_days, 0) || 'd' WHEN COALESCE(e.voucher_date_before, '') <> '' THEN 'DATE "
         "SHIFTED' ELSE '' END AS \"Flag\", e.voucher_guid AS voucher_guid{events} ORDER BY e.seen_at DESC, "
         "e.event_id DESC LIMIT 500",
         "Work done \u00B7 ",
         "",
         "event",
         "activity",
         "Entered / edited / deleted, newest first \u00B7 sync-arrival clock",
         "Vch No",
         {S("Amount")},
         {S("This is the \"is my accountant entering data?\" lens: every voucher that ARRIVED in this "
            "window, "
            "whatever date it carries. Backdated rows are flagged inline.")},
         true},
    };
}

// The zero padding matters because the SQL compares these bounds as text with date(...), which
// yields YYYY-MM-DD. 5 April 2024 becomes 2024-04-05; without the zeros it would sort wrongly
// against stored days.
QString auditYmd(const QDate &d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Builds the frame for the two answers that carry no rows: no run recorded yet, and a feed with
// nothing in its window. The caller adds the explaining lines itself.
AskZuvoResult auditAnswerOf(const AskZuvoDecoded &decoded, const QString &title)
{
    AskZuvoResult r;
    r.ui.format = QStringLiteral("table");
    // A title that came with the question wins over the report's own, the same rule the full
    // answer follows.
    r.ui.title = !decoded.builtin.title.isEmpty() ? decoded.builtin.title : title;
    return r;
}

} // namespace

const std::vector<AuditLogReport::View> &AuditLogReport::views()
{
    // Built on the first call and kept for the life of the program, so the references viewFor
    // hands out stay valid.
    static const std::vector<View> table = makeAuditViews();
    return table;
}

const AuditLogReport::View &AuditLogReport::viewFor(const QString &value)
{
    // The test on the first character passes over the feed's empty key, so an empty value reaches
    // the feed through the fallback. The match is exact, including case.
    for (const View &v : views())
        if (*v.key && value == QLatin1String(v.key))
            return v;
    // An unknown value gets the feed instead of an error. The default "feed" also arrives here,
    // since no row has that key.
    return views().back();
}

// Both bounds are inclusive, and the braces follow Window's order of from, label, to, with the
// label in the middle.
AuditLogReport::Window AuditLogReport::_auditWindow(const QString &key)
{
    // The date is read once, so both bounds and the label describe the same day even if midnight
    // passes during the call.
    const QDate today = Clock::instance().now().toLocalTime().date();
    if (key == QLatin1String("today"))
        return {auditYmd(today), QStringLiteral("today"), auditYmd(today)};
    // The calendar day before: the same as 24 hours back in India, and right on a day a clock changes.
    if (key == QLatin1String("yesterday"))
        return {auditYmd(today.addDays(-1)), QStringLiteral("yesterday"), auditYmd(today.addDays(-1))};
    // On the first of a month both bounds are the same day, so the window is a single day.
    if (key == QLatin1String("month"))
        return {auditYmd(QDate(today.year(), today.month(), 1)), QStringLiteral("this month"),
                auditYmd(today)};
    // The lower bound sorts before later four-digit years in a text comparison. The upper bound is
    // still today, so an event stamped with a later date stays out.
    if (key == QLatin1String("all"))
        return {QStringLiteral("0000-01-01"), QStringLiteral("all time"), auditYmd(today)};
    // This takes "week" and unknown keys alike. Today counts as one of the seven days, hence six
    // back: on 10 March the window runs from 4 March to 10 March.
    return {auditYmd(today.addDays(-6)), QStringLiteral("last 7 days"), auditYmd(today)};
}

// The arguments are taken by value because a coroutine can suspend: its frame then owns the
// statement and its binds, whatever happens to the caller's copies.
QCoro::Task<Json> AuditLogReport::_q(QString sql, Json args)
{
    auto db = co_await m_context.books().database();
    co_return co_await m_context.query(db, sql, args);
}

// Reads the options from the binds, checks that a run was ever recorded, expands the chosen view's
// select, runs it and dresses the rows. The value parameters live in the coroutine's frame, so
// they stay valid across each co_await.
QCoro::Task<AskZuvoResult> AuditLogReport::_auditLog(AskZuvoDecoded decoded, QString companyGuid)
{
    // Holds the exception past the end of the catch block, so the failure answer can be built
    // after it.
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        const View &view =
            viewFor(_bindString(decoded, QStringLiteral("_audit_view"), QStringLiteral("feed")));
        const Window window =
            _auditWindow(_bindString(decoded, QStringLiteral("_audit_window"), QStringLiteral("week")));
        // Just the word "include" brings the baseline in; a missing bind or another word keeps it
        // out.
        const bool baseline =
            _bindString(decoded, QStringLiteral("_audit_baseline"), QString()) == QLatin1String("include");
        // One number serves as the bound ?4 and as the {days} text of the basis line, so the rows
        // and their description agree.
        const qint64 bdDays = _bindInt(decoded, QStringLiteral("_audit_bd_days"), 2);
        const QString windowLine =
            QStringLiteral("Arrival window: ") + window.label + QStringLiteral(" (sync clock, device time).");
        const QString baselineLine =
            baseline ? QStringLiteral("Baseline pull INCLUDED \u00B7 historical vouchers show as NEW.")
                     : QStringLiteral("The baseline (first full pull) is excluded \u00B7 on that run every "
                                      "historical voucher looks newly entered.");

        // The count ignores the window on purpose of meaning: zero here says that nothing was ever
        // recorded for the company, while a quiet window is only known after the main query.
        const QString countSql =
            QStringLiteral("SELECT COUNT(*) AS n FROM sync_runs WHERE company_guid = ?1");
        const Json countArgs = Json::array({companyGuid.toStdString()});
        const Json runs = co_await _q(countSql, countArgs);
        // The empty check has to come first, because runs[0] needs a row to exist.
        if (runs.empty() || _toInt(runs[0].value("n", Json())) == 0) {
            r = auditAnswerOf(decoded, QStringLiteral("Audit log \u00B7 not recording yet"));
            r.assumptions << QStringLiteral(
                "The audit trail starts recording from the first sync after this app "
                "update. Run a sync (or wait for the auto-sync) and this report "
                "comes alive.");
            co_return r;
        }

        QString events = QLatin1String(kAuditEvents);
        if (!baseline)
            events += QLatin1String(kAuditSkipBaseline);
        // The copy is taken after the baseline clause was added, so both variants filter alike and
        // differ just in {each}: one gains the json_each join, the other nothing.
        QString eventsEach = events;
        eventsEach.replace(QLatin1String("{each}"), QLatin1String(kAuditEach));
        events.replace(QLatin1String("{each}"), QString());
        // Some selects hold a dash outside Latin-1, so the text is decoded as UTF-8.
        QString sql = QString::fromUtf8(view.select);
        // The order matters: the event source goes in first because it may carry {isBaseline},
        // which is replaced last. Moved earlier, that step would leave the inserted placeholder in
        // the SQL. The closing brace keeps {events} from matching inside {eventsEach}.
        sql.replace(QLatin1String("{eventsEach}"), eventsEach)
            .replace(QLatin1String("{events}"), events)
            .replace(QLatin1String("{party}"), QString::fromUtf8(kAuditParty))
            .replace(QLatin1String("{backdated}"), QLatin1String(kAuditBackdated))
            .replace(QLatin1String("{isBaseline}"), QLatin1String(kAuditIsBaseline));
        Json args =
            Json::array({companyGuid.toStdString(), window.from.toStdString(), window.to.toStdString()});
        // This has to look at the expanded statement, since ?4 enters through {backdated}. The
        // backdated, heatmap and feed views thus get four arguments; runs, deleted and altered get
        // three.
        if (sql.contains(QLatin1String("?4")))
            args.push_back(bdDays);
        const Json rows = co_await _q(sql, args);

        // The feed alone has a separate answer for an empty window; the other views return their
        // usual title and notes with no rows.
        const bool feed = !*view.key;
        if (feed && rows.empty()) {
            r = auditAnswerOf(decoded, QStringLiteral("Work done \u00B7 ") + window.label +
                                           QStringLiteral(" (nothing arrived)"));
            r.assumptions << QStringLiteral(
                                 "No vouchers were entered, edited or deleted in Tally in this window "
                                 "(as seen by the syncs that ran).")
                          << baselineLine << kAuditTimes << windowLine;
            co_return r;
        }
        // Rows are copied because the query result is const. "Dated" is the one column rewritten
        // for reading, and a value that is not text, such as null, is passed on as an empty
        // string.
        for (const Json &row : rows) {
            Json out = row;
            if (out.contains("Dated"))
                out["Dated"] =
                    _prettyDate(QString::fromStdString(
                                    row["Dated"].is_string() ? row["Dated"].get<std::string>() : ""))
                        .toStdString();
            r.rows.push_back(std::move(out));
        }
        r.ui.format = QStringLiteral("table");
        // The label sits between lead and tail: the altered view over a week reads "Alterations ·
        // old vs new (last 7 days)". The run log has sharedLines false, so its title carries no
        // window.
        r.ui.title = !decoded.builtin.title.isEmpty()
                         ? decoded.builtin.title
                         : QString::fromUtf8(view.titleLead) + (view.sharedLines ? window.label : QString()) +
                               QString::fromUtf8(view.titleTail);
        r.ui.rowNoun = QLatin1String(view.rowNoun);
        r.ui.family = QLatin1String(view.family);
        r.ui.basis = QString::fromUtf8(view.basis).replace(QLatin1String("{days}"), QString::number(bdDays));
        // The run log has a null x, which must not reach fromUtf8 as if it were a column name; its
        // ui.x keeps the default.
        if (view.x)
            r.ui.x = QString::fromUtf8(view.x);
        r.ui.valueColumns = view.valueColumns;
        r.assumptions = decoded.assumptions;
        r.assumptions << view.texts;
        // The run log lists baseline runs whatever the option says, so a line claiming they are
        // excluded would be untrue there.
        if (view.sharedLines)
            r.assumptions << baselineLine << kAuditTimes;
        r.assumptions << windowLine;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A fresh result is returned, so rows or notes gathered before the exception do not travel
        // with the error.
        AskZuvoResult failed;
        failed.error = QStringLiteral("Audit log failed: ") + errorOf(failure);
        co_return failed;
    }
    co_return r;
}

} // namespace zuvo
