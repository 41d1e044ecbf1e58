#pragma once
// Paints a chart scene: grid, frame, marks, labels and reference lines, grown from the zero line
// over 300 ms (ease-out cubic) after each change; a tooltip under the pointer, the pressed mouse
// button or the finger. Subclasses build the scene from their inputs.

#include "widgets/charts/chart_scene.h"

#include <QFont>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <qqmlintegration.h>

class QVariantAnimation;

namespace zuvo {

class ChartSceneItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the chart items")
    // The series, [{label, value}] or, for the combo chart, [{label, sales, purchase}].
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY styleChanged)
    // "empty", "axis", "pie" or "ranked".
    Q_PROPERTY(QString kind READ kind NOTIFY sceneChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY sceneChanged)
    Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY sceneChanged)
    Q_PROPERTY(double sceneHeight READ sceneHeight NOTIFY sceneChanged)
    // [{text, color, dot, size, radius, value}]
    Q_PROPERTY(QVariantList legendRows READ legendRows NOTIFY sceneChanged)
    // [{label, amount, fraction, opacity}]
    Q_PROPERTY(QVariantList rankRows READ rankRows NOTIFY sceneChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)

public:
    explicit ChartSceneItem(QQuickItem *parent = nullptr);

    QVariantList points() const { return m_points; }
    void setPoints(const QVariantList &points);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);

    const ChartScene &scene() const { return m_scene; }
    QString kind() const;
    QString emptyText() const { return m_scene.emptyText; }
    QColor mutedColor() const { return m_scene.mutedColor; }
    double sceneHeight() const { return m_scene.height; }
    QVariantList legendRows() const;
    QVariantList rankRows() const;
    QString tooltipText() const { return m_tooltip; }

    // The tooltip of the mark under a point of the item, as a touch or the mouse finds it.
    Q_INVOKABLE void touchAt(qreal x, qreal y);
    Q_INVOKABLE void releaseTouch();
    // The slanted category names as drawn at the item's size, each one's lines joined by a space
    // (a cut one ends in "…"); empty where the axis does not slant them.
    Q_INVOKABLE QStringList slantedCategoryNames() const;

    void paint(QPainter *painter) override;

signals:
    void pointsChanged();
    void darkChanged();
    void styleChanged();
    void sceneChanged();
    void tooltipChanged();

protected:
    virtual ChartScene buildScene() const = 0;
    // Rebuilds from the inputs and animates towards the new picture.
    void inputsChanged();
    void componentComplete() override;

    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Tip
    {
        QString text;
        QPointF anchor;
    };
    Tip hitTest(QPointF at) const;
    void setTooltip(const Tip &tip);

    ChartScene m_scene;
    QVariantList m_points;
    bool m_dark = false;
    bool m_complete = false;
    QColor m_gridColor{0xD1, 0xD5, 0xDB};
    QColor m_labelColor{0x6B, 0x72, 0x80};
    QFont m_labelFont;
    QVariantAnimation *m_animation = nullptr;
    double m_progress = 1;
    QString m_tooltip;
    QPointF m_tooltipAnchor;
};

} // namespace zuvo
