#pragma once
// The master writers: voucher types, stock groups, groups and godowns, each from parsed records to
// row maps to batched upserts into the company schema, followed by reference linking.

#include "models/tally/godown.h"
#include "models/tally/group.h"
#include "models/tally/stock_group.h"
#include "models/tally/voucher_type.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_batch_writer.h"

#include <vector>

namespace zuvo {

class MasterWriter
{
public:
    static QCoro::Task<CloudWriteResult> syncVoucherTypeModels(AwsSyncService &service, std::vector<VoucherType> records,
                                                               QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncStockGroupModels(AwsSyncService &service, std::vector<StockGroup> records,
                                                              QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGroupModels(AwsSyncService &service, std::vector<Group> records,
                                                         QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGodownModels(AwsSyncService &service, std::vector<Godown> records,
                                                          QString companyGuid);

    static QCoro::Task<CloudWriteResult> syncVoucherTypes(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncStockGroups(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGroups(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid);
    static QCoro::Task<CloudWriteResult> syncGodowns(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid);

    static const CloudInsertSpec &voucherTypeSpec();
    static const CloudInsertSpec &stockGroupSpec();
    static const CloudInsertSpec &groupSpec();
    static const CloudInsertSpec &godownSpec();
};

} // namespace zuvo
