/*
 * Adds two inputs, a kind name and a height, to the chart item it extends, and overrides
 * buildScene() to draw from them.
 */
#pragma once
// SalesPurchaseComboChart's painted part: sales against purchases in the kind it names.

#include "widgets/charts/chart_scene_item.h"

namespace zuvo {

class SalesPurchaseComboItem : public ChartSceneItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chartType READ chartType WRITE setChartType NOTIFY inputChanged)
    Q_PROPERTY(double chartHeight READ chartHeight WRITE setChartHeight NOTIFY inputChanged)

public:
    using ChartSceneItem::ChartSceneItem;

    QString chartType() const { return m_chartType; }
    void setChartType(const QString &type);
    double chartHeight() const { return m_chartHeight; }
    void setChartHeight(double height);

signals:
    // Both properties share this signal, so bindings on either are evaluated again when one
    // changes.
    void inputChanged();

protected:
    ChartScene buildScene() const override;

private:
    void changed();

    // Writing "bar" to a new item is no change and emits nothing.
    QString m_chartType = QStringLiteral("bar");
    double m_chartHeight = 220;
};

} // namespace zuvo
