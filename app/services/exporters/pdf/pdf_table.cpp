#include "services/exporters/pdf/pdf_table.h"

#include "services/exporters/pdf/pdf_text_layout.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

namespace zuvo {

struct PdfTable::Shared
{
    std::vector<Column> columns;
    Row header;
    bool hasHeader = false;
    std::vector<Row> rows; // data rows, then the extra rows
    Style style;
    QFont headerFont, bodyFont, boldFont;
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
    s->style = std::move(style);
    m_end = s->rows.size();
    m_shared = std::move(s);
}

PdfTable::PdfTable(std::shared_ptr<const Shared> shared, size_t begin, size_t end)
    : m_shared(std::move(shared)), m_begin(begin), m_end(end)
{
}

std::vector<double> PdfTable::columnWidths(double width) const
{
    const auto &cols = m_shared->columns;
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

double PdfTable::rowHeight(const Row &row, const std::vector<double> &widths, bool header) const
{
    const Shared &s = *m_shared;
    const QFont &font = header ? s.headerFont : row.bold ? s.boldFont : s.bodyFont;
    const QMarginsF &pad = s.style.cellPadding;
    const double line = pdf_text::lineHeight(font);
    qsizetype tallest = 1;
    for (size_t i = 0; i < widths.size(); ++i) {
        const QString cell = row.cells.value(qsizetype(i));
        if (cell.isEmpty())
            continue;
        const double inner = std::max(1.0, widths[i] - pad.left() - pad.right());
        tallest = std::max(tallest, pdf_text::wrap(cell, font, inner).size());
    }
    return double(tallest) * line + pad.top() + pad.bottom();
}

double PdfTable::height(double width) const
{
    const std::vector<double> widths = columnWidths(width);
    double total = m_shared->hasHeader ? rowHeight(m_shared->header, widths, true) : 0;
    for (size_t i = m_begin; i < m_end; ++i)
        total += rowHeight(m_shared->rows[i], widths, false);
    return total;
}

void PdfTable::paintRow(QPainter &painter, const Row &row, const std::vector<double> &widths, double x,
                        double y, double h, bool header) const
{
    const Shared &s = *m_shared;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (row.background.isValid())
        painter.fillRect(QRectF(x, y, total, h), row.background);
    const QFont &font = header ? s.headerFont : row.bold ? s.boldFont : s.bodyFont;
    const QColor &color = header ? s.style.header.color : s.style.body.color;
    const QMarginsF &pad = s.style.cellPadding;
    double cx = x;
    for (size_t i = 0; i < widths.size(); ++i) {
        const QString cell = row.cells.value(qsizetype(i));
        if (!cell.isEmpty()) {
            const QRectF inner = QRectF(cx, y, widths[i], h).marginsRemoved(pad);
            pdf_text::draw(painter, pdf_text::wrap(cell, font, std::max(1.0, inner.width())), font, color,
                           inner, s.columns[i].align);
        }
        cx += widths[i];
    }
}

void PdfTable::paint(QPainter &painter, const QRectF &rect) const
{
    const Shared &s = *m_shared;
    const std::vector<double> widths = columnWidths(rect.width());
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    std::vector<double> lines{rect.top()};
    double y = rect.top();
    if (s.hasHeader) {
        const double h = rowHeight(s.header, widths, true);
        paintRow(painter, s.header, widths, rect.left(), y, h, true);
        y += h;
        lines.push_back(y);
    }
    for (size_t i = m_begin; i < m_end; ++i) {
        const double h = rowHeight(s.rows[i], widths, false);
        paintRow(painter, s.rows[i], widths, rect.left(), y, h, false);
        y += h;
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

std::pair<PdfBlockPtr, PdfBlockPtr> PdfTable::split(double width, double available) const
{
    const std::vector<double> widths = columnWidths(width);
    double used = m_shared->hasHeader ? rowHeight(m_shared->header, widths, true) : 0;
    size_t cut = m_begin;
    while (cut < m_end) {
        const double h = rowHeight(m_shared->rows[cut], widths, false);
        if (used + h > available)
            break;
        used += h;
        ++cut;
    }
    if (cut == m_begin)
        return {nullptr, nullptr};
    PdfBlockPtr rest = cut < m_end ? PdfBlockPtr(new PdfTable(m_shared, cut, m_end)) : nullptr;
    return {PdfBlockPtr(new PdfTable(m_shared, m_begin, cut)), rest};
}

} // namespace zuvo
