/*
 * Feeds the inherited points and theme, with a shape name and a colour, to MetricMiniChartModel.
 */
#include "widgets/charts/metric_mini_chart_item.h"

#include "widgets/dashboard_trend_charts.h"

namespace zuvo {

void MetricMiniChartItem::setShape(const QString &shape)
{
    if (m_shape == shape)
        return;
    m_shape = shape;
    changed();
}

void MetricMiniChartItem::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    changed();
}

// Called after the new value is stored, so a binding woken by inputChanged already reads it.
void MetricMiniChartItem::changed()
{
    emit inputChanged();
    inputsChanged();
}

ChartScene MetricMiniChartItem::buildScene() const
{
    return MetricMiniChartModel::build(DashboardTrendCharts::fromVariant(points()),
                                       metricChartShapeFromName(m_shape), m_color, dark());
}

} // namespace zuvo
