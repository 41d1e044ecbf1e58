#pragma once
// A five-minute cache of backend replies, in memory (at most 256 entries, the oldest inserted goes
// first) and in the file api_cache.db, so a fresh reply survives a restart. Entries are tagged with
// their company, so one company's sync drops only its replies.

#include "database/local_database.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zuvo {

class ApiCache
{
public:
    static constexpr int kMemoryLimit = 256;
    static constexpr qint64 kTtlMs = 300000;
    static inline const QString kFileName = QStringLiteral("api_cache.db");

    static ApiCache &instance();

    static QString keyFor(const QString &method, const Json &params);

    QCoro::Task<std::optional<Json>> get(QString key);
    QCoro::Task<> put(QString method, std::optional<QString> companyGuid, QString key, Json data);
    QCoro::Task<qint64> invalidateForCompany(QString companyGuid);
    QCoro::Task<qint64> invalidateAll();

    int memoryCount() const { return int(m_order.size()); }
    bool inMemory(const QString &key) const { return m_memory.contains(key); }
    // Forgets memory and the open file, as at a new process start (tests of the restart path).
    QCoro::Task<> resetForTest();

private:
    struct Entry
    {
        Json data;
        QString method;
        std::optional<QString> companyGuid;
        qint64 expiresAt = 0;
    };

    ApiCache() = default;
    QCoro::Task<std::shared_ptr<LocalDatabase>> _ensureInit();
    QCoro::Task<std::shared_ptr<LocalDatabase>> _init();
    void _storeMem(const QString &key, Entry entry);
    void removeMem(const QString &key);
    void _evictExpired(std::shared_ptr<LocalDatabase> db);

    QHash<QString, Entry> m_memory;
    QStringList m_order; // first inserted first
    std::shared_ptr<LocalDatabase> m_db;
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> m_opening;
};

} // namespace zuvo
