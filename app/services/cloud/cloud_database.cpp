/*
 * Keeps one PostgreSQL connection for its callers, runs their statements on it and prepares the
 * schemas they write to. _ensureConnection() probes or replaces the connection, while exec(),
 * execPipeline() and execCopy() use the one that is there and record when the server last
 * answered, which spares later probes. Schema work runs under advisory locks, and sets of finished
 * schema names keep it from being repeated. A process-wide table can point a company's GUID at a
 * copy built aside; that table also decides how tables are created and whether writers may take
 * the shortcuts for fresh copies.
 */
#include "services/cloud/cloud_database.h"

#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/cloud/pg_named_params.h"
#include "services/cloud/shared_cloud_schema.h"
#include "utils/log.h"

namespace zuvo {

namespace {
// Tested in this order on the lower-cased error text; the first hit decides.
const char *const kConnectionWords[] = {"socket",      "connection",  "timeout",       "semaphore",
                                        "errno = 121", "broken pipe", "reset by peer", "connection refused"};

// A connection that answered this recently is not probed again before the next statement.
constexpr qint64 kAnsweredWithinMs = 5000;
} // namespace

namespace {
// Company GUID to the schema its fresh copy is built in; one full sync at a time builds one.
QHash<QString, QString> &asideCopies()
{
    // Created on first use and shared by every CompanySchema in the process, so registering a copy
    // redirects all callers who ask for that company's name from then on.
    static QHash<QString, QString> copies;
    return copies;
}
} // namespace

QString CompanySchema::nameFor(const QString &companyGuid)
{
    const auto it = asideCopies().constFind(companyGuid);
    return it != asideCopies().constEnd() ? *it : CloudText::schemaName(companyGuid);
}

// The name ends up as plain text in SQL, where it cannot be bound as a parameter, so it is checked
// before an object can carry it.
CompanySchema CompanySchema::forCompany(const QString &companyGuid)
{
    QString name = nameFor(companyGuid);
    CloudText::requireSafeSchema(name);
    return CompanySchema(companyGuid, std::move(name));
}

// Leaves the table of copies out of account, so it gives the company's own schema even while a
// copy is being built.
CompanySchema CompanySchema::publishedFor(const QString &companyGuid)
{
    QString name = CloudText::schemaName(companyGuid);
    CloudText::requireSafeSchema(name);
    return CompanySchema(companyGuid, std::move(name));
}

// A second call for the same company replaces the first entry. CompanySchema objects made earlier
// keep the name they were given.
void CompanySchema::beginAside(const QString &companyGuid, const QString &aside)
{
    asideCopies().insert(companyGuid, aside);
}

// Drops only the redirection; the schema in the database is not touched. Without an entry for the
// company it does nothing.
void CompanySchema::endAside(const QString &companyGuid)
{
    asideCopies().remove(companyGuid);
}

bool CompanySchema::isAside(const QString &schema)
{
    // Case is ignored because the name goes into statements unquoted, and PostgreSQL folds
    // unquoted names to lower case.
    for (const QString &aside : std::as_const(asideCopies()))
        if (aside.compare(schema, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

CloudDatabase::~CloudDatabase() = default;

// ---- connection

QCoro::Task<> CloudDatabase::initialize()
{
    // Repeated because the probe suspends: another caller may start connecting meanwhile, and this
    // one must then go back and wait instead of opening a second connection.
    for (;;) {
        if (_isConnecting) {
            // A waiter returns when the other attempt is over and is not told its error. If no
            // connection came of it, the waiter's next exec() throws.
            while (_isConnecting)
                co_await Clock::instance().sleep(std::chrono::milliseconds(100));
            co_return;
        }
        // co_await stays out of && and ||: GCC 12 miscompiles it there.
        bool alive = false;
        if (m_connection)
            alive = co_await _isConnectionAlive();
        if (alive)
            co_return;
        if (!_isConnecting)
            break; // the probe did not let another caller start replacing it
    }
    // Nothing suspends between the last check and this line, so two callers on one thread cannot
    // both pass.
    _isConnecting = true;
    std::exception_ptr failure;
    try {
        co_await _closeExisting();
        m_connection = co_await _openConnection();
        markUsed();
        // Goes through exec(), not _ensureConnection(): the latter could lead back into
        // initialize(), which would then wait for the very flag set above.
        co_await createCompaniesTable();
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the error is thrown on; otherwise waiting callers would sleep for ever and no
    // later attempt could start.
    _isConnecting = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::shared_ptr<PgConnection>> CloudDatabase::_openConnection()
{
    co_return co_await PgConnection::open(CloudDbSettings::fromDeployment());
}

bool CloudDatabase::justAnswered() const
{
    // An answer 5,000 ms ago still counts, one 5,001 ms ago does not. Without a connection or a
    // recorded answer the result is false.
    return m_connection && m_lastAnswerAt &&
           m_lastAnswerAt->msecsTo(Clock::instance().now()) <= kAnsweredWithinMs;
}

QCoro::Task<> CloudDatabase::_ensureConnection()
{
    // The flag is tested too, because while a connection is being replaced an earlier answer says
    // nothing about the one to come.
    if (justAnswered() && !_isConnecting) {
        markUsed();
        co_return;
    }
    bool alive = false;
    if (m_connection)
        alive = co_await _isConnectionAlive();
    if (!alive)
        co_await initialize();
    markUsed();
}

QCoro::Task<bool> CloudDatabase::_isConnectionAlive()
{
    // The local copy keeps the connection object alive if m_connection is replaced while the probe
    // is suspended.
    auto connection = m_connection;
    if (!connection)
        co_return false;
    // After more than 300 seconds without use the connection counts as dead without being asked,
    // so the caller opens a new one.
    if (_lastUsedAt && _lastUsedAt->secsTo(Clock::instance().now()) > 300)
        co_return false;
    try {
        const QString probe = QStringLiteral("SELECT 1");
        observe(probe);
        co_await connection->exec(probe, std::vector<CloudValue>());
    } catch (...) {
        co_return false; // a failed probe only means the connection is replaced
    }
    // An answer from a connection that has since been replaced must not vouch for its successor.
    if (connection == m_connection)
        m_lastAnswerAt = Clock::instance().now();
    co_return true;
}

QCoro::Task<> CloudDatabase::_closeExisting()
{
    // Taken out of the member before close() suspends, so that a statement started meanwhile finds
    // no connection instead of one that is closing.
    auto connection = std::move(m_connection);
    m_connection.reset();
    m_lastAnswerAt.reset();
    if (!connection)
        co_return;
    try {
        co_await connection->close();
    } catch (...) {
        // closing a connection that is going away anyway loses nothing
    }
}

bool CloudDatabase::_isConnectionError(const QString &errorText)
{
    // A word counts anywhere in the text and in any case: "Connection reset by peer" already
    // matches at "connection".
    const QString lower = errorText.toLower();
    for (const char *word : kConnectionWords)
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

// Rethrows the exception only to learn its type and read its message. A null pointer gives false,
// so an outcome without a failure can be passed in.
bool CloudDatabase::_isConnectionError(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CloudDbException &e) {
        return _isConnectionError(e.message());
    } catch (const std::exception &e) {
        return _isConnectionError(QString::fromUtf8(e.what()));
    } catch (...) {
        // not an error of ours: it cannot be a connection failure
    }
    return false;
}

// ---- statements

QCoro::Task<PgResult> CloudDatabase::exec(QString sql, std::vector<CloudValue> params)
{
    auto connection = m_connection; // kept alive until the statement returns
    if (!connection)
        throw CloudDbException(QStringLiteral("The cloud database is not open"));
    observe(sql);
    std::exception_ptr failure;
    try {
        PgResult result = co_await connection->exec(std::move(sql), std::move(params));
        if (connection == m_connection)
            m_lastAnswerAt = Clock::instance().now();
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    // Any failure clears the answer time here, even a plain refusal by the server, so the next
    // _ensureConnection() probes first. The pipeline and COPY clear it only when the connection
    // itself failed.
    if (connection == m_connection)
        m_lastAnswerAt.reset();
    std::rethrow_exception(failure);
}

QCoro::Task<PgResult> CloudDatabase::execNamed(QString sql, QHash<QString, CloudValue> values)
{
    PgNamedParams statement = PgNamedParams::rewrite(sql, values);
    co_return co_await exec(std::move(statement.sql), std::move(statement.params));
}

QCoro::Task<std::vector<PgOutcome>> CloudDatabase::execPipeline(std::vector<PgStatement> statements)
{
    auto connection = m_connection;
    if (!connection) {
        // each statement fails as exec would have failed it
        const auto closed =
            std::make_exception_ptr(CloudDbException(QStringLiteral("The cloud database is not open")));
        // One outcome per statement even without a connection, as callers match outcomes to
        // statements by position.
        std::vector<PgOutcome> outcomes(statements.size());
        for (PgOutcome &o : outcomes)
            o.failure = closed;
        co_return outcomes;
    }
    for (const PgStatement &s : statements)
        observe(s.sql);
    std::vector<PgOutcome> outcomes = co_await connection->pipeline(std::move(statements));
    // A refused statement is still an answer from the server. Only a connection failure among the
    // outcomes makes the connection doubtful.
    bool answered = true;
    for (const PgOutcome &o : outcomes)
        if (!o.ok() && _isConnectionError(o.failure))
            answered = false;
    if (connection == m_connection) {
        if (answered)
            m_lastAnswerAt = Clock::instance().now();
        else
            m_lastAnswerAt.reset();
    }
    co_return outcomes;
}

QCoro::Task<PgOutcome> CloudDatabase::execCopy(QString sql, QByteArray rows)
{
    auto connection = m_connection;
    PgOutcome outcome;
    if (!connection) {
        // Returned in the outcome, not thrown, so the caller handles a closed database and a
        // refused COPY in the same place.
        outcome.failure =
            std::make_exception_ptr(CloudDbException(QStringLiteral("The cloud database is not open")));
        co_return outcome;
    }
    observe(sql);
    outcome = co_await connection->copyIn(std::move(sql), std::move(rows));
    if (connection == m_connection) {
        if (outcome.ok() || !_isConnectionError(outcome.failure))
            m_lastAnswerAt = Clock::instance().now();
        else
            m_lastAnswerAt.reset();
    }
    co_return outcome;
}

QCoro::Task<>
CloudDatabase::runInTransaction(std::vector<std::pair<QString, std::vector<CloudValue>>> statements)
{
    // Outside the try: if BEGIN fails there is no transaction to roll back.
    co_await exec(QStringLiteral("BEGIN"));
    std::exception_ptr failure;
    try {
        for (auto &[sql, params] : statements)
            co_await exec(sql, std::move(params));
        co_await exec(QStringLiteral("COMMIT"));
    } catch (...) {
        failure = std::current_exception();
    }
    // The rollback stands after the handler because co_await is not allowed inside a catch block.
    // A failed COMMIT comes this way too.
    if (failure) {
        try {
            co_await exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // the failure below is what the caller must see; a lost session rolls back by itself
        }
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> CloudDatabase::runLocked(QString lockKey, QStringList statements)
{
    // Two connectors preparing the same schema at once would collide on the catalogue; a session
    // lock makes the second wait for the first.
    const QString lockSql = QStringLiteral("SELECT pg_advisory_lock(hashtext($1))");
    std::vector<CloudValue> key(1, CloudValue(lockKey));
    // Outside the try, so that a lock which was not obtained is not released. hashtext() turns the
    // key into the integer the lock function takes.
    co_await exec(lockSql, key);
    std::exception_ptr failure;
    try {
        for (const QString &statement : statements)
            co_await exec(statement);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after success and failure alike: a session lock outlives the statements, and keeping it
    // would block other sessions that use the same key until this one ends.
    try {
        const QString unlockSql = QStringLiteral("SELECT pg_advisory_unlock(hashtext($1))");
        co_await exec(unlockSql, key);
    } catch (...) {
        // a lost session releases its locks by itself
    }
    if (failure)
        std::rethrow_exception(failure);
}

// ---- schemas

QCoro::Task<> CloudDatabase::createCompaniesTable()
{
    co_await runLocked(QStringLiteral("zuvo:user_data"), SharedCloudSchema::statements());
}

QCoro::Task<> CloudDatabase::checkSchemaExists(QString schema)
{
    // Answers without touching the server, so a caller who needs a live connection has to ensure
    // that separately, as readyCompanySchema() does.
    if (_readySchemas.contains(schema))
        co_return;
    co_await _ensureConnection();
    std::exception_ptr failure;
    try {
        CloudText::requireSafeSchema(schema);
        const QString sql = QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM information_schema.schemata WHERE schema_name = $1)");
        std::vector<CloudValue> params(1, CloudValue(schema));
        const PgResult r = co_await exec(sql, params);
        // PostgreSQL writes true as t in text form. A schema that exists still goes through table
        // creation, so tables missing from it are added.
        if (r.text(0, 0) == QLatin1String("t"))
            co_await _createTablesInSchema(schema);
        else
            co_await createCompanySchema(schema);
        // Reached only when every step has succeeded; after a failure the next call does the whole
        // check again.
        _readySchemas.insert(schema);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        log::line(log::kSchema, schema + QStringLiteral(" is not ready: ") + log::errorText(failure));
        std::rethrow_exception(failure);
    }
}

QCoro::Task<CompanySchema> CloudDatabase::readyCompanySchema(QString companyGuid)
{
    // The name is settled before the first wait, so a copy registered or ended in the meantime
    // does not change which schema this caller gets.
    CompanySchema schema = CompanySchema::forCompany(companyGuid);
    co_await _ensureConnection();
    co_await checkSchemaExists(schema.name());
    co_return schema;
}

QCoro::Task<> CloudDatabase::createCompanySchema(QString schema)
{
    CloudText::requireSafeSchema(schema);
    co_await _ensureConnection();
    co_await exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema);
    co_await _createTablesInSchema(schema);
}

QCoro::Task<> CloudDatabase::_createTablesInSchema(QString schema)
{
    CloudText::requireSafeSchema(schema);
    // Lower case, so that spellings differing only in case share one lock, as they name one
    // schema.
    const QString lock = QStringLiteral("zuvo:") + schema.toLower();
    // A copy written from empty takes its rows first: an index built over them is one sort, where
    // kept up row by row it costs every COPY a lookup per index, and the triggers a statement each.
    const CompanySchemaDdl::Build how = m_freshShortcuts && CompanySchema::isAside(schema)
                                            ? CompanySchemaDdl::Build::rowsFirst
                                            : CompanySchemaDdl::Build::whole;
    co_await runLocked(lock, CompanySchemaDdl::tablesBeforeUdfDescriptions(schema, how));
    // Must come between the two table steps. It takes the same lock itself, which is free here
    // because each runLocked() releases it before returning.
    co_await _ensureCompanyUdfDescriptionsTable(schema);
    co_await runLocked(lock, CompanySchemaDdl::tablesAfterUdfDescriptions(schema, how));
    // A copy built aside gets the company's reading login when it takes the company's name.
    if (!CompanySchema::isAside(schema)) {
        co_await runLocked(lock, CompanySchemaDdl::companiesView(schema));
        co_await runLocked(lock, CompanySchemaDdl::readerRole(schema));
    }
}

QCoro::Task<> CloudDatabase::_ensureCompanyUdfDescriptionsTable(QString schema)
{
    if (_udfDescriptionSchemas.contains(schema))
        co_return;
    CloudText::requireSafeSchema(schema);
    co_await runLocked(QStringLiteral("zuvo:") + schema.toLower(), CompanySchemaDdl::udfDescriptions(schema));
    // Remembered separately from the ready schemas, so this step is not repeated when another part
    // of the preparation failed and is tried again.
    _udfDescriptionSchemas.insert(schema);
}

QCoro::Task<> CloudDatabase::_ensureSyncMigrations(QString schema)
{
    if (_migratedSchemas.contains(schema))
        co_return;
    try {
        CloudText::requireSafeSchema(schema);
        const QStringList migrations = CompanySchemaDdl::syncMigrations(schema);
        // Stops at the first failure without telling the caller. Statements that already ran are
        // run again on the next call, so each of them has to bear repetition.
        for (const QString &statement : migrations)
            co_await exec(statement);
    } catch (...) {
        co_return; // not marked done: tried again on the next call
    }
    _migratedSchemas.insert(schema);
}

void CloudDatabase::schemaRenamed(const QString &from, const QString &to)
{
    // Read before forgetSchema() erases it. Only this mark moves to the new name; readiness and
    // migrations are checked afresh there, since that name now stands for other tables.
    const bool udfReady = _udfDescriptionSchemas.contains(from);
    forgetSchema(from);
    forgetSchema(to);
    if (udfReady)
        _udfDescriptionSchemas.insert(to);
}

void CloudDatabase::forgetSchema(const QString &schema)
{
    // The noted parents have to go with the schema: a new copy under the same name starts empty,
    // and old notes would cause needless deletes.
    m_childrenWritten.remove(schema);
    _readySchemas.remove(schema);
    _migratedSchemas.remove(schema);
    _udfDescriptionSchemas.remove(schema);
}

bool CloudDatabase::writesAsFresh(const CompanySchema &schema) const
{
    // Both conditions count: the shortcuts must be switched on and the schema must be a registered
    // copy. A published schema is thus never written as if it were empty.
    return m_freshShortcuts && CompanySchema::isAside(schema.name());
}

namespace {
size_t parentKey(const QString &guid)
{
    // A hash takes less room than the GUID's text when very many parents are noted. Two GUIDs with
    // the same hash would cost only a delete that matches nothing, never a missed one. The fixed
    // seed keeps a GUID's hash the same between noting and asking.
    return size_t(qHash(guid, size_t(0x9e3779b97f4a7c15ULL)));
}
} // namespace

void CloudDatabase::noteChildrenWritten(const QString &schema, const QString &table,
                                        const QStringList &parents)
{
    QSet<size_t> &written = m_childrenWritten[schema][table];
    for (const QString &p : parents)
        written.insert(parentKey(p));
}

QStringList CloudDatabase::withChildrenWritten(const QString &schema, const QString &table,
                                               const QStringList &parents) const
{
    const auto tables = m_childrenWritten.constFind(schema);
    // Nothing noted for the schema means that no parent can have children there, so the empty list
    // tells replaceChildren() to skip its delete.
    if (tables == m_childrenWritten.constEnd())
        return {};
    const auto it = tables->constFind(table);
    if (it == tables->constEnd())
        return {};
    QStringList out;
    // Keeps the order of the parents passed in. If A and C were noted and A, B, C are asked for, A
    // and C come back.
    for (const QString &p : parents)
        if (it->contains(parentKey(p)))
            out << p;
    return out;
}

} // namespace zuvo
