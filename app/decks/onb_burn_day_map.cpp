/*
 * Paints the burn cells as a wrapping grid of squares and turns taps into cell indexes. The cell
 * count and the item's width determine side() and perLine(), and layout, painting and hit testing
 * all derive from these two, so they agree on where a cell lies. The item sets its own implicit
 * height but leaves the selection to its user.
 */
#include "decks/onb_burn_day_map.h"

#include "decks/onb_burn_charts.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zuvo {

OnbBurnDayMap::OnbBurnDayMap(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Colours and the shown cell need only a repaint; the width and the cell count also alter the
    // grid and go through relayout().
    connect(this, &OnbBurnDayMap::inputsChanged, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, &OnbBurnDayMap::relayout);
}

void OnbBurnDayMap::setOpacities(const QVariantList &opacities)
{
    m_opacities = opacities;
    emit inputsChanged();
    relayout();
}

double OnbBurnDayMap::side() const
{
    return OnbBurnHeat::cellSide(width(), int(m_opacities.size()));
}

int OnbBurnDayMap::perLine() const
{
    const double s = side();
    // The last square has no gap after it, so one gap is added to the width before dividing. At
    // width 200 with 20 cells the side is 9.6875, and 203 / 12.6875 fits 16 on a line.
    return std::max(1, int(std::floor((width() + OnbBurnHeat::kGap) / (s + OnbBurnHeat::kGap))));
}

void OnbBurnDayMap::relayout()
{
    const int n = int(m_opacities.size());
    // Rounds up, so a partly filled line counts: 20 cells at 16 per line need 2.
    const int lines = n == 0 ? 0 : (n + perLine() - 1) / perLine();
    setImplicitHeight(lines == 0 ? 0 : lines * side() + (lines - 1) * OnbBurnHeat::kGap);
    emit layoutChanged();
    update();
}

int OnbBurnDayMap::cellAt(double x, double y) const
{
    // A step includes the gap, so a tap between squares counts for the one to its left or above.
    const double step = side() + OnbBurnHeat::kGap;
    const int col = int(std::floor(x / step)), row = int(std::floor(y / step));
    if (x < 0 || y < 0 || col >= perLine())
        return -1;
    const int index = row * perLine() + col;
    // Points beyond the final cell of a partly filled last line hit nothing.
    return index < m_opacities.size() ? index : -1;
}

void OnbBurnDayMap::paint(QPainter *painter)
{
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side(), step = s + OnbBurnHeat::kGap;
    const int across = perLine();
    for (int i = 0; i < m_opacities.size(); ++i) {
        const QRectF cell((i % across) * step, (i / across) * step, s, s);
        const double opacity = m_opacities[i].toDouble();
        QColor fill = m_track;
        if (opacity >= 0) {
            fill = m_line;
            fill.setAlphaF(opacity);
        }
        p.setPen(i == m_shown ? QPen(m_ink, 1.6) : Qt::NoPen);
        p.setBrush(fill);
        // The outline is centred on its path, so insetting by half its 1.6 width keeps the whole
        // stroke inside the square.
        p.drawRoundedRect(i == m_shown ? cell.adjusted(0.8, 0.8, -0.8, -0.8) : cell, 3, 3);
    }
}

void OnbBurnDayMap::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press is what brings the release here; a press off the cells is refused and
    // can go to items beneath.
    event->setAccepted(cellAt(event->position().x(), event->position().y()) >= 0);
}

void OnbBurnDayMap::mouseReleaseEvent(QMouseEvent *event)
{
    // The release point decides, so sliding to another square before letting go reports that one.
    const int index = cellAt(event->position().x(), event->position().y());
    if (index >= 0)
        emit tapped(index);
}

} // namespace zuvo
