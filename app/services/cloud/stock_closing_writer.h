#pragma once
// Stock closing snapshots: per item and month-end in stock_item_closing_balance, and per item,
// godown and batch in godown_stock_closing. A refresh replaces the dates from a since date on
// (all dates without one), except the dates whose figures could not be fetched: those keep their
// stored rows.

#include "models/tally/stock_item_closing_data.h"
#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"

#include <QSet>
#include <vector>

namespace zuvo {

class StockClosingWriter
{
public:
    // keepDates: yyyymmdd closing dates (month ends) whose request failed; their rows stay.
    static QCoro::Task<CloudWriteResult>
    syncStockItemClosingModels(CloudDatabase &db, QStringList itemGuids,
                               std::vector<StockItemClosingData> records, QString companyGuid,
                               std::optional<QString> deleteSinceYmd = std::nullopt,
                               QStringList keepDates = {});
    static QCoro::Task<CloudWriteResult>
    syncStockItemClosingBalance(CloudDatabase &db, std::vector<CloudRow> rows, CompanySchema schema,
                                std::optional<QString> sinceYmd, QStringList keepDates = {});
    // Rows keyed "stock_item_name", "godown_name", "batch_name", "quantity", "rate", "amount", "as_on_date".
    static QCoro::Task<CloudWriteResult> saveGodownStockClosing(CloudDatabase &db, std::vector<CloudRow> rows,
                                                                QString companyGuid,
                                                                std::optional<QString> sinceYmd,
                                                                QStringList keepDates = {});

    static const CloudInsertSpec &itemClosingSpec();
    static const CloudInsertSpec &godownClosingSpec();
};

} // namespace zuvo
