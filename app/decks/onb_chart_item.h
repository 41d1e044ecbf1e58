#pragma once
// The deck chart on screen, drawn from its model (onb_chart.h). Kept apart from the model's header,
// which the palette's header comes with, so that this QML type's moc file never meets the answer
// views' own OnbTheme.

#include "decks/onb_point.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <memory>
#include <qqmlintegration.h>

namespace zuvo {

class OnbChartModel;

// Points as QML holds them: maps of key, label, value, partial and projected (absent for none).
QVariantList onbPointsToVariant(const QList<OnbPoint> &points);
QList<OnbPoint> onbPointsFromVariant(const QVariantList &points);

// The chart on screen: the plot, the labels under it and, with a comparison, the legend, drawn from
// the model; a tap reports the index it selects (-1 for none) and the page keeps the selection.
class OnbChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList compare READ compare WRITE setCompare NOTIFY inputsChanged)
    Q_PROPERTY(bool forceLine READ forceLine WRITE setForceLine NOTIFY inputsChanged)
    Q_PROPERTY(int family READ family WRITE setFamily NOTIFY inputsChanged)
    Q_PROPERTY(double plotHeight READ plotHeight WRITE setPlotHeight NOTIFY inputsChanged)
    Q_PROPERTY(int selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY inputsChanged)
    Q_PROPERTY(bool line READ line NOTIFY inputsChanged)

public:
    explicit OnbChart(QQuickItem *parent = nullptr);

    QVariantList points() const { return m_points; }
    void setPoints(const QVariantList &points);
    QVariantList compare() const { return m_compare; }
    void setCompare(const QVariantList &compare);
    bool forceLine() const { return m_forceLine; }
    void setForceLine(bool on);
    int family() const { return m_family; }
    void setFamily(int family);
    double plotHeight() const { return m_plotHeight; }
    void setPlotHeight(double height);
    int selected() const { return m_selected; }
    void setSelected(int index);
    bool empty() const { return !m_model; }
    bool line() const;

    void paint(QPainter *painter) override;

    static constexpr double kAxisHeight = 16;
    static constexpr double kLegendHeight = 20;

signals:
    void inputsChanged();
    void tapped(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void paintBars(QPainter &p) const;
    void paintLine(QPainter &p) const;
    void paintAxis(QPainter &p) const;
    void paintLegend(QPainter &p) const;

    QVariantList m_points, m_compare;
    bool m_forceLine = false;
    int m_family = 0;
    double m_plotHeight = 96;
    int m_selected = -1;
    std::shared_ptr<const OnbChartModel> m_model; // none: nothing to draw
};

} // namespace zuvo
