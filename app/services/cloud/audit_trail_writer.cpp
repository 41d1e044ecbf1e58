/*
 * Builds the SQL that turns voucher writes into audit events, and runs the statements that open,
 * close and baseline a sync run. The state these pieces share lives in the database: the triggers
 * and the deletion statement look for a sync_runs row that is 'running' with no completed_at, and
 * record nothing without one. So beginRun has to come before the vouchers are pushed, and
 * completeRun after the last change. In between, replacing a voucher's lines parks its old gross
 * in audit_prior_gross, and the update of its row compares and removes it. recordBaseline stands
 * apart, writing its run and events in one transaction.
 */
#include "services/cloud/audit_trail_writer.h"

#include "utils/clock.h"
#include "utils/log.h"

namespace zuvo {

namespace {

// The compared fields: the trail's name and the column of the old and of the new row. A pushed
// voucher's lines are always replaced, which keeps its prior gross; a row updated without its lines
// (the reference linking) has no gross to compare and costs no look-up.
struct ComparedField
{
    // The before name is read from the old row (alias o), the after name from the new row (alias
    // n), and name becomes the key in changed_fields. All three are pasted into the SQL as text,
    // so they must stay plain column names.
    const char *name, *before, *after;
};
// Only gross_amount has two different names: amount_was and amount_now are not columns of vouchers
// but aliases made by the subqueries in triggerFunction, so a rename there must be repeated here.
const ComparedField kComparedFields[] = {
    {"date", "date", "date"},
    {"voucher_type", "voucher_type", "voucher_type"},
    {"voucher_number", "voucher_number", "voucher_number"},
    {"party_ledger_name", "party_ledger_name", "party_ledger_name"},
    {"gross_amount", "amount_was", "amount_now"},
    {"narration", "narration", "narration"},
    {"reference", "reference", "reference"},
};

// A voucher's gross from its ledger lines on alias `l`, as the day book reads it: its party lines,
// else half of all its lines. Tally's export carries no voucher-level amount, so the voucher's own
// amount column is used only when it holds one.
const char *const kLinesGross =
    "ROUND((CASE WHEN SUM(CASE WHEN COALESCE(l.is_party_ledger, 0) = 1 THEN 1 ELSE 0 END) > 0 THEN "
    "SUM(CASE WHEN COALESCE(l.is_party_ledger, 0) = 1 THEN abs(l.amount) ELSE 0 END) ELSE SUM(abs(l.amount)) "
    "/ 2 "
    "END)::numeric, 2)::double precision";

// The gross of the voucher on alias `v` from its stored lines.
QString grossNow(const QString &schema, const char *v)
{
    // With a party line of 1180 this gives 1180; with no party line and lines of 500 and -500 it
    // gives 1000 / 2 = 500. A voucher without stored lines gives NULL, not 0, because SUM over no
    // rows is NULL.
    return QStringLiteral(
               "(SELECT %1 FROM %2.voucher_ledger_entries l WHERE l.voucher_guid = %3.voucher_guid)")
        .arg(QLatin1String(kLinesGross), schema, QLatin1String(v));
}

// Days from the voucher's date (yyyymmdd) on alias `v` to the arrival day of `seen`.
QString daysBack(const char *v, const char *seen)
{
    // The date is text, so anything but eight digits gives NULL instead of reaching to_date. The
    // first ten characters of the arrival time are its day: 20240310 seen at 2024-03-15 09:00:00
    // gives 5, and a voucher dated after its arrival gives a negative number.
    return QStringLiteral("CASE WHEN %1.date ~ '^[0-9]{8}$' THEN left(%2, 10)::date - to_date(%1.date, "
                          "'YYYYMMDD') END")
        .arg(QLatin1String(v), QLatin1String(seen));
}

// The run open for events, as (id, started_at). The baseline records its events itself and is
// written complete; an incremental run may start from alteration 0, when the cloud holds no voucher,
// and is still no baseline (is_baseline tells them apart).
QString openRun(const QString &schema)
{
    return QStringLiteral("SELECT id, started_at FROM %1.sync_runs WHERE status = 'running' AND "
                          "completed_at IS NULL ORDER BY id DESC LIMIT 1")
        .arg(schema);
}

// One function serves both the insert and the update trigger, and TG_OP picks the branch. The
// transition table gone exists only for the update, which works because plpgsql plans a statement
// when it is first run, so an insert never resolves that name.
QString triggerFunction(const QString &s)
{
    QStringList changed, fields;
    for (const ComparedField &f : kComparedFields) {
        // IS DISTINCT FROM treats NULL as a value: NULL against NULL is no change, NULL against a
        // text is one. A plain <> would give NULL there and lose the event.
        const QString differs =
            QStringLiteral("o.%1 IS DISTINCT FROM n.%2").arg(QLatin1String(f.before), QLatin1String(f.after));
        changed << differs;
        // An unchanged field yields NULL and is dropped by jsonb_strip_nulls. That call also
        // strips inside the pair, so a field that was NULL before shows only its new value.
        fields << QStringLiteral("'%1', CASE WHEN %2 THEN jsonb_build_object('old', o.%3, 'new', n.%4) END")
                      .arg(QLatin1String(f.name), differs, QLatin1String(f.before), QLatin1String(f.after));
    }
    // Cancellation decides whether an event is written but has no entry in fields. A voucher that
    // was only cancelled thus gets the event CANCELLED with changed_fields NULL, through the
    // NULLIF on the empty object.
    changed << QStringLiteral("COALESCE(o.is_cancelled, 0) <> COALESCE(n.is_cancelled, 0)");
    // Both INSERT branches select their values in exactly this order, so a column added here needs
    // a value at the same place in each.
    const QString columns = QStringLiteral(
        "company_guid, sync_run_id, seen_at, event, voucher_guid, voucher_date, voucher_date_before, "
        "voucher_type, voucher_number, party_ledger_name, amount_before, amount_after, backdated_days, "
        "changed_fields");
    // Lines worth 1180 replaced by lines worth 1250 give amount_was 1180 and amount_now 1250,
    // hence an EDITED event. Without a parked gross and with no amount on the row, both sides are
    // NULL and the gross counts as unchanged. The parked row is deleted last, since both
    // subqueries still read it. The single arg call fills all markers in one pass, so inserted SQL
    // is not scanned for markers again.
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1.audit_vouchers_note() RETURNS trigger LANGUAGE plpgsql AS $f$ "
               "DECLARE run_id BIGINT; seen TEXT; "
               "BEGIN "
               "SELECT r.id, r.started_at INTO run_id, seen FROM (%2) r; "
               "IF run_id IS NULL THEN RETURN NULL; END IF; "
               "IF TG_OP = 'INSERT' THEN "
               "INSERT INTO %1.voucher_audit_events (%3) SELECT n.company_guid, run_id, seen, 'NEW', "
               "n.voucher_guid, n.date, NULL, n.voucher_type, n.voucher_number, n.party_ledger_name, NULL, "
               "COALESCE(n.amount, %8), %4, NULL FROM came n; "
               "ELSE "
               "INSERT INTO %1.voucher_audit_events (%3) SELECT n.company_guid, run_id, seen, CASE WHEN "
               "COALESCE(o.is_cancelled, 0) = 0 AND COALESCE(n.is_cancelled, 0) <> 0 THEN 'CANCELLED' WHEN "
               "COALESCE(o.is_cancelled, 0) <> 0 AND COALESCE(n.is_cancelled, 0) = 0 THEN 'RESTORED' ELSE "
               "'EDITED' END, n.voucher_guid, n.date, CASE WHEN o.date IS DISTINCT FROM n.date THEN o.date "
               "END, n.voucher_type, n.voucher_number, n.party_ledger_name, o.amount_was, n.amount_now, %4, "
               "NULLIF(jsonb_strip_nulls(jsonb_build_object(%5)), '{}'::jsonb)::text FROM (SELECT c.*, "
               "COALESCE(c.amount, CASE WHEN p.voucher_guid IS NOT NULL THEN %7 END) AS amount_now FROM came "
               "c "
               "LEFT JOIN %1.audit_prior_gross p ON p.voucher_guid = c.voucher_guid) n JOIN (SELECT g.*, "
               "COALESCE(g.amount, p.gross) AS amount_was FROM gone g LEFT JOIN %1.audit_prior_gross p ON "
               "p.voucher_guid = g.voucher_guid) o ON o.voucher_guid = n.voucher_guid WHERE %6; "
               "DELETE FROM %1.audit_prior_gross p USING came c WHERE p.voucher_guid = c.voucher_guid; "
               "END IF; RETURN NULL; END $f$")
        .arg(s, openRun(s), columns, daysBack("n", "seen"), fields.join(QStringLiteral(", ")),
             changed.join(QStringLiteral(" OR ")), grossNow(s, "c"), grossNow(s, "n"));
}

} // namespace

QString AuditTrailWriter::arrivalTime()
{
    // daysBack cuts the day out of the first ten characters of this text, so the format must keep
    // starting with yyyy-MM-dd.
    return Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Postgres allows transition tables only on a trigger for a single event, which is why insert and
// update each have their own. Both are created in one DO block, so testing for
// audit_vouchers_changed alone covers the pair.
QStringList AuditTrailWriter::triggerStatements(const QString &schema)
{
    const QString table = schema + QStringLiteral(".vouchers");
    const QString lines = schema + QStringLiteral(".voucher_ledger_entries");
    // The order matters: each function has to exist before the trigger that names it. ON CONFLICT
    // DO NOTHING keeps the first parked gross, so lines removed a second time before the row's
    // update do not overwrite the true earlier figure.
    return {
        // A pushed voucher's lines are replaced before its row: its gross before the push is kept
        // here from the lines' removal until the row's event takes it.
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS %1.audit_prior_gross (voucher_guid TEXT PRIMARY KEY, gross "
            "DOUBLE PRECISION)")
            .arg(schema),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION %1.audit_lines_note() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
            "IF EXISTS (%2) THEN INSERT INTO %1.audit_prior_gross (voucher_guid, gross) SELECT "
            "l.voucher_guid, "
            "%3 FROM gone l GROUP BY l.voucher_guid ON CONFLICT (voucher_guid) DO NOTHING; END IF; "
            "RETURN NULL; END $f$")
            .arg(schema, openRun(schema), QLatin1String(kLinesGross)),
        QStringLiteral(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = '%1'::regclass AND "
            "tgname = 'audit_lines_gone') THEN CREATE TRIGGER audit_lines_gone AFTER DELETE ON %1 "
            "REFERENCING OLD TABLE AS gone FOR EACH STATEMENT EXECUTE FUNCTION "
            "%2.audit_lines_note(); END IF; END $$")
            .arg(lines, schema),
        triggerFunction(schema),
        QStringLiteral(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = '%1'::regclass AND tgname = "
            "'audit_vouchers_changed') THEN "
            "CREATE TRIGGER audit_vouchers_came AFTER INSERT ON %1 REFERENCING NEW TABLE AS came "
            "FOR EACH STATEMENT EXECUTE FUNCTION %2.audit_vouchers_note(); "
            "CREATE TRIGGER audit_vouchers_changed AFTER UPDATE ON %1 REFERENCING OLD TABLE AS gone NEW "
            "TABLE AS came FOR EACH STATEMENT EXECUTE FUNCTION %2.audit_vouchers_note(); "
            "END IF; END $$")
            .arg(table, schema)};
}

QString AuditTrailWriter::deletionStatement(const CompanySchema &schema)
{
    const QString s = schema.name();
    // Collects a voucher's rows of one table as a JSON array in id order; COALESCE makes it an
    // empty array instead of NULL when there are none.
    auto lines = [&s](const char *table) {
        return QStringLiteral("COALESCE((SELECT jsonb_agg(to_jsonb(l) ORDER BY l.id) FROM %1.%2 l WHERE "
                              "l.voucher_guid = v.voucher_guid), '[]'::jsonb)")
            .arg(s, QLatin1String(table));
    };
    // With no open run, r is empty, the cross join yields nothing, and neither events nor
    // snapshots are written. The event ids come back through RETURNING, so each snapshot is tied
    // to its own event. The gross and the JSON are read from the stored rows, hence the need to
    // run before the lines are deleted too.
    return QStringLiteral(
               "WITH r AS (%1), ev AS (INSERT INTO %2.voucher_audit_events (company_guid, sync_run_id, "
               "seen_at, "
               "event, voucher_guid, voucher_date, voucher_type, voucher_number, party_ledger_name, "
               "amount_before, backdated_days) SELECT v.company_guid, r.id, r.started_at, 'DELETED', "
               "v.voucher_guid, v.date, v.voucher_type, v.voucher_number, v.party_ledger_name, "
               "COALESCE(v.amount, "
               "%8), %3 FROM %2.vouchers v CROSS JOIN r WHERE v.voucher_guid = ANY($1::text[]) RETURNING id, "
               "company_guid, voucher_guid) "
               "INSERT INTO %2.voucher_snapshots (company_guid, event_id, voucher_json) SELECT "
               "ev.company_guid, "
               "ev.id, (to_jsonb(v) || jsonb_build_object('ledger_entries', %4, 'inventory_entries', %5, "
               "'batch_allocations', %6, 'bill_allocations', %7))::text FROM ev JOIN %2.vouchers v ON "
               "v.voucher_guid = ev.voucher_guid")
        .arg(openRun(s), s, daysBack("v", "r.started_at"), lines("voucher_ledger_entries"),
             lines("voucher_inventory_entries"), lines("voucher_batch_allocations"),
             lines("voucher_bill_allocations"), grossNow(s, "v"));
}

QCoro::Task<qint64> AuditTrailWriter::beginRun(CloudDatabase &db, CompanySchema schema, qint64 fromAlterId)
{
    const QString runs = schema.table(QStringLiteral("sync_runs"));
    const QString guid = schema.companyGuid();
    const QString started = arrivalTime();
    // The stale run's close and the new row go in one statement: a retry repeats both whole.
    const QString sql =
        QStringLiteral(
            "WITH stale AS (UPDATE %1 SET status = 'failed', alter_id = (SELECT COALESCE(MAX(alter_id), "
            "0) + 1 FROM %1) WHERE status = 'running' RETURNING id) INSERT INTO %1 (company_guid, "
            "started_at, status, from_alter_id, is_baseline, alter_id) VALUES ($1, $2, 'running', $3, 0, "
            "(SELECT COALESCE(MAX(alter_id), 0) + 1 FROM %1)) RETURNING id")
            .arg(runs);
    // If a first attempt was committed but its answer lost, the retry closes that run as failed
    // and opens another. Both parts read the same snapshot, so with a highest alter_id of 41 the
    // closed and the new row both get 42.
    const std::vector<CloudValue> params{CloudValue(guid), CloudValue(started), CloudValue(fromAlterId)};
    std::function<QCoro::Task<PgResult>()> open = [&db, sql, params]() { return db.exec(sql, params); };
    const PgResult r = co_await db._withRetry<PgResult>(open);
    const qint64 id = r.text(0, 0).toLongLong();
    log::line(
        log::kIncr,
        QStringLiteral("audit trail: run %1 from alter_id %2 at %3").arg(id).arg(fromAlterId).arg(started));
    co_return id;
}

QCoro::Task<> AuditTrailWriter::completeRun(CloudDatabase &db, CompanySchema schema, qint64 runId,
                                            QString status)
{
    const QString runs = schema.table(QStringLiteral("sync_runs"));
    const QString events = schema.table(QStringLiteral("voucher_audit_events"));
    // Clearing audit_prior_gross here removes what no update took, such as the gross parked when a
    // deleted voucher's lines went. The counts come from the stored events, so cancelled and
    // restored vouchers count as edited.
    const QString sql =
        QStringLiteral(
            "WITH cleared AS (DELETE FROM %3 RETURNING 1) UPDATE %1 r SET status = $2, completed_at = $3, "
            "vouchers_new = c.n, vouchers_edited = c.e, "
            "vouchers_deleted = c.d, alter_id = (SELECT COALESCE(MAX(alter_id), 0) + 1 FROM %1) FROM "
            "(SELECT COUNT(*) FILTER (WHERE event = 'NEW') AS n, COUNT(*) FILTER (WHERE event IN "
            "('EDITED', 'CANCELLED', 'RESTORED')) AS e, COUNT(*) FILTER (WHERE event = 'DELETED') AS d "
            "FROM %2 WHERE sync_run_id = $1) c WHERE r.id = $1")
            .arg(runs, events, schema.table(QStringLiteral("audit_prior_gross")));
    const std::vector<CloudValue> params{CloudValue(runId), CloudValue(status), CloudValue(arrivalTime())};
    std::function<QCoro::Task<PgResult>()> close = [&db, sql, params]() { return db.exec(sql, params); };
    co_await db._withRetry<PgResult>(close);
}

QCoro::Task<> AuditTrailWriter::recordBaseline(CloudDatabase &db, CompanySchema schema, QString startedAt)
{
    const QString s = schema.name();
    const QString guid = schema.companyGuid();
    const QString completed = arrivalTime();
    // The statements are built inside the closure because runInTransaction takes the list by move;
    // a retry needs a fresh one.
    std::function<QCoro::Task<>()> write = [&db, s, guid, startedAt, completed]() {
        std::vector<std::pair<QString, std::vector<CloudValue>>> statements;
        // Setting completed_at while the status is still 'running' marks this row as the baseline
        // being written: openRun skips it, and the next two statements find it by that very pair.
        statements.emplace_back(
            QStringLiteral(
                "INSERT INTO %1.sync_runs (company_guid, started_at, completed_at, status, "
                "from_alter_id, is_baseline, alter_id) VALUES ($1, $2, $3, 'running', 0, 1, (SELECT "
                "COALESCE(MAX(alter_id), 0) + 1 FROM %1.sync_runs))")
                .arg(s),
            std::vector<CloudValue>{CloudValue(guid), CloudValue(startedAt), CloudValue(completed)});
        // The lines are grouped once for the whole schema and joined, instead of one subquery per
        // voucher as in grossNow. The left join keeps vouchers without lines, with a NULL gross.
        statements.emplace_back(
            QStringLiteral(
                "INSERT INTO %1.voucher_audit_events (company_guid, sync_run_id, seen_at, event, "
                "voucher_guid, voucher_date, voucher_type, voucher_number, party_ledger_name, "
                "amount_after, backdated_days) SELECT v.company_guid, r.id, r.started_at, 'NEW', "
                "v.voucher_guid, v.date, v.voucher_type, v.voucher_number, v.party_ledger_name, "
                "COALESCE(v.amount, g.gross), %2 FROM %1.vouchers v CROSS JOIN (SELECT id, started_at "
                "FROM %1.sync_runs WHERE status = 'running' AND completed_at IS NOT NULL ORDER BY id DESC "
                "LIMIT 1) r LEFT JOIN (SELECT l.voucher_guid, %3 AS gross FROM %1.voucher_ledger_entries l "
                "GROUP BY l.voucher_guid) g ON g.voucher_guid = v.voucher_guid ORDER BY v.id")
                .arg(s, daysBack("v", "r.started_at"), QLatin1String(kLinesGross)),
            std::vector<CloudValue>{});
        // This comes last because it ends the 'running' state by which the event insert finds the
        // run, and because it counts the events just written.
        statements.emplace_back(
            QStringLiteral(
                "UPDATE %1.sync_runs r SET status = 'completed', vouchers_new = (SELECT COUNT(*) FROM "
                "%1.voucher_audit_events e WHERE e.sync_run_id = r.id) WHERE status = 'running' AND "
                "completed_at IS NOT NULL")
                .arg(s),
            std::vector<CloudValue>{});
        return db.runInTransaction(std::move(statements));
    };
    co_await db._withRetry<void>(write);
}

} // namespace zuvo
