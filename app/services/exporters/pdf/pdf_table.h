#pragma once
// A grid of text cells: a header row, data rows and extra rows (totals) after them, fixed and
// relative column widths, alignment per column, shading per row, grid lines. Carried over pages
// row by row, each part repeating the header. The parts share one layout of the rows (wrapped
// cells, heights) per width, so a table of many pages is measured once, not once a page.

#include "services/exporters/pdf/pdf_blocks.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zuvo {

class PdfTable : public PdfBlock
{
public:
    struct Column
    {
        double fixed = -1; // points, when >= 0; otherwise a share of the rest
        double flex = 1;
        PdfAlign align = PdfAlign::left;
    };
    struct Row
    {
        QStringList cells;
        bool bold = false;
        QColor background; // invalid: none
    };
    struct Style
    {
        PdfTextStyle header;
        QColor headerFill; // invalid: none
        bool upperCaseHeader = false;
        PdfTextStyle body;
        double gridWidth = 0.5;
        QColor gridColor = QColor(189, 189, 189);
        QMarginsF cellPadding = QMarginsF(4, 3, 4, 3);
    };

    PdfTable(std::vector<Column> columns, QStringList header, std::vector<Row> rows, Style style,
             std::vector<Row> extraRows = {});

    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

    size_t rowCount() const { return m_end - m_begin; }

private:
    struct Shared;
    struct Layout;
    struct RowLayout;
    PdfTable(std::shared_ptr<const Shared> shared, size_t begin, size_t end);
    const Layout &layout(double width) const;
    void paintRow(QPainter &painter, const Row &row, const RowLayout &lines,
                  const std::vector<double> &widths, double x, double y, bool header) const;

    std::shared_ptr<const Shared> m_shared;
    size_t m_begin = 0, m_end = 0; // the rows of this part
};

} // namespace zuvo
