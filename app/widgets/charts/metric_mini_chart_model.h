#pragma once
// The small chart under a metric row: a line for a flowing amount, bars for a series that can go
// below zero, or ranked bars for a top-five list. About three steps of 1, 2, 5 or 10 × 10^k.

#include "models/api/chart_records.h"
#include "widgets/charts/chart_scene.h"

namespace zuvo {

enum class MetricChartShape
{
    trend,       // a line
    signedTrend, // bars, red below zero
    ranking,     // ranked bars for a top-five list
};

// "trend", "signedTrend", "ranking"; trend for any other name.
MetricChartShape metricChartShapeFromName(const QString &name);

struct MiniScale
{
    double min = 0;
    double max = 1;
    double interval = 1;

    static MiniScale of(const QList<double> &values, bool includeZero);
    static double niceInterval(double range);
};

class MetricMiniChartModel
{
public:
    static constexpr double kHeight = 150;
    static ChartScene build(const QList<ChartDataPoint> &points, MetricChartShape shape, const QColor &color,
                            bool dark);
};

} // namespace zuvo
