#pragma once
// The master writers: voucher types, stock groups, groups and godowns, each from parsed records to
// row maps to batched upserts into the company schema, followed by reference linking.

#include "models/tally/godown.h"
#include "models/tally/group.h"
#include "models/tally/stock_group.h"
#include "models/tally/voucher_type.h"
#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"

#include <vector>

namespace zuvo {

class MasterWriter
{
public:
    static QCoro::Task<CloudWriteResult>
    syncVoucherTypeModels(CloudDatabase &db, std::vector<VoucherType> records, QString companyGuid);
    static QCoro::Task<CloudWriteResult>
    syncStockGroupModels(CloudDatabase &db, std::vector<StockGroup> records, QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGroupModels(CloudDatabase &db, std::vector<Group> records,
                                                         QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGodownModels(CloudDatabase &db, std::vector<Godown> records,
                                                          QString companyGuid);

    // Each readies the company schema and upserts the rows.
    static QCoro::Task<CloudWriteResult> syncVoucherTypes(CloudDatabase &db, std::vector<CloudRow> rows,
                                                          QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncStockGroups(CloudDatabase &db, std::vector<CloudRow> rows,
                                                         QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGroups(CloudDatabase &db, std::vector<CloudRow> rows,
                                                    QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGodowns(CloudDatabase &db, std::vector<CloudRow> rows,
                                                     QString companyGuid);

    static const CloudInsertSpec &voucherTypeSpec();
    static const CloudInsertSpec &stockGroupSpec();
    static const CloudInsertSpec &groupSpec();
    static const CloudInsertSpec &godownSpec();
};

} // namespace zuvo
