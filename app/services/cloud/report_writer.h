#pragma once
// Saved report lines into the company's reports table: the lines of each (type, period) present are
// replaced, so a line that no longer exists in Tally disappears.

#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_batch_writer.h"

namespace zuvo {

class ReportWriter
{
public:
    // Row maps with the keys of a saved report line's map form. One line per (company, type,
    // period, name), the later one winning in the earlier one's place; pushed per company.
    static QCoro::Task<CloudWriteResult> syncReportRows(AwsSyncService &service, std::vector<CloudRow> rows);
    static QCoro::Task<CloudWriteResult> syncReports(AwsSyncService &service, std::vector<CloudRow> rows, QString companyGuid);
    static QCoro::Task<> _ensureReportsTable(AwsSyncService &service, QString schema);
    static const CloudInsertSpec &reportSpec();
};

} // namespace zuvo
