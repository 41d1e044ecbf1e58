#include "services/cloud/aws_sync_service.h"

#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/pg_named_params.h"
#include "services/cloud/shared_cloud_schema.h"

#include <QHashFunctions>

namespace zuvo {

namespace {
// Tested in this order on the lower-cased error text; the first hit decides.
const char *const kConnectionWords[] = {"socket",      "connection",  "timeout",       "semaphore",
                                        "errno = 121", "broken pipe", "reset by peer", "connection refused"};
} // namespace

size_t qHash(const UdfCatalogueEntry &e, size_t seed)
{
    return qHashMulti(seed, e.parentTable, e.parentGuid, e.udfName, e.udfValue);
}

AwsSyncService::~AwsSyncService() = default;

AwsSyncService &AwsSyncService::instance()
{
    static AwsSyncService service;
    return service;
}

QCoro::Task<> AwsSyncService::initialize()
{
    for (;;) {
        if (_isConnecting) {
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
    _isConnecting = true;
    std::exception_ptr failure;
    try {
        co_await _closeExisting();
        m_connection = co_await _openConnection();
        markUsed();
        co_await createCompaniesTable();
    } catch (...) {
        failure = std::current_exception();
    }
    _isConnecting = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::shared_ptr<PgConnection>> AwsSyncService::_openConnection()
{
    co_return co_await PgConnection::open(CloudDbSettings::fromDeployment());
}

QCoro::Task<> AwsSyncService::_ensureConnection()
{
    bool alive = false;
    if (m_connection)
        alive = co_await _isConnectionAlive();
    if (!alive)
        co_await initialize();
    markUsed();
}

QCoro::Task<bool> AwsSyncService::_isConnectionAlive()
{
    auto connection = m_connection;
    if (!connection)
        co_return false;
    if (_lastUsedAt && _lastUsedAt->secsTo(Clock::instance().now()) > 300)
        co_return false;
    try {
        if (m_observer)
            m_observer(QStringLiteral("SELECT 1"));
        const QString probe = QStringLiteral("SELECT 1");
        co_await connection->exec(probe, std::vector<CloudValue>());
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<> AwsSyncService::_closeExisting()
{
    auto connection = std::move(m_connection);
    m_connection.reset();
    if (!connection)
        co_return;
    try {
        co_await connection->close();
    } catch (...) {
    }
}

bool AwsSyncService::_isConnectionError(const QString &errorText)
{
    const QString lower = errorText.toLower();
    for (const char *word : kConnectionWords)
        if (lower.contains(QLatin1String(word)))
            return true;
    return false;
}

bool AwsSyncService::_isConnectionError(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const CloudDbException &e) {
        return _isConnectionError(e.message());
    } catch (const std::exception &e) {
        return _isConnectionError(QString::fromUtf8(e.what()));
    } catch (...) {
    }
    return false;
}

QCoro::Task<PgResult> AwsSyncService::exec(QString sql, std::vector<CloudValue> params)
{
    auto connection = m_connection; // kept alive until the statement returns
    if (!connection)
        throw CloudDbException(QStringLiteral("The cloud database is not open"));
    if (m_observer)
        m_observer(sql);
    co_return co_await connection->exec(std::move(sql), std::move(params));
}

QCoro::Task<PgResult> AwsSyncService::execNamed(QString sql, QHash<QString, CloudValue> values)
{
    PgNamedParams statement = PgNamedParams::rewrite(sql, values);
    co_return co_await exec(std::move(statement.sql), std::move(statement.params));
}

QCoro::Task<> AwsSyncService::runLocked(QString lockKey, QStringList statements)
{
    // Two connectors preparing the same schema at once would collide on the catalogue; a session
    // lock makes the second wait for the first.
    const QString lockSql = QStringLiteral("SELECT pg_advisory_lock(hashtext($1))");
    std::vector<CloudValue> key(1, CloudValue(lockKey));
    co_await exec(lockSql, key);
    std::exception_ptr failure;
    try {
        for (const QString &statement : statements)
            co_await exec(statement);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        const QString unlockSql = QStringLiteral("SELECT pg_advisory_unlock(hashtext($1))");
        co_await exec(unlockSql, key);
    } catch (...) {
        // a lost session releases its locks by itself
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> AwsSyncService::createCompaniesTable()
{
    co_await runLocked(QStringLiteral("zuvo:user_data"), SharedCloudSchema::statements());
}

void AwsSyncService::forgetSchema(const QString &schema)
{
    _readySchemas.remove(schema);
    _migratedSchemas.remove(schema);
    _udfDescriptionSchemas.remove(schema);
}

void AwsSyncService::resetPendingUdfDescriptions()
{
    m_pendingUdf.clear();
    m_pendingUdfSet.clear();
}

void AwsSyncService::addPendingUdfEntry(const UdfCatalogueEntry &entry)
{
    if (m_pendingUdfSet.contains(entry))
        return;
    m_pendingUdfSet.insert(entry);
    m_pendingUdf.push_back(entry);
}

} // namespace zuvo
