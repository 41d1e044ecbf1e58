#pragma once
// One page of a document preview: the page image drawn to the item's width, its shape kept.

#include <QImage>
#include <QQuickPaintedItem>
#include <qqmlintegration.h>

namespace zuvo {

class PdfPageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    // Height over width of the page, for the layout.
    Q_PROPERTY(double aspect READ aspect NOTIFY imageChanged)

public:
    explicit PdfPageItem(QQuickItem *parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    double aspect() const;
    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace zuvo
