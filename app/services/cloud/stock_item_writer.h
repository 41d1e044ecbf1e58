#pragma once
// The stock item writers: one row per item in stock_items, with the latest HSN, GST and MRP details
// summarised on it, and the item's HSN, GST and opening-batch histories in their own tables.

#include "models/tally/stock_item.h"
#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"

#include <QVariantMap>
#include <map>
#include <vector>

namespace zuvo {

class StockItemWriter
{
public:
    static QCoro::Task<CloudWriteResult> syncStockItemModels(CloudDatabase &db, std::vector<StockItem> items,
                                                             QString companyGuid);
    static CloudRow _stockItemToMap(const StockItem &item, const QString &companyGuid);

    static QCoro::Task<CloudWriteResult> syncStockItems(CloudDatabase &db, std::vector<CloudRow> rows,
                                                        CompanySchema schema);
    enum class History
    {
        Hsn,
        Gst,
        BatchAllocation
    };
    // Replaces the rows of every item in itemGuids and of every item the rows name.
    static QCoro::Task<CloudWriteResult> syncHistory(CloudDatabase &db, History history,
                                                     std::vector<CloudRow> rows, CompanySchema schema,
                                                     QStringList itemGuids);

    // The latest detail by date (ties keep the earlier one); nullptr for an empty list.
    static const HSNDetail *_latestHsn(const std::vector<HSNDetail> &details);
    static const GSTDetail *_latestGst(const std::vector<GSTDetail> &details);
    static const MRPDetail *_latestMrp(const std::vector<MRPDetail> &details);
    // Rates of "CGST", "SGST/UTGST", "IGST", "Cess" and "State Cess" (absent when not listed).
    static std::map<QString, std::optional<double>> _extractGstRates(const GSTDetail *latest);

    static const CloudInsertSpec &stockItemSpec();
    static const CloudInsertSpec &historySpec(History history);
};

} // namespace zuvo
