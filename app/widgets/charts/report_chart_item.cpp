/*
 * Keeps the inputs of a report chart and turns them into ReportChartData for ReportChartModel when
 * the scene is built. A setter stores a new value before it calls changed(), and an equal value
 * stops short of that. The points and the theme come from the base class.
 */
#include "widgets/charts/report_chart_item.h"

#include "widgets/charts/report_chart_model.h"
#include "widgets/dashboard_trend_charts.h"

namespace zuvo {

namespace {
// A colour from QML: a color value or its "#RRGGBB" text.
QColor colorOf(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QColor ? v.value<QColor>() : QColor(v.toString());
}
} // namespace

void ReportChartItem::setChartType(const QString &type)
{
    if (m_chartType == type)
        return;
    m_chartType = type;
    changed();
}

void ReportChartItem::setLegend(const QVariantList &legend)
{
    if (m_legend == legend)
        return;
    m_legend = legend;
    changed();
}

void ReportChartItem::setChartHeight(double height)
{
    // A difference within floating-point rounding counts as no change.
    if (qFuzzyCompare(m_chartHeight, height))
        return;
    m_chartHeight = height;
    changed();
}

void ReportChartItem::changed()
{
    emit inputChanged();
    inputsChanged();
}

ReportChartData ReportChartItem::seriesOf(const QVariantList &points, const QString &type,
                                          const QVariantList &legend)
{
    ReportChartData d;
    d.chartType = reportChartTypeFromName(type);
    d.points = DashboardTrendCharts::fromVariant(points);
    // Entry order matters: with as many entries as points, and at least two, the model can give
    // entry i's colour to point i.
    for (const QVariant &v : legend) {
        const QVariantMap m = v.toMap();
        d.legend.append(
            {m.value(QStringLiteral("label")).toString(), colorOf(m.value(QStringLiteral("color"))).rgba()});
    }
    return d;
}

ChartScene ReportChartItem::buildScene() const
{
    return ReportChartModel::build(seriesOf(points(), m_chartType, m_legend), m_chartHeight, dark());
}

} // namespace zuvo
