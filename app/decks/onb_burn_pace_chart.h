#pragma once
// The Burn page's pace chart on screen: the window's running total as a filled line over the
// comparison window's, dashed, with the comparison's whole burn as a dashed level, the crossing
// marked and the end point labelled. Colours come from the page, which reads the palette.

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <qqmlintegration.h>

class QPainter;
class QPen;

namespace zuvo {

class OnbBurnPaceChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList totals READ totals WRITE setTotals NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList compare READ compare WRITE setCompare NOTIFY inputsChanged)
    Q_PROPERTY(int crossing READ crossing WRITE setCrossing NOTIFY inputsChanged)
    Q_PROPERTY(QString crossingLabel READ crossingLabel WRITE setCrossingLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString endLabel READ endLabel WRITE setEndLabel NOTIFY inputsChanged)
    Q_PROPERTY(QColor lineColor MEMBER m_line NOTIFY inputsChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_label NOTIFY inputsChanged)
    Q_PROPERTY(QColor compareColor MEMBER m_compareColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor baselineColor MEMBER m_baseline NOTIFY inputsChanged)
    Q_PROPERTY(QColor haloColor MEMBER m_halo NOTIFY inputsChanged)

public:
    explicit OnbBurnPaceChart(QQuickItem *parent = nullptr);

    QVariantList totals() const { return m_totalsIn; }
    void setTotals(const QVariantList &totals);
    QVariantList compare() const { return m_compareIn; }
    void setCompare(const QVariantList &compare);
    int crossing() const { return m_crossing; }
    void setCrossing(int index);
    QString crossingLabel() const { return m_crossingLabel; }
    void setCrossingLabel(const QString &label);
    QString endLabel() const { return m_endLabel; }
    void setEndLabel(const QString &label);

    void paint(QPainter *painter) override;

    // Draws `path` dashed by `pattern`: every contour starts with a dash.
    static void dashedPath(QPainter &p, const QPainterPath &path, const QPen &pen,
                           const QList<double> &pattern);

signals:
    void inputsChanged();

private:
    void label(QPainter &p, const QString &text, QPointF anchor, bool rightAligned) const;

    QVariantList m_totalsIn, m_compareIn;
    QList<double> m_totals, m_compareTotals;
    int m_crossing = -1;
    QString m_crossingLabel, m_endLabel;
    QColor m_line, m_label, m_compareColor, m_baseline, m_halo;
};

} // namespace zuvo
