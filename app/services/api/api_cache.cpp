/*
 * Serves backend replies from a map in memory and, when that misses, from a SQLite table, loading
 * a file hit back into memory. The database is opened on first need, and concurrent callers share
 * that one opening. m_memory and m_order hold the same keys and must change together, which
 * _storeMem, removeMem and the clearing methods see to. An entry's expiry is fixed when it is put
 * and checked on lookup, so sweeping old rows is mere housekeeping.
 */
#include "services/api/api_cache.h"

#include "platform/app_directories.h"
#include "utils/clock.h"

#include <QCoroFuture>
#include <QDir>
#include <QPromise>
#include <algorithm>

namespace zuvo {

namespace {

// Expiry is kept in the clock's milliseconds, and company_guid may be null for a reply tied to no
// company. The indexes on company and expiry serve the deletes of invalidateForCompany and the
// sweep.
QCoro::Task<> createTables(std::shared_ptr<LocalDatabase> db)
{
    QList<SqlStatement> ddl;
    ddl << SqlStatement{QStringLiteral(
                            "CREATE TABLE api_cache (cache_key TEXT PRIMARY KEY, method TEXT NOT NULL, "
                            "company_guid TEXT, payload TEXT NOT NULL, expires_at INTEGER NOT NULL, "
                            "created_at INTEGER NOT NULL)"),
                        {}}
        << SqlStatement{QStringLiteral("CREATE INDEX idx_api_cache_method ON api_cache(method)"), {}}
        << SqlStatement{QStringLiteral("CREATE INDEX idx_api_cache_company ON api_cache(company_guid)"), {}}
        << SqlStatement{QStringLiteral("CREATE INDEX idx_api_cache_expires ON api_cache(expires_at)"), {}};
    co_await db->batch(ddl);
}

// Cuts at the first colon, the separator keyFor writes; later colons belong to the JSON. A key
// without parameters has no colon and is the method name itself.
QString methodOfKey(const QString &key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    return colon < 0 ? key : key.left(colon);
}

} // namespace

ApiCache &ApiCache::instance()
{
    static ApiCache cache;
    return cache;
}

// Builds the same key for the same parameters whatever order they were added in: {"b":2,"a":1} for
// method "list" gives list:{"a":1,"b":2}. Null and empty parameters both give the bare method
// name. Names are sorted at the top level only; nested objects are written as they stand.
QString ApiCache::keyFor(const QString &method, const Json &params)
{
    if (!params.is_object() || params.empty())
        return method;
    std::vector<std::string> names;
    for (auto it = params.begin(); it != params.end(); ++it)
        names.push_back(it.key());
    std::sort(names.begin(), names.end());
    Json sorted = Json::object();
    for (const std::string &name : names)
        sorted[name] = params.at(name);
    return method + QLatin1Char(':') + QString::fromUtf8(json::dump(sorted));
}

QCoro::Task<std::shared_ptr<LocalDatabase>> ApiCache::_ensureInit()
{
    if (m_db)
        co_return std::shared_ptr(m_db); // a copy: see utils/coro.h
    if (!m_opening) {
        // One shared opening: callers arriving meanwhile wait for the same result, failure included.
        auto promise = std::make_shared<QPromise<std::shared_ptr<LocalDatabase>>>();
        promise->start();
        m_opening = promise->future();
        // The coroutine gets its values as parameters, not captures: the lambda object dies at the
        // end of this statement, while parameters live in the coroutine's frame.
        [](ApiCache *self, std::shared_ptr<QPromise<std::shared_ptr<LocalDatabase>>> p) -> QCoro::Task<> {
            try {
                auto db = co_await self->_init();
                // Set before the result is delivered, so that callers arriving from here on take
                // the short path above.
                self->m_db = db;
                p->addResult(db);
            } catch (...) {
                p->setException(std::current_exception());
            }
            p->finish();
        }(this, promise);
    }
    // A local copy of the future stays valid while waiting, even if resetForTest clears m_opening
    // meanwhile.
    auto opening = *m_opening;
    co_return co_await opening;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> ApiCache::_init()
{
    const QString folder = co_await AppDirectories::applicationSupport();
    auto db = co_await LocalDatabase::open(QDir(folder).filePath(kFileName), 1, &createTables);
    _evictExpired(db);
    co_return db;
}

// Starts the sweep without waiting for it, so opening is not held up. The lambda takes the shared
// pointer as its own parameter, which keeps the database object alive until the delete is done.
void ApiCache::_evictExpired(std::shared_ptr<LocalDatabase> db)
{
    [](std::shared_ptr<LocalDatabase> db, qint64 now) -> QCoro::Task<> {
        try {
            co_await db->execute(QStringLiteral("DELETE FROM api_cache WHERE expires_at <= ?"),
                                 sqlValues(now));
        } catch (...) {
            // Expired rows are also refused on lookup; a failed sweep loses nothing.
        }
    }(std::move(db), Clock::instance().nowMs());
}

// The list is searched only when the map held the key, since both hold the same keys.
void ApiCache::removeMem(const QString &key)
{
    if (m_memory.remove(key))
        m_order.removeOne(key);
}

void ApiCache::_storeMem(const QString &key, Entry entry)
{
    // Room is made before inserting: with 256 entries held, a new key pushes out the first in
    // m_order. Reading an entry does not move it, so age counts from insertion, not last use.
    if (m_order.size() >= kMemoryLimit)
        m_memory.remove(m_order.takeFirst());
    // A key still in the map must not be appended twice, or m_order would outgrow the map and
    // memoryCount would be too high.
    if (!m_memory.contains(key))
        m_order.append(key);
    m_memory.insert(key, std::move(entry));
}

// Looks in memory, then in the file. The time is taken once at the start, so a slow opening does
// not change whether the entry counts as fresh.
QCoro::Task<std::optional<Json>> ApiCache::get(QString key)
{
    const qint64 now = Clock::instance().nowMs();
    if (auto it = m_memory.constFind(key); it != m_memory.constEnd()) {
        if (now < it->expiresAt)
            co_return it->data;
        removeMem(key);
    }
    auto db = co_await _ensureInit();
    const SqlRows rows = co_await db->query(
        QStringLiteral(
            "SELECT payload, expires_at, method, company_guid FROM api_cache WHERE cache_key = ? LIMIT 1"),
        sqlValues(key));
    if (rows.isEmpty())
        co_return std::nullopt;
    const SqlRow &row = rows.first();
    const qint64 expiresAt = row.value(QStringLiteral("expires_at")).toLongLong();
    // The moment of expiry already counts as expired: an entry put at 1,000,000 expires at
    // 1,300,000, is served at 1,299,999 and refused at 1,300,000. The row's delete is not awaited,
    // so the miss returns at once.
    if (now >= expiresAt) {
        [](std::shared_ptr<LocalDatabase> db, QString key) -> QCoro::Task<> {
            try {
                co_await db->execute(QStringLiteral("DELETE FROM api_cache WHERE cache_key = ?"),
                                     sqlValues(key));
            } catch (...) {
                // The expired row is refused on every lookup, and the sweep removes it later.
            }
        }(db, key);
        co_return std::nullopt;
    }
    Json data = json::parse(row.value(QStringLiteral("payload")).toString().toUtf8());
    if (!data.is_object())
        throw JsonTypeError("payload", "an object", data.type_name());
    const QVariant company = row.value(QStringLiteral("company_guid"));
    // Keeps the expiry read from the file. Starting a new five minutes here would let a reply
    // outlive its limit with each restart.
    _storeMem(key,
              Entry{data, methodOfKey(key),
                    company.isNull() ? std::nullopt : std::optional<QString>(company.toString()), expiresAt});
    co_return data;
}

QCoro::Task<> ApiCache::put(QString method, std::optional<QString> companyGuid, QString key, Json data)
{
    auto db = co_await _ensureInit();
    const qint64 now = Clock::instance().nowMs();
    const qint64 expiresAt = now + kTtlMs;
    // Memory is filled before the file is written, so a failed write still throws but leaves the
    // reply usable in this process. If opening the database fails, neither place is filled.
    _storeMem(key, Entry{data, methodOfKey(key), companyGuid, expiresAt});
    const QVariant company = companyGuid ? QVariant(*companyGuid) : QVariant();
    co_await db->execute(
        QStringLiteral("INSERT OR REPLACE INTO api_cache (cache_key, method, company_guid, payload, "
                       "expires_at, created_at) VALUES (?, ?, ?, ?, ?, ?)"),
        sqlValues(key, method, company, QString::fromUtf8(json::dump(data)), expiresAt, now));
}

QCoro::Task<qint64> ApiCache::invalidateForCompany(QString companyGuid)
{
    // Walks a copy of the list, because removeMem shortens m_order during the loop. Entries
    // without a company match no guid and stay.
    for (const QString &key : QStringList(m_order))
        if (m_memory.value(key).companyGuid == companyGuid)
            removeMem(key);
    auto db = co_await _ensureInit();
    co_return co_await db->execute(QStringLiteral("DELETE FROM api_cache WHERE company_guid = ?"),
                                   sqlValues(companyGuid));
}

QCoro::Task<qint64> ApiCache::invalidateAll()
{
    // Memory is emptied before the first wait, so those replies are gone even if the file cannot
    // be opened.
    m_memory.clear();
    m_order.clear();
    auto db = co_await _ensureInit();
    co_return co_await db->execute(QStringLiteral("DELETE FROM api_cache"));
}

QCoro::Task<> ApiCache::resetForTest()
{
    m_memory.clear();
    m_order.clear();
    auto db = std::exchange(m_db, nullptr);
    // Without this, the next _ensureInit would wait on the old future and be handed the closed
    // database.
    m_opening.reset();
    if (db)
        co_await db->close();
}

} // namespace zuvo
