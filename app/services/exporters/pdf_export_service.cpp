/*
 * Lays out the stock item list and the dashboard metric report as lists of PDF blocks and renders
 * them to bytes. The report takes two steps: reportDocument() builds the layout without rendering
 * it, and generateReportPdf() renders that same layout, so a preview and the written file agree.
 * Page theme, banner and footer come from DemoExportMarker on both paths. Figures arrive as
 * arguments and no state is kept here between calls.
 */
#include "services/exporters/pdf_export_service.h"

#include "services/exporters/demo_export_marker.h"
#include "services/exporters/excel_export_service.h"
#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"

namespace zuvo {

namespace {

// Sets size and weight only; colour and the other fields keep the defaults of PdfTextStyle.
PdfTextStyle peStyle(double size, bool bold = false)
{
    PdfTextStyle s;
    s.size = size;
    s.bold = bold;
    return s;
}

// The page numbers passed in are ignored. The marker is asked when the footer is called, not when
// the document is built, so the text follows the marker's state at that moment.
PdfDocument::Footer peFooter()
{
    return [](int, int) { return DemoExportMarker::footerOrEmpty(); };
}

} // namespace

QString PdfExportService::reportLabel(ReportMetric metric)
{
    switch (metric) {
    case ReportMetric::sales:
        return QStringLiteral("Net Sales");
    case ReportMetric::purchase:
        return QStringLiteral("Net Purchase");
    case ReportMetric::profit:
        return QStringLiteral("Gross Profit");
    case ReportMetric::receivable:
        return QStringLiteral("Receivables");
    case ReportMetric::payable:
        return QStringLiteral("Payables");
    case ReportMetric::receipts:
        return QStringLiteral("Receipts");
    case ReportMetric::payments:
        return QStringLiteral("Payments");
    case ReportMetric::gst:
        return QStringLiteral("GST");
    case ReportMetric::stock:
        return QStringLiteral("Stock");
    }
    // Reached only by a value outside the listed metrics. The switch has no default, which lets a
    // compiler warn when a new metric has no label.
    return QString();
}

QCoro::Task<QByteArray> PdfExportService::generateStockItemsPdf(QString companyName, Json rows)
{
    std::vector<PdfTable::Row> cells;
    // A missing or null figure prints as "0". The contains() test must come first, because [] on a
    // const Json object may not be given a key it lacks.
    const auto number = [](const Json &row, const char *key) {
        return row.contains(key) && !row[key].is_null() ? ExcelExportService::_plain(row[key])
                                                        : QStringLiteral("0");
    };
    for (const Json &r : rows) {
        // Unlike the figures, a missing name prints as an empty cell, not "0".
        const bool named = r.contains("name") && !r["name"].is_null();
        cells.push_back(
            {{named ? ExcelExportService::_plain(r["name"]) : QString(), ExcelExportService::_group(r),
              number(r, "quantity"), number(r, "rate"), ExcelExportService::_value(r)}});
    }
    PdfTable::Style style;
    style.header = peStyle(10, true);
    style.body = peStyle(9);
    style.gridWidth = 0.5;
    // Five default columns, to match the five headings and the five cells built for each row; a
    // new column has to be added in all three places.
    std::vector<PdfBlockPtr> body{
        pdf::text(QStringLiteral("Stock Items - ") + companyName, peStyle(18, true)), pdf::gap(10),
        std::make_shared<PdfTable>(std::vector<PdfTable::Column>(5),
                                   QStringList{QStringLiteral("Name"), QStringLiteral("Group"),
                                               QStringLiteral("Quantity"), QStringLiteral("Rate"),
                                               QStringLiteral("Value")},
                                   std::move(cells), std::move(style))};
    const PdfDocument document(DemoExportMarker::pageTheme(), DemoExportMarker::withBanner(std::move(body)),
                               peFooter());
    co_return document.render(QStringLiteral("Stock Items")).bytes;
}

// The amount keeps its natural width and the label takes the rest, which lines the amounts up on
// the right. Two decimals and no digit grouping: 123456.5 prints as "123456.50".
PdfBlockPtr PdfExportService::_summaryRow(const QString &label, double amount)
{
    return pdf::padded(pdf::row({PdfRow::flex(pdf::text(label, peStyle(11))),
                                 PdfRow::natural(pdf::text(QString::number(amount, 'f', 2), peStyle(11, true),
                                                           PdfAlign::right))}),
                       0, 2, 0, 2);
}

PdfDocument PdfExportService::reportDocument(const QList<QByteArray> &images, const Company &company,
                                             const DateRangeFilter &range, ReportMetric metric,
                                             const ReportValue &value, const RevenueExpenseProfitData &totals)
{
    const QString label = reportLabel(metric);
    std::vector<PdfBlockPtr> body;
    // The banner can be null, and a null block must not enter the list, so it is added only when
    // there is one.
    if (PdfBlockPtr banner = DemoExportMarker::headerBanner())
        body.push_back(banner);
    body.push_back(pdf::text(label + QStringLiteral(" Report"), peStyle(20, true)));
    body.push_back(pdf::text(company.company_name, peStyle(14)));
    body.push_back(pdf::text(range.displayText(), peStyle(11)));
    body.push_back(pdf::gap(20));
    // Bottom alignment sets the label of size 12 level with the foot of the larger figure of size
    // 16.
    body.push_back(pdf::row({PdfRow::flex(pdf::text(QStringLiteral("Total ") + label, peStyle(12))),
                             PdfRow::natural(pdf::text(value.value + QLatin1Char(' ') + value.unit,
                                                       peStyle(16, true), PdfAlign::right))},
                            0, PdfRow::VAlign::bottom));
    body.push_back(pdf::gap(20));
    // Images are drawn 400 wide and centred, in the order given; with an empty list the summary
    // follows directly.
    for (const QByteArray &image : images) {
        body.push_back(std::make_shared<PdfImage>(image, 400, PdfAlign::center));
        body.push_back(pdf::gap(10));
    }
    // Each row says what its figure is: the P&L's sales, purchases and gross profit; the stock
    // screen reads no P&L, so its third figure is sales less purchases.
    const QString third = metric == ReportMetric::stock ? QStringLiteral("Sales less Purchases")
                                                        : QStringLiteral("Gross Profit");
    body.push_back(pdf::text(QStringLiteral("Sales / Purchases / ") + third, peStyle(15, true)));
    body.push_back(_summaryRow(QStringLiteral("Sales"), totals.revenue));
    body.push_back(_summaryRow(QStringLiteral("Purchases"), totals.expense));
    // The figure is printed as passed in, whichever label it carries; it is not worked out from
    // the two rows above.
    body.push_back(_summaryRow(third, totals.profit));
    body.push_back(pdf::gap(20));
    return PdfDocument(DemoExportMarker::pageTheme(), std::move(body), peFooter());
}

// Arguments are held by value in the coroutine's frame, so the references handed to
// reportDocument() stay valid. An exception from unreadable image bytes is kept in the task and
// reaches the caller when it awaits the result.
QCoro::Task<QByteArray> PdfExportService::generateReportPdf(QList<QByteArray> images, Company company,
                                                            DateRangeFilter range, ReportMetric metric,
                                                            ReportValue value,
                                                            RevenueExpenseProfitData totals)
{
    const PdfDocument document = reportDocument(images, company, range, metric, value, totals);
    co_return document.render(reportLabel(metric) + QStringLiteral(" Report")).bytes;
}

} // namespace zuvo
