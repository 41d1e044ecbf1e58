#pragma once
// The picture of one report series in any of the eleven chart kinds, computed without a window:
// the nice interval with 2 % headroom, the signed lower bound, which axis positions carry a label,
// the marks with their colours and tooltips, and the empty states.

#include "models/api/chart_records.h"
#include "widgets/charts/chart_scene.h"

namespace zuvo {

class ReportChartModel
{
public:
    static ChartScene build(const ReportChartData &series, double height, bool dark);

    // The axis step for a largest value: 1, 2, 5 or 10 times a power of ten, about four steps.
    static double niceInterval(double largest);
    static double scaleTop(double largest, double interval);
    // The smallest value (never above 0) rounded down to the interval.
    static double adjustedMinY(const QList<ChartDataPoint> &points, double interval);

    static const QList<QColor> &piePalette();
    static QString emptyText();
    static QString notEnoughForCandles();
};

} // namespace zuvo
