#pragma once
// The stock items as a PDF table, and one dashboard metric as a report PDF (its total, the chart
// images of its cards and the revenue, expense and profit summary), both with the sample-data
// stamp while a sample company is active.

#include "models/api/chart_records.h"
#include "models/api/date_range_filter.h"
#include "models/company_model.h"
#include "services/exporters/pdf/pdf_blocks.h"
#include "services/exporters/pdf/pdf_document.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>

namespace zuvo {

class PdfExportService
{
public:
    static QCoro::Task<QByteArray> generateStockItemsPdf(QString companyName, Json rows);
    // Fails (std::invalid_argument) on image bytes in no format that can be read.
    static QCoro::Task<QByteArray> generateReportPdf(QList<QByteArray> images, Company company,
                                                     DateRangeFilter range, ReportMetric metric,
                                                     ReportValue value, RevenueExpenseProfitData totals);
    // The report's layout, which the preview paints page by page and the PDF writes.
    static PdfDocument reportDocument(const QList<QByteArray> &images, const Company &company,
                                      const DateRangeFilter &range, ReportMetric metric,
                                      const ReportValue &value, const RevenueExpenseProfitData &totals);
    static PdfBlockPtr _summaryRow(const QString &label, double amount);
    static QString reportLabel(ReportMetric metric);
};

} // namespace zuvo
