#pragma once
// Fits a monthly trend series onto a phone chart: months grouped into financial-year quarters or
// years, neighbours merged until at most twelve points remain, and the short axis labels.

#include "models/api/chart_records.h"

#include <QString>

namespace zuvo {

enum class ChartPeriod
{
    monthly,
    quarterly,
    yearly,
};

// Yearly above 48 periods, monthly up to 16, quarterly between.
ChartPeriod autoSelectPeriod(int periods);
// The argument itself when it has no points; otherwise a new record with regrouped points.
ReportChartData aggregateChartData(const ReportChartData &data, ChartPeriod period);
// The same for the sales-versus-purchases series: two totals per group, the title carried over.
SalesPurchaseChartData aggregateSalesPurchaseData(const SalesPurchaseChartData &data, ChartPeriod period);
// Apr-24 for 202404; other labels up to 16 characters as they are, longer ones cut to 14 and "..".
QString formatChartLabel(const QString &label);
// Apr-24 for 202404; any other label whole, for an axis that breaks or cuts a name by its width.
QString chartCategoryName(const QString &label);

// The pieces, for their own tests.
QString _shortenMergedLabel(const QString &label);
QList<ChartDataPoint> _mergeChartToFit(const QList<ChartDataPoint> &points);
QList<SalesPurchaseDataPoint> _mergeComboToFit(const QList<SalesPurchaseDataPoint> &points);
QList<SalesPurchaseDataPoint> _groupComboByQuarter(const QList<SalesPurchaseDataPoint> &points);
QList<SalesPurchaseDataPoint> _groupComboByYear(const QList<SalesPurchaseDataPoint> &points);

} // namespace zuvo
