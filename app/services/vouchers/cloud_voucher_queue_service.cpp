/*
 * Keeps a queue of vouchers in PostgreSQL, with one pending_vouchers table in each company's
 * schema. A voucher goes in as 'queued', is claimed by a device as 'fetched' and is then marked
 * 'posted' or 'failed'; while queued it can be cancelled, and a claimed one can be returned to the
 * queue. The operations share one held connection, which _open probes and replaces when it is
 * lost, and they run the move of the older shared queue until it has succeeded once. Calls that
 * name a company work in its schema, while fetching, listing and returning walk over the schemas
 * found in the catalogue and combine the results.
 */
#include "services/vouchers/cloud_voucher_queue_service.h"

#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/cloud_db_settings.h"
#include "services/cloud/pg_named_params.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/pending_voucher_row_reader.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace zuvo {

namespace {

constexpr const char *kTag = "[VOUCHER QUEUE] ";
// Applied twice when listing: in each schema's query and again to the merged list. Three companies
// with 80 vouchers each give 240 rows read and 100 returned.
constexpr int kListLimit = 100;

// The statements compare LOWER(user_id) with this value, so a row can match only if the normalised
// id is itself in lower case. The operations call this before they open a connection, so an empty
// user costs no round trip.
QString normalizedUser(const QString &userId)
{
    const QString id = SecureStorage::normalizeUserIdentifier(userId);
    if (id.isEmpty())
        throw std::invalid_argument("userId is empty: the queue acts only for a signed-in user");
    return id;
}

// A table name cannot be bound as a parameter, so the schema is pasted into the SQL as it stands.
// Pass names built by _schemaForCompany or read by _pendingVoucherSchemas, not a raw company guid.
QString table(const QString &schema)
{
    return schema + QStringLiteral(".pending_vouchers");
}

// The claim's RETURNING and the listing's SELECT use this same column list, because both results
// are read by the same row reader.
QString sel()
{
    return QString::fromLatin1(kPendingVoucherColumns);
}

// Rows of a result that read; a row that does not is handed to onBad with its remote id and reason.
template <typename OnBad>
std::vector<PendingVoucherRow> readableRows(const PgResult &result, const QString &schema, OnBad onBad)
{
    std::vector<PendingVoucherRow> rows;
    for (size_t i = 0; i < result.rows.size(); ++i) {
        // The try stands inside the loop so that one bad row costs only itself and the rows after
        // it are still read.
        try {
            rows.push_back(_rowToPendingVoucherRow(result, i));
        } catch (const std::exception &e) {
            // Column 1 has to be the remote id, so the order of kPendingVoucherColumns matters
            // here as well as in the row reader.
            const QString remoteId = result.text(i, 1);
            const QString reason = QString::fromUtf8(e.what());
            log::line(kTag, QStringLiteral("unreadable voucher %1 in %2: %3").arg(remoteId, schema, reason));
            onBad(remoteId, reason);
        }
    }
    return rows;
}

// A company's schema dropped after the listing (its books deleted, or rebuilt by a fresh sync) holds
// no vouchers any more; it must not fail the other companies.
bool droppedSinceListed(const CloudDbException &e)
{
    // 42P01 is PostgreSQL's undefined table and 3F000 its invalid schema name. Other errors, such
    // as a lost connection, must not be taken for a dropped company.
    return e.sqlState() == QLatin1String("42P01") || e.sqlState() == QLatin1String("3F000");
}

// Two sessions that make the same schema or table at once: IF NOT EXISTS does not cover that race, and
// the later one fails on the catalog's unique index (or finds the object made) though nothing is wrong.
bool madeMeanwhile(const CloudDbException &e)
{
    // These are a unique violation, a duplicate schema and a duplicate table, in that order.
    // PostgreSQL reports a duplicate index as 42P07 too.
    return e.sqlState() == QLatin1String("23505") || e.sqlState() == QLatin1String("42P06") ||
           e.sqlState() == QLatin1String("42P07");
}

} // namespace

CloudVoucherQueueService &CloudVoucherQueueService::instance()
{
    static CloudVoucherQueueService service;
    return service;
}

// Accepts hexadecimal groups of 8-4-4-4-12 and nothing else, after trimming.
// "1A2B3C4D-0000-0000-0000-00000000000F" becomes "company_1a2b3c4d_0000_0000_0000_00000000000f".
// The result holds just letters, digits and underscores, and its 44 characters fit PostgreSQL's
// default limit of 63 for a name, so it can stand in SQL without quotes.
std::optional<QString> CloudVoucherQueueService::_schemaForCompanyOrNull(const QString &companyGuid)
{
    static const QRegularExpression guid(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    const QString trimmed = companyGuid.trimmed();
    if (trimmed.isEmpty() || !guid.match(trimmed).hasMatch())
        return std::nullopt;
    // Unquoted, like the sync's own schema names: the server folds both to the same lower case.
    return QStringLiteral("company_") + trimmed.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// For calls where the caller names the company, so that a malformed guid is an error. The legacy
// move uses the variant without a throw, since there one bad row must not stop the rest.
QString CloudVoucherQueueService::_schemaForCompany(const QString &companyGuid)
{
    if (auto schema = _schemaForCompanyOrNull(companyGuid))
        return *schema;
    throw std::invalid_argument(("companyGuid is malformed: " + companyGuid).toStdString());
}

// ---- connection and statements

QCoro::Task<std::shared_ptr<PgConnection>> CloudVoucherQueueService::_open()
{
    // The local shared_ptr keeps the connection alive while this coroutine is suspended, even if
    // m_connection is emptied meanwhile. A held connection is probed on every call, which costs
    // one round trip but finds a dropped link before the real statement runs.
    if (std::shared_ptr<PgConnection> held = m_connection) {
        // C++ does not allow co_await inside a catch handler, so the handler only sets this flag
        // and the close follows after it.
        bool alive = true;
        const QString probe = QStringLiteral("SELECT 1");
        try {
            co_await _exec(held, probe);
        } catch (const std::exception &e) {
            log::line(kTag, QStringLiteral("connection lost, reopening: ") +
                                log::redact(QString::fromUtf8(e.what())));
            alive = false;
        }
        if (alive)
            co_return held;
        co_await _closeQuietly();
    }
    // Port and database come from the settings too (5432 and "postgres" unless set).
    CloudDbSettings settings = CloudDbSettings::fromDeployment();
    settings.connectTimeoutSeconds = 15;
    // The server's limit for a single statement, separate from the 15 seconds allowed for
    // connecting.
    settings.statementTimeoutSeconds = 30;
    std::shared_ptr<PgConnection> opened = co_await PgConnection::open(settings);
    // Stored only once the open has succeeded. If it throws, the member stays empty and the next
    // call tries again.
    m_connection = opened;
    co_return opened;
}

QCoro::Task<> CloudVoucherQueueService::_closeQuietly()
{
    // The move empties m_connection before the first suspension, so a call that runs during the
    // close does not pick up the connection being closed.
    std::shared_ptr<PgConnection> held = std::move(m_connection);
    if (!held)
        co_return;
    try {
        co_await held->close();
    } catch (const std::exception &e) {
        // The connection is forgotten either way; a failed close loses nothing.
        log::line(kTag, QStringLiteral("closing the old connection failed: ") +
                            log::redact(QString::fromUtf8(e.what())));
    }
}

// The arguments are taken by value because a coroutine can outlive the caller's temporaries.
// Statements name their values as @name, and the rewrite produces the SQL text and parameter list
// that the connection takes.
QCoro::Task<PgResult> CloudVoucherQueueService::_exec(std::shared_ptr<PgConnection> connection, QString sql,
                                                      QHash<QString, CloudValue> values)
{
    PgNamedParams named = PgNamedParams::rewrite(sql, values);
    // Counted before sending, so failed statements and the SELECT 1 probes are included.
    ++m_statements;
    co_return co_await connection->exec(std::move(named.sql), std::move(named.params));
}

// Also clears m_legacyMoved, so the next operation looks for the old queue again as a fresh
// process would.
QCoro::Task<> CloudVoucherQueueService::resetForTest()
{
    co_await _closeQuietly();
    m_legacyMoved = false;
    m_statements = 0;
}

// ---- tables

QCoro::Task<> CloudVoucherQueueService::_ensurePendingVoucherTable(std::shared_ptr<PgConnection> c,
                                                                   QString schema)
{
    // The order matters: the table needs its schema and the indexes need the table. The UNIQUE on
    // remote_id is what ON CONFLICT in legacyInsert relies on. Index names belong to a schema in
    // PostgreSQL, so each company can use the same two names.
    const QStringList statements = {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema,
        QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table(schema) +
            QStringLiteral(
                " (id SERIAL PRIMARY KEY, remote_id TEXT UNIQUE NOT NULL, user_id TEXT NOT NULL, "
                "company_guid TEXT NOT NULL, payload_json TEXT NOT NULL, "
                "status TEXT NOT NULL DEFAULT 'queued', tally_voucher_id TEXT, error_message TEXT, "
                "claimed_by TEXT, claimed_at TIMESTAMP, posted_at TIMESTAMP, "
                "created_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, "
                "updated_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_pv_status_company ON ") + table(schema) +
            QStringLiteral(" (status, company_guid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_pv_user ON ") + table(schema) +
            QStringLiteral(" (user_id, created_at DESC)")};
    for (const QString &sql : statements) {
        // The retry needs co_await, which a handler may not contain, so the race is only noted
        // there.
        bool raced = false;
        try {
            co_await _exec(c, sql);
        } catch (const CloudDbException &e) {
            if (!madeMeanwhile(e))
                throw;
            raced = true;
        }
        // This second attempt stands outside the try, so if it fails as well the error reaches the
        // caller.
        if (raced) // the other session's object is there now
            co_await _exec(c, sql);
    }
}

// In LIKE a bare underscore matches any character, hence the escape: "company_1a2b" matches,
// "companyx1a2b" does not. The result is a snapshot, and a schema in it may be gone by the time
// its table is used, which callers handle through droppedSinceListed.
QCoro::Task<QStringList> CloudVoucherQueueService::_pendingVoucherSchemas(std::shared_ptr<PgConnection> c)
{
    const QString sql = QStringLiteral(
        "SELECT table_schema FROM information_schema.tables WHERE table_name = 'pending_vouchers' "
        "AND table_schema LIKE 'company\\_%' ESCAPE '\\' ORDER BY table_schema");
    const PgResult r = co_await _exec(c, sql);
    QStringList schemas;
    for (size_t i = 0; i < r.rows.size(); ++i)
        schemas << r.text(i, 0);
    co_return schemas;
}

namespace {

// The order is relied on by number elsewhere: index 2 is read as the company guid and index 4 as
// the status. The old id is left out, so a moved row gets a new one from its company's table.
const QStringList &legacyColumns()
{
    static const QStringList columns = {
        QStringLiteral("remote_id"),     QStringLiteral("user_id"),    QStringLiteral("company_guid"),
        QStringLiteral("payload_json"),  QStringLiteral("status"),     QStringLiteral("tally_voucher_id"),
        QStringLiteral("error_message"), QStringLiteral("claimed_by"), QStringLiteral("claimed_at"),
        QStringLiteral("posted_at"),     QStringLiteral("created_at"), QStringLiteral("updated_at")};
    return columns;
}

// Each marker is the column name with "@" in front, such as @remote_id, and legacyValues uses the
// same names as keys. ON CONFLICT makes the move repeatable: a row that has already arrived keeps
// its present status instead of going back to the old one.
QString legacyInsert(const QString &schema)
{
    QStringList markers;
    for (const QString &column : legacyColumns())
        markers << QLatin1Char('@') + column;
    return QStringLiteral("INSERT INTO ") + table(schema) + QStringLiteral(" (") +
           legacyColumns().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           markers.join(QStringLiteral(", ")) + QStringLiteral(") ON CONFLICT (remote_id) DO NOTHING");
}

// A legacy row's values as they were, but for "pending", which is "queued" now.
QHash<QString, CloudValue> legacyValues(const PgResult &legacy, size_t row)
{
    QHash<QString, CloudValue> values;
    // NULL is passed on as an empty value rather than as empty text, so an unclaimed row does not
    // gain a blank claimed_by. The other values, timestamps included, travel as text.
    for (int col = 0; col < legacyColumns().size(); ++col)
        values.insert(legacyColumns()[col],
                      legacy.isNull(row, col) ? CloudValue() : CloudValue(legacy.text(row, col)));
    // QHash::insert replaces the value that the loop stored under the same key.
    if (legacy.text(row, 4) == QLatin1String("pending"))
        values.insert(QStringLiteral("status"), CloudValue("queued"));
    return values;
}

} // namespace

// Copies the rows of the old shared table into the tables of their companies. m_legacyMoved is set
// when there is nothing to move or after the last row, so an error on the way leaves it false and
// the next operation starts over from the first row.
QCoro::Task<> CloudVoucherQueueService::_migrateLegacyUserDataQueue(std::shared_ptr<PgConnection> c)
{
    if (m_legacyMoved)
        co_return;
    // to_regclass yields NULL for a missing table where a direct SELECT would raise an error.
    const QString probe = QStringLiteral("SELECT to_regclass('user_data.pending_vouchers') AS queue_table");
    const PgResult exists = co_await _exec(c, probe);
    if (exists.rows.empty() || exists.isNull(0, 0)) {
        m_legacyMoved = true;
        co_return;
    }
    const QString read = QStringLiteral("SELECT ") + legacyColumns().join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM user_data.pending_vouchers");
    // Stays empty if the read finds the table gone. The loop then does nothing and the move counts
    // as finished.
    PgResult legacy;
    try {
        legacy = co_await _exec(c, read);
    } catch (const CloudDbException &e) {
        if (!droppedSinceListed(e))
            throw;
        // Gone since the probe: another process moved it and dropped it.
    }
    qint64 moved = 0;
    int skipped = 0;
    for (size_t i = 0; i < legacy.rows.size(); ++i) {
        // A row without a usable company guid has no schema to go to. It is counted and passed
        // over, and stays in the old table.
        const std::optional<QString> schema = _schemaForCompanyOrNull(legacy.text(i, 2));
        if (!schema) {
            ++skipped;
            continue;
        }
        // Done for each row because neighbouring rows may belong to different companies, whose
        // tables may not exist yet.
        co_await _ensurePendingVoucherTable(c, *schema);
        const QString insert = legacyInsert(*schema);
        const QHash<QString, CloudValue> values = legacyValues(legacy, i);
        const PgResult inserted = co_await _exec(c, insert, values);
        // A row stopped by the conflict clause adds 0. With ten rows, one with a bad guid and
        // three already moved, the log says 6 moved and 1 skipped.
        moved += inserted.affectedRows;
    }
    if (!legacy.rows.empty())
        log::line(kTag, QStringLiteral("former shared queue: %1 vouchers moved, %2 without a valid company "
                                       "skipped")
                            .arg(moved)
                            .arg(skipped));
    m_legacyMoved = true;
}

// ---- operations

QCoro::Task<> CloudVoucherQueueService::ensureSchema(QString companyGuid)
{
    std::shared_ptr<PgConnection> c = co_await _open();
    // A malformed guid throws here, before anything is created or moved.
    const QString schema = _schemaForCompany(companyGuid);
    co_await _ensurePendingVoucherTable(c, schema);
    co_await _migrateLegacyUserDataQueue(c);
}

// A remote id that already exists in the company's table breaks the UNIQUE constraint and the
// error goes to the caller; nothing is overwritten. The user id is stored normalised, while the
// guid is stored as given, although the schema name comes from its trimmed, lower-case form.
QCoro::Task<QString> CloudVoucherQueueService::enqueue(PendingVoucher voucher)
{
    const QString userId = normalizedUser(voucher.user_id);
    std::shared_ptr<PgConnection> c = co_await _open();
    const QString schema = _schemaForCompany(voucher.company_guid);
    co_await _ensurePendingVoucherTable(c, schema);
    co_await _migrateLegacyUserDataQueue(c);
    const QString sql = QStringLiteral("INSERT INTO ") + table(schema) +
                        QStringLiteral(" (remote_id, user_id, company_guid, payload_json, status) VALUES "
                                       "(@remote_id, @user_id, @company_guid, @payload, 'queued')");
    const QHash<QString, CloudValue> values = {
        {QStringLiteral("remote_id"), voucher.remote_id},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("company_guid"), voucher.company_guid},
        {QStringLiteral("payload"), QString::fromUtf8(voucher.payload.toText())}};
    co_await _exec(c, sql, values);
    co_return voucher.remote_id;
}

QCoro::Task<std::vector<PendingVoucherRow>>
CloudVoucherQueueService::_fetchQueuedFromSchema(std::shared_ptr<PgConnection> c, QString schema,
                                                 QString deviceId, QString userId)
{
    // Claiming and reading are one statement, so two devices cannot both get a voucher. The second
    // UPDATE waits for the row lock, checks the status again, finds 'fetched' and leaves the row
    // out of its result.
    const QString claim =
        QStringLiteral("UPDATE ") + table(schema) +
        QStringLiteral(" SET status = 'fetched', claimed_by = @device, claimed_at = CURRENT_TIMESTAMP, "
                       "updated_at = CURRENT_TIMESTAMP WHERE status = 'queued' AND LOWER(user_id) = @user_id "
                       "RETURNING ") +
        sel();
    const QHash<QString, CloudValue> claimValues = {{QStringLiteral("device"), deviceId},
                                                    {QStringLiteral("user_id"), userId}};
    const PgResult r = co_await _exec(c, claim, claimValues);
    // The callback is an ordinary lambda and cannot await a statement, so bad rows are collected
    // first and updated below. Both lists grow together, and the same index belongs to the same
    // voucher.
    QStringList unreadable, reasons;
    const auto onBad = [&unreadable, &reasons](const QString &remoteId, const QString &reason) {
        unreadable << remoteId;
        reasons << reason;
    };
    std::vector<PendingVoucherRow> rows = readableRows(r, schema, onBad);
    // Such a row is already "fetched" and would come back to nobody: failed, it is neither lost nor
    // claimed again, and the phone shows why.
    const QString fail = QStringLiteral("UPDATE ") + table(schema) +
                         QStringLiteral(" SET status = 'failed', error_message = @err, updated_at = "
                                        "CURRENT_TIMESTAMP WHERE remote_id = @remote_id AND LOWER(user_id) = "
                                        "@user_id");
    for (qsizetype i = 0; i < unreadable.size(); ++i) {
        const QHash<QString, CloudValue> values = {
            {QStringLiteral("err"), QStringLiteral("Unreadable voucher payload: ") + reasons[i]},
            {QStringLiteral("remote_id"), unreadable[i]},
            {QStringLiteral("user_id"), userId}};
        co_await _exec(c, fail, values);
    }
    co_return rows;
}

QCoro::Task<std::vector<PendingVoucherRow>>
CloudVoucherQueueService::fetchQueuedAndMarkFetched(QString deviceId, QString userId)
{
    const QString user = normalizedUser(userId);
    std::shared_ptr<PgConnection> c = co_await _open();
    // Must come before the schemas are listed, because the move can create company tables that the
    // list would otherwise lack.
    co_await _migrateLegacyUserDataQueue(c);
    const QStringList schemas = co_await _pendingVoucherSchemas(c);
    std::vector<PendingVoucherRow> all;
    for (const QString &schema : schemas) {
        // Declared inside the loop so that a company dropped since the listing adds an empty
        // vector.
        std::vector<PendingVoucherRow> rows;
        try {
            rows = co_await _fetchQueuedFromSchema(c, schema, deviceId, user);
        } catch (const CloudDbException &e) {
            if (!droppedSinceListed(e))
                throw;
        }
        std::move(rows.begin(), rows.end(), std::back_inserter(all));
    }
    // Rows arrive grouped by schema, and RETURNING promises no order, so the merged list is sorted
    // oldest first. Rows from 10:05 and 10:01 in one company and 10:03 in another come out as
    // 10:01, 10:03, 10:05.
    std::stable_sort(all.begin(), all.end(), [](const PendingVoucherRow &a, const PendingVoucherRow &b) {
        return a.created_at < b.created_at;
    });
    co_return all;
}

QCoro::Task<std::vector<PendingVoucherRow>>
CloudVoucherQueueService::_listForUserInSchema(std::shared_ptr<PgConnection> c, QString schema,
                                               QString userId)
{
    // Limiting each schema loses nothing from the final list, since a voucher among the user's
    // newest 100 overall is also among the newest 100 of its company.
    const QString sql = QStringLiteral("SELECT ") + sel() + QStringLiteral(" FROM ") + table(schema) +
                        QStringLiteral(" WHERE LOWER(user_id) = @user_id ORDER BY created_at DESC LIMIT ") +
                        QString::number(kListLimit);
    const QHash<QString, CloudValue> values = {{QStringLiteral("user_id"), userId}};
    const PgResult r = co_await _exec(c, sql, values);
    // One row nobody can read must not hide the user's other vouchers; readableRows logs it by name.
    const auto skip = [](const QString &, const QString &) {};
    co_return readableRows(r, schema, skip);
}

QCoro::Task<std::vector<PendingVoucherRow>> CloudVoucherQueueService::listForUser(QString userId)
{
    const QString user = normalizedUser(userId);
    std::shared_ptr<PgConnection> c = co_await _open();
    co_await _migrateLegacyUserDataQueue(c);
    const QStringList schemas = co_await _pendingVoucherSchemas(c);
    std::vector<PendingVoucherRow> all;
    for (const QString &schema : schemas) {
        std::vector<PendingVoucherRow> rows;
        try {
            rows = co_await _listForUserInSchema(c, schema, user);
        } catch (const CloudDbException &e) {
            if (!droppedSinceListed(e))
                throw;
        }
        std::move(rows.begin(), rows.end(), std::back_inserter(all));
    }
    // Newest first, the reverse of fetching, so that the cut below drops the oldest vouchers.
    std::stable_sort(all.begin(), all.end(), [](const PendingVoucherRow &a, const PendingVoucherRow &b) {
        return a.created_at > b.created_at;
    });
    // The check is needed because resize also grows: 30 vouchers would otherwise be padded to 100
    // with default rows.
    if (all.size() > size_t(kListLimit))
        all.resize(size_t(kListLimit));
    co_return all;
}

// The status test is part of the UPDATE, so a cancel and a claim that meet cannot both succeed.
// The result is false if a device already has the voucher, and equally if the id is unknown in
// this company or belongs to another user.
QCoro::Task<bool> CloudVoucherQueueService::cancelQueued(QString remoteId, QString userId,
                                                         QString companyGuid)
{
    const QString user = normalizedUser(userId);
    std::shared_ptr<PgConnection> c = co_await _open();
    co_await _migrateLegacyUserDataQueue(c);
    const QString schema = _schemaForCompany(companyGuid);
    // Without the table the UPDATE would raise an error; with it, a company that has no queue yet
    // simply gives false.
    co_await _ensurePendingVoucherTable(c, schema);
    const QString sql = QStringLiteral("UPDATE ") + table(schema) +
                        QStringLiteral(" SET status = 'cancelled', updated_at = CURRENT_TIMESTAMP WHERE "
                                       "remote_id = @remote_id AND LOWER(user_id) = @user_id AND status = "
                                       "'queued'");
    const QHash<QString, CloudValue> values = {{QStringLiteral("remote_id"), remoteId},
                                               {QStringLiteral("user_id"), user}};
    const PgResult r = co_await _exec(c, sql, values);
    co_return r.affectedRows > 0;
}

// Shared end of markPosted and markFailed. The assignments become part of the SQL text, so they
// must be fixed text with @markers, and changing data belongs in values. The present status is not
// tested and the number of changed rows is not looked at, so an id without a row passes silently.
QCoro::Task<> CloudVoucherQueueService::_markInSchema(QString remoteId, QString companyGuid, QString userId,
                                                      QString assignments, QHash<QString, CloudValue> values)
{
    const QString user = normalizedUser(userId);
    std::shared_ptr<PgConnection> c = co_await _open();
    co_await _migrateLegacyUserDataQueue(c);
    const QString schema = _schemaForCompany(companyGuid);
    co_await _ensurePendingVoucherTable(c, schema);
    // Added last, so these two names are reserved: an entry that the caller put under either one
    // would be replaced.
    values.insert(QStringLiteral("remote_id"), remoteId);
    values.insert(QStringLiteral("user_id"), user);
    const QString sql = QStringLiteral("UPDATE ") + table(schema) + QStringLiteral(" SET ") + assignments +
                        QStringLiteral(", updated_at = CURRENT_TIMESTAMP WHERE remote_id = @remote_id AND "
                                       "LOWER(user_id) = @user_id");
    co_await _exec(c, sql, values);
}

QCoro::Task<> CloudVoucherQueueService::markPosted(QString remoteId, QString companyGuid,
                                                   std::optional<QString> tallyVoucherId, QString userId)
{
    // Clearing error_message keeps the reason of an earlier failure from staying on a voucher that
    // has since been posted.
    const QString assignments = QStringLiteral(
        "status = 'posted', tally_voucher_id = @vid, error_message = NULL, posted_at = CURRENT_TIMESTAMP");
    const QHash<QString, CloudValue> values = {{QStringLiteral("vid"), CloudValue(tallyVoucherId)}};
    co_await _markInSchema(remoteId, companyGuid, userId, assignments, values);
}

QCoro::Task<> CloudVoucherQueueService::markFailed(QString remoteId, QString errorMessage,
                                                   QString companyGuid, QString userId)
{
    // Neither claimed_by nor claimed_at is touched, so the row still shows which device had it.
    const QString assignments = QStringLiteral("status = 'failed', error_message = @err");
    const QHash<QString, CloudValue> values = {{QStringLiteral("err"), errorMessage}};
    co_await _markInSchema(remoteId, companyGuid, userId, assignments, values);
}

// Gives back claims that a device did not finish. The UPDATE requires status 'fetched' and this
// device as the claimer, so posted or failed vouchers and another device's claims stay as they
// are.
QCoro::Task<qint64> CloudVoucherQueueService::returnToQueue(QStringList remoteIds, QString deviceId,
                                                            QString userId)
{
    const QString user = normalizedUser(userId);
    // Comes after the user check, so an empty user throws even for an empty list, but before any
    // connection is opened.
    if (remoteIds.isEmpty())
        co_return 0;
    std::shared_ptr<PgConnection> c = co_await _open();
    co_await _migrateLegacyUserDataQueue(c);
    // Two ids become ["a1","b2"], which jsonb_array_elements_text expands into rows for the IN
    // test. The statement text therefore stays the same for any number of ids.
    Json ids = Json::array();
    for (const QString &id : remoteIds)
        ids.push_back(id.toStdString());
    // The ids travel as one JSON array parameter.
    const QHash<QString, CloudValue> values = {{QStringLiteral("device"), deviceId},
                                               {QStringLiteral("user_id"), user},
                                               {QStringLiteral("ids"), QString::fromUtf8(json::dump(ids))}};
    // The ids do not say which company they belong to, so the same update runs in each schema and
    // changes just the rows it finds there.
    const QStringList schemas = co_await _pendingVoucherSchemas(c);
    qint64 returned = 0;
    for (const QString &schema : schemas) {
        const QString sql =
            QStringLiteral("UPDATE ") + table(schema) +
            QStringLiteral(" SET status = 'queued', claimed_by = NULL, claimed_at = NULL, updated_at = "
                           "CURRENT_TIMESTAMP WHERE status = 'fetched' AND claimed_by = @device AND "
                           "LOWER(user_id) = @user_id AND remote_id IN (SELECT "
                           "jsonb_array_elements_text(CAST(@ids AS jsonb)))");
        try {
            const PgResult r = co_await _exec(c, sql, values);
            // The sum can be lower than the number of ids: of five, one already posted leaves 4.
            returned += r.affectedRows;
        } catch (const CloudDbException &e) {
            if (!droppedSinceListed(e))
                throw;
        }
    }
    co_return returned;
}

} // namespace zuvo
