// AwsSyncService: the table writers, each kept with its table family.

#include "services/cloud/aws_sync_service.h"

#include "services/cloud/ledger_writer.h"
#include "services/cloud/master_writer.h"
#include "services/cloud/report_writer.h"
#include "services/cloud/stock_closing_writer.h"
#include "services/cloud/stock_item_writer.h"
#include "services/cloud/udf_writer.h"
#include "services/cloud/voucher_writer.h"

namespace zuvo {

// Gives callers one object for the cloud's table writes and passes each call to the writer class
// for that family of tables. The methods move their arguments on, pass *this so the writer can
// work through this service, and return the writer's task as it is. None of them is a coroutine,
// so there is no retry, check or error handling at this level. This object should outlive the
// returned task.
QCoro::Task<CloudWriteResult> AwsSyncService::syncGodownModels(std::vector<Godown> records, QString companyGuid)
{
    return MasterWriter::syncGodownModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncGroupModels(std::vector<Group> records, QString companyGuid)
{
    return MasterWriter::syncGroupModels(*this, std::move(records), std::move(companyGuid));
}

// Ledgers have a writer of their own, apart from the groups, godowns and voucher types that
// MasterWriter handles.
QCoro::Task<CloudWriteResult> AwsSyncService::syncLedgerModels(std::vector<Ledger> records, QString companyGuid)
{
    return LedgerWriter::syncLedgerModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncStockGroupModels(std::vector<StockGroup> records, QString companyGuid)
{
    return MasterWriter::syncStockGroupModels(*this, std::move(records), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncVoucherTypeModels(std::vector<VoucherType> records, QString companyGuid)
{
    return MasterWriter::syncVoucherTypeModels(*this, std::move(records), std::move(companyGuid));
}

// The one writer call here that takes no company GUID, so the writer gets nothing but the rows to
// tell companies apart. The conversion runs during the call itself, so an exception from it is
// thrown at once and not when the task is awaited.
QCoro::Task<CloudWriteResult> AwsSyncService::syncReportModels(std::vector<Report> reports)
{
    std::vector<CloudRow> rows;
    rows.reserve(reports.size());
    // Each report becomes one row, in the order given. An empty list still reaches the writer, as
    // an empty set of rows.
    for (const Report &report : reports)
        rows.push_back(CloudRow::fromJson(report.toMap()));
    return ReportWriter::syncReportRows(*this, std::move(rows));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncStockItemModels(std::vector<StockItem> items, QString companyGuid)
{
    return StockItemWriter::syncStockItemModels(*this, std::move(items), std::move(companyGuid));
}

QCoro::Task<CloudWriteResult> AwsSyncService::syncVoucherModels(std::vector<Voucher> vouchers, QString companyGuid)
{
    return VoucherWriter::syncVoucherModels(*this, std::move(vouchers), std::move(companyGuid));
}

// The parents come as a list of their own beside the rows, so a caller can also name a parent for
// which it has no row.
QCoro::Task<CloudWriteResult> AwsSyncService::syncUdfs(std::vector<CloudRow> rows, QString companyGuid, QStringList parentGuids)
{
    return UdfWriter::syncUdfs(*this, std::move(rows), std::move(companyGuid), std::move(parentGuids));
}

// Takes no rows: the caller supplies only the company, and what gets written has to be known to
// the UDF writer or this service already.
QCoro::Task<CloudWriteResult> AwsSyncService::flushUdfDescriptions(QString companyGuid)
{
    return UdfWriter::flushUdfDescriptions(*this, std::move(companyGuid));
}

// Items are listed apart from their records, so an item without any record can still be named. An
// absent deleteSinceYmd is passed on as absent, which the writer can tell from an empty string.
QCoro::Task<CloudWriteResult> AwsSyncService::syncStockItemClosingModels(QStringList itemGuids,
                                                                         std::vector<StockItemClosingData> records,
                                                                         QString companyGuid,
                                                                         std::optional<QString> deleteSinceYmd,
                                                                         QStringList keepDates)
{
    return StockClosingWriter::syncStockItemClosingModels(*this, std::move(itemGuids), std::move(records),
                                                          std::move(companyGuid), std::move(deleteSinceYmd),
                                                          std::move(keepDates));
}

// Shares StockClosingWriter with the item closings, but takes finished rows and no item list.
// sinceYmd and keepDates are handed over unchanged, with no check here that the dates agree with
// the rows.
QCoro::Task<CloudWriteResult> AwsSyncService::saveGodownStockClosing(std::vector<CloudRow> rows, QString companyGuid,
                                                                     std::optional<QString> sinceYmd, QStringList keepDates)
{
    return StockClosingWriter::saveGodownStockClosing(*this, std::move(rows), std::move(companyGuid), std::move(sinceYmd),
                                                      std::move(keepDates));
}

} // namespace zuvo
