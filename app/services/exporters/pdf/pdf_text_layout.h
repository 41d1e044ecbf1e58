#pragma once
// Measuring and drawing text in points, the same way for every PDF piece: greedy word wrap, a
// word wider than the line broken between characters, one line height per font.

#include "services/exporters/pdf/pdf_blocks.h"

#include <QStringList>

namespace zuvo::pdf_text {

// Point sizes measured as the PDF page (72 units an inch) draws them.
double advance(const QFont &font, const QString &text);
double lineHeight(const QFont &font);
double ascent(const QFont &font);
QStringList wrap(const QString &text, const QFont &font, double width);
// Leaves the painter's font and pen set to the text's: a table sets them once for a run of cells, not
// once a cell (each change is written into the page). Every piece that strokes sets its own pen.
void draw(QPainter &painter, const QStringList &lines, const QFont &font, const QColor &color,
          const QRectF &rect, PdfAlign align);

} // namespace zuvo::pdf_text
