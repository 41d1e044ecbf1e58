#pragma once
// Draws a chart scene with QPainter, and maps its value and category units to the item's pixels
// (upright, or turned a quarter turn clockwise for the horizontal kinds).

#include "widgets/charts/chart_scene.h"

#include <QFont>
#include <QRectF>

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

void paintChartScene(QPainter &painter, const ChartScene &scene, QSizeF size, const ChartPaintStyle &style);
// The dark panel of a tooltip over its anchor, kept inside the item when `inside`.
void paintChartTooltip(QPainter &painter, const QString &text, QPointF anchor, QSizeF size, bool twoStyles);

} // namespace zuvo
