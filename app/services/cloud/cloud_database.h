#pragma once
// The one door to the cloud database: the connection (opened on demand, probed, replaced when idle
// or broken), every statement sent on it, the retry of connection failures, and the company
// schemas made ready once per process. Everything runs on the UI thread's event loop.

#include "services/cloud/cloud_text.h"
#include "services/cloud/pg_connection.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

// A company's schema name that passed the safe-name check; the only way to name a company schema
// in a statement. Made by forCompany or by CloudDatabase::readyCompanySchema.
class CompanySchema
{
public:
    // Fails with std::invalid_argument "Unsafe company schema name: " + name before anything is sent.
    // While a fresh copy of the company is built aside, names that copy's schema.
    static CompanySchema forCompany(const QString &companyGuid);
    // The schema readers see, never the copy being built.
    static CompanySchema publishedFor(const QString &companyGuid);
    // forCompany's name, unchecked (a lookup that gives nothing for an unsafe name checks it).
    static QString nameFor(const QString &companyGuid);

    // Points every writer and lookup of the company at `aside` until endAside.
    static void beginAside(const QString &companyGuid, const QString &aside);
    static void endAside(const QString &companyGuid);
    static bool isAside(const QString &schema);

    const QString &name() const { return m_name; }
    const QString &companyGuid() const { return m_companyGuid; }
    // "schema.table"
    QString table(const QString &table) const { return m_name + QLatin1Char('.') + table; }

private:
    CompanySchema(QString companyGuid, QString name)
        : m_companyGuid(std::move(companyGuid)), m_name(std::move(name))
    {
    }
    QString m_companyGuid;
    QString m_name;
};

class CloudDatabase
{
public:
    CloudDatabase() = default;
    virtual ~CloudDatabase();
    CloudDatabase(const CloudDatabase &) = delete;
    CloudDatabase &operator=(const CloudDatabase &) = delete;

    // ---- connection
    QCoro::Task<> initialize();
    QCoro::Task<std::shared_ptr<PgConnection>> _openConnection();
    // A connection that answered its last statement a moment ago is used as it is; any other is
    // probed first, and replaced when the probe fails or it was idle for more than 300 s.
    QCoro::Task<> _ensureConnection();
    QCoro::Task<bool> _isConnectionAlive();
    QCoro::Task<> _closeExisting();
    static bool _isConnectionError(const QString &errorText);
    static bool _isConnectionError(std::exception_ptr error);

    // Runs the operation on a ready connection; connection errors are retried twice, 2 s and then
    // 4 s later, each time on a new connection. Other errors, and the third failure, are raised.
    template <typename T> QCoro::Task<T> _withRetry(std::function<QCoro::Task<T>()> operation);

    // ---- statements on the current connection (no open, no retry)
    QCoro::Task<PgResult> exec(QString sql, std::vector<CloudValue> params = {});
    // The same with @name markers, rewritten to $n.
    QCoro::Task<PgResult> execNamed(QString sql, QHash<QString, CloudValue> values);
    // Writes in one pipeline (see PgConnection::pipeline); each outcome says what its statement did.
    QCoro::Task<std::vector<PgOutcome>> execPipeline(std::vector<PgStatement> statements);
    // One COPY ... FROM STDIN of rows in COPY's text form (see PgConnection::copyIn).
    QCoro::Task<PgOutcome> execCopy(QString sql, QByteArray rows);
    // BEGIN, the statements, COMMIT; on any failure ROLLBACK and the failure goes on unchanged.
    QCoro::Task<> runInTransaction(std::vector<std::pair<QString, std::vector<CloudValue>>> statements);
    // The statements under a session lock on the key, so two connectors never run them at once.
    QCoro::Task<> runLocked(QString lockKey, QStringList statements);

    bool hasConnection() const { return m_connection != nullptr; }
    bool isConnecting() const { return _isConnecting; }
    std::optional<QDateTime> lastUsedAt() const { return _lastUsedAt; }
    // Sees every statement text before it is sent (tests count what goes to the server).
    void setStatementObserver(std::function<void(const QString &)> observer)
    {
        m_observer = std::move(observer);
    }

    // ---- shared schema
    QCoro::Task<> createCompaniesTable();

    // ---- company schemas, prepared once per schema per process
    QCoro::Task<> checkSchemaExists(QString schema);
    // What every writer needs first: the schema name checked and the schema made ready.
    QCoro::Task<CompanySchema> readyCompanySchema(QString companyGuid);
    QCoro::Task<> createCompanySchema(QString schema);
    QCoro::Task<> _createTablesInSchema(QString schema);
    QCoro::Task<> _ensureCompanyUdfDescriptionsTable(QString schema);
    QCoro::Task<> _ensureSyncMigrations(QString schema);
    // After a company schema is dropped: the next push prepares it again.
    void forgetSchema(const QString &schema);
    // After schema `from` took the name `to`: both are prepared again, except the field-description
    // table, whose preparation rebuilds its unique index and which keeps it under the new name.
    void schemaRenamed(const QString &from, const QString &to);
    const QSet<QString> &readySchemas() const { return _readySchemas; }

    // ---- a fresh copy being built aside (see CompanySchema::beginAside), which starts empty
    // Whether the writers may take its shortcuts: no delete of child rows that cannot be there yet,
    // references linked as the rows are written. Off, they write it as any other schema (tests
    // compare the two).
    bool writesAsFresh(const CompanySchema &schema) const;
    void _setFreshShortcuts(bool on) { m_freshShortcuts = on; }
    // The parents whose child rows were written into the schema's table (held as hashes: a parent
    // that only shares one with another costs a delete that matches nothing, never a row left
    // behind). Per table: a voucher's ledger lines written say nothing of its inventory lines.
    void noteChildrenWritten(const QString &schema, const QString &table, const QStringList &parents);
    // Of parents, those that may already have child rows in that table.
    QStringList withChildrenWritten(const QString &schema, const QString &table,
                                    const QStringList &parents) const;

private:
    void markUsed() { _lastUsedAt = Clock::instance().now(); }
    void observe(const QString &sql)
    {
        if (m_observer)
            m_observer(sql);
    }
    // Whether the connection answered its last statement within the last few seconds.
    bool justAnswered() const;

    std::shared_ptr<PgConnection> m_connection; // the one cloud connection
    std::optional<QDateTime> _lastUsedAt;
    std::optional<QDateTime> m_lastAnswerAt; // of the current connection, when its last statement succeeded
    bool _isConnecting = false;
    QSet<QString> _readySchemas;
    QSet<QString> _migratedSchemas;
    QSet<QString> _udfDescriptionSchemas;
    std::function<void(const QString &)> m_observer;
    bool m_freshShortcuts = true;
    QHash<QString, QHash<QString, QSet<size_t>>> m_childrenWritten; // by fresh-copy schema, then table
};

template <typename T> QCoro::Task<T> CloudDatabase::_withRetry(std::function<QCoro::Task<T>()> operation)
{
    int attempt = 0;
    for (;;) {
        std::exception_ptr failure;
        try {
            co_await _ensureConnection();
            if constexpr (std::is_void_v<T>) {
                co_await operation();
                markUsed();
                co_return;
            } else {
                T result = co_await operation();
                markUsed();
                co_return result;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        ++attempt;
        if (attempt >= 3 || !_isConnectionError(failure))
            std::rethrow_exception(failure);
        co_await _closeExisting();
        co_await Clock::instance().sleep(std::chrono::seconds(2 * attempt));
    }
}

} // namespace zuvo
