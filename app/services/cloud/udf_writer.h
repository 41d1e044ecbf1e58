#pragma once
// User-defined field values (udf_values) and the catalogue of fields and their distinct values
// (udf_descriptions). Values are replaced per parent; catalogue entries are gathered while values
// are written and stored once per sync by flushUdfDescriptions.

#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/udf_catalogue.h"

namespace zuvo {

class UdfWriter
{
public:
    // Replaces the values of every parent in parentGuids and of every parent the rows name.
    static QCoro::Task<CloudWriteResult> syncUdfs(CloudDatabase &db, UdfCatalogue &catalogue,
                                                  std::vector<CloudRow> rows, CompanySchema schema,
                                                  QStringList parentGuids = {});
    static QCoro::Task<CloudWriteResult> syncUdfs(CloudDatabase &db, UdfCatalogue &catalogue,
                                                  std::vector<CloudRow> rows, QString companyGuid,
                                                  QStringList parentGuids = {});
    static QCoro::Task<CloudWriteResult> flushUdfDescriptions(CloudDatabase &db, UdfCatalogue &catalogue,
                                                              QString companyGuid);
    static QCoro::Task<CompanySchema> _ensureCompanyUdfDescriptionsReady(CloudDatabase &db,
                                                                         QString companyGuid);

    static const CloudInsertSpec &valueSpec();
    static const CloudInsertSpec &descriptionSpec();
};

} // namespace zuvo
