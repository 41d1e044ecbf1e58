/*
 * Computes the geometry, colours and labels of a small bar or line chart without drawing anything.
 * build fixes the scale and the chart kind once, and the other methods derive positions from that
 * stored scale, so bars, line and zero line agree with each other. They rely on build having
 * refused an empty point list, since several divide by the number of points or read the last one.
 * The tap methods only report a new selection; they don't store it.
 */
#include "decks/onb_chart.h"

#include "decks/onb_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

std::optional<OnbChartModel> OnbChartModel::build(QList<OnbPoint> points, QList<OnbPoint> compare,
                                                  bool forceLine, OnbFamily family, double height,
                                                  std::optional<int> selected)
{
    if (points.isEmpty())
        return std::nullopt;
    OnbChartModel m;
    // Top and bottom start at 0, so the zero line is always inside the scale. Projections raise
    // the top too, which leaves room for the pace outline. This pass must come before the lists
    // are moved into the model.
    for (const QList<OnbPoint> *series : {&points, &compare})
        for (const OnbPoint &p : *series) {
            m.top = std::max({m.top, p.value, p.projected.value_or(0.0)});
            m.bottom = std::min(m.bottom, p.value);
        }
    if (m.top <= 0 && m.bottom >= 0)
        return std::nullopt;
    const qsizetype n = points.size();
    // Bars give way to a line above 14 points, or above 8 when a comparison puts two bars in a
    // slot.
    m.kind = forceLine || (!compare.isEmpty() && n > 8) || (compare.isEmpty() && n > 14) ? OnbChartKind::line
                                                                                         : OnbChartKind::bars;
    m.points = std::move(points);
    m.compare = std::move(compare);
    m.family = family;
    m.height = height;
    m.selected = selected;
    return m;
}

double OnbChartModel::zeroY() const
{
    // With top 300, bottom -100 and height 96, zero lies 72 below the plot's top.
    return range() > 0 ? top / range() * height : height;
}

double OnbChartModel::barHeight(double amount) const
{
    if (range() <= 0)
        return 2;
    // The minimum of 2 keeps a zero or tiny value visible as a sliver.
    return std::clamp(std::abs(amount) / range() * height, 2.0, height);
}

QColor OnbChartModel::seriesColor() const
{
    return OnbTheme::base(family);
}

double OnbChartModel::slotWidth(double plotWidth) const
{
    const qsizetype n = points.size();
    // Twelve points over a width of 332 leave (332 - 44) / 12 = 24 for each slot.
    return std::max(0.0, (plotWidth - (n - 1) * kGap) / n);
}

QList<OnbChartBar> OnbChartModel::barsOf(int slot, double width) const
{
    struct Wanted
    {
        double value;
        std::optional<double> projected;
        bool muted, dim;
    };
    QList<Wanted> wanted;
    const OnbPoint &p = points[slot];
    if (slot < compare.size()) {
        wanted.append({compare[slot].value, std::nullopt, true, false});
        wanted.append({p.value, p.projected, false, false});
    } else {
        double largest = 0;
        for (const OnbPoint &q : points)
            largest = std::max(largest, q.value);
        // Without a selection the largest value stands out, and equal largest values all keep full
        // colour. When there is a comparison nothing is dimmed, even in a slot past the
        // comparison's end.
        const bool dim = compare.isEmpty() && (selected ? *selected != slot : p.value != largest);
        wanted.append({p.value, p.projected, false, dim});
    }
    const qsizetype k = wanted.size();
    const double w = k == 1 ? width : (width - (k - 1) * kPairGap) / k;
    const double y0 = zeroY();
    QList<OnbChartBar> bars;
    for (qsizetype i = 0; i < k; ++i) {
        const Wanted &b = wanted[i];
        const double h = barHeight(b.value);
        const double left = i * (w + kPairGap);
        OnbChartBar bar;
        bar.outlineColor = b.value < 0 ? OnbTheme::base(OnbFamily::expense) : seriesColor();
        bar.color = b.muted ? withOpacity(bar.outlineColor, 0.2)
                    : b.dim ? withOpacity(bar.outlineColor, 0.32)
                            : bar.outlineColor;
        // Positive bars rise from the zero line and negative ones hang below it.
        bar.box = QRectF(left, b.value >= 0 ? y0 - h : y0, w, h);
        if (b.projected && b.value < *b.projected) {
            const double ph = barHeight(*b.projected);
            bar.paceOutline = QRectF(left, y0 - ph, w, ph);
        }
        bars.append(bar);
    }
    return bars;
}

QPointF OnbChartModel::lineAt(int i, int n, double value, double plotWidth) const
{
    // A single point sits at the left edge, as n - 1 would be a zero divisor. A value of 0 lands
    // exactly on zeroY.
    const double x = n == 1 ? 0 : plotWidth * i / (n - 1);
    const double t = range() > 0 ? std::clamp((value - bottom) / range(), 0.0, 1.0) : 0.0;
    return {x, height - t * height};
}

QList<OnbChartLabel> OnbChartModel::axisLabels() const
{
    const int n = int(points.size());
    QList<OnbChartLabel> labels;
    if (kind == OnbChartKind::bars) {
        // The step is n / 8 rounded up: 12 slots label every second one. Skipped slots keep an
        // entry with empty text, and the selected slot is labelled even off the step.
        const int step = std::clamp((n + 7) / 8, 1, n);
        for (int i = 0; i < n; ++i) {
            const bool isSelected = selected && *selected == i;
            labels.append({i, i % step == 0 || isSelected ? points[i].label : QString(), isSelected});
        }
        return labels;
    }
    // Unlike the bars branch, this returns just the labels to show. Twelve points give a step of
    // 3, so 0, 3, 6 and 9, and then the last point, 11, is added because the step missed it.
    const int step = std::clamp((n + 4) / 5, 1, n);
    for (int i = 0; i < n; i += step)
        labels.append({i, points[i].label, false});
    if (labels.last().index != n - 1)
        labels.append({n - 1, points[n - 1].label, false});
    return labels;
}

std::optional<int> OnbChartModel::tapSlot(int slot) const
{
    if (selected && *selected == slot)
        return std::nullopt;
    return slot;
}

std::optional<int> OnbChartModel::tapLineAt(double x, double plotWidth) const
{
    const int n = int(points.size());
    // Reverses lineAt's x to find the nearest point: with 12 points, x 170 of 330 gives 5.67 and
    // so point 6.
    const double at = plotWidth > 0 ? x / plotWidth * (n - 1) : 0;
    return tapSlot(std::clamp(int(std::round(at)), 0, n - 1));
}

QString onbChartReadout(const QList<OnbPoint> &points, const QList<OnbPoint> &compare, int index)
{
    if (index < 0 || index >= points.size())
        return {};
    const OnbPoint &p = points[index];
    QString text = p.label + QStringLiteral(" · ") + OnbFmt::flow(p.value);
    // A comparison of 0 is left out because the change is divided by it.
    if (index < compare.size() && compare[index].value != 0) {
        const double c = compare[index].value;
        text += QStringLiteral(" · ") + OnbFmt::pctSigned((p.value - c) / c * 100);
    }
    return text;
}

} // namespace zuvo
