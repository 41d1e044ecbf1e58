/*
 * Turns a list of blocks into pages and paints them into PDF bytes or onto images. render and
 * renderImages each prepare a device, then hand a painter and a page-opening callback to
 * paintPages. That takes the margins and the footer off the page size, lets paginate give the
 * blocks their places, and paints background, blocks and footer in that order. The layout is
 * settled before the first page is opened, because the footer is told the page count. Both outputs
 * lay out in points, so a preview breaks its pages where the PDF does.
 */
#include "services/exporters/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <deque>
#include <stdexcept>

namespace zuvo {

PdfDocument::PdfDocument(PdfPageTheme theme, std::vector<PdfBlockPtr> body, Footer footer)
    : m_theme(std::move(theme)), m_body(std::move(body)), m_footer(std::move(footer))
{
}

// Works through a queue, so that the remainder of a split block can go back to the front and be
// placed next. The y of a placed block counts from the top of the body area, not of the page.
std::vector<std::vector<PdfDocument::Placed>> PdfDocument::paginate(double width, double bodyHeight) const
{
    std::vector<std::vector<Placed>> pages(1);
    std::deque<PdfBlockPtr> queue;
    for (const PdfBlockPtr &b : m_body)
        if (b)
            queue.push_back(b);
    double y = 0;
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    while (!queue.empty()) {
        PdfBlockPtr block = queue.front();
        queue.pop_front();
        const double left = bodyHeight - y;
        if (block->isFlexible()) {
            // The space takes what is left under the pieces after it, when they fit on this page.
            double rest = 0;
            for (const PdfBlockPtr &b : queue)
                rest += b->height(width);
            // With a body of 700, y at 400 and 120 points of blocks still queued, left is 300 and
            // the space gets 180, so the last block ends at 700. When the queued blocks do not
            // fit, the space shrinks to nothing.
            const double h = rest <= left ? left - rest : 0;
            pages.back().push_back({block, y, h});
            y += h;
            continue;
        }
        const double h = block->height(width);
        // The 0.01 absorbs rounding in the summed heights; without it a block that exactly fills
        // the page could be pushed to the next one.
        if (h <= left + 0.01) {
            pages.back().push_back({block, y, h});
            y += h;
            continue;
        }
        auto [head, rest] = block->split(width, left);
        if (head) {
            pages.back().push_back({head, y, head->height(width)});
            newPage();
            if (rest)
                queue.push_front(rest);
        } else if (pages.back().empty()) {
            // A fresh page offers no more room than this one, so queueing the block again would
            // loop forever.
            pages.back().push_back({block, y, std::min(h, bodyHeight)}); // taller than a page: clipped
            newPage();
        } else {
            newPage();
            queue.push_front(block);
        }
    }
    // A split that ends the document leaves an empty page behind. The first page stays even for an
    // empty body.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}

void PdfDocument::paintPages(QPainter &painter, const std::function<bool(int)> &beginPage,
                             int *pageCount) const
{
    const QRectF page(QPointF(0, 0), m_theme.pageSize);
    const QRectF content = page.marginsRemoved(m_theme.margins);
    // The height is measured on a sample footer, before the page count is known, so a footer has
    // to keep the same height whatever numbers it is given.
    const double footerHeight = m_footer ? [&] {
        const PdfBlockPtr f = m_footer(1, 1);
        return f ? f->height(content.width()) : 0.0;
    }()
                                         : 0.0;
    const auto pages = paginate(content.width(), content.height() - footerHeight);
    if (pageCount)
        *pageCount = int(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        if (!beginPage(int(p)))
            throw std::runtime_error("The PDF writer could not add a page");
        if (m_theme.background) {
            painter.save();
            m_theme.background(painter, page);
            painter.restore();
        }
        for (const Placed &placed : pages[p]) {
            const QRectF rect(content.left(), content.top() + placed.y, content.width(), placed.height);
            painter.save();
            // The clip is 2 points wider than the block, so that lines stroked along its edge keep
            // their full width.
            painter.setClipRect(rect.adjusted(-2, -2, 2, 2));
            placed.block->paint(painter, rect);
            painter.restore();
        }
        if (m_footer)
            if (const PdfBlockPtr f = m_footer(int(p) + 1, int(pages.size())))
                f->paint(painter, QRectF(content.left(), content.bottom() - footerHeight, content.width(),
                                         footerHeight));
    }
}

PdfRendered PdfDocument::render(const QString &title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfRendered out;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72); // one device unit is one point
        writer.setCreator(QStringLiteral("Zuvo"));
        if (!title.isEmpty())
            writer.setTitle(title);
        const QPageSize size(m_theme.pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch);
        // The device margins are zero because paintPages applies the theme's own; margins here
        // would shift the content a second time.
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("The PDF writer could not start");
        // Starting the painter has already opened the first page, so newPage is called from the
        // second one on.
        paintPages(
            painter, [&writer](int p) { return p == 0 || writer.newPage(); }, &out.pages);
        if (!painter.end())
            throw std::runtime_error("The PDF writer could not finish the document");
    }
    // Read only after the painter has ended and the writer is gone, when the whole document has
    // reached the buffer.
    out.bytes = buffer.data();
    if (out.bytes.isEmpty())
        throw std::runtime_error("The PDF writer wrote nothing");
    return out;
}

QList<QImage> PdfDocument::renderImages(double scale) const
{
    // One point is one pixel before the scale, as on the PDF writer at 72 dpi.
    constexpr int kDotsPerMeterAt72 = 2835;
    // An A4 page at scale 2 is 1190.56 by 1683.78, rounded to 1191 by 1684 pixels.
    const QSize size = (m_theme.pageSize * scale).toSize();
    QList<QImage> images;
    QPainter painter;
    const auto begin = [&](int) {
        // The painter has to let go of the previous image before the list grows, since growing may
        // move the images it points at.
        if (painter.isActive())
            painter.end();
        images.append(QImage(size, QImage::Format_ARGB32_Premultiplied));
        QImage &image = images.last();
        image.setDotsPerMeterX(kDotsPerMeterAt72);
        image.setDotsPerMeterY(kDotsPerMeterAt72);
        image.fill(Qt::white);
        if (!painter.begin(&image))
            return false;
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // begin resets the transform, so the scale is set anew for each image.
        painter.scale(scale, scale);
        return true;
    };
    paintPages(painter, begin, nullptr);
    if (painter.isActive())
        painter.end();
    return images;
}

} // namespace zuvo
