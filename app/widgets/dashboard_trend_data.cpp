/*
 * Turns raw sales, purchase and profit points into plain numbers the trend cards can draw, in free
 * functions that keep no state between calls. The two prepare functions follow the same path:
 * choose one grouping period over all their series, aggregate each series with it, merge the
 * labels, spread the values out by label position, then fit the value axis to the largest value
 * found. The order matters, because positions are only comparable once the series share both
 * period and label list. The remaining functions answer small drawing questions about labels,
 * bars, colours and the margin axis from the numbers they are given.
 */
#include "widgets/dashboard_trend_data.h"

#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/charts/chart_scale_rules.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {
constexpr double kTenLakh = 1000000.0;

QList<ChartDataPoint> aggregated(const QList<ChartDataPoint> &points, ChartPeriod period)
{
    ReportChartData wrapped;
    wrapped.points = points;
    return aggregateChartData(wrapped, period).points;
}

// Labels in first-seen order: the longest series first (the earlier on equal lengths), then the
// rest of each series in turn.
QStringList orderedLabels(const QList<QList<ChartDataPoint>> &series)
{
    // Callers pass at least one series, since series[longest] is read without a check. The strict
    // comparison below keeps the earlier of two equally long series.
    qsizetype longest = 0;
    for (qsizetype i = 1; i < series.size(); ++i)
        if (series[i].size() > series[longest].size())
            longest = i;
    QStringList labels;
    QSet<QString> seen;
    const auto take = [&](const QList<ChartDataPoint> &points) {
        for (const ChartDataPoint &p : points)
            if (!seen.contains(p.label)) {
                seen.insert(p.label);
                labels.append(p.label);
            }
    };
    take(series[longest]);
    // The longest series comes round again here but adds nothing, as its labels are already in
    // `seen`.
    for (const auto &points : series)
        take(points);
    return labels;
}

// Keyed by label, so a label that occurs twice keeps its last value and the two are not summed. A
// value of -500 is stored as 500.
QHash<QString, double> absoluteMap(const QList<ChartDataPoint> &points)
{
    QHash<QString, double> map;
    for (const ChartDataPoint &p : points)
        map.insert(p.label, std::abs(p.value));
    return map;
}

// Counts each label once however many series carry it: twelve months present in both sales and
// purchases count as 12, not 24. It has to see the points before aggregation, because its answer
// decides how they are aggregated.
ChartPeriod groupingFor(const QList<QList<ChartDataPoint>> &series)
{
    QSet<QString> distinct;
    for (const auto &points : series)
        for (const ChartDataPoint &p : points)
            distinct.insert(p.label);
    return autoSelectPeriod(int(distinct.size()));
}

PreparedTrend spread(const QStringList &labels, QHash<QString, double> sales, QHash<QString, double> purchase)
{
    PreparedTrend out;
    out.sortedLabels = labels;
    // Both lists gain one entry per label, so an index into sortedLabels is valid in salesY and
    // purchaseY too. The maps are moved into the result only after this loop has read them.
    for (const QString &label : labels) {
        out.salesY.append(sales.value(label, 0.0));
        out.purchaseY.append(purchase.value(label, 0.0));
    }
    out.salesMap = std::move(sales);
    out.purchaseMap = std::move(purchase);
    return out;
}

// Starts from `from`, so calls can be nested to get the maximum over several lists, and an empty
// list hands `from` back unchanged.
double largestOf(const QList<double> &values, double from)
{
    for (double v : values)
        from = std::max(from, v);
    return from;
}
} // namespace

bool hasAnyChartValue(const QList<ChartDataPoint> &points)
{
    return std::any_of(points.begin(), points.end(),
                       [](const ChartDataPoint &p) { return std::abs(p.value) > 0.01; });
}

bool trendHasAnyValue(const QList<ReportChartData> &series)
{
    return std::any_of(series.begin(), series.end(),
                       [](const ReportChartData &d) { return hasAnyChartValue(d.points); });
}

QString rangeTrendLabel(QDate start, QDate end)
{
    if (start.year() == end.year())
        return QString::number(start.year());
    // April 2024 to March 2025 gives "2024-25": the end year loses its first two digits.
    return QString::number(start.year()) + QLatin1Char('-') + QString::number(end.year()).mid(2);
}

QString dashboardYAxisLabel(double value)
{
    const ShortAmount amount = AmountFormatter::format(value);
    QString number = amount.value;
    // Without this check a whole number would lose its own zeros and "10" would become "1". With a
    // point, "2.50" becomes "2.5" and "10.00" becomes "10", the point going with the zeros.
    if (number.contains(QLatin1Char('.'))) {
        static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
        number.remove(trailing);
    }
    return number + amount.unit;
}

std::optional<int> dashboardXAxisIndex(double x, int labelCount)
{
    // For 5 labels, 3.0004 gives index 3, while 2.5 is half a step from its nearest whole number
    // and 5 is past the last index 4, so both give nothing. With no labels, no position is valid.
    const double rounded = std::round(x);
    if (std::abs(x - rounded) > 0.001 || rounded < 0 || rounded > labelCount - 1)
        return std::nullopt;
    return int(rounded);
}

bool dashboardShowsLabel(int index, int labelCount)
{
    if (index < 0 || index >= labelCount)
        return false;
    if (labelCount <= 6 || index == 0 || index == labelCount - 1)
        return true;
    // The step widens with the number of labels, and a step that falls directly before the last
    // label is dropped to leave that one room. With 18 labels the step is 4: indexes 0, 4, 8, 12
    // and 17 are drawn and 16 is not.
    const int step = labelCount <= 12 ? 3 : labelCount <= 18 ? 4 : 6;
    return index % step == 0 && index < labelCount - 2;
}

bool dashboardShowsDots(int labelCount)
{
    return labelCount <= 12;
}

double dashboardBarWidth(int labelCount)
{
    return labelCount <= 8 ? 10 : 6;
}

TrendAxis trendAxis(double largest)
{
    TrendAxis axis;
    // Steps of 1, 2 or 5 of the data's own magnitude: months near 60 K on a 10 L axis lie flat.
    axis.niceInterval = largest > 0 ? chart_rules::niceInterval(largest) : kTenLakh;
    // Rounds up to a whole number of intervals, then adds the headroom. With an interval of
    // 20,000, a largest value of 65,000 gives 80,000 + 3,000 = 83,000. With nothing to draw the
    // top is 150,000, so the axis still has a height.
    axis.maxY = std::ceil(largest / axis.niceInterval) * axis.niceInterval + 0.15 * axis.niceInterval;
    return axis;
}

// Has no lower limit: sales of 100 against purchases of 1,000 give -900, which is why marginAxis
// can reach below -100. The test on sales also prevents a division by zero.
double tradingMargin(double sales, double purchases)
{
    return sales > 0 ? (sales - purchases) / sales * 100 : 0;
}

// Each threshold belongs to the better band: 20 is green, 19.9 and 10 are amber, 9.9 is red.
QColor marginColor(double averageMargin)
{
    if (averageMargin >= 20)
        return QColor::fromRgba(0xFF22C55E);
    if (averageMargin >= 10)
        return QColor::fromRgba(0xFFF59E0B);
    return QColor::fromRgba(0xFFEF4444);
}

MarginAxis marginAxis(const QList<double> &margins)
{
    // With no margins low and high are both 0, and the result is an axis from -5 to 10 in steps of
    // 5.
    double low = margins.isEmpty() ? 0 : margins.first();
    double high = low;
    for (double m : margins) {
        low = std::min(low, m);
        high = std::max(high, m);
    }
    MarginAxis axis;
    // Five points of room below the lowest month, at first held within -100 to 100. A low of -300
    // is cut to -100 here, then the next step takes it to -310.
    axis.bottom = std::clamp(low - 5, -100.0, 100.0);
    // A month whose purchases far exceed its sales (a margin of -95 % or under) stays on the chart,
    // above its foot: the axis reaches down past it, to a round ten below.
    if (low - 5 < axis.bottom)
        axis.bottom = std::floor((low - 5) / 10) * 10;
    axis.top = std::max(high + 10, -90.0);
    if (axis.top <= axis.bottom)
        axis.top = axis.bottom + 10;
    // Margins of 10 and 30 give an axis from 5 to 40 and a step of 9. Margins of -300 and 20 give
    // -310 to 30: the step is capped at 25, which would make over 13 lines, so it is widened to
    // 100, and the top then rises to 115.
    axis.interval = std::clamp(std::ceil((axis.top - axis.bottom) / 4), 5.0, 25.0);
    // So wide an axis keeps about four grid lines, in steps of 25.
    if ((axis.top - axis.bottom) / axis.interval > 8)
        axis.interval = std::ceil((axis.top - axis.bottom) / 4 / 25) * 25;
    // The grid lines are drawn at whole steps below the top: one of them stands at or above the
    // highest month, with room over it, so the line never climbs past the last labelled line.
    axis.top = std::max(axis.top, std::ceil(high / axis.interval) * axis.interval + 0.15 * axis.interval);
    return axis;
}

std::optional<PreparedTrend> prepareTrendData(const QList<ChartDataPoint> &sales,
                                              const QList<ChartDataPoint> &purchase)
{
    if (sales.isEmpty() && purchase.isEmpty())
        return std::nullopt;
    // One period for both series: grouped separately, one could end up with labels the other never
    // has, and the bars would not pair up.
    const ChartPeriod period = groupingFor({sales, purchase});
    const QList<ChartDataPoint> s = aggregated(sales, period);
    const QList<ChartDataPoint> p = aggregated(purchase, period);
    PreparedTrend out = spread(orderedLabels({s, p}), absoluteMap(s), absoluteMap(p));
    const TrendAxis axis = trendAxis(largestOf(out.purchaseY, largestOf(out.salesY, 0)));
    out.niceInterval = axis.niceInterval;
    out.maxY = axis.maxY;
    return out;
}

std::optional<CombinedTrend> prepareCombinedTrend(const QList<ChartDataPoint> &sales,
                                                  const QList<ChartDataPoint> &purchase,
                                                  const QList<ChartDataPoint> &profit)
{
    if (sales.isEmpty() && purchase.isEmpty() && profit.isEmpty())
        return std::nullopt;
    const ChartPeriod period = groupingFor({sales, purchase, profit});
    const QList<ChartDataPoint> s = aggregated(sales, period);
    const QList<ChartDataPoint> p = aggregated(purchase, period);
    // Profit takes part in the choice of period and in the labels, but its values are not drawn:
    // the gap below is worked out from sales and purchases.
    const QList<ChartDataPoint> g = aggregated(profit, period);
    CombinedTrend out;
    out.base = spread(orderedLabels({s, p, g}), absoluteMap(s), absoluteMap(p));
    double largest = largestOf(out.base.purchaseY, largestOf(out.base.salesY, 0));
    double marginSum = 0;
    for (qsizetype i = 0; i < out.base.sortedLabels.size(); ++i) {
        const double gap = out.base.salesY[i] - out.base.purchaseY[i];
        out.gaps.append(gap);
        out.margins.append(tradingMargin(out.base.salesY[i], out.base.purchaseY[i]));
        marginSum += out.margins.last();
        largest = std::max(largest, std::abs(gap));
        out.hasData =
            out.hasData || out.base.salesY[i] > 0.01 || out.base.purchaseY[i] > 0.01 || std::abs(gap) > 0.01;
    }
    // A plain mean over the labels, not weighted by sales. A month at 50 % and a month without
    // sales, which counts as 0, average 25.
    if (!out.margins.isEmpty())
        out.averageMargin = marginSum / double(out.margins.size());
    const TrendAxis axis = trendAxis(largest);
    out.base.niceInterval = axis.niceInterval;
    out.base.maxY = axis.maxY;
    return out;
}

} // namespace zuvo
