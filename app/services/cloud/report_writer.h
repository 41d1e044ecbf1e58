#pragma once
// Saved report lines into the company's reports table: the lines of each (type, period) present are
// replaced, so a line that no longer exists in Tally disappears.

#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"

namespace zuvo {

class ReportWriter
{
public:
    // Row maps with the keys of a saved report line's map form. One line per (company, type,
    // period, name), the later one winning in the earlier one's place; pushed per company.
    static QCoro::Task<CloudWriteResult> syncReportRows(CloudDatabase &db, std::vector<CloudRow> rows);
    static QCoro::Task<CloudWriteResult> syncReports(CloudDatabase &db, std::vector<CloudRow> rows,
                                                     QString companyGuid);
    static QCoro::Task<> _ensureReportsTable(CloudDatabase &db, CompanySchema schema);
    static const CloudInsertSpec &reportSpec();
};

} // namespace zuvo
