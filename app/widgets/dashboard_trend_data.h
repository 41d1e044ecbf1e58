#pragma once
// What the dashboard's three trend cards draw, worked out without a window: the series merged onto
// one label axis, the value axis in steps that follow the data's range, which labels show, the trading
// margins and their colour.

#include "models/api/chart_records.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace zuvo {

// True when a point differs from zero by more than 0.01.
bool hasAnyChartValue(const QList<ChartDataPoint> &points);
bool trendHasAnyValue(const QList<ReportChartData> &series);
// 2024 within one calendar year, 2024-25 across two.
QString rangeTrendLabel(QDate start, QDate end);
// 10L for 1,000,000, 2.5Cr, 1.5L, 5K: the short amount without trailing zeros or a space.
QString dashboardYAxisLabel(double value);
// The label position an x value stands for: within 0.001 of a whole number in 0..n-1.
std::optional<int> dashboardXAxisIndex(double x, int labelCount);
// Whether the label at position i of n is drawn (the first and last always; others on the step).
bool dashboardShowsLabel(int index, int labelCount);
// Dots on the lines only while they stay apart; thinner bars when the groups crowd.
bool dashboardShowsDots(int labelCount);
double dashboardBarWidth(int labelCount);

struct TrendAxis
{
    double niceInterval = 0;
    double maxY = 0;
};
// About four steps of 1, 2 or 5 times a power of ten (ten lakh when there is nothing to draw); 15 %
// of one interval free above the top line.
TrendAxis trendAxis(double largest);

// (sales - purchases) / sales x 100 when sales are above zero, else 0.
double tradingMargin(double sales, double purchases);
QColor marginColor(double averageMargin);
struct MarginAxis
{
    double bottom = 0;
    double top = 0;
    double interval = 0;
};
// The margin card's value axis: from below the lowest month to above the highest, with a whole step
// at or above the highest month (the grid lines stand at whole steps under the top).
MarginAxis marginAxis(const QList<double> &margins);

struct PreparedTrend
{
    QStringList sortedLabels;
    QHash<QString, double> salesMap;    // absolute values
    QHash<QString, double> purchaseMap; // absolute values
    QList<double> salesY;               // by position, 0 where a series lacks the label
    QList<double> purchaseY;
    double maxY = 0;
    double niceInterval = 0;
};
// None when both series are empty.
std::optional<PreparedTrend> prepareTrendData(const QList<ChartDataPoint> &sales,
                                              const QList<ChartDataPoint> &purchase);

struct CombinedTrend
{
    PreparedTrend base;    // labels over all three series, axis over sales, purchases and gaps
    QList<double> gaps;    // sales less purchases, signed
    QList<double> margins; // per label
    double averageMargin = 0;
    bool hasData = false; // any sales, purchase or gap above 0.01
};
// None when all three series are empty.
std::optional<CombinedTrend> prepareCombinedTrend(const QList<ChartDataPoint> &sales,
                                                  const QList<ChartDataPoint> &purchase,
                                                  const QList<ChartDataPoint> &profit);

} // namespace zuvo
