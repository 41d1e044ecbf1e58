#pragma once
// Draws a chart scene with QPainter, and maps its value and category units to the item's pixels
// (upright, or turned a quarter turn clockwise for the horizontal kinds).

#include "widgets/charts/chart_scene.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>

class QFontMetricsF;

class QPainter;

namespace zuvo {

struct ChartPaintStyle
{
    QColor gridColor;
    QColor labelColor;
    QFont labelFont;
    double progress = 1; // 0..1 of the grow-in animation
};

class ChartGeometry
{
public:
    ChartGeometry(const ChartScene &scene, QSizeF size);

    QRectF plot() const { return m_plot; }
    // The pixel of a category position and a value.
    QPointF at(double x, double value) const;
    double slot() const; // pixels between neighbouring category positions
    QRectF barRect(const ChartBar &bar, double progress) const;
    double baseline() const; // the value marks grow from
    QPointF pieCentre() const { return m_plot.center(); }
    double width() const { return m_width; }
    // The box of an upright category label `textWidth` wide under the plot: centred on its position,
    // but kept inside the item at either end (the last month's "Dec-26" was cut to "Dec-").
    QRectF uprightLabelBox(double x, double textWidth, double textHeight) const;

private:
    const ChartScene &m_scene;
    QRectF m_plot;
    double m_width;
    double m_xMin, m_xMax;
};

// How an upright chart's slanted category names are drawn: on one line each when all of them fit,
// else each name too long for one line is broken at a space onto two under a steeper slant, steep
// enough that two-line neighbours do not overlap (ten stock items on a phone read whole).
struct SlantedCategoryLabels
{
    double angle = 0;         // radians; negative rises to the right
    bool twoLines = false;    // drawn from the tick down to the left, not centred under it
    double lineWidth = 0;     // the most a line may take
    QList<QStringList> lines; // per category label, as drawn; a cut line ends in "…"
};
SlantedCategoryLabels layoutSlantedCategoryLabels(const ChartScene &scene, const ChartGeometry &g,
                                                  const QFontMetricsF &fm);
// The scene with room under the plot for its names broken onto two lines, where they need it: the
// plot gives up height, up to half the item.
ChartScene fitCategoryAxis(ChartScene scene, QSizeF size, const ChartPaintStyle &style);
// The label font at the scene's size.
QFont chartLabelFont(const ChartScene &scene, const ChartPaintStyle &style);

void paintChartScene(QPainter &painter, const ChartScene &scene, QSizeF size, const ChartPaintStyle &style);
// The dark panel of a tooltip over its anchor, kept inside the item when `inside`.
void paintChartTooltip(QPainter &painter, const QString &text, QPointF anchor, QSizeF size, bool twoStyles);

} // namespace zuvo
