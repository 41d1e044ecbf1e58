/*
 * Measures and paints the blocks that make up a PDF page. A block is first asked for its height at
 * a given width and later painted into a rectangle; nothing is cached, so containers work out
 * their children's widths again when painting, with the same helper as when measuring. The two
 * passes agree only while they get the same width. Blocks do not change after construction, which
 * lets a split share children with the original. The functions in pdf wrap the constructors in
 * shared pointers.
 */
#include "services/exporters/pdf/pdf_blocks.h"

#include "services/exporters/pdf/pdf_text_layout.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zuvo {

QFont PdfTextStyle::font() const
{
    QFont f(family.isEmpty() ? QStringLiteral("DejaVu Sans") : family);
    // The hint steers the fallback when the family is not installed: a named family falls back to
    // a monospaced face, the default one to a sans serif.
    f.setStyleHint(family.isEmpty() ? QFont::SansSerif : QFont::Monospace);
    // The condensed face sets about as wide as the PDF standard Helvetica that narrow table columns
    // are measured for.
    if (family.isEmpty())
        f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting); // fractional advances, as the page draws them
    // No ligatures: "fi" stays two letters, so a reader copying the text gets what was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

// The default for a piece that cannot be divided: two nulls say that nothing fits here. PdfText,
// PdfColumn, PdfRow and PdfBox keep it, so they are not cut between pages.
std::pair<PdfBlockPtr, PdfBlockPtr> PdfBlock::split(double, double) const
{
    return {nullptr, nullptr};
}

// Text.

PdfText::PdfText(QString text, PdfTextStyle style, PdfAlign align)
    : m_text(std::move(text)), m_style(std::move(style)), m_align(align), m_font(m_style.font())
{
}

QStringList PdfText::lines(double width) const
{
    return pdf_text::wrap(m_text, m_font, width);
}

double PdfText::height(double width) const
{
    // An empty text takes no height, so an optional line that is blank leaves no gap in a column.
    if (m_text.isEmpty())
        return 0;
    return double(lines(width).size()) * pdf_text::lineHeight(m_font);
}

void PdfText::paint(QPainter &painter, const QRectF &rect) const
{
    if (!m_text.isEmpty())
        pdf_text::draw(painter, lines(rect.width()), m_font, m_style.color, rect, m_align);
}

// Breaks only at the newlines written in the text, as no width is known yet to wrap against.
double PdfText::naturalWidth() const
{
    double widest = 0;
    for (const QString &line : m_text.split(QLatin1Char('\n')))
        widest = std::max(widest, pdf_text::advance(m_font, line));
    return widest;
}

// Padding.

double PdfPadded::height(double width) const
{
    return m_child->height(std::max(0.0, width - m_padding.left() - m_padding.right())) + m_padding.top() +
           m_padding.bottom();
}

void PdfPadded::paint(QPainter &painter, const QRectF &rect) const
{
    m_child->paint(painter, rect.marginsRemoved(m_padding));
}

double PdfPadded::naturalWidth() const
{
    const double inner = m_child->naturalWidth();
    // The -1 for "fills the width" is passed on untouched; adding paddings of 5 and 5 would turn
    // it into a real width of 9.
    return inner < 0 ? -1 : inner + m_padding.left() + m_padding.right();
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfPadded::split(double width, double available) const
{
    // The first part keeps the top padding and the rest keeps the bottom one, so no padding
    // appears at the cut. With 100 points available and a top padding of 10 the child may use 90.
    // When the child leaves no rest, there is no tail and the bottom padding is dropped.
    const double inner = std::max(0.0, width - m_padding.left() - m_padding.right());
    auto [head, rest] = m_child->split(inner, available - m_padding.top());
    if (!head)
        return {nullptr, nullptr};
    QMarginsF top = m_padding, bottom = m_padding;
    top.setBottom(0);
    bottom.setTop(0);
    PdfBlockPtr tail = rest ? std::make_shared<PdfPadded>(rest, bottom) : nullptr;
    return {std::make_shared<PdfPadded>(head, top), tail};
}

// Column.

PdfColumn::PdfColumn(std::vector<PdfBlockPtr> children, PdfAlign align, bool stretch)
    : m_children(std::move(children)), m_align(align), m_stretch(stretch)
{
}

namespace {

// In a column 200 wide that does not stretch, a child of natural width 80 gets 80, one of 300 is
// held to 200, and one that answers -1 gets the full 200.
double pdfChildWidth(const PdfBlockPtr &child, double width, bool stretch)
{
    if (stretch)
        return width;
    const double natural = child->naturalWidth();
    return natural < 0 ? width : std::min(natural, width);
}

} // namespace

double PdfColumn::height(double width) const
{
    double total = 0;
    for (const PdfBlockPtr &c : m_children)
        total += c->height(pdfChildWidth(c, width, m_stretch));
    return total;
}

void PdfColumn::paint(QPainter &painter, const QRectF &rect) const
{
    double y = rect.top();
    for (const PdfBlockPtr &c : m_children) {
        const double w = pdfChildWidth(c, rect.width(), m_stretch);
        const double h = c->height(w);
        // An 80-point child centred in 200 points starts 60 in. With stretch on, the child is as
        // wide as the column and the alignment moves nothing.
        double x = rect.left();
        if (m_align == PdfAlign::right)
            x = rect.right() - w;
        else if (m_align == PdfAlign::center)
            x = rect.left() + (rect.width() - w) / 2;
        c->paint(painter, QRectF(x, y, w, h));
        y += h;
    }
}

double PdfColumn::naturalWidth() const
{
    double widest = 0;
    for (const PdfBlockPtr &c : m_children) {
        const double w = c->naturalWidth();
        // A single child that fills the width makes the whole column fill it.
        if (w < 0)
            return -1;
        widest = std::max(widest, w);
    }
    return widest;
}

// Row.

PdfRow::PdfRow(std::vector<Cell> cells, double spacing, VAlign valign)
    : m_cells(std::move(cells)), m_spacing(spacing), m_valign(valign)
{
}

// Shares out the width in three passes: fixed cells, then natural ones in cell order, then
// flexible ones by share. For 300 points, a spacing of 10 and cells of fixed 50, natural 70, flex
// 1 and flex 3, 270 remain after the gaps, 220 after the fixed cell and 150 after the natural one,
// which gives 37.5 and 112.5.
std::vector<double> PdfRow::widths(double width) const
{
    std::vector<double> out(m_cells.size(), 0);
    // The max() keeps an empty row from wrapping the unsigned 0 - 1 to a huge count.
    double left = width - m_spacing * double(std::max<size_t>(1, m_cells.size()) - 1);
    double shares = 0;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell &c = m_cells[i];
        if (c.fixed >= 0)
            out[i] = c.fixed;
        else if (c.flex > 0)
            shares += c.flex;
        else
            continue;
        left -= out[i];
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell &c = m_cells[i];
        if (c.fixed < 0 && c.flex <= 0) {
            const double natural = c.block->naturalWidth();
            // A natural cell that answers -1 takes all that is left, so the cells served after it
            // get 0. Fixed cells can overrun the row and make left negative; the upper bound is
            // then held at 0, because std::clamp needs its bounds in order.
            out[i] = std::clamp(natural < 0 ? left : natural, 0.0, std::max(0.0, left));
            left -= out[i];
        }
    }
    // shares is above zero whenever this divides, as the same cells were added to it in the first
    // pass.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].fixed < 0 && m_cells[i].flex > 0)
            out[i] = std::max(0.0, left) * m_cells[i].flex / shares;
    return out;
}

double PdfRow::height(double width) const
{
    const std::vector<double> w = widths(width);
    double tallest = 0;
    for (size_t i = 0; i < m_cells.size(); ++i)
        tallest = std::max(tallest, m_cells[i].block->height(w[i]));
    return tallest;
}

void PdfRow::paint(QPainter &painter, const QRectF &rect) const
{
    const std::vector<double> w = widths(rect.width());
    double x = rect.left();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const double h = m_cells[i].block->height(w[i]);
        // In a 30-point row a 12-point cell aligned to the bottom starts 18 points down.
        const double y = m_valign == VAlign::bottom ? rect.bottom() - h : rect.top();
        m_cells[i].block->paint(painter, QRectF(x, y, w[i], h));
        x += w[i] + m_spacing;
    }
}

// Box.

double PdfBox::height(double width) const
{
    const QMarginsF &p = m_style.padding;
    // The border's width is not added: it is drawn inside the rectangle, over the padding.
    return m_child->height(std::max(0.0, width - p.left() - p.right())) + p.top() + p.bottom();
}

void PdfBox::paint(QPainter &painter, const QRectF &rect) const
{
    // A stroke is centred on its path, so the path is moved in by half the pen's width to keep the
    // whole line inside the rectangle.
    const double half = m_style.borderWidth / 2;
    const QRectF edge = rect.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_style.fill.isValid()) {
        QPainterPath path;
        path.addRoundedRect(edge, m_style.radius, m_style.radius);
        painter.fillPath(path, m_style.fill);
    }
    if (m_style.border.isValid() && m_style.borderWidth > 0) {
        QPen pen(m_style.border, m_style.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (m_style.sides == all) {
            painter.drawRoundedRect(edge, m_style.radius, m_style.radius);
        } else {
            // Lines for single sides run the full length of the rectangle so that neighbouring
            // ones meet at the corner; the radius then shapes only the fill.
            if (m_style.sides & top)
                painter.drawLine(QPointF(rect.left(), edge.top()), QPointF(rect.right(), edge.top()));
            if (m_style.sides & bottom)
                painter.drawLine(QPointF(rect.left(), edge.bottom()), QPointF(rect.right(), edge.bottom()));
            if (m_style.sides & left)
                painter.drawLine(QPointF(edge.left(), rect.top()), QPointF(edge.left(), rect.bottom()));
            if (m_style.sides & right)
                painter.drawLine(QPointF(edge.right(), rect.top()), QPointF(edge.right(), rect.bottom()));
        }
    }
    // Restored before the child is painted, so the box's pen, brush and antialiasing do not carry
    // over into it.
    painter.restore();
    m_child->paint(painter, rect.marginsRemoved(m_style.padding));
}

// Image.

PdfImage::PdfImage(const QByteArray &encoded, double maxWidth, PdfAlign align)
    : m_image(QImage::fromData(encoded)), m_maxWidth(maxWidth), m_align(align)
{
    // drawnSize() divides by both dimensions, so an image without them must not get past here. The
    // private constructor skips the test because split() passes it an image that was already
    // accepted.
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        throw std::invalid_argument("The image bytes are in no format that can be read");
}

PdfImage::PdfImage(QImage image, double maxWidth, double maxHeight, PdfAlign align)
    : m_image(std::move(image)), m_maxWidth(maxWidth), m_maxHeight(maxHeight), m_align(align)
{
}

// An 800 x 400 image with a maximum width of 200 in a 150-point space is scaled by 0.1875 to 150 x
// 75; a height limit of 60 lowers the scale to 0.15 and gives 120 x 60. Small images are enlarged
// to the same box. A negative height limit means none.
QSizeF PdfImage::drawnSize(double width) const
{
    const double boxW = std::min(m_maxWidth, width);
    double scale = boxW / double(m_image.width());
    if (m_maxHeight >= 0)
        scale = std::min(scale, m_maxHeight / double(m_image.height()));
    return QSizeF(m_image.width() * scale, m_image.height() * scale);
}

double PdfImage::height(double width) const
{
    return drawnSize(width).height();
}

void PdfImage::paint(QPainter &painter, const QRectF &rect) const
{
    const QSizeF size = drawnSize(rect.width());
    double x = rect.left();
    if (m_align == PdfAlign::center)
        x += (rect.width() - size.width()) / 2;
    else if (m_align == PdfAlign::right)
        x = rect.right() - size.width();
    painter.drawImage(QRectF(QPointF(x, rect.top()), size), m_image);
}

std::pair<PdfBlockPtr, PdfBlockPtr> PdfImage::split(double, double available) const
{
    // Shrinks into what the page has left, unless that would make it a sliver.
    if (available < 72)
        return {nullptr, nullptr};
    // The space left becomes the height limit of a new copy, and the rest is null because the
    // image is shrunk whole rather than cut. Plain new is used since make_shared cannot reach the
    // private constructor.
    return {PdfBlockPtr(new PdfImage(m_image, m_maxWidth, available, m_align)), nullptr};
}

namespace pdf {

PdfBlockPtr text(const QString &text, PdfTextStyle style, PdfAlign align)
{
    return std::make_shared<PdfText>(text, std::move(style), align);
}

PdfBlockPtr gap(double points)
{
    return std::make_shared<PdfGap>(points);
}

PdfBlockPtr padded(PdfBlockPtr child, double left, double top, double right, double bottom)
{
    return std::make_shared<PdfPadded>(std::move(child), QMarginsF(left, top, right, bottom));
}

PdfBlockPtr column(std::vector<PdfBlockPtr> children, PdfAlign align, bool stretch)
{
    return std::make_shared<PdfColumn>(std::move(children), align, stretch);
}

PdfBlockPtr row(std::vector<PdfRow::Cell> cells, double spacing, PdfRow::VAlign valign)
{
    return std::make_shared<PdfRow>(std::move(cells), spacing, valign);
}

PdfBlockPtr box(PdfBlockPtr child, PdfBox::Style style)
{
    return std::make_shared<PdfBox>(std::move(child), std::move(style));
}

// A real block rather than a null pointer, so containers can measure and paint it without a check.
PdfBlockPtr empty()
{
    return std::make_shared<PdfGap>(0);
}

} // namespace pdf

} // namespace zuvo
