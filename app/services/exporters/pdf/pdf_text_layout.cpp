#include "services/exporters/pdf/pdf_text_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <utility>
#include <vector>

namespace zuvo::pdf_text {

namespace {

// Metrics come from a PDF device of the resolution the documents paint at; it is never painted on
// and lives for the process.
QPaintDevice &measureDevice()
{
    static QBuffer *sink = new QBuffer;
    static QPdfWriter *writer = [] {
        auto *w = new QPdfWriter(sink);
        w->setResolution(72);
        return w;
    }();
    return *writer;
}

// Resolving a font for the device costs more than measuring a cell with it, and a document asks
// for a handful of fonts thousands of times: each font's metrics are kept.
QFontMetricsF metrics(const QFont &font)
{
    static std::vector<std::pair<QFont, QFontMetricsF>> known;
    for (const auto &[f, fm] : known)
        if (f == font)
            return fm;
    if (known.size() >= 64)
        known.clear();
    known.emplace_back(font, QFontMetricsF(font, &measureDevice()));
    return known.back().second;
}

// Breaks one word that is wider than the line between characters.
void breakWord(const QString &word, const QFontMetricsF &fm, double width, QStringList &out, QString &line)
{
    for (const QChar c : word) {
        const QString next = line + c;
        if (!line.isEmpty() && fm.horizontalAdvance(next) > width) {
            out << line;
            line = QString(c);
        } else {
            line = next;
        }
    }
}

} // namespace

double advance(const QFont &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text);
}

double lineHeight(const QFont &font)
{
    return metrics(font).lineSpacing();
}

double ascent(const QFont &font)
{
    return metrics(font).ascent();
}

QStringList wrap(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm = metrics(font);
    QStringList out;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (fm.horizontalAdvance(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(next) <= width) {
                line = next;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line.clear();
            if (fm.horizontalAdvance(word) <= width)
                line = word;
            else
                breakWord(word, fm, width, out, line);
        }
        out << line;
    }
    return out;
}

void draw(QPainter &painter, const QStringList &lines, const QFont &font, const QColor &color,
          const QRectF &rect, PdfAlign align)
{
    const QFontMetricsF fm = metrics(font);
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(color); // a no-op when the pen is already that colour
    double y = rect.top() + fm.ascent();
    for (const QString &line : lines) {
        double x = rect.left();
        if (align != PdfAlign::left) {
            const double w = fm.horizontalAdvance(line);
            x = align == PdfAlign::right ? rect.right() - w : rect.left() + (rect.width() - w) / 2;
        }
        painter.drawText(QPointF(x, y), line);
        y += fm.lineSpacing();
    }
}

} // namespace zuvo::pdf_text
