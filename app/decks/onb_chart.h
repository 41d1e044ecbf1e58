#pragma once
// The deck chart as a pure model: the scale, bars or a line, each bar's box, colour and pace
// outline, the line's points, the bucket labels under the plot and what a tap selects. A painter
// draws it; the page keeps the selection and turns it into a readout.

#include "decks/onb_point.h"
#include "rav_oze/theme/onb_theme.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace zuvo {

enum class OnbChartKind
{
    bars,
    line
};

// One bar of a slot, its box relative to the slot (y downwards from the plot's top).
struct OnbChartBar
{
    QRectF box;
    QColor color;
    std::optional<QRectF> paceOutline; // the dashed outline up to the projection, behind the bar
    QColor outlineColor;               // the bar's colour before any opacity change
};

struct OnbChartLabel
{
    int index = 0;
    QString text; // empty: the slot shows nothing
    bool selected = false;
};

class OnbChartModel
{
public:
    // None for no points or when every value is 0: nothing is drawn, not even the axis.
    static std::optional<OnbChartModel> build(QList<OnbPoint> points, QList<OnbPoint> compare, bool forceLine,
                                              OnbFamily family, double height, std::optional<int> selected);

    QList<OnbPoint> points;
    QList<OnbPoint> compare;
    OnbFamily family = OnbFamily::income;
    double height = 96;
    std::optional<int> selected;
    OnbChartKind kind = OnbChartKind::bars;
    double top = 0, bottom = 0;

    static constexpr double kGap = 4;
    static constexpr double kPairGap = 2;

    bool hasCompare() const { return !compare.isEmpty(); }
    double range() const { return top - bottom; }
    double zeroY() const;
    double barHeight(double amount) const;
    QColor seriesColor() const;

    double slotWidth(double plotWidth) const;
    // The bars of slot i: the comparison and the point, or the point alone.
    QList<OnbChartBar> barsOf(int slot, double slotWidth) const;
    // Point i of n placed over a plot W wide.
    QPointF lineAt(int i, int n, double value, double plotWidth) const;

    QList<OnbChartLabel> axisLabels() const;
    // What a tap selects: the slot's index, or none when it is the selected one.
    std::optional<int> tapSlot(int slot) const;
    std::optional<int> tapLineAt(double x, double plotWidth) const;
};

// "<label> · <compact value>", and " · <signed change>" against a comparison value that is not 0;
// the empty text for an index out of range.
QString onbChartReadout(const QList<OnbPoint> &points, const QList<OnbPoint> &compare, int index);

} // namespace zuvo
