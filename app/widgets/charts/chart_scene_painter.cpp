/*
 * Turns a chart scene into pixels: a geometry object maps category positions and values onto a
 * plot rectangle, and the paint functions draw through that mapping. For upright charts with
 * slanted names, fitCategoryAxis can first enlarge the space under the plot; the geometry used for
 * drawing has to be built from the scene it returns, because the plot's bottom edge depends on
 * that height. paintChartScene then draws the grid, bars, lines, dots, references and labels in
 * that order, or the slices of a pie alone. The animation progress scales values before they are
 * mapped, so marks move while the grid and labels stand still. The tooltip is a separate call that
 * needs only a text, an anchor and the item's size.
 */
#include "widgets/charts/chart_scene_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zuvo {

namespace {
constexpr double kTopPad = 8;

// Multiplies the colour's own alpha instead of replacing it, so a half-transparent colour drawn at
// opacity 0.5 ends at 0.25. The clamp keeps an opacity above 1 or below 0 within what setAlphaF
// accepts.
QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(float(std::clamp(c.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

// A rectangle with the chosen pairs of corners rounded.
QPainterPath roundedBar(const QRectF &r, double radius, bool roundTop, bool roundBottom, bool horizontal)
{
    // The radius is capped at half of either side, so two arcs on one edge cannot cross. A bar 20
    // wide and 6 high with radius 8 gets 3, and a bar just starting to grow has almost square
    // corners.
    const double rr = std::min({radius, r.width() / 2, r.height() / 2});
    // Upright: top corners are the top pair; turned clockwise, the top pair becomes the right pair.
    const bool tl = horizontal ? roundBottom : roundTop;
    const bool tr = roundTop;
    const bool br = horizontal ? roundTop : roundBottom;
    const bool bl = roundBottom;
    const double a = tl ? rr : 0, b = tr ? rr : 0, c = br ? rr : 0, d = bl ? rr : 0;
    // Runs clockwise from the top left. Qt measures arc angles counter-clockwise from three
    // o'clock, hence the sweeps of -90. A square corner skips its arc, since the line before it
    // already ends in the corner.
    QPainterPath p;
    p.moveTo(r.left() + a, r.top());
    p.lineTo(r.right() - b, r.top());
    if (b > 0)
        p.arcTo(QRectF(r.right() - 2 * b, r.top(), 2 * b, 2 * b), 90, -90);
    p.lineTo(r.right(), r.bottom() - c);
    if (c > 0)
        p.arcTo(QRectF(r.right() - 2 * c, r.bottom() - 2 * c, 2 * c, 2 * c), 0, -90);
    p.lineTo(r.left() + d, r.bottom());
    if (d > 0)
        p.arcTo(QRectF(r.left(), r.bottom() - 2 * d, 2 * d, 2 * d), 270, -90);
    p.lineTo(r.left(), r.top() + a);
    if (a > 0)
        p.arcTo(QRectF(r.left(), r.top(), 2 * a, 2 * a), 180, -90);
    p.closeSubpath();
    return p;
}

// Joins pixel points that are already mapped and scaled. No points give an empty path; one point
// gives a path with only a move in it.
QPainterPath linePath(const QList<QPointF> &px, ChartLineShape shape, double smoothness)
{
    QPainterPath p;
    if (px.isEmpty())
        return p;
    p.moveTo(px[0]);
    for (qsizetype i = 1; i < px.size(); ++i) {
        const QPointF &a = px[i - 1], &b = px[i];
        if (shape == ChartLineShape::step) {
            // Holds the previous height up to the new x and then jumps, so the step falls at the
            // later point.
            p.lineTo(b.x(), a.y());
            p.lineTo(b);
        } else if (shape == ChartLineShape::curved) {
            // Each control point follows the direction between the neighbours on either side of
            // its end of the segment. The first and last points lack one neighbour and stand in
            // for it themselves, which also keeps the index in range.
            const QPointF before = i >= 2 ? px[i - 2] : a;
            const QPointF after = i + 1 < px.size() ? px[i + 1] : b;
            QPointF c1 = a + (b - before) * smoothness;
            QPointF c2 = b - (after - a) * smoothness;
            // Kept between the two points, so the curve never overshoots them.
            const double lo = std::min(a.y(), b.y()), hi = std::max(a.y(), b.y());
            c1.setY(std::clamp(c1.y(), lo, hi));
            c2.setY(std::clamp(c2.y(), lo, hi));
            p.cubicTo(c1, c2, b);
        } else {
            p.lineTo(b);
        }
    }
    return p;
}

// Takes dash lengths in pixels. QPen counts them in pen widths, so they are divided by the width:
// {6, 4} at width 2 becomes {3, 2}. The floor of 0.1 avoids dividing by zero, and the flat cap
// keeps each dash from growing past its length.
QPen dashedPen(const QColor &color, double width, const QList<qreal> &dashes)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    if (!dashes.isEmpty()) {
        QList<qreal> scaled;
        for (qreal d : dashes)
            scaled << d / std::max(width, 0.1);
        pen.setDashPattern(scaled);
    }
    return pen;
}

void paintGridAndFrame(QPainter &p, const ChartScene &s, const ChartGeometry &g, const ChartPaintStyle &style)
{
    const QRectF plot = g.plot();
    for (const ChartGridLine &line : s.grid) {
        const QColor base = line.color.isValid() ? line.color : style.gridColor;
        p.setPen(dashedPen(withAlpha(base, line.opacity), line.width, line.dashes));
        // Only the coordinate along the value axis is used, so the category passed here has no
        // effect on the line.
        const QPointF at = g.at(s.xMin, line.at);
        if (s.horizontal)
            p.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
        else
            p.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
    }
    p.setPen(QPen(s.axisColor, s.axisWidth));
    // The frame is two lines: the edge where categories are listed and the edge that carries the
    // value labels. Turned charts have their value labels above the plot, so the top edge is drawn
    // instead of the bottom one.
    if (s.horizontal) {
        p.drawLine(plot.topLeft(), plot.topRight());
        p.drawLine(plot.topLeft(), plot.bottomLeft());
    } else {
        p.drawLine(plot.topLeft(), plot.bottomLeft());
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
    }
}

// `text` on at most two lines of `width`: whole when it fits, else broken at the space that leaves
// the longer part shortest, each part cut with "…" only where it still does not fit.
QStringList twoLines(const QString &text, const QFontMetricsF &fm, double width)
{
    if (fm.horizontalAdvance(text) <= width)
        return {text};
    QString first, second;
    double longest = -1;
    // Tries each space as the break. The test i > 0 ends the loop when no space is left and also
    // keeps a leading space from producing an empty first line.
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const QString a = text.left(i), b = text.mid(i + 1).trimmed();
        const double longer = std::max(fm.horizontalAdvance(a), fm.horizontalAdvance(b));
        if (longest < 0 || longer < longest) {
            longest = longer;
            first = a;
            second = b;
        }
    }
    // Still negative means no break was found, so a single long word stays on one line and is cut
    // there.
    if (longest < 0)
        return {fm.elidedText(text, Qt::ElideRight, width)};
    return {fm.elidedText(first, Qt::ElideRight, width), fm.elidedText(second, Qt::ElideRight, width)};
}

// Value labels come first, then category names in one of three layouts: right-aligned beside a
// turned chart, upright under the plot, or slanted. Slanted lines are laid out once for all names
// before the loop, since one name that is too long changes the angle and the width for the whole
// axis.
void paintLabels(QPainter &p, const ChartScene &s, const ChartGeometry &g, const ChartPaintStyle &style)
{
    const QFont font = chartLabelFont(s, style);
    p.setFont(font);
    p.setPen(style.labelColor);
    const QFontMetricsF fm(font);
    const QRectF plot = g.plot();
    for (const ChartLabel &l : s.valueLabels) {
        const QPointF at = g.at(s.xMin, l.at);
        if (s.horizontal) {
            // Centred over its grid line, but kept inside the item at the far end.
            const double w = fm.horizontalAdvance(l.text) + 2;
            const double left = std::min(at.x() - w / 2, g.width() - w);
            p.drawText(QRectF(left, plot.top() - fm.height() - 4, w, fm.height()), Qt::AlignCenter, l.text);
        } else {
            p.drawText(QRectF(0, at.y() - fm.height() / 2, plot.left() - s.valueLabelGap, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, l.text);
        }
    }
    const bool slanted = !s.horizontal && s.categoryAngle != 0;
    const SlantedCategoryLabels slant =
        slanted ? layoutSlantedCategoryLabels(s, g, fm) : SlantedCategoryLabels{};
    for (qsizetype i = 0; i < s.categoryLabels.size(); ++i) {
        const ChartLabel &l = s.categoryLabels[i];
        const QPointF at = g.at(l.at, 0);
        if (s.horizontal) {
            // The names get the strip left of the plot, changed by the x offset: a plot starting
            // at 90 with an offset of -8 leaves 82 pixels, and longer names are cut to that.
            const double band = plot.left() + s.categoryOffset.x();
            const QString text = fm.elidedText(l.text, Qt::ElideRight, band);
            p.drawText(QRectF(0, at.y() - fm.height() / 2, band, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, text);
            continue;
        }
        if (!slanted) {
            // An upright name may run to four slots, but at least 40 pixels, before it is cut.
            // With slots of 15 the limit is 60; with slots of 5 it is 40.
            const QString text = fm.elidedText(l.text, Qt::ElideRight, std::max(g.slot() * 4, 40.0));
            p.drawText(g.uprightLabelBox(l.at, fm.horizontalAdvance(text), fm.height()), Qt::AlignCenter,
                       text);
            continue;
        }
        const QStringList lines = slant.lines.value(i);
        // The translation and rotation below apply to one name only. Without the matching restore
        // they would add up from label to label.
        p.save();
        if (slant.twoLines) {
            // The block's top right corner at the tick, running down to the left.
            p.translate(at.x(), plot.bottom() + 4);
            p.rotate(slant.angle * 180 / M_PI);
            p.drawText(QRectF(-slant.lineWidth, 0, slant.lineWidth, 2 * fm.height()),
                       Qt::AlignRight | Qt::AlignTop, lines.join(QLatin1Char('\n')));
        } else {
            // Slanted about its centre, then moved left and down from under its position.
            const QString text = lines.value(0);
            const double w = fm.horizontalAdvance(text);
            p.translate(at.x() + s.categoryOffset.x(), plot.bottom() + s.categoryOffset.y());
            p.rotate(slant.angle * 180 / M_PI);
            p.drawText(QRectF(-w / 2, -fm.height() / 2, w, fm.height()), Qt::AlignCenter, text);
        }
        p.restore();
    }
}

// Bars are painted in list order, so a later one covers an earlier one where they overlap. The
// rectangle is already scaled by the progress, and the corner radius is therefore limited by the
// bar's current size, not its final one.
void paintBars(QPainter &p, const ChartScene &s, const ChartGeometry &g, double progress)
{
    for (const ChartBar &b : s.bars) {
        const QRectF r = g.barRect(b, progress);
        if (r.isEmpty() && r.width() <= 0)
            continue;
        const QPainterPath path = roundedBar(r, b.radius, b.roundTop, b.roundBottom, s.horizontal);
        // A negative bottom opacity selects a flat fill. Otherwise the value is a factor on the
        // bar's opacity: 0.8 with a bottom of 0.5 fades from 0.8 to 0.4. On turned charts the fade
        // runs from right to left.
        if (b.gradientBottomOpacity >= 0) {
            QLinearGradient grad(s.horizontal ? r.topRight() : r.topLeft(),
                                 s.horizontal ? r.topLeft() : r.bottomLeft());
            grad.setColorAt(0, withAlpha(b.color, b.opacity));
            grad.setColorAt(1, withAlpha(b.color, b.opacity * b.gradientBottomOpacity));
            p.fillPath(path, grad);
        } else {
            p.fillPath(path, withAlpha(b.color, b.opacity));
        }
    }
}

void paintLines(QPainter &p, const ChartScene &s, const ChartGeometry &g, double progress)
{
    const double base = g.baseline();
    for (const ChartLine &line : s.lines) {
        QList<QPointF> px;
        // Scales the distance from the baseline, not the raw value. With a baseline of 0, a value
        // of 40 at progress 0.25 is drawn at 10; with a baseline of 10 it is drawn at 17.5.
        for (const QPointF &pt : line.points)
            px.append(g.at(pt.x(), base + (pt.y() - base) * progress));
        if (px.isEmpty())
            continue;
        const QPainterPath path = linePath(px, line.shape, line.smoothness);
        if (line.fillColor.isValid()) {
            // The area is a copy of the line's path closed along the bottom of the plot, filled
            // before the stroke so the line stays on top. Its gradient spans the full plot height,
            // so the shade at a given height does not depend on how high the line reaches.
            QPainterPath fill = path;
            fill.lineTo(px.last().x(), g.plot().bottom());
            fill.lineTo(px.first().x(), g.plot().bottom());
            fill.closeSubpath();
            QLinearGradient grad(0, g.plot().top(), 0, g.plot().bottom());
            grad.setColorAt(0, withAlpha(line.fillColor, line.fillTopOpacity));
            grad.setColorAt(1, withAlpha(line.fillColor, line.fillBottomOpacity));
            p.fillPath(fill, grad);
        }
        if (line.width > 0) {
            QPen pen(line.color, line.width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.strokePath(path, pen);
        }
    }
    // Dots follow after all lines, so no line crosses them, and use the same scaling to stay on
    // their line while it grows. The brush set here is dropped by the restore in paintChartScene.
    for (const ChartDot &d : s.dots) {
        const QPointF c = g.at(d.x, base + (d.y - base) * progress);
        p.setBrush(withAlpha(d.fill, d.fillOpacity));
        p.setPen(d.ringWidth > 0 ? QPen(d.ring, d.ringWidth) : Qt::NoPen);
        p.drawEllipse(c, d.radius, d.radius);
    }
}

void paintReferences(QPainter &p, const ChartScene &s, const ChartGeometry &g)
{
    QFont font;
    font.setPixelSize(8);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    for (const ChartReference &r : s.references) {
        const double y = g.at(s.xMin, r.at).y();
        QPen pen = dashedPen(withAlpha(r.color, r.opacity), 1, {6, 4});
        // Square caps replace the flat ones from dashedPen and add half the pen width at both ends
        // of a dash. At width 1 the pattern {6, 4} therefore shows as about 7 on and 3 off.
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(QPointF(g.plot().left(), y), QPointF(g.plot().right(), y));
        p.setPen(r.color);
        const double w = fm.horizontalAdvance(r.label);
        // The point is the text's baseline, so the label sits 3 pixels above its line and ends 6
        // pixels before the plot's right edge.
        p.drawText(QPointF(g.plot().right() - 6 - w, y - 3), r.label);
    }
}

void paintPie(QPainter &p, const ChartScene &s, const ChartGeometry &g, double progress)
{
    double total = 0;
    for (const ChartSlice &sl : s.slices)
        total += sl.value;
    // Guards the division by the total below; a pie whose values sum to zero draws nothing.
    if (total <= 0)
        return;
    const QPointF c = g.pieCentre();
    // The scene's radius is the thickness of the ring, measured outward from the hole: a hole of
    // 40 and a radius of 60 give an outer edge at 100.
    const double outer = s.pieRadius + s.pieHole, inner = s.pieHole;
    const QRectF outerRect(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
    // Turns the gap from pixels along the outer edge into degrees: 2 pixels at an outer radius of
    // 100 are about 1.15 degrees. A lone slice has no neighbour and gets no gap.
    const double gapDeg = s.slices.size() > 1 ? s.sliceGap / outer * 180 / M_PI : 0;
    double start = 90; // from the top, clockwise
    QFont font;
    font.setPixelSize(int(s.shareFontSize));
    font.setBold(true);
    p.setFont(font);
    for (const ChartSlice &sl : s.slices) {
        const double sweep = sl.value / total * 360 * progress;
        // A slice narrower than the gap is drawn with no sweep, as a negative one would turn the
        // arc around.
        const double drawn = std::max(0.0, sweep - gapDeg);
        QPainterPath path;
        // Half the gap is left free on either side. The outer arc runs clockwise and the inner one
        // back again, with arcTo adding the straight edge between them.
        path.arcMoveTo(outerRect, start - gapDeg / 2);
        path.arcTo(outerRect, start - gapDeg / 2, -drawn);
        path.arcTo(innerRect, start - gapDeg / 2 - drawn, drawn);
        path.closeSubpath();
        p.fillPath(path, sl.color);
        // Shares appear only once the pie is fully grown, placed at the middle of the slice and
        // 45% of the way across the ring. The sine is subtracted because y grows downwards.
        if (!sl.share.isEmpty() && progress >= 1) {
            const double mid = (start - sweep / 2) * M_PI / 180;
            const double r = inner + 0.45 * (outer - inner);
            const QPointF t(c.x() + r * std::cos(mid), c.y() - r * std::sin(mid));
            p.setPen(Qt::white);
            p.drawText(QRectF(t.x() - 30, t.y() - 8, 60, 16), Qt::AlignCenter, sl.share);
        }
        // Moves on by the full sweep, not the drawn one, so the gaps do not add up and the slices
        // together still cover 360 degrees.
        start -= sweep;
    }
}
} // namespace

// Keeps a reference to the scene, so the scene has to outlive the geometry. The plot starts as a
// corner without size, and setRight and setBottom then move only the far edges.
ChartGeometry::ChartGeometry(const ChartScene &scene, QSizeF size)
    : m_scene(scene), m_width(size.width()), m_xMin(scene.xMin), m_xMax(scene.xMax)
{
    // A single category has no range, which would divide by zero in at() and slot(). Position 3
    // alone becomes 2.5 to 3.5, which puts it in the middle of the plot.
    if (!(m_xMax > m_xMin)) {
        m_xMin -= 0.5;
        m_xMax = m_xMin + 1;
    }
    if (scene.kind == ChartSceneKind::pie) {
        m_plot = QRectF(QPointF(0, 0), size);
    } else if (scene.horizontal) {
        m_plot = QRectF(scene.categoryAxisHeight, scene.valueAxisWidth * 0.4, 0, 0);
        m_plot.setRight(size.width() - scene.rightPad);
        m_plot.setBottom(size.height() - 4);
    } else {
        m_plot = QRectF(scene.valueAxisWidth, kTopPad, 0, 0);
        m_plot.setRight(size.width() - std::max(scene.rightPad, 4.0));
        m_plot.setBottom(size.height() - scene.categoryAxisHeight);
    }
}

// Used both to measure names and to draw them. Measuring with another font would make the cuts and
// the axis height disagree with what is painted.
QFont chartLabelFont(const ChartScene &scene, const ChartPaintStyle &style)
{
    QFont font = style.labelFont;
    font.setPixelSize(int(std::round(scene.labelFontSize)));
    return font;
}

namespace {
// The slant at which two-line neighbours `slot` apart do not overlap, never flatter than the scene's.
double twoLineSlant(const ChartScene &s, double slot, const QFontMetricsF &fm)
{
    // Neighbouring blocks stand `slot · sin(angle)` apart across the slant.
    const double block = 2 * fm.height();
    // With a line height of 12 and slots of 52 the sine is 26 / 52, a slant of 30 degrees. Slots
    // narrower than the block plus 2 are held at 1, which stands the names upright at 90 degrees.
    // The slot has to be above zero, which both callers check.
    return std::asin(std::clamp((block + 2) / slot, std::sin(std::fabs(s.categoryAngle)), 1.0));
}

// The axis height under the plot that a line `width` long at slant `a` needs: from the tick, 4
// down, to the far end's foot, 2 above the item's edge.
double twoLineAxisHeight(double width, double a, const QFontMetricsF &fm)
{
    return 6 + width * std::sin(a) + 2 * fm.height() * std::cos(a);
}

// One name over the limit is enough to move the whole axis to two lines. The factor 1.2 has to
// match the one-line width in layoutSlantedCategoryLabels, or names that pass here would still be
// cut there.
bool namesFitOneLine(const ChartScene &s, const QFontMetricsF &fm)
{
    for (const ChartLabel &l : s.categoryLabels)
        if (fm.horizontalAdvance(l.text) > s.categoryAxisHeight * 1.2)
            return false;
    return true;
}
} // namespace

SlantedCategoryLabels layoutSlantedCategoryLabels(const ChartScene &s, const ChartGeometry &g,
                                                  const QFontMetricsF &fm)
{
    SlantedCategoryLabels out;
    out.angle = s.categoryAngle;
    out.lineWidth = s.categoryAxisHeight * 1.2;
    if (!namesFitOneLine(s, fm) && g.slot() > 0) {
        const double a = twoLineSlant(s, g.slot(), fm);
        out.twoLines = true;
        out.angle = -a;
        // Solves twoLineAxisHeight for the width. A height of 66.8 with a line height of 12 at 30
        // degrees gives (66.8 - 6 - 20.8) / 0.5, or 80 pixels. At least 20 are kept when the axis
        // is too low for that.
        out.lineWidth =
            std::max(20.0, (s.categoryAxisHeight - 6 - 2 * fm.height() * std::cos(a)) / std::sin(a));
    }
    for (const ChartLabel &l : s.categoryLabels)
        out.lines.append(out.twoLines ? twoLines(l.text, fm, out.lineWidth)
                                      : QStringList{fm.elidedText(l.text, Qt::ElideRight, out.lineWidth)});
    return out;
}

// Works on its own copy of the scene and changes only the height of the category axis. Other chart
// kinds, turned charts, unslanted names and names that fit on one line come back as they were.
ChartScene fitCategoryAxis(ChartScene scene, QSizeF size, const ChartPaintStyle &style)
{
    if (scene.kind != ChartSceneKind::axis || scene.horizontal || scene.categoryAngle == 0)
        return scene;
    const QFontMetricsF fm(chartLabelFont(scene, style));
    if (namesFitOneLine(scene, fm))
        return scene;
    const ChartGeometry g(scene, size);
    if (!(g.slot() > 0))
        return scene;
    // The longer half of each name broken where it leaves that half shortest, the widest of them.
    double widest = 0;
    for (const ChartLabel &l : scene.categoryLabels) {
        // Starts from the whole name, so one without a space counts at its full width.
        double best = fm.horizontalAdvance(l.text);
        for (qsizetype i = l.text.indexOf(QLatin1Char(' ')); i > 0;
             i = l.text.indexOf(QLatin1Char(' '), i + 1))
            best = std::min(best, std::max(fm.horizontalAdvance(l.text.left(i)),
                                           fm.horizontalAdvance(l.text.mid(i + 1).trimmed())));
        widest = std::max(widest, best);
    }
    // The extra pixel keeps rounding from cutting the widest line when the layout turns the height
    // back into a width. The slot measured before the change stays valid, because an upright
    // plot's width does not depend on this height.
    const double needed = twoLineAxisHeight(widest + 1, twoLineSlant(scene, g.slot(), fm), fm);
    // The plot keeps at least half the item.
    scene.categoryAxisHeight = std::clamp(needed, scene.categoryAxisHeight, size.height() / 2);
    return scene;
}

// Values outside the scene's range are not held back and land outside the plot; for bars and lines
// the clip in paintChartScene cuts them. With a range of 0 to 200 and a plot 100 high, 50 lies 25
// pixels above the bottom. A range without extent puts every value at the lower edge.
QPointF ChartGeometry::at(double x, double value) const
{
    const double span = m_scene.upper - m_scene.lower;
    const double v = span > 0 ? (value - m_scene.lower) / span : 0;
    const double c = (x - m_xMin) / (m_xMax - m_xMin);
    if (m_scene.horizontal)
        return {m_plot.left() + v * m_plot.width(), m_plot.top() + c * m_plot.height()};
    return {m_plot.left() + c * m_plot.width(), m_plot.bottom() - v * m_plot.height()};
}

QRectF ChartGeometry::uprightLabelBox(double x, double textWidth, double textHeight) const
{
    const double w = textWidth + 4;
    // In an item 300 wide, a box of 44 centred on 290 would start at 268 and is moved back to 256.
    // The outer limit of 0 wins when the box is wider than the item, so the start of the text
    // stays visible.
    const double left = std::max(0.0, std::min(at(x, 0).x() - w / 2, m_width - w));
    return {left, m_plot.bottom() + m_scene.categoryOffset.y(), w, textHeight};
}

double ChartGeometry::slot() const
{
    const double length = m_scene.horizontal ? m_plot.height() : m_plot.width();
    // Can be zero or negative when the item is smaller than its margins, so callers that divide by
    // it test it first.
    return length / (m_xMax - m_xMin);
}

double ChartGeometry::baseline() const
{
    // Zero where the range includes it, else the nearer end: a range of 10 to 50 grows from 10,
    // one of -20 to -5 from -5.
    return std::clamp(0.0, m_scene.lower, m_scene.upper);
}

QRectF ChartGeometry::barRect(const ChartBar &bar, double progress) const
{
    const double base = baseline();
    // Both ends are scaled from the same baseline, so stacked bars stay in contact while growing:
    // 0 to 40 and 40 to 100 at half progress become 0 to 20 and 20 to 50.
    const double from = base + (bar.from - base) * progress, to = base + (bar.to - base) * progress;
    const QPointF a = at(bar.x, from), b = at(bar.x, to);
    if (m_scene.horizontal) {
        // Offset and width are pixels across the bar, unlike its ends, which are values. Sorting
        // the ends below gives a bar under the baseline a positive size too.
        const double cy = a.y() + bar.offset;
        return QRectF(QPointF(std::min(a.x(), b.x()), cy - bar.width / 2),
                      QPointF(std::max(a.x(), b.x()), cy + bar.width / 2));
    }
    const double cx = a.x() + bar.offset;
    return QRectF(QPointF(cx - bar.width / 2, std::min(a.y(), b.y())),
                  QPointF(cx + bar.width / 2, std::max(a.y(), b.y())));
}

void paintChartScene(QPainter &painter, const ChartScene &scene, QSizeF size, const ChartPaintStyle &style)
{
    if (scene.kind == ChartSceneKind::empty || scene.kind == ChartSceneKind::ranked)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const ChartGeometry g(scene, size);
    if (scene.kind == ChartSceneKind::pie) {
        paintPie(painter, scene, g, style.progress);
        return;
    }
    paintGridAndFrame(painter, scene, g, style);
    painter.save();
    // The margin leaves room for dots and thick lines at the plot's edges. The clip is lifted
    // before the references and labels, since the labels lie outside the plot.
    painter.setClipRect(g.plot().adjusted(-20, -kTopPad, 20, 1));
    paintBars(painter, scene, g, style.progress);
    paintLines(painter, scene, g, style.progress);
    painter.restore();
    paintReferences(painter, scene, g);
    paintLabels(painter, scene, g, style);
}

void paintChartTooltip(QPainter &painter, const QString &text, QPointF anchor, QSizeF size, bool twoStyles)
{
    if (text.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QFont label;
    label.setPixelSize(12);
    label.setWeight(QFont::Medium);
    QFont amount;
    amount.setPixelSize(13);
    amount.setBold(true);
    const QStringList lines = text.split(QLatin1Char('\n'));
    double w = 0, h = 0;
    QList<QFont> fonts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // With two styles the lines alternate, label first and amount second; otherwise every line
        // uses the bold amount font. The fonts are stored so that drawing uses the heights
        // measured here.
        const QFont &f = twoStyles && i % 2 == 0 ? label : amount;
        fonts << f;
        const QFontMetricsF fm(f);
        w = std::max(w, fm.horizontalAdvance(lines[i]));
        h += fm.height();
    }
    // Has 8 pixels of padding and stands 8 above the anchor. Text 30 high with the anchor at y 100
    // gives a panel from 46 to 92; with the anchor at 40 the top would be -14, so it moves down to
    // 52.
    QRectF panel(anchor.x() - w / 2 - 8, anchor.y() - h - 16 - 8, w + 16, h + 16);
    // The inner maximum keeps the upper bound from falling below 0 when the panel is wider than
    // the item, as std::clamp needs ordered bounds. Such a panel starts at the left edge.
    panel.moveLeft(std::clamp(panel.left(), 0.0, std::max(0.0, size.width() - panel.width())));
    if (panel.top() < 0)
        panel.moveTop(anchor.y() + 12); // no room above: under the mark instead of over it
    panel.moveTop(std::clamp(panel.top(), 0.0, std::max(0.0, size.height() - panel.height())));
    QPainterPath bg;
    bg.addRoundedRect(panel, 6, 6);
    painter.fillPath(bg, QColor(0x1A1A2E));
    painter.setPen(Qt::white);
    double y = panel.top() + 8;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.setFont(fonts[i]);
        const double lh = QFontMetricsF(fonts[i]).height();
        painter.drawText(QRectF(panel.left(), y, panel.width(), lh), Qt::AlignCenter, lines[i]);
        y += lh;
    }
}

} // namespace zuvo
