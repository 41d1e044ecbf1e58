#pragma once
// User-defined field values (udf_values) and the catalogue of fields and their distinct values
// (udf_descriptions). Values are replaced per parent; catalogue entries are gathered while values
// are written and stored once per sync by flushUdfDescriptions.

#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_batch_writer.h"

namespace zuvo {

class UdfWriter
{
public:
    // Replaces the values of every parent in parentGuids and of every parent the rows name.
    static QCoro::Task<CloudWriteResult> syncUdfs(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid,
                                                  QStringList parentGuids = {});
    static QCoro::Task<CloudWriteResult> flushUdfDescriptions(AwsSyncService &service, QString companyGuid);
    static QCoro::Task<QString> _ensureCompanyUdfDescriptionsReady(AwsSyncService &service, QString companyGuid);

    static const CloudInsertSpec &valueSpec();
    static const CloudInsertSpec &descriptionSpec();
};

} // namespace zuvo
