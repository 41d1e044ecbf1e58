/*
 * Declares a chart item whose type, legend and height all feed buildScene() and share one change
 * signal.
 */
#pragma once
// ReportChart's painted part: a report series in the kind it names.

#include "models/api/chart_records.h"
#include "widgets/charts/chart_scene_item.h"

namespace zuvo {

class ReportChartItem : public ChartSceneItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString chartType READ chartType WRITE setChartType NOTIFY inputChanged)    // "bar" … "candlestick"
    Q_PROPERTY(QVariantList legend READ legend WRITE setLegend NOTIFY inputChanged) // [{label, color}]
    Q_PROPERTY(double chartHeight READ chartHeight WRITE setChartHeight NOTIFY inputChanged)

public:
    using ChartSceneItem::ChartSceneItem;

    QString chartType() const { return m_chartType; }
    void setChartType(const QString &type);
    QVariantList legend() const { return m_legend; }
    void setLegend(const QVariantList &legend);
    double chartHeight() const { return m_chartHeight; }
    void setChartHeight(double height);

    // Static and free of item state, so the same lists can be turned into a series without an
    // item.
    static ReportChartData seriesOf(const QVariantList &points, const QString &type,
                                    const QVariantList &legend);

signals:
    // Shared by the three properties, so a binding on one is also evaluated again when another
    // changes.
    void inputChanged();

protected:
    ChartScene buildScene() const override;

private:
    void changed();

    QString m_chartType = QStringLiteral("bar");
    // Left empty, bars and lines take the model's default blue.
    QVariantList m_legend;
    double m_chartHeight = 200;
};

} // namespace zuvo
