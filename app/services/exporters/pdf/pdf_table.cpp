/*
 * Lays out a table of text cells and paints it a range of rows at a time. The constructor gathers
 * columns, rows, fonts and style into one shared record, and a PdfTable is just a range of rows
 * over that record; split makes two further ranges and copies no rows. height, paint and split all
 * start from layout, which wraps and measures the rows and keeps the result in the shared record
 * until another width is asked for. As the parts write to that same cache, they must not be used
 * from several threads at once.
 */
#include "services/exporters/pdf/pdf_table.h"

#include "services/exporters/pdf/pdf_text_layout.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

namespace zuvo {

// A row as laid out: each cell's lines and the row's height.
struct PdfTable::RowLayout
{
    std::vector<QStringList> cells;
    double height = 0;
};

struct PdfTable::Layout
{
    // No real width is negative, so the first request always computes the layout.
    double width = -1;
    std::vector<double> columns;
    RowLayout header;
    std::vector<RowLayout> rows;
    // Holds one entry more than there are rows. Heights of 14, 14 and 25 give 0, 14, 28, 53, so
    // rows 1 and 2 together are 53 - 14 = 39 without a loop.
    std::vector<double> above; // above[i]: the height of the rows before row i
};

struct PdfTable::Shared
{
    std::vector<Column> columns;
    Row header;
    bool hasHeader = false;
    std::vector<Row> rows; // data rows, then the extra rows
    Style style;
    QFont headerFont, bodyFont, boldFont;
    // The document asks every part for its height and split at one width; laid out once for it.
    mutable Layout layout;
};

PdfTable::PdfTable(std::vector<Column> columns, QStringList header, std::vector<Row> rows, Style style,
                   std::vector<Row> extraRows)
{
    auto s = std::make_shared<Shared>();
    s->columns = std::move(columns);
    s->hasHeader = !header.isEmpty();
    if (style.upperCaseHeader)
        for (QString &h : header)
            h = h.toUpper();
    s->header.cells = std::move(header);
    s->header.background = style.headerFill;
    s->rows = std::move(rows);
    for (Row &r : extraRows)
        s->rows.push_back(std::move(r));
    s->headerFont = style.header.font();
    s->bodyFont = style.body.font();
    PdfTextStyle bold = style.body;
    bold.bold = true;
    s->boldFont = bold.font();
    // Moved last, since the fonts and the header fill above are still read from it.
    s->style = std::move(style);
    m_end = s->rows.size();
    m_shared = std::move(s);
}

// Makes a part over existing rows. The range is half open and must lie within the shared rows, as
// height and paint index by it unchecked.
PdfTable::PdfTable(std::shared_ptr<const Shared> shared, size_t begin, size_t end)
    : m_shared(std::move(shared)), m_begin(begin), m_end(end)
{
}

namespace {

// Fixed columns are served first and the others divide what remains by their flex. For a width of
// 500 with one fixed column of 60 and flexes 1 and 3, the 440 left become 110 and 330. If the
// fixed columns use up the width, the flexible ones get 0 and the fixed ones are not shrunk.
std::vector<double> pdfColumnWidths(const std::vector<PdfTable::Column> &cols, double width)
{
    std::vector<double> out(cols.size(), 0);
    double left = width, shares = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].fixed >= 0) {
            out[i] = cols[i].fixed;
            left -= cols[i].fixed;
        } else {
            shares += cols[i].flex;
        }
    }
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].fixed < 0 && shares > 0)
            out[i] = std::max(0.0, left) * cols[i].flex / shares;
    return out;
}

} // namespace

// The returned reference points into the shared cache, so a call with another width changes what
// it refers to.
const PdfTable::Layout &PdfTable::layout(double width) const
{
    const Shared &s = *m_shared;
    Layout &l = s.layout;
    if (l.width == width)
        return l;
    l.width = width;
    l.columns = pdfColumnWidths(s.columns, width);
    const QMarginsF &pad = s.style.cellPadding;
    const auto measure = [&](const Row &row, bool header) {
        const QFont &font = header ? s.headerFont : row.bold ? s.boldFont : s.bodyFont;
        RowLayout out;
        out.cells.resize(l.columns.size());
        // Starts at one line, so a row with only blank cells still has the height of a line.
        qsizetype tallest = 1;
        for (size_t i = 0; i < l.columns.size(); ++i) {
            // value gives an empty string past the end, so a row may have fewer cells than there
            // are columns; surplus cells are ignored.
            const QString cell = row.cells.value(qsizetype(i));
            if (cell.isEmpty())
                continue;
            // Keeps the wrap width positive when the padding is wider than the column.
            const double inner = std::max(1.0, l.columns[i] - pad.left() - pad.right());
            out.cells[i] = pdf_text::wrap(cell, font, inner);
            tallest = std::max(tallest, out.cells[i].size());
        }
        out.height = double(tallest) * pdf_text::lineHeight(font) + pad.top() + pad.bottom();
        return out;
    };
    l.header = s.hasHeader ? measure(s.header, true) : RowLayout();
    l.rows.clear();
    l.rows.reserve(s.rows.size());
    l.above.assign(1, 0.0);
    l.above.reserve(s.rows.size() + 1);
    for (const Row &r : s.rows) {
        l.rows.push_back(measure(r, false));
        l.above.push_back(l.above.back() + l.rows.back().height);
    }
    return l;
}

double PdfTable::height(double width) const
{
    const Layout &l = layout(width);
    return l.header.height + (l.above[m_end] - l.above[m_begin]);
}

void PdfTable::paintRow(QPainter &painter, const Row &row, const RowLayout &lines,
                        const std::vector<double> &widths, double x, double y, bool header) const
{
    const Shared &s = *m_shared;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (row.background.isValid())
        painter.fillRect(QRectF(x, y, total, lines.height), row.background);
    // Has to choose the same font as measure in layout, or the lines would not fit the row height
    // computed there.
    const QFont &font = header ? s.headerFont : row.bold ? s.boldFont : s.bodyFont;
    const QColor &color = header ? s.style.header.color : s.style.body.color;
    const QMarginsF &pad = s.style.cellPadding;
    double cx = x;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (!lines.cells[i].isEmpty()) {
            const QRectF inner = QRectF(cx, y, widths[i], lines.height).marginsRemoved(pad);
            pdf_text::draw(painter, lines.cells[i], font, color, inner, s.columns[i].align);
        }
        cx += widths[i];
    }
}

void PdfTable::paint(QPainter &painter, const QRectF &rect) const
{
    const Shared &s = *m_shared;
    const Layout &l = layout(rect.width());
    const std::vector<double> &widths = l.columns;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Collects the y of each horizontal line while the rows are painted. The grid is drawn
    // afterwards, so the row backgrounds do not cover it.
    std::vector<double> lines{rect.top()};
    double y = rect.top();
    if (s.hasHeader) {
        paintRow(painter, s.header, l.header, widths, rect.left(), y, true);
        y += l.header.height;
        lines.push_back(y);
    }
    for (size_t i = m_begin; i < m_end; ++i) {
        paintRow(painter, s.rows[i], l.rows[i], widths, rect.left(), y, false);
        y += l.rows[i].height;
        lines.push_back(y);
    }
    if (s.style.gridWidth <= 0 || !s.style.gridColor.isValid())
        return;
    painter.save();
    painter.setPen(QPen(s.style.gridColor, s.style.gridWidth));
    for (const double ly : lines)
        painter.drawLine(QPointF(rect.left(), ly), QPointF(rect.left() + total, ly));
    double x = rect.left();
    painter.drawLine(QPointF(x, rect.top()), QPointF(x, y));
    for (const double w : widths) {
        x += w;
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, y));
    }
    painter.restore();
}

// The header counts against the space of every part. With a header of 20, rows of 15 and 70
// available, three rows fit (65) and the fourth starts the rest.
std::pair<PdfBlockPtr, PdfBlockPtr> PdfTable::split(double width, double available) const
{
    const Layout &l = layout(width);
    double used = l.header.height;
    size_t cut = m_begin;
    while (cut < m_end) {
        const double h = l.rows[cut].height;
        if (used + h > available)
            break;
        used += h;
        ++cut;
    }
    // Not even one row fits under the header. Two nulls tell the document to move the table to a
    // new page, so a header is not left alone at the foot of one.
    if (cut == m_begin)
        return {nullptr, nullptr};
    PdfBlockPtr rest = cut < m_end ? PdfBlockPtr(new PdfTable(m_shared, cut, m_end)) : nullptr;
    return {PdfBlockPtr(new PdfTable(m_shared, m_begin, cut)), rest};
}

} // namespace zuvo
