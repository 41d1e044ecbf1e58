#pragma once
// What a chart draws, in value and category units: the scale, the marks, the labels, the reference
// lines, the legend and the tooltips. The chart models compute it; ChartSceneItem paints it.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace zuvo {

struct ChartBar
{
    double x = 0;      // category position
    double offset = 0; // units from the position, for bars standing side by side
    double from = 0;
    double to = 0;
    double width = 0;
    QColor color;
    double opacity = 1;
    double gradientBottomOpacity = -1; // >= 0: a vertical gradient down to this opacity
    double radius = 0;
    bool roundTop = false; // the end away from the axis (the right end when turned)
    bool roundBottom = false;
    QString tooltip; // empty: touching shows nothing
};

enum class ChartLineShape
{
    straight,
    curved,
    step,
};

struct ChartLine
{
    QList<QPointF> points;
    ChartLineShape shape = ChartLineShape::straight;
    double smoothness = 0;
    QColor color;
    double width = 0; // 0: not stroked
    QColor fillColor; // invalid: no fill
    double fillTopOpacity = 0;
    double fillBottomOpacity = 0;
    QStringList tips; // one per point
};

struct ChartDot
{
    double x = 0;
    double y = 0;
    double radius = 0;
    QColor fill;
    double fillOpacity = 1;
    QColor ring;
    double ringWidth = 0;
    QString tooltip;
};

struct ChartSlice
{
    double value = 0;
    QColor color;
    QString share; // empty: no text on the slice
};

struct ChartLabel
{
    double at = 0;
    QString text;
};

struct ChartGridLine
{
    double at = 0;
    QColor color; // invalid: the theme's chart grid colour
    double opacity = 1;
    double width = 0.8;
    QList<qreal> dashes; // on, off; empty: solid
};

struct ChartReference
{
    double at = 0;
    QColor color;
    double opacity = 1;
    QString label;
};

struct ChartLegendRow
{
    QString text;
    QColor color;
    bool dot = false; // a circle, else a rounded square
    double size = 10;
    double radius = 2;
    QString value; // the pie's amount under or beside the text
};

struct ChartRankRow
{
    QString label;
    QString amount;
    double fraction = 0;
    double opacity = 1;
};

enum class ChartSceneKind
{
    empty,
    axis,
    pie,
    ranked,
};

struct ChartScene
{
    ChartSceneKind kind = ChartSceneKind::empty;
    QString emptyText;
    QColor mutedColor;
    double height = 200;
    bool horizontal = false; // built upright and turned a quarter turn clockwise

    // Value scale.
    double interval = 1;
    double top = 0;
    double upper = 1;
    double lower = 0;
    double adjustedMin = 0;
    // Category range.
    double xMin = -0.5;
    double xMax = 0.5;
    int count = 0;

    QList<ChartBar> bars;
    QList<ChartLine> lines;
    QList<ChartDot> dots;
    QList<ChartSlice> slices;
    double pieRadius = 50;
    double pieHole = 30;
    double sliceGap = 2;
    double shareFontSize = 8;

    QList<ChartLabel> valueLabels;
    QList<ChartLabel> categoryLabels;
    double labelFontSize = 10;
    double categoryAngle = -0.6; // radians
    QPointF categoryOffset{-5, 12};
    double valueAxisWidth = 58;
    double valueLabelGap = 4; // between a value label and the plot
    double categoryAxisHeight = 75;
    double rightPad = 0;

    QList<ChartGridLine> grid;
    QColor axisColor;
    double axisWidth = 0.5;
    QList<ChartReference> references;
    QList<ChartLegendRow> legend;
    QList<ChartRankRow> ranks;
    bool tipTwoStyles = false; // the first tooltip line is the label at 12 medium
    bool tipInside = true;
};

} // namespace zuvo
