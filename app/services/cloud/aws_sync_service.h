#pragma once
// The cloud sync service: owner of the one cloud database connection (opened on demand, probed,
// replaced when idle or broken), the shared and per-company schemas, reference linking, the table
// writers and the lookups the sync needs. Everything runs on the UI thread's event loop.

#include "models/report_model.h"
#include "models/tally/tally_company.h"
#include "services/cloud/cloud_row.h"
#include "services/cloud/cloud_text.h"
#include "services/cloud/cloud_write_result.h"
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
#include <map>
#include <memory>
#include <optional>

namespace zuvo {

struct Godown;
struct Group;
struct Ledger;
struct StockGroup;
struct StockItem;
struct StockItemClosingData;
struct Voucher;
struct VoucherType;

// One user-defined field catalogue entry: (parent table, parent GUID, field name, value).
struct UdfCatalogueEntry
{
    QString parentTable;
    QString parentGuid;
    QString udfName;
    QString udfValue;
    bool operator==(const UdfCatalogueEntry &) const = default;
};
size_t qHash(const UdfCatalogueEntry &entry, size_t seed = 0);

// What removing vouchers from the cloud took away: how many headers, the stock items their
// inventory lines named and the earliest of their dates (for the stock closing refresh).
struct VoucherRemoval
{
    qint64 vouchers = 0;
    QStringList stockItemNames;
    std::optional<QString> earliestDate;
};

class AwsSyncService
{
public:
    AwsSyncService() = default;
    ~AwsSyncService();
    AwsSyncService(const AwsSyncService &) = delete;
    AwsSyncService &operator=(const AwsSyncService &) = delete;

    static AwsSyncService &instance();

    // ---- connection
    QCoro::Task<> initialize();
    QCoro::Task<std::shared_ptr<PgConnection>> _openConnection();
    QCoro::Task<> _ensureConnection();
    QCoro::Task<bool> _isConnectionAlive();
    QCoro::Task<> _closeExisting();
    static bool _isConnectionError(const QString &errorText);
    static bool _isConnectionError(std::exception_ptr error);

    // Runs the operation on a ready connection; connection errors are retried twice, 2 s and then
    // 4 s later, each time on a new connection. Other errors, and the third failure, are raised.
    template <typename T>
    QCoro::Task<T> _withRetry(std::function<QCoro::Task<T>()> operation);

    // One statement on the current connection (no open, no retry).
    QCoro::Task<PgResult> exec(QString sql, std::vector<CloudValue> params = {});
    // The same with @name markers, rewritten to $n.
    QCoro::Task<PgResult> execNamed(QString sql, QHash<QString, CloudValue> values);

    bool hasConnection() const { return m_connection != nullptr; }
    bool isConnecting() const { return _isConnecting; }
    std::optional<QDateTime> lastUsedAt() const { return _lastUsedAt; }
    // Sees every statement text before it is sent (tests count what goes to the server).
    void setStatementObserver(std::function<void(const QString &)> observer) { m_observer = std::move(observer); }

    // ---- shared schema
    QCoro::Task<> createCompaniesTable();

    // ---- company list: the companies, their access rows and the syncing user's workspace.
    // `role` is the membership role the backend reported; only an owner creates the workspace rows.
    QCoro::Task<> syncCompanyModels(std::vector<tally::Company> companies, QString accountId, QString accountName,
                                    std::optional<QString> email, QString role);
    QCoro::Task<> syncCompany(Json company);
    QCoro::Task<> grantCompanyAccess(QString accountId, QString companyGuid, std::optional<QString> grantedBy);
    QCoro::Task<> ensureAccountMembership(QString accountId, QString accountName, QString email);

    // ---- company schemas
    static QString _getSchemaName(const QString &companyGuid) { return CloudText::schemaName(companyGuid); }
    static bool _isSafeIdentifier(const QString &name) { return CloudText::isSafeIdentifier(name); }
    QCoro::Task<> checkSchemaExists(QString schema);
    // What every writer does first: the connection, the company's schema name (refused when unsafe,
    // before any statement names it) and the schema made ready. Gives the schema name.
    QCoro::Task<QString> readyCompanySchema(QString companyGuid);
    QCoro::Task<> createCompanySchema(QString schema);
    QCoro::Task<> _createTablesInSchema(QString schema);
    QCoro::Task<> _ensureCompanyUdfDescriptionsTable(QString schema);
    QCoro::Task<> _ensureSyncMigrations(QString schema);
    // After a company schema is dropped: the next push prepares it again.
    void forgetSchema(const QString &schema);
    // BEGIN, the statements, COMMIT; on any failure ROLLBACK and the failure goes on unchanged.
    QCoro::Task<> runInTransaction(std::vector<std::pair<QString, std::vector<CloudValue>>> statements);
    const QSet<QString> &readySchemas() const { return _readySchemas; }

    // ---- reference linking
    QCoro::Task<> resolveForeignKeys(QString companyGuid);
    static std::optional<QString> _cleanValue(const std::optional<QString> &text) { return CloudText::cleanValue(text); }
    static std::optional<qint64> parseInt(const CloudValue &value) { return CloudText::parseInt(value); }
    static std::optional<QDate> _parseTallyDate(const std::optional<QString> &text)
    {
        return CloudText::parseTallyDate(text);
    }

    // ---- company sync state (user_data.companies.sync_process)
    QCoro::Task<QString> getCompanySyncProcess(QString companyGuid);
    // Through the backend; straight to the table only when the backend cannot be reached.
    QCoro::Task<> setCompanySyncProcess(QString companyGuid, QString value);
    static bool _isTransportFailure(std::exception_ptr error);
    // Drops the company's schema and marks it "not_start", together or not at all.
    QCoro::Task<> resetCompanyDataForFreshFullSync(QString companyGuid);
    // Drops the company's schema and its user_data.companies row, together or not at all; its access
    // rows stay.
    QCoro::Task<> deleteCompanyCloudData(QString companyGuid);

    // ---- lookups for the sync
    QCoro::Task<qint64> getMaxAlterId(QString companyGuid, QString table);
    QCoro::Task<QStringList> getVoucherGuidsMissingEntries(QString companyGuid);
    QCoro::Task<std::map<QString, QString>> getStockItemGuidByNameMap(QString companyGuid);
    // The GUIDs of the company's stored vouchers dated fromYmd .. toYmd (both included).
    QCoro::Task<QStringList> getVoucherGuidsBetween(QString companyGuid, QString fromYmd, QString toYmd);
    // Removes the vouchers with all their lines and field values. Lines go first and headers last,
    // so a removal cut short leaves the headers for the next one to find and finish.
    QCoro::Task<VoucherRemoval> deleteVoucherModels(QStringList voucherGuids, QString companyGuid);
    void resetPendingUdfDescriptions();

    // ---- table writers (each returns what it stored and what the database refused)
    QCoro::Task<CloudWriteResult> syncGodownModels(std::vector<Godown> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncGroupModels(std::vector<Group> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncLedgerModels(std::vector<Ledger> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncStockGroupModels(std::vector<StockGroup> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncVoucherTypeModels(std::vector<VoucherType> records, QString companyGuid);
    // Saved report lines; the lines of each (type, period) present replace the stored ones.
    QCoro::Task<CloudWriteResult> syncReportModels(std::vector<Report> reports);
    QCoro::Task<CloudWriteResult> syncStockItemModels(std::vector<StockItem> items, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncVoucherModels(std::vector<Voucher> vouchers, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncUdfs(std::vector<CloudRow> rows, QString companyGuid, QStringList parentGuids = {});
    QCoro::Task<CloudWriteResult> flushUdfDescriptions(QString companyGuid);
    // keepDates: month ends whose closing request failed; their stored rows are left alone.
    QCoro::Task<CloudWriteResult> syncStockItemClosingModels(QStringList itemGuids, std::vector<StockItemClosingData> records,
                                                             QString companyGuid,
                                                             std::optional<QString> deleteSinceYmd = std::nullopt,
                                                             QStringList keepDates = {});
    QCoro::Task<CloudWriteResult> saveGodownStockClosing(std::vector<CloudRow> rows, QString companyGuid,
                                                         std::optional<QString> sinceYmd = std::nullopt,
                                                         QStringList keepDates = {});

    // ---- user-defined field catalogue gathered by the writers, stored by flushUdfDescriptions
    void addPendingUdfEntry(const UdfCatalogueEntry &entry);
    const std::vector<UdfCatalogueEntry> &pendingUdfEntries() const { return m_pendingUdf; }

private:
    QCoro::Task<> runLocked(QString lockKey, QStringList statements);
    QCoro::Task<VoucherRemoval> surveyVouchers(QString schema, QStringList voucherGuids);
    QCoro::Task<> removeVoucherRows(QString schema, QStringList voucherGuids);
    void markUsed() { _lastUsedAt = Clock::instance().now(); }

    std::shared_ptr<PgConnection> m_connection; // the one cloud connection
    std::optional<QDateTime> _lastUsedAt;
    bool _isConnecting = false;
    QSet<QString> _readySchemas;
    QSet<QString> _migratedSchemas;
    QSet<QString> _udfDescriptionSchemas;
    std::vector<UdfCatalogueEntry> m_pendingUdf;
    QSet<UdfCatalogueEntry> m_pendingUdfSet;
    std::function<void(const QString &)> m_observer;
};

template <typename T>
QCoro::Task<T> AwsSyncService::_withRetry(std::function<QCoro::Task<T>()> operation)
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
