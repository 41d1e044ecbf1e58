#pragma once
// The cloud sync service: the facade the sync and the screens call. It is the cloud database (the
// one connection, its statements and the company schemas, see CloudDatabase) and adds the company
// list, the company sync state, reference linking, removals and the table writers, which stand on
// CloudDatabase and are reached here through one-line forwards.

#include "models/report_model.h"
#include "models/tally/tally_company.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_row.h"
#include "services/cloud/cloud_text.h"
#include "services/cloud/cloud_write_result.h"
#include "services/cloud/udf_catalogue.h"
#include "services/tally/tally_guid_set.h"

#include <QCoroTask>
#include <QStringList>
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

// What removing vouchers from the cloud took away: how many headers, the stock items their
// inventory lines named and the earliest of their dates (for the stock closing refresh).
struct VoucherRemoval
{
    qint64 vouchers = 0;
    QStringList stockItemNames;
    std::optional<QString> earliestDate;
};

// Whether the backend lets a workspace share a company that another workspace owns.
using CompanyAccessCheck = std::function<QCoro::Task<bool>(QString accountId, QString companyGuid)>;

class AwsSyncService : public CloudDatabase
{
public:
    AwsSyncService() = default;
    ~AwsSyncService() override;

    static AwsSyncService &instance();

    // ---- company list: the companies, their access rows and the syncing user's workspace.
    // `role` is the membership role the backend reported; only an owner creates the workspace rows.
    // Without an access check, a company another workspace owns is never shared. A row that no
    // workspace holds is claimed only for a GUID in `claimable`: those the backend has just said
    // this workspace may write.
    QCoro::Task<> syncCompanyModels(std::vector<tally::Company> companies, QString accountId,
                                    QString accountName, std::optional<QString> email, QString role,
                                    CompanyAccessCheck allowsAccess = {}, QSet<QString> claimable = {});
    QCoro::Task<> syncCompany(Json company, CompanyAccessCheck allowsAccess = {}, bool mayClaim = false);
    QCoro::Task<> grantCompanyAccess(QString accountId, QString companyGuid, std::optional<QString> grantedBy,
                                     CompanyAccessCheck allowsAccess = {});
    QCoro::Task<> ensureAccountMembership(QString accountId, QString accountName, QString email);

    // ---- names (the values' readers are CloudText's)
    static QString _getSchemaName(const QString &companyGuid) { return CloudText::schemaName(companyGuid); }

    // ---- reference linking (see ReferenceLinker)
    QCoro::Task<> resolveForeignKeys(QString companyGuid);

    // ---- company sync state (user_data.companies.sync_process)
    QCoro::Task<QString> getCompanySyncProcess(QString companyGuid);
    // Through the backend; straight to the table only when the backend cannot be reached.
    QCoro::Task<> setCompanySyncProcess(QString companyGuid, QString value);
    static bool _isTransportFailure(std::exception_ptr error);
    // The full sync builds a fresh copy of the company beside the one readers see: starting gives
    // an empty copy aside (the old one untouched) and points every writer and lookup at it;
    // publishing swaps it in under the company's name in one transaction, with the phone's queued
    // vouchers carried over, the books stamp remade under the name and the company's reading login
    // granted on it; discarding drops it. A failed full sync thus leaves the cloud as it was.
    QCoro::Task<> startFreshCopy(QString companyGuid);
    // The copy aside is written before its secondary indexes (see CompanySchemaDdl::Build); this
    // builds them, once the voucher rows are in and before anything reads them by key. Without a
    // copy aside, or on one built with its indexes, it does nothing.
    QCoro::Task<> indexFreshCopy(QString companyGuid);
    // One of those indexes, the part-th, for a writer that builds them while it waits on Tally; the
    // rows written after it keep it up to date. False when there is no such part or no copy aside.
    QCoro::Task<bool> indexFreshCopyPart(QString companyGuid, int part);
    QCoro::Task<> publishFreshCopy(QString companyGuid);
    QCoro::Task<> discardFreshCopy(QString companyGuid);
    static QString _freshCopySchemaName(const QString &companyGuid);
    // Drops the company's schema and its user_data.companies row, together or not at all; its access
    // rows stay.
    QCoro::Task<> deleteCompanyCloudData(QString companyGuid);

    // ---- lookups for the sync
    // A read that fails is logged and thrown, never taken as 0 or an empty list; a table or schema
    // name that fails its check reads as nothing, with no statement sent.
    QCoro::Task<qint64> getMaxAlterId(QString companyGuid, QString table);
    QCoro::Task<QStringList> getVoucherGuidsMissingEntries(QString companyGuid);
    QCoro::Task<std::map<QString, QString>> getStockItemGuidByNameMap(QString companyGuid);
    // The balance-sheet side of each stored group that is no profit-and-loss head, by name:
    // "Assets" for a debit-natured group, "Liabilities" otherwise.
    QCoro::Task<std::map<QString, QString>> getGroupSideByNameMap(QString companyGuid);
    // The GUIDs of the company's stored vouchers dated fromYmd .. toYmd (both included), read in
    // pages into a compact set, so a large company's list is never held as rows.
    QCoro::Task<std::shared_ptr<TallyGuidSet>> getVoucherGuidSetBetween(QString companyGuid, QString fromYmd,
                                                                        QString toYmd);
    // Removes the vouchers with all their lines and field values. Lines go first and headers last,
    // so a removal cut short leaves the headers for the next one to find and finish.
    QCoro::Task<VoucherRemoval> deleteVoucherModels(QStringList voucherGuids, QString companyGuid);

    // ---- table writers (each returns what it stored and what the database refused)
    QCoro::Task<CloudWriteResult> syncGodownModels(std::vector<Godown> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncGroupModels(std::vector<Group> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncLedgerModels(std::vector<Ledger> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncStockGroupModels(std::vector<StockGroup> records, QString companyGuid);
    QCoro::Task<CloudWriteResult> syncVoucherTypeModels(std::vector<VoucherType> records,
                                                        QString companyGuid);
    // Saved report lines; the lines of each (type, period) present replace the stored ones.
    QCoro::Task<CloudWriteResult> syncReportModels(std::vector<Report> reports);
    QCoro::Task<CloudWriteResult> syncStockItemModels(std::vector<StockItem> items, QString companyGuid);
    // linkOwn false: the caller's whole linking pass follows at once and links these rows too.
    // sliceVouchers: see VoucherWriter::syncVoucherModels.
    QCoro::Task<CloudWriteResult> syncVoucherModels(std::vector<Voucher> vouchers, QString companyGuid,
                                                    bool linkOwn = true, int sliceVouchers = 0);
    QCoro::Task<CloudWriteResult> syncUdfs(std::vector<CloudRow> rows, QString companyGuid,
                                           QStringList parentGuids = {});
    QCoro::Task<CloudWriteResult> flushUdfDescriptions(QString companyGuid);
    // keepDates: month ends whose closing request failed; their stored rows are left alone.
    QCoro::Task<CloudWriteResult>
    syncStockItemClosingModels(QStringList itemGuids, std::vector<StockItemClosingData> records,
                               QString companyGuid, std::optional<QString> deleteSinceYmd = std::nullopt,
                               QStringList keepDates = {});
    QCoro::Task<CloudWriteResult> saveGodownStockClosing(std::vector<CloudRow> rows, QString companyGuid,
                                                         std::optional<QString> sinceYmd = std::nullopt,
                                                         QStringList keepDates = {});

    // ---- user-defined field catalogue gathered by the writers, stored by flushUdfDescriptions
    void resetPendingUdfDescriptions() { m_udfCatalogue.reset(); }
    void addPendingUdfEntry(const UdfCatalogueEntry &entry) { m_udfCatalogue.add(entry); }
    const std::vector<UdfCatalogueEntry> &pendingUdfEntries() const { return m_udfCatalogue.entries(); }

private:
    QCoro::Task<VoucherRemoval> surveyVouchers(CompanySchema schema, QStringList voucherGuids);
    QCoro::Task<> removeVoucherRows(CompanySchema schema, QStringList voucherGuids);
    // Runs the statements as one, each try waiting only briefly for its locks; a lock wait that runs
    // out is tried again after a pause, for up to a minute, then fails with the old books in place.
    QCoro::Task<> swapWhenFree(QStringList statements);

    UdfCatalogue m_udfCatalogue;
};

} // namespace zuvo
