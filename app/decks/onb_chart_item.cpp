/*
 * Draws the deck chart as a Qt Quick item and reports taps on it. Setters store the inputs and
 * call rebuild, which makes a fresh OnbChartModel, or none when there is nothing to draw. Painting
 * and mouse handling read that model and never change it. A tap only emits the chosen index; the
 * selection changes when the owner passes an index back through setSelected.
 */
#include "decks/onb_chart_item.h"

#include "decks/onb_chart.h"
#include "rav_oze/theme/onb_theme.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace zuvo {

namespace {

constexpr double kDashOn = 4;
constexpr double kDashOff = 3;

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// Any number other than 1 or 2, unknown ones included, is drawn as income.
OnbFamily chartFamilyOf(int family)
{
    return family == 1 ? OnbFamily::expense : family == 2 ? OnbFamily::neutral : OnbFamily::income;
}

// Dashes measured in logical pixels along the polyline, starting with a dash; Qt's own patterns
// count in pen widths.
void strokeDashed(QPainter &p, const QPolygonF &polyline)
{
    double phase = 0; // distance into the current on+off period
    // The phase carries over corners, so dashes run on smoothly around a shape. A first segment of
    // 10 draws 0 to 4, skips to 7 and draws to 10; the next segment then begins with the 1 pixel
    // still owed to that dash. A segment of zero length never enters the inner loop, so the
    // division by length is never by zero.
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF a = polyline[i - 1], b = polyline[i];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        double at = 0;
        while (at < length) {
            const bool on = phase < kDashOn;
            const double left = on ? kDashOn - phase : kDashOn + kDashOff - phase;
            const double step = std::min(left, length - at);
            if (on)
                p.drawLine(a + (b - a) * (at / length), a + (b - a) * ((at + step) / length));
            at += step;
            phase = std::fmod(phase + step, kDashOn + kDashOff);
        }
    }
}

QFont metaFont(bool selected)
{
    const OnbTextStyle style = OnbText::chartMeta(selected);
    QFont font;
    // Pixel sizes are whole numbers in QFont, hence the rounding.
    font.setPixelSize(int(std::round(style.size)));
    font.setWeight(QFont::Weight(style.weight));
    return font;
}

} // namespace

// The projected key is written only when the point has a projection, and onbPointsFromVariant
// reads a missing key as none, so a round trip keeps "no projection" apart from a projection of 0.
QVariantList onbPointsToVariant(const QList<OnbPoint> &points)
{
    QVariantList out;
    for (const OnbPoint &p : points) {
        QVariantMap m{{QStringLiteral("key"), p.key},
                      {QStringLiteral("label"), p.label},
                      {QStringLiteral("value"), p.value},
                      {QStringLiteral("partial"), p.partial}};
        if (p.projected)
            m[QStringLiteral("projected")] = *p.projected;
        out.append(m);
    }
    return out;
}

// Missing keys fall back to empty text, 0 or false. An entry that is no map still yields a point,
// so indexes in the result match those of the input list.
QList<OnbPoint> onbPointsFromVariant(const QVariantList &points)
{
    QList<OnbPoint> out;
    for (const QVariant &v : points) {
        const QVariantMap m = v.toMap();
        OnbPoint p;
        p.key = m.value(QStringLiteral("key")).toString();
        p.label = m.value(QStringLiteral("label")).toString();
        p.value = m.value(QStringLiteral("value")).toDouble();
        p.partial = m.value(QStringLiteral("partial")).toBool();
        const QVariant projected = m.value(QStringLiteral("projected"));
        if (projected.isValid() && !projected.isNull())
            p.projected = projected.toDouble();
        out.append(p);
    }
    return out;
}

OnbChart::OnbChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // A QQuickItem accepts no mouse buttons by default, so without this the press and release
    // handlers would not be called.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    rebuild();
}

// Points and comparison are not checked for equality as the simpler inputs are: each assignment
// rebuilds the model, even with the same list.
void OnbChart::setPoints(const QVariantList &points)
{
    m_points = points;
    rebuild();
}

void OnbChart::setCompare(const QVariantList &compare)
{
    m_compare = compare;
    rebuild();
}

void OnbChart::setForceLine(bool on)
{
    if (m_forceLine == on)
        return;
    m_forceLine = on;
    rebuild();
}

void OnbChart::setFamily(int family)
{
    if (m_family == family)
        return;
    m_family = family;
    rebuild();
}

void OnbChart::setPlotHeight(double height)
{
    if (m_plotHeight == height)
        return;
    m_plotHeight = height;
    rebuild();
}

// A negative index means no selection; rebuild turns it into an empty optional for the model.
void OnbChart::setSelected(int index)
{
    if (m_selected == index)
        return;
    m_selected = index;
    rebuild();
}

void OnbChart::rebuild()
{
    std::optional<OnbChartModel> model = OnbChartModel::build(
        onbPointsFromVariant(m_points), onbPointsFromVariant(m_compare), m_forceLine, chartFamilyOf(m_family),
        m_plotHeight, m_selected < 0 ? std::nullopt : std::optional<int>(m_selected));
    // The model is replaced whole and never edited, so its scale and chart kind can't fall out of
    // step with the inputs.
    m_model = model ? std::make_shared<const OnbChartModel>(std::move(*model)) : nullptr;
    // The legend takes up height only when there is a comparison. With no model the implicit
    // height is 0, so a layout that follows it closes the space.
    const double h = !m_model ? 0 : m_plotHeight + kAxisHeight + (m_model->hasCompare() ? kLegendHeight : 0);
    setImplicitHeight(h);
    // Emitted after the model and the height are set, so a handler that reads line() gets the new
    // state.
    emit inputsChanged();
    update();
}

bool OnbChart::line() const
{
    return m_model && m_model->kind == OnbChartKind::line;
}

void OnbChart::paint(QPainter *painter)
{
    if (!m_model)
        return;
    QPainter &p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    if (m_model->kind == OnbChartKind::bars)
        paintBars(p);
    else
        paintLine(p);
    paintAxis(p);
    if (m_model->hasCompare())
        paintLegend(p);
}

void OnbChart::paintBars(QPainter &p) const
{
    const OnbChartModel &m = *m_model;
    const double slot = m.slotWidth(width());
    for (int i = 0; i < m.points.size(); ++i) {
        const double left = i * (slot + OnbChartModel::kGap);
        for (const OnbChartBar &bar : m.barsOf(i, slot)) {
            // The outline is painted before the bar, so the bar's fill covers the part they share
            // and only the stretch up to the projection shows.
            if (bar.paceOutline) {
                QPainterPath outline;
                // The inset of 0.65 is half the 1.3 pen width, which keeps the stroke inside the
                // box.
                outline.addRoundedRect(
                    bar.paceOutline->translated(left, 0).adjusted(0.65, 0.65, -0.65, -0.65), 4, 4);
                p.setPen(QPen(faded(bar.outlineColor, 0.55), 1.3, Qt::SolidLine, Qt::FlatCap));
                p.setBrush(Qt::NoBrush);
                // strokeDashed walks straight segments, so the rounded outline is first flattened
                // into polygons.
                for (const QPolygonF &polygon : outline.toSubpathPolygons())
                    strokeDashed(p, polygon);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(bar.color);
            p.drawRoundedRect(bar.box.translated(left, 0), 4, 4);
        }
    }
}

void OnbChart::paintLine(QPainter &p) const
{
    const OnbChartModel &m = *m_model;
    const double w = width();
    const QColor series = m.seriesColor();
    p.setPen(QPen(OnbTheme::of().track, 1));
    p.drawLine(QPointF(0, m.zeroY()), QPointF(w, m.zeroY()));
    if (m.hasCompare()) {
        p.setPen(QPen(faded(series, 0.45), 1.6, Qt::SolidLine, Qt::FlatCap));
        // The comparison is spaced by its own length, so it spans the full width even when it has
        // more or fewer points than the main series. Each segment is a separate strokeDashed call
        // and therefore starts with a new dash.
        const int n = int(m.compare.size());
        for (int i = 1; i < n; ++i)
            strokeDashed(p, QPolygonF{m.lineAt(i - 1, n, m.compare[i - 1].value, w),
                                      m.lineAt(i, n, m.compare[i].value, w)});
    }
    const int n = int(m.points.size());
    QPainterPath path;
    for (int i = 0; i < n; ++i) {
        const QPointF at = m.lineAt(i, n, m.points[i].value, w);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(series, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath would otherwise fill the area under the open line with whatever brush is set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // build stores the selected index unchecked, so the range is tested here before the point is
    // read.
    if (m.selected && *m.selected >= 0 && *m.selected < n) {
        const QPointF at = m.lineAt(*m.selected, n, m.points[*m.selected].value, w);
        p.setPen(QPen(faded(series, 0.25), 1));
        p.drawLine(QPointF(at.x(), 0), QPointF(at.x(), m.height));
        p.setPen(Qt::NoPen);
        p.setBrush(series);
        p.drawEllipse(at, 4.5, 4.5);
    }
}

void OnbChart::paintAxis(QPainter &p) const
{
    const OnbChartModel &m = *m_model;
    const OnbTheme &theme = OnbTheme::of();
    const QList<OnbChartLabel> labels = m.axisLabels();
    const QRectF row(0, m.height, width(), kAxisHeight);
    if (m.kind == OnbChartKind::bars) {
        const double slot = m.slotWidth(width());
        for (const OnbChartLabel &label : labels) {
            if (label.text.isEmpty())
                continue;
            p.setFont(metaFont(label.selected));
            p.setPen(label.selected ? theme.ink : theme.muted);
            // The left edge uses the same slot plus gap stride as paintBars, which keeps each
            // label under its bar.
            const QRectF box(label.index * (slot + OnbChartModel::kGap), row.top() + 2, slot,
                             row.height() - 2);
            p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(label.text, Qt::ElideNone, int(slot)));
        }
        return;
    }
    // Spread evenly, the first at the left edge and the last at the right.
    p.setFont(metaFont(false));
    p.setPen(theme.muted);
    const int k = int(labels.size());
    for (int i = 0; i < k; ++i) {
        const double textWidth = p.fontMetrics().horizontalAdvance(labels[i].text);
        // Labels are spaced by their place in the list, not by their point's index. Taking off the
        // label's own width makes the last one end at the right edge: at width 300, a label 40
        // wide that is third of five starts at 130 and is centred on 150.
        const double x = k == 1 ? 0 : (width() - textWidth) * i / (k - 1);
        p.drawText(QRectF(x, row.top() + 2, textWidth + 1, row.height() - 2),
                   Qt::AlignLeft | Qt::TextSingleLine, labels[i].text);
    }
}

void OnbChart::paintLegend(QPainter &p) const
{
    const OnbChartModel &m = *m_model;
    const OnbTheme &theme = OnbTheme::of();
    const QColor series = m.seriesColor();
    const double y = m.height + kAxisHeight + 6;
    // The font must be set before the first key, because key measures its text with the painter's
    // current metrics.
    p.setFont(metaFont(false));
    double x = 0;
    // Draws one swatch with its text and moves x on for the next. The text starts 12 after the
    // swatch's left edge and 16 follows it, so a text 60 wide puts the next swatch 88 further
    // right. The text pen is set after the swatch call, which changes the pen.
    const auto key = [&](const QString &text, const std::function<void(const QRectF &)> &swatch) {
        const QRectF box(x, y + 1, 8, 8);
        swatch(box);
        p.setPen(theme.muted);
        const double advance = p.fontMetrics().horizontalAdvance(text);
        p.drawText(QRectF(x + 12, y - 2, advance + 1, 14), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 12 + advance + 16;
    };
    key(QStringLiteral("This period"), [&](const QRectF &box) {
        p.setPen(Qt::NoPen);
        p.setBrush(series);
        p.drawRect(box);
    });
    key(QStringLiteral("Same period before"), [&](const QRectF &box) {
        // The swatch copies the look of the comparison in the current chart kind: a pale fill for
        // bars, a thin outline for a line.
        if (m.kind == OnbChartKind::bars) {
            p.setPen(Qt::NoPen);
            p.setBrush(faded(series, 0.2));
        } else {
            p.setPen(QPen(faded(series, 0.45), 1));
            p.setBrush(Qt::NoBrush);
        }
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

void OnbChart::mousePressEvent(QMouseEvent *event)
{
    // A press on the axis or legend is refused, so it can go to an item underneath and no release
    // follows here.
    event->setAccepted(m_model && event->position().y() <= m_plotHeight);
}

void OnbChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_model)
        return;
    const OnbChartModel &m = *m_model;
    const double x = event->position().x();
    std::optional<int> chosen;
    if (m.kind == OnbChartKind::line) {
        chosen = m.tapLineAt(x, width());
    } else {
        const double slot = m.slotWidth(width());
        // The gap after a bar counts as part of that bar: with slots of 24 the stride is 28, so x
        // 60 picks index 2. The clamp catches a release outside the item, since the pointer may
        // move after the press.
        const int index = std::clamp(int(x / (slot + OnbChartModel::kGap)), 0, int(m.points.size()) - 1);
        chosen = m.tapSlot(index);
    }
    // Tapping the selected slot again sends -1, the same value setSelected takes for no selection.
    emit tapped(chosen.value_or(-1));
}

} // namespace zuvo
