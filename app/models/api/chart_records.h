#pragma once
// The plain records the metric and chart families fill for the dashboards and analysis screens.

#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

// The nine dashboard metrics in list order (their presentation: widgets/report_metric.h).
enum class ReportMetric
{
    sales,
    purchase,
    profit,
    receivable,
    payable,
    receipts,
    payments,
    gst,
    stock,
};

struct ReportValue
{
    QString value;
    QString unit;
    QString label;
    QString secondary;
    bool positive = true;
};

// The eleven chart kinds, in the order the chart-type selector offers them.
enum class ReportChartType
{
    bar,
    line,
    area,
    pie,
    horizontalBar,
    scatter,
    stepLine,
    rangeLine,
    gradientBar,
    lollipop,
    candlestick,
};

QList<ReportChartType> allReportChartTypes();
// "horizontalBar"; the selector shows it as "HORIZONTALBAR".
QString reportChartTypeName(ReportChartType type);
QString reportChartTypeSelectorName(ReportChartType type);
// The kind of that name; bar for a name that is none.
ReportChartType reportChartTypeFromName(const QString &name);

struct ChartDataPoint
{
    QString label;
    double value = 0;
};

struct ChartLegendItem
{
    QString label;
    quint32 color = 0;
};

struct ReportChartData
{
    QList<ChartDataPoint> points;
    ReportChartType chartType = ReportChartType::bar;
    QString title;
    QList<ChartLegendItem> legend;
};

struct SalesPurchaseDataPoint
{
    QString label;
    double sales = 0;
    double purchase = 0;
};

struct SalesPurchaseChartData
{
    QList<SalesPurchaseDataPoint> points;
    QString title;
};

struct TopSellingItem
{
    qint64 rank = 0;
    QString name;
    qint64 units = 0;
    double revenue = 0;
    // No source reports an item's change yet: without one, none is shown.
    std::optional<double> growthPercent;
    bool growthIsPositive = true;
};

struct RevenueExpenseProfitData
{
    double revenue = 0;
    double expense = 0;
    double profit = 0;
};

} // namespace zuvo
