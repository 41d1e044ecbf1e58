/*
 * Paints two running totals on one scale from values the page sets. Setters store the input and
 * emit inputsChanged, which the constructor ties to update(), so several changes can share a later
 * paint. paint() takes its positions from OnbBurnPace and works from back to front: baseline,
 * comparison, filled area, line, then dots and labels.
 */
#include "decks/onb_burn_pace_chart.h"

#include "decks/onb_burn_charts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <optional>

namespace zuvo {

namespace {

// Keeps one number per entry, since an index is a position on the chart: a value that can't be
// converted becomes 0 instead of dropping out.
QList<double> realsOf(const QVariantList &values)
{
    QList<double> out;
    for (const QVariant &v : values)
        out.append(v.toDouble());
    return out;
}

// Scales the colour's own alpha rather than replacing it: 0.5 with a factor of 0.10 gives 0.05.
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

} // namespace

OnbBurnPaceChart::OnbBurnPaceChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Every new input draws again: the page hands new lists at each rebuild.
    connect(this, &OnbBurnPaceChart::inputsChanged, this, [this] { update(); });
}

void OnbBurnPaceChart::setTotals(const QVariantList &totals)
{
    // The list is kept as given for the property's getter, and as doubles for painting; both must
    // change together.
    m_totalsIn = totals;
    m_totals = realsOf(totals);
    emit inputsChanged();
}

void OnbBurnPaceChart::setCompare(const QVariantList &compare)
{
    m_compareIn = compare;
    m_compareTotals = realsOf(compare);
    emit inputsChanged();
}

void OnbBurnPaceChart::setCrossing(int index)
{
    m_crossing = index;
    emit inputsChanged();
}

void OnbBurnPaceChart::setCrossingLabel(const QString &label)
{
    m_crossingLabel = label;
    emit inputsChanged();
}

void OnbBurnPaceChart::setEndLabel(const QString &label)
{
    m_endLabel = label;
    emit inputsChanged();
}

void OnbBurnPaceChart::dashedPath(QPainter &p, const QPainterPath &path, const QPen &pen,
                                  const QList<double> &pattern)
{
    QPen dashed = pen;
    QList<qreal> dashes;
    // A pen of width 0 would divide by zero below, so it counts as 1. With a 1.6 pen, a dash of 4
    // becomes 2.5 pen widths.
    const double w = pen.widthF() > 0 ? pen.widthF() : 1;
    for (double d : pattern)
        dashes.append(d / w); // Qt counts dashes in pen widths
    dashed.setDashPattern(dashes);
    dashed.setDashOffset(0);
    p.strokePath(path, dashed);
}

void OnbBurnPaceChart::label(QPainter &p, const QString &text, QPointF anchor, bool rightAligned) const
{
    QFont font = p.font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text);
    const double x = rightAligned ? anchor.x() - width : anchor.x();
    p.setPen(m_label);
    // drawText takes the text's baseline, so lifting it by the descent puts the bottom of the text
    // on the anchor.
    p.drawText(QPointF(x, anchor.y() - fm.descent()), text);
}

void OnbBurnPaceChart::paint(QPainter *painter)
{
    QPainter &p = *painter;
    const double w = width(), h = height();
    // A comparison of fewer than two points has no line to draw and is left out of the scale too.
    const std::optional<QList<double>> compare =
        m_compareTotals.size() >= 2 ? std::optional<QList<double>>(m_compareTotals) : std::nullopt;
    const std::optional<double> top = OnbBurnPace::top(m_totals, compare);
    if (!top || m_totals.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const double y0 = OnbBurnPace::baseline(h);
    const auto at = [&](const QList<double> &values, int i) {
        return QPointF(OnbBurnPace::x(i, int(values.size()), w), OnbBurnPace::y(values[i], *top, h));
    };
    const auto pathOf = [&](const QList<double> &values) {
        QPainterPath path(at(values, 0));
        for (int i = 1; i < values.size(); ++i)
            path.lineTo(at(values, i));
        return path;
    };

    p.setPen(QPen(m_baseline, 1));
    p.drawLine(QPointF(0, y0), QPointF(w, y0));

    if (compare) {
        // The last running total is the comparison's whole, drawn across the full width.
        const double level = OnbBurnPace::y(compare->last(), *top, h);
        QPainterPath line(QPointF(0, level));
        line.lineTo(w, level);
        dashedPath(p, line, QPen(withAlpha(m_compareColor, 0.55), 1), {3, 4});
        QPen pen(withAlpha(m_line, 0.55), 1.6);
        pen.setCapStyle(Qt::RoundCap);
        dashedPath(p, pathOf(*compare), pen, {4, 4});
    }

    const QPainterPath line = pathOf(m_totals);
    QPainterPath area = line;
    // Drops from the last point to the baseline and runs back to the left edge, so the fill closes
    // under the line.
    area.lineTo(OnbBurnPace::x(int(m_totals.size()) - 1, int(m_totals.size()), w), y0);
    area.lineTo(0, y0);
    area.closeSubpath();
    p.fillPath(area, withAlpha(m_line, 0.10));
    QPen pen(m_line, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.strokePath(line, pen);

    p.setPen(Qt::NoPen);
    // The default of -1 means no crossing; an index past the end is skipped as well.
    if (m_crossing >= 0 && m_crossing < m_totals.size()) {
        const QPointF c = at(m_totals, m_crossing);
        p.setBrush(m_halo);
        p.drawEllipse(c, 4.5, 4.5);
        p.setBrush(m_line);
        p.drawEllipse(c, 3.2, 3.2);
        if (!m_crossingLabel.isEmpty())
            label(p, m_crossingLabel, QPointF(c.x(), c.y() - 8),
                  OnbBurnPace::crossingLabelRightAligned(c.x(), w));
        // label() has set a text pen, which would otherwise outline the end dot.
        p.setPen(Qt::NoPen);
    }
    const QPointF end = at(m_totals, int(m_totals.size()) - 1);
    // The larger halo disc goes first and leaves a 1.2 ring around the dot of radius 2.8.
    p.setBrush(m_halo);
    p.drawEllipse(end, 4, 4);
    p.setBrush(m_line);
    p.drawEllipse(end, 2.8, 2.8);
    label(p, m_endLabel, OnbBurnPace::endLabelAnchor(end), true);
}

} // namespace zuvo
