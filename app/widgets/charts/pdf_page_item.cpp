/*
 * Holds one page image and paints it to the item's width.
 */
#include "widgets/charts/pdf_page_item.h"

#include <QPainter>

namespace zuvo {

PdfPageItem::PdfPageItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PdfPageItem::setImage(const QImage &image)
{
    m_image = image;
    emit imageChanged();
    update();
}

double PdfPageItem::aspect() const
{
    // The fallback gives a layout a usable height before an image is set; 600 by 900 pixels give
    // 1.5.
    return m_image.isNull() || m_image.width() == 0 ? 1.414 : double(m_image.height()) / m_image.width();
}

void PdfPageItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The height comes from the width, not from the item's own height.
    painter->drawImage(QRectF(0, 0, width(), width() * aspect()), m_image);
}

} // namespace zuvo
