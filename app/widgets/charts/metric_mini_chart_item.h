#pragma once
// MetricMiniChart's painted part: the line or the signed bars (the ranked rows are laid out in QML).

#include "widgets/charts/chart_scene_item.h"
#include "widgets/charts/metric_mini_chart_model.h"

namespace zuvo {

class MetricMiniChartItem : public ChartSceneItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString shape READ shape WRITE setShape NOTIFY inputChanged) // "trend", "signedTrend", "ranking"
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY inputChanged)

public:
    using ChartSceneItem::ChartSceneItem;

    QString shape() const { return m_shape; }
    void setShape(const QString &shape);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void inputChanged();

protected:
    ChartScene buildScene() const override;

private:
    void changed();

    QString m_shape = QStringLiteral("trend");
    QColor m_color{0x2D, 0x8B, 0xE0};
};

} // namespace zuvo
