/*
 * Holds the scene returned by buildScene() and shows it with an entry animation and a tooltip. A
 * change of data or theme goes through inputsChanged(), which replaces the scene and restarts the
 * animation, while a change of grid colour, label colour or font only repaints. Pointer events
 * lead through touchAt() to hitTest() and then setTooltip(). Painting and hit testing both pass
 * the scene through fitCategoryAxis() at the current item size, so a touch is measured against the
 * layout on screen.
 */
#include "widgets/charts/chart_scene_item.h"

#include "widgets/charts/chart_scene_painter.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointingDevice>
#include <QVariantAnimation>
#include <cmath>

namespace zuvo {

// The animation is a child of the item and is destroyed with it. Each tick stores the progress and
// asks for a repaint. Hover events and mouse buttons are off by default in Qt Quick items, so both
// are switched on here.
ChartSceneItem::ChartSceneItem(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_animation(new QVariantAnimation(this))
{
    m_animation->setObjectName(QStringLiteral("chartAnimation"));
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toDouble();
        update();
    });
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void ChartSceneItem::setPoints(const QVariantList &points)
{
    // An equal list must stop here, or a binding that re-evaluates to the same data would replay
    // the animation.
    if (m_points == points)
        return;
    m_points = points;
    emit pointsChanged();
    inputsChanged();
}

void ChartSceneItem::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit darkChanged();
    inputsChanged();
}

// The scene does not hold this colour; paint() hands it over in the style, so neither a rebuild
// nor a new animation is needed.
void ChartSceneItem::setGridColor(const QColor &color)
{
    if (m_gridColor == color)
        return;
    m_gridColor = color;
    emit styleChanged();
    update();
}

void ChartSceneItem::setLabelColor(const QColor &color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    emit styleChanged();
    update();
}

void ChartSceneItem::setLabelFont(const QFont &font)
{
    if (m_labelFont == font)
        return;
    m_labelFont = font;
    emit styleChanged();
    update();
}

QString ChartSceneItem::kind() const
{
    switch (m_scene.kind) {
    case ChartSceneKind::axis:
        return QStringLiteral("axis");
    case ChartSceneKind::pie:
        return QStringLiteral("pie");
    case ChartSceneKind::ranked:
        return QStringLiteral("ranked");
    case ChartSceneKind::empty:
        break;
    }
    return QStringLiteral("empty");
}

// The map keys are the names QML reads, so renaming one breaks its readers without a compile
// error.
QVariantList ChartSceneItem::legendRows() const
{
    QVariantList out;
    for (const ChartLegendRow &r : m_scene.legend)
        out.append(QVariantMap{{QStringLiteral("text"), r.text},
                               {QStringLiteral("color"), r.color},
                               {QStringLiteral("dot"), r.dot},
                               {QStringLiteral("size"), r.size},
                               {QStringLiteral("radius"), r.radius},
                               {QStringLiteral("value"), r.value}});
    return out;
}

QVariantList ChartSceneItem::rankRows() const
{
    QVariantList out;
    for (const ChartRankRow &r : m_scene.ranks)
        out.append(QVariantMap{{QStringLiteral("label"), r.label},
                               {QStringLiteral("amount"), r.amount},
                               {QStringLiteral("fraction"), r.fraction},
                               {QStringLiteral("opacity"), r.opacity}});
    return out;
}

void ChartSceneItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // Must be set before the call below, which returns at once while the flag is false.
    m_complete = true;
    inputsChanged();
}

void ChartSceneItem::inputsChanged()
{
    if (!m_complete)
        return; // the first build waits for every initial binding
    // The scene is replaced before any signal goes out, so a listener that re-reads kind(),
    // legendRows() or rankRows() gets the new rows. The tooltip is cleared because its text and
    // anchor belong to the previous scene.
    m_scene = buildScene();
    setTooltip({});
    emit sceneChanged();
    m_animation->stop();
    // Reset by hand so that a repaint before the first tick does not show the new scene at the old
    // progress.
    m_progress = 0;
    m_animation->start();
    update();
}

void ChartSceneItem::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    const ChartPaintStyle style{m_gridColor, m_labelColor, m_labelFont, m_progress};
    // The fitted scene is a temporary made for this size; m_scene stays unfitted, so resizing
    // needs no rebuild. The tooltip is painted second to lie over the chart.
    paintChartScene(*painter, fitCategoryAxis(m_scene, size, style), size, style);
    paintChartTooltip(*painter, m_tooltip, m_tooltipAnchor, size, m_scene.tipTwoStyles);
}

QStringList ChartSceneItem::slantedCategoryNames() const
{
    QStringList out;
    // Names are slanted only on an upright axis scene with a non-zero angle; otherwise the list is
    // empty. A name broken over several lines comes back joined with spaces.
    if (m_scene.kind != ChartSceneKind::axis || m_scene.horizontal || m_scene.categoryAngle == 0)
        return out;
    const ChartPaintStyle style{m_gridColor, m_labelColor, m_labelFont, 1};
    const ChartScene scene = fitCategoryAxis(m_scene, QSizeF(width(), height()), style);
    const ChartGeometry g(scene, QSizeF(width(), height()));
    const QFontMetricsF fm(chartLabelFont(scene, style));
    for (const QStringList &lines : layoutSlantedCategoryLabels(scene, g, fm).lines)
        out << lines.join(QLatin1Char(' '));
    return out;
}

// Bars and dots compete for the nearest tooltip, and lines are consulted only when neither gave
// one. Scenes of another kind than axis return an empty tip.
ChartSceneItem::Tip ChartSceneItem::hitTest(QPointF at) const
{
    if (m_scene.kind != ChartSceneKind::axis)
        return {};
    // The geometry the picture was drawn with: the plot may have given room to two-line names.
    const ChartScene drawn =
        fitCategoryAxis(m_scene, QSizeF(width(), height()), {m_gridColor, m_labelColor, m_labelFont, 1});
    const ChartGeometry g(drawn, QSizeF(width(), height()));
    // Distance counts only along the category direction, so touching far above a short bar still
    // finds it. On a turned chart that direction is y.
    const auto along = [this](QPointF p) { return m_scene.horizontal ? p.y() : p.x(); };
    // Half a slot to either side: a touch belongs to the category whose slot it falls in.
    const double reach = g.slot() / 2;
    Tip best;
    double bestDistance = reach;
    for (const ChartBar &b : m_scene.bars) {
        if (b.tooltip.isEmpty())
            continue;
        const QRectF r = g.barRect(b, 1);
        const double d = std::fabs(along(r.center()) - along(at));
        // With equal distances the later bar wins, as it is drawn from the same list further on.
        if (d <= bestDistance) {
            bestDistance = d;
            best = {b.tooltip, m_scene.horizontal ? QPointF(r.right(), r.center().y())
                                                  : QPointF(r.center().x(), r.top())};
        }
    }
    for (const ChartDot &dot : m_scene.dots) {
        if (dot.tooltip.isEmpty())
            continue;
        const QPointF c = g.at(dot.x, dot.y);
        const double d = std::fabs(along(c) - along(at));
        // A dot's own radius can widen its reach: with a bar 3 away and a dot 5 away of radius 6,
        // the dot wins although the bar is nearer.
        if (d <= std::max(bestDistance, dot.radius)) {
            bestDistance = d;
            best = {dot.tooltip, c - QPointF(0, dot.radius)};
        }
    }
    if (!best.text.isEmpty())
        return best;
    // Lines: one entry per line at the nearest point.
    QStringList entries;
    // Starts at the bottom edge, so that the highest matching point becomes the anchor.
    QPointF anchor(at.x(), height());
    for (const ChartLine &l : m_scene.lines) {
        // Stops at the shorter list, since a line may have fewer tips than points. With points one
        // slot apart, two are in reach only for a touch exactly midway, and the earlier one is
        // taken.
        for (qsizetype i = 0; i < l.points.size() && i < l.tips.size(); ++i) {
            const QPointF c = g.at(l.points[i].x(), l.points[i].y());
            if (std::fabs(along(c) - along(at)) <= reach) {
                entries << l.tips[i];
                if (c.y() < anchor.y())
                    anchor = c;
                break;
            }
        }
    }
    return {entries.join(QLatin1Char('\n')), anchor};
}

void ChartSceneItem::setTooltip(const Tip &tip)
{
    if (tip.text == m_tooltip && tip.anchor == m_tooltipAnchor)
        return;
    // The signal speaks for the text alone. When the pointer moves and only the anchor shifts, the
    // item repaints without notifying.
    const bool textChanged = tip.text != m_tooltip;
    m_tooltip = tip.text;
    m_tooltipAnchor = tip.anchor;
    if (textChanged)
        emit tooltipChanged();
    update();
}

// Hover, press and drag all end here. A position that hits nothing yields an empty text, which
// removes the tooltip shown before.
void ChartSceneItem::touchAt(qreal x, qreal y)
{
    setTooltip(hitTest(QPointF(x, y)));
}

void ChartSceneItem::releaseTouch()
{
    setTooltip({});
}

void ChartSceneItem::hoverMoveEvent(QHoverEvent *event)
{
    touchAt(event->position().x(), event->position().y());
}

void ChartSceneItem::hoverLeaveEvent(QHoverEvent *)
{
    releaseTouch();
}

void ChartSceneItem::mousePressEvent(QMouseEvent *event)
{
    touchAt(event->position().x(), event->position().y());
    // Accepting the press makes this item receive the moves and the release that follow.
    event->accept();
}

// Arrives only while the button or finger is down; movement without a press comes through
// hoverMoveEvent().
void ChartSceneItem::mouseMoveEvent(QMouseEvent *event)
{
    touchAt(event->position().x(), event->position().y());
}

void ChartSceneItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A lifted finger ends its tooltip; a mouse keeps it while it hovers.
    if (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
        releaseTouch();
}

} // namespace zuvo
