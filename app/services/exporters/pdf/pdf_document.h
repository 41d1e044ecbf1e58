#pragma once
// A flowing multi-page A4 document: pieces laid top to bottom inside the page margins, a piece
// that does not fit carried over or moved to the next page, a footer on every page that knows the
// page number and count, and a background drawn behind every page across its full size.

#include "services/exporters/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <functional>
#include <vector>

namespace zuvo {

struct PdfPageTheme
{
    static constexpr double kA4Width = 595.28, kA4Height = 841.89;
    static constexpr double kDefaultMargin = 56.69; // 2 cm

    QSizeF pageSize = QSizeF(kA4Width, kA4Height);
    QMarginsF margins = QMarginsF(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
    // Drawn first on every page, over the whole page; none when empty.
    std::function<void(QPainter &, const QRectF &page)> background;
};

struct PdfRendered
{
    QByteArray bytes;
    int pages = 0;
};

class PdfDocument
{
public:
    // The footer of a page, given its number (from 1) and the page count; none when empty.
    using Footer = std::function<PdfBlockPtr(int page, int count)>;

    PdfDocument(PdfPageTheme theme, std::vector<PdfBlockPtr> body, Footer footer = {});

    // Lays the pieces out and writes the PDF. Throws when the writer fails.
    PdfRendered render(const QString &title = QString()) const;
    // The same pages painted as images, `scale` pixels to the point, for a preview.
    QList<QImage> renderImages(double scale) const;

private:
    struct Placed
    {
        PdfBlockPtr block;
        double y = 0;
        double height = 0;
    };
    std::vector<std::vector<Placed>> paginate(double width, double bodyHeight) const;
    // Paints every page; beginPage(p) readies the device for page p.
    void paintPages(QPainter &painter, const std::function<bool(int)> &beginPage, int *pageCount) const;

    PdfPageTheme m_theme;
    std::vector<PdfBlockPtr> m_body;
    Footer m_footer;
};

} // namespace zuvo
