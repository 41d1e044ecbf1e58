/*
 * Turns three stored series into one map per trend card. combined(), gap() and margin() compute
 * their map afresh on each read: fromVariant() restores the points, a prepare function aligns them
 * by period, and the helpers above the class methods shape the result into ticks, curves, texts
 * and tooltips. When preparation gives nothing, the map holds only a false "visible". The
 * per-period lists share one index, so position i means the same period in labels, values and
 * tips; the curves are denser and have their own x.
 */
#include "widgets/dashboard_trend_charts.h"

#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/dashboard_trend_data.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <functional>

namespace zuvo {

namespace {
QVariantList numbers(const QList<double> &values)
{
    QVariantList out;
    for (double v : values)
        out.append(v);
    return out;
}

// Ticks at every interval, none at the axis ends.
QVariantList valueTicks(double bottom, double top, double interval,
                        const std::function<QString(double)> &text)
{
    QVariantList out;
    // With a step of 0 or less the loop below would never reach the top.
    if (interval <= 0)
        return out;
    // The first multiple of the interval at or above the bottom. From -30 to 50 in steps of 20,
    // this is -20 and the ticks are -20, 0, 20 and 40; from -20, the tick at -20 is dropped as the
    // axis end.
    const double first = std::ceil(bottom / interval) * interval;
    // Repeated adding gathers rounding error, so the margin of 1e-9 keeps a tick that lands a hair
    // under the top from counting as one below it.
    for (double y = first; y < top - 1e-9; y += interval)
        if (std::abs(y - bottom) > 1e-9)
            out.append(QVariantMap{{QStringLiteral("y"), y}, {QStringLiteral("text"), text(y)}});
    return out;
}

// A smooth line through the values at x = 0, 1, …, as points for a straight-line series: each span
// is a cubic whose handles stay between its two ends, so the line never overshoots a value (a
// spline through a nil month dipped below the axis).
QVariantList curve(const QList<double> &ys)
{
    constexpr double kSmoothness = 0.3;
    // Each span adds 8 points to the single starting point, so three values give 17 points.
    constexpr int kSteps = 8;
    QVariantList out;
    const auto point = [](double x, double y) {
        return QVariantMap{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}};
    };
    if (!ys.isEmpty())
        out.append(point(0, ys[0]));
    for (qsizetype i = 1; i < ys.size(); ++i) {
        const double a = ys[i - 1], b = ys[i];
        // An end span has no neighbour on one side, so its own end value stands in. The slope
        // there comes from the span alone.
        const double before = i >= 2 ? ys[i - 2] : a, after = i + 1 < ys.size() ? ys[i + 1] : b;
        const double lo = std::min(a, b), hi = std::max(a, b);
        // A handle leans along the line between the neighbours of its point, by 0.3 of their
        // difference. For 100, 0, 0 the second span would put this handle at 0 + (0 - 100) * 0.3 =
        // -30; the clamp brings it back to 0 and the span stays flat.
        const double c1 = std::clamp(a + (b - before) * kSmoothness, lo, hi);
        const double c2 = std::clamp(b - (after - a) * kSmoothness, lo, hi);
        // The x handles follow the same rule without a clamp. An inner span from 1 to 2 gets 1.6
        // and 1.4: they cross, yet x still rises from step to step. In the first span, with one
        // neighbour missing, this handle is at 0.3.
        const double x1 = (i - 1) + (i - (i >= 2 ? i - 2 : i - 1)) * kSmoothness;
        const double x2 = i - ((i + 1 < ys.size() ? i + 1 : i) - (i - 1)) * kSmoothness;
        // Starts at 1 because the point at t = 0 is already in the list, either as the previous
        // span's end or as the starting point. At the last step only w3 is left, so the curve
        // passes exactly through the value.
        for (int k = 1; k <= kSteps; ++k) {
            const double t = double(k) / kSteps, u = 1 - t;
            const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            out.append(point(w0 * (i - 1) + w1 * x1 + w2 * x2 + w3 * i, w0 * a + w1 * c1 + w2 * c2 + w3 * b));
        }
    }
    return out;
}

// Hidden labels stay in the list with "shown" false, so an entry's index still equals its x
// position.
QVariantList labelTicks(const QStringList &labels)
{
    QVariantList out;
    for (int i = 0; i < labels.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("x"), i},
                               {QStringLiteral("text"), formatChartLabel(labels[i])},
                               {QStringLiteral("shown"), dashboardShowsLabel(i, int(labels.size()))}});
    return out;
}

QString averageText(double average)
{
    return QStringLiteral("Avg ") + QString::number(average, 'f', 1) + QLatin1Char('%');
}

// The part shared by combined() and gap(), both on an axis that starts at 0, so 0 itself gets no
// tick. It sets "visible" to true, so callers must return before this when there is nothing to
// show. margin() builds its own map because its axis has a computed bottom.
QVariantMap common(const PreparedTrend &t)
{
    const int n = int(t.sortedLabels.size());
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("count"), n},
            {QStringLiteral("labels"), labelTicks(t.sortedLabels)},
            {QStringLiteral("sales"), numbers(t.salesY)},
            {QStringLiteral("purchase"), numbers(t.purchaseY)},
            {QStringLiteral("maxY"), t.maxY},
            {QStringLiteral("interval"), t.niceInterval},
            {QStringLiteral("valueTicks"), valueTicks(0, t.maxY, t.niceInterval, dashboardYAxisLabel)},
            {QStringLiteral("showDots"), dashboardShowsDots(n)}};
}

QVariantList shortAmounts(const QList<double> &values)
{
    QVariantList out;
    for (double v : values)
        out.append(AmountFormatter::shortSpaced(v));
    return out;
}

QVariantMap tipItem(const QString &text, const char *color)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), QColor(QLatin1String(color))}};
}

// One list of tooltip items per label position.
QVariantList tipsPerLabel(const QStringList &labels,
                          const std::function<QVariantList(int, const QString &)> &items)
{
    QVariantList out;
    for (int i = 0; i < labels.size(); ++i)
        out.append(QVariant(items(i, formatChartLabel(labels[i]))));
    return out;
}

// Tests the magnitude: -5 counts as data, while 0.01 and smaller amounts of either sign don't.
bool anyAbove(const QHash<QString, double> &map)
{
    for (double v : map)
        if (std::abs(v) > 0.01)
            return true;
    return false;
}
} // namespace

QVariantList DashboardTrendCharts::toVariant(const QList<ChartDataPoint> &points)
{
    QVariantList out;
    for (const ChartDataPoint &p : points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
    return out;
}

// The reverse of toVariant(). An entry without a readable value becomes 0 and keeps its place in
// the list.
QList<ChartDataPoint> DashboardTrendCharts::fromVariant(const QVariantList &points)
{
    QList<ChartDataPoint> out;
    for (const QVariant &v : points) {
        const QVariantMap m = v.toMap();
        out.append(
            {m.value(QStringLiteral("label")).toString(), m.value(QStringLiteral("value")).toDouble()});
    }
    return out;
}

// Emits on each write, even of an equal list. The signal belongs to all the properties, so one new
// series refreshes all three cards; margin() and gap() don't use the profit series but are read
// again as well.
void DashboardTrendCharts::setSales(const QVariantList &v)
{
    m_sales = v;
    emit changed();
}
void DashboardTrendCharts::setPurchase(const QVariantList &v)
{
    m_purchase = v;
    emit changed();
}
void DashboardTrendCharts::setProfit(const QVariantList &v)
{
    m_profit = v;
    emit changed();
}

QVariantMap DashboardTrendCharts::combined() const
{
    const auto t = prepareCombinedTrend(fromVariant(m_sales), fromVariant(m_purchase), fromVariant(m_profit));
    if (!t)
        return {{QStringLiteral("visible"), false}};
    QVariantMap out = common(t->base);
    QList<double> bars;
    // The bars are magnitudes, so a gap of -40 gives a bar of 40.
    for (double g : t->gaps)
        bars.append(std::abs(g));
    out.insert(QStringLiteral("hasData"), t->hasData);
    out.insert(QStringLiteral("bars"), numbers(bars));
    out.insert(QStringLiteral("barTexts"), shortAmounts(bars));
    out.insert(QStringLiteral("salesTexts"), shortAmounts(t->base.salesY));
    out.insert(QStringLiteral("purchaseTexts"), shortAmounts(t->base.purchaseY));
    out.insert(QStringLiteral("salesCurve"), curve(t->base.salesY));
    out.insert(QStringLiteral("purchaseCurve"), curve(t->base.purchaseY));
    out.insert(QStringLiteral("barWidth"), dashboardBarWidth(int(t->base.sortedLabels.size())));
    out.insert(QStringLiteral("average"), t->averageMargin);
    out.insert(QStringLiteral("averageText"), averageText(t->averageMargin));
    out.insert(QStringLiteral("marginColor"), marginColor(t->averageMargin));
    const QList<double> &sales = t->base.salesY;
    const QList<double> &purchase = t->base.purchaseY;
    // The lambda refers to local variables, which works because tipsPerLabel() calls it before
    // returning and doesn't keep it. The item order, sales then purchase, is the order QML
    // receives for each position.
    out.insert(
        QStringLiteral("lineTips"), tipsPerLabel(t->base.sortedLabels, [&](int i, const QString &label) {
            const QString head = label + QLatin1Char('\n');
            return QVariantList{
                tipItem(head + QStringLiteral("Sales: ") + AmountFormatter::shortSpaced(sales[i]), "#2D8BE0"),
                tipItem(head + QStringLiteral("Purchase: ") + AmountFormatter::shortSpaced(purchase[i]),
                        "#F59E0B")};
        }));
    out.insert(
        QStringLiteral("barTips"), tipsPerLabel(t->base.sortedLabels, [&](int i, const QString &label) {
            return QVariantList{tipItem(
                label + QStringLiteral("\nProfit: ") + AmountFormatter::shortSigned(bars[i]), "#FFFFFF")};
        }));
    return out;
}

QVariantMap DashboardTrendCharts::gap() const
{
    const auto t = prepareTrendData(fromVariant(m_sales), fromVariant(m_purchase));
    if (!t)
        return {{QStringLiteral("visible"), false}};
    QVariantMap out = common(*t);
    QList<double> gaps;
    // Signed, unlike the bars of combined(): sales of 80 against purchases of 120 give -40. The
    // loop indexes both lists by the length of the sales list, so the prepared lists must be
    // equally long.
    for (qsizetype i = 0; i < t->salesY.size(); ++i)
        gaps.append(t->salesY[i] - t->purchaseY[i]);
    // Separate from "visible": a card whose series were prepared but hold only amounts near zero
    // is visible and has no data. One series with a real amount is enough.
    out.insert(QStringLiteral("hasData"), anyAbove(t->salesMap) || anyAbove(t->purchaseMap));
    out.insert(QStringLiteral("salesTexts"), shortAmounts(t->salesY));
    out.insert(QStringLiteral("purchaseTexts"), shortAmounts(t->purchaseY));
    out.insert(QStringLiteral("gapTexts"), shortAmounts(gaps));
    // A sales point carries the period and its profit; the purchase point under it only its amount.
    out.insert(QStringLiteral("tips"), tipsPerLabel(t->sortedLabels, [&](int i, const QString &label) {
                   return QVariantList{
                       tipItem(label + QStringLiteral("\nSales: ") +
                                   AmountFormatter::shortSpaced(t->salesY[i]) + QStringLiteral("\nProfit: ") +
                                   AmountFormatter::shortSigned(gaps[i]),
                               "#FFFFFF"),
                       tipItem(QStringLiteral("Purchase: ") + AmountFormatter::shortSpaced(t->purchaseY[i]),
                               "#FFFFFF")};
               }));
    return out;
}

QVariantMap DashboardTrendCharts::margin() const
{
    const auto t = prepareTrendData(fromVariant(m_sales), fromVariant(m_purchase));
    // Without periods the average below would divide by zero, so an empty result hides the card
    // too.
    if (!t || t->sortedLabels.isEmpty())
        return {{QStringLiteral("visible"), false}};
    QList<double> margins;
    QList<double> gaps;
    double sum = 0;
    for (qsizetype i = 0; i < t->salesY.size(); ++i) {
        margins.append(tradingMargin(t->salesY[i], t->purchaseY[i]));
        gaps.append(t->salesY[i] - t->purchaseY[i]);
        sum += margins.last();
    }
    // A plain mean over the periods, not weighted by sales: margins of 10 and 30 average 20,
    // however much was sold in each.
    const double average = sum / double(margins.size());
    // The axis comes from the margins themselves, so its bottom isn't fixed at 0; valueTicks()
    // below takes the same bottom, top and interval that QML receives, which keeps labels and
    // scale in step.
    const MarginAxis axis = marginAxis(margins);
    QVariantMap out{{QStringLiteral("visible"), true},
                    {QStringLiteral("hasData"), anyAbove(t->salesMap) || anyAbove(t->purchaseMap)},
                    {QStringLiteral("count"), int(margins.size())},
                    {QStringLiteral("labels"), labelTicks(t->sortedLabels)},
                    {QStringLiteral("margins"), numbers(margins)},
                    {QStringLiteral("gapTexts"), shortAmounts(gaps)},
                    {QStringLiteral("bottom"), axis.bottom},
                    {QStringLiteral("top"), axis.top},
                    {QStringLiteral("interval"), axis.interval},
                    {QStringLiteral("valueTicks"),
                     valueTicks(axis.bottom, axis.top, axis.interval,
                                [](double y) { return QString::number(y, 'f', 0) + QLatin1Char('%'); })},
                    {QStringLiteral("average"), average},
                    {QStringLiteral("averageText"), averageText(average)},
                    {QStringLiteral("marginColor"), marginColor(average)}};
    out.insert(QStringLiteral("tips"), tipsPerLabel(t->sortedLabels, [&](int i, const QString &label) {
                   return QVariantList{
                       tipItem(label + QStringLiteral("\nMargin: ") + QString::number(margins[i], 'f', 1) +
                                   QStringLiteral("%\nProfit: ") + AmountFormatter::shortSigned(gaps[i]),
                               "#FFFFFF")};
               }));
    return out;
}

} // namespace zuvo
