/*
 * Turns a list of labelled amounts into a ChartScene of fixed height: a line, signed bars or
 * ranked rows. MetricMiniChartModel::build answers an empty list with an empty scene and hands the
 * rest to one of three builders. The line and the bars start from axisScene, which asks MiniScale
 * for rounded limits and a step and lays grid and labels on them; each then adds its own marks.
 * The ranked rows skip the axis and measure their lengths against the largest magnitude.
 */
#include "widgets/charts/metric_mini_chart_model.h"

#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/charts/chart_scale_rules.h"

#include <cmath>

namespace zuvo {

namespace {
QString miniTip(const ChartDataPoint &p)
{
    return formatChartLabel(p.label) + QLatin1Char('\n') + AmountFormatter::currencyShort(p.value);
}

// includeZero is true for the bars, which grow from zero, and false for the line, whose scale may
// start near its lowest amount.
ChartScene axisScene(const QList<ChartDataPoint> &points, bool includeZero, bool dark)
{
    QList<double> values;
    for (const ChartDataPoint &p : points)
        values.append(p.value);
    const MiniScale scale = MiniScale::of(values, includeZero);
    ChartScene s = chart_rules::emptyScene(MetricMiniChartModel::kHeight, dark, QString());
    s.kind = ChartSceneKind::axis;
    s.count = int(points.size());
    s.xMax = s.count - 0.5;
    s.interval = scale.interval;
    s.lower = s.adjustedMin = scale.min;
    s.upper = s.top = scale.max;
    s.valueAxisWidth = 42;
    s.valueLabelGap = 5;
    s.categoryAxisHeight = 20;
    s.categoryAngle = 0;
    s.categoryOffset = {0, 6};
    s.labelFontSize = 9.5;
    s.axisWidth = 0.8;
    for (const double at : chart_rules::intervalPositions(s)) {
        // The 0.001 keeps a limit that floating-point steps land just beside; positions further
        // out get neither label nor grid line.
        if (at < scale.min - 0.001 || at > scale.max + 0.001)
            continue;
        const bool zero = std::fabs(at) < 0.001;
        s.valueLabels.append({at, zero ? QStringLiteral("0") : AmountFormatter::shortSigned(at)});
        if (zero)
            s.grid.append({at, dark ? QColor(0x8A8A9A) : QColor(0x6B7280), 0.5, 1, {}});
        else
            s.grid.append({at, QColor(), 0.6, 0.7, {4, 3}});
    }
    const int n = s.count;
    // A quarter of the count, rounded up, so at most four periods are named: 12 points give step 3
    // and labels at 0, 3, 6 and 9.
    const int step = std::clamp((n + 3) / 4, 1, std::max(1, n));
    for (int i = 0; i < n; i += step)
        s.categoryLabels.append({double(i), formatChartLabel(points[i].label)});
    return s;
}

ChartScene buildMiniLine(const QList<ChartDataPoint> &points, const QColor &color, bool dark)
{
    ChartScene s = axisScene(points, false, dark);
    // Replaces the half-slot end that axisScene set, so the line runs from the first point to the
    // last.
    s.xMin = 0;
    s.xMax = std::max(0, s.count - 1);
    ChartLine l;
    l.shape = ChartLineShape::curved;
    l.smoothness = 0.25;
    l.color = color;
    l.width = 2;
    l.fillColor = color;
    l.fillTopOpacity = 0.22;
    l.fillBottomOpacity = 0.02;
    const QColor card = dark ? QColor(0x1E1E2A) : QColor(Qt::white);
    for (int i = 0; i < s.count; ++i) {
        l.points.append({double(i), points[i].value});
        l.tips.append(miniTip(points[i]));
        if (s.count <= 14)
            s.dots.append({double(i), points[i].value, 2.5, card, 1, color, 1.6, QString()});
    }
    s.lines.append(l);
    return s;
}

ChartScene buildMiniBars(const QList<ChartDataPoint> &points, const QColor &color, bool dark)
{
    ChartScene s = axisScene(points, true, dark);
    s.tipTwoStyles = true;
    const int n = s.count;
    const double width = n <= 6 ? 14 : n <= 12 ? 8 : n <= 24 ? 5 : 3;
    for (int i = 0; i < n; ++i) {
        const double v = points[i].value;
        ChartBar b;
        b.x = i;
        b.to = v;
        b.width = width;
        // A negative amount is red whatever colour was passed, and its lower end is the rounded
        // one, so the flat end stays on zero.
        b.color = v < 0 ? chart_rules::kRed : color;
        b.radius = 3;
        b.roundTop = v >= 0;
        b.roundBottom = v < 0;
        b.tooltip = miniTip(points[i]);
        s.bars.append(b);
    }
    return s;
}

ChartScene buildRanked(const QList<ChartDataPoint> &points, const QColor &color, bool dark)
{
    ChartScene s = chart_rules::emptyScene(MetricMiniChartModel::kHeight, dark, QString());
    s.kind = ChartSceneKind::ranked;
    s.count = int(points.size());
    double top = 0;
    for (const ChartDataPoint &p : points)
        top = std::max(top, std::fabs(p.value));
    for (qsizetype i = 0; i < points.size(); ++i) {
        const ChartDataPoint &p = points[i];
        // The length follows the magnitude but does not fall under 0.02: with a top of 500, an
        // amount of 5 would be 0.01 and becomes 0.02. If every amount is 0 the rows get 0 and
        // nothing is divided. Rows keep the order of the input, and the first is emphasised by its
        // place, not by its size.
        const double fraction = top > 0 ? std::clamp(std::fabs(p.value) / top, 0.02, 1.0) : 0.0;
        s.ranks.append({p.label.isEmpty() ? QStringLiteral("—") : p.label,
                        AmountFormatter::currencyShort(p.value), fraction, i == 0 ? 1.0 : 0.55});
    }
    s.legend.append({QString(), color, false, 6, 3, QString()}); // the bar colour, for the layout
    return s;
}
} // namespace

MetricChartShape metricChartShapeFromName(const QString &name)
{
    if (name == QLatin1String("signedTrend"))
        return MetricChartShape::signedTrend;
    return name == QLatin1String("ranking") ? MetricChartShape::ranking : MetricChartShape::trend;
}

double MiniScale::niceInterval(double range)
{
    // The negated test also catches NaN, for which the comparison is false.
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // A range of 830 gives raw 276.7, magnitude 100 and q 2.77, hence a step of 500.
    const double raw = range / 3;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double q = raw / magnitude;
    if (q <= 1)
        return magnitude;
    if (q <= 2)
        return 2 * magnitude;
    return q <= 5 ? 5 * magnitude : 10 * magnitude;
}

MiniScale MiniScale::of(const QList<double> &values, bool includeZero)
{
    if (values.isEmpty())
        return {};
    double hi = *std::max_element(values.begin(), values.end());
    double lo = *std::min_element(values.begin(), values.end());
    if (!std::isfinite(hi) || !std::isfinite(lo))
        return {};
    if (includeZero) {
        hi = std::max(hi, 0.0);
        lo = std::min(lo, 0.0);
    }
    if (hi == lo) {
        // Equal limits would leave no range: 200 alone becomes 150 to 250. With zero included they
        // can only both be 0, and then just the top moves, to 1.
        const double pad = hi == 0 ? 1 : std::fabs(hi) / 4;
        hi += pad;
        if (!includeZero)
            lo -= pad;
    }
    MiniScale s;
    s.interval = niceInterval(hi - lo);
    // Rounding outwards to whole steps keeps the values inside: 120 to 950 with a step of 500
    // gives 0 to 1000.
    s.min = std::floor(lo / s.interval) * s.interval;
    s.max = std::ceil(hi / s.interval) * s.interval;
    if (!(s.max > s.min))
        s.max = s.min + s.interval;
    return s;
}

ChartScene MetricMiniChartModel::build(const QList<ChartDataPoint> &points, MetricChartShape shape,
                                       const QColor &color, bool dark)
{
    if (points.isEmpty())
        return chart_rules::emptyScene(kHeight, dark, QString());
    switch (shape) {
    case MetricChartShape::signedTrend:
        return buildMiniBars(points, color, dark);
    case MetricChartShape::ranking:
        return buildRanked(points, color, dark);
    case MetricChartShape::trend:
        break;
    }
    return buildMiniLine(points, color, dark);
}

} // namespace zuvo
