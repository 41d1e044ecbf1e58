#pragma once
// The Burn page's day map on screen: one square per cell (day, week or month), shaded by its share
// of the largest; a tap reports the cell, and the page keeps the selection.

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class OnbBurnDayMap : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Per cell: the fill's opacity, or a negative number for a cell drawn in the track colour.
    Q_PROPERTY(QVariantList opacities READ opacities WRITE setOpacities NOTIFY inputsChanged)
    Q_PROPERTY(int shown MEMBER m_shown NOTIFY inputsChanged)
    Q_PROPERTY(QColor lineColor MEMBER m_line NOTIFY inputsChanged)
    Q_PROPERTY(QColor trackColor MEMBER m_track NOTIFY inputsChanged)
    Q_PROPERTY(QColor inkColor MEMBER m_ink NOTIFY inputsChanged)
    Q_PROPERTY(double side READ side NOTIFY layoutChanged)

public:
    explicit OnbBurnDayMap(QQuickItem *parent = nullptr);

    QVariantList opacities() const { return m_opacities; }
    void setOpacities(const QVariantList &opacities);
    double side() const;
    // The cell under a point, or -1.
    Q_INVOKABLE int cellAt(double x, double y) const;

    void paint(QPainter *painter) override;

signals:
    void inputsChanged();
    void layoutChanged();
    void tapped(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    int perLine() const;

    QVariantList m_opacities;
    int m_shown = -1;
    QColor m_line, m_track, m_ink;
};

} // namespace zuvo
