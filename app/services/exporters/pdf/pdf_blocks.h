#pragma once
// The pieces a PDF page is built from, measured and drawn in points: text, gaps, stacks, rows,
// bordered boxes, images and a flexible space. A piece is immutable once made; the document
// (pdf_document.h) flows a list of them over pages and asks a piece that does not fit to split.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace zuvo {

class PdfBlock;
using PdfBlockPtr = std::shared_ptr<const PdfBlock>;

struct PdfTextStyle
{
    double size = 10;
    bool bold = false;
    bool italic = false;
    QColor color = QColor(0, 0, 0);
    double letterSpacing = 0;
    QString family; // empty: the frame's own face

    QFont font() const;
};

enum class PdfAlign
{
    left,
    center,
    right
};

class PdfBlock
{
public:
    virtual ~PdfBlock() = default;
    // Height when laid out `width` points wide.
    virtual double height(double width) const = 0;
    virtual void paint(QPainter &painter, const QRectF &rect) const = 0;
    // Width the piece takes when nothing forces it (the widest line of a text); -1 fills the width.
    virtual double naturalWidth() const { return -1; }
    // A piece that can be carried over pages: the part that fits in `available` points and the
    // rest. A null first part means nothing fits here.
    virtual std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const;
    // A flexible space: takes what the page has left below the pieces after it.
    virtual bool isFlexible() const { return false; }
};

// Wrapped text; a word wider than the line is broken between characters.
class PdfText : public PdfBlock
{
public:
    PdfText(QString text, PdfTextStyle style, PdfAlign align = PdfAlign::left);
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    double naturalWidth() const override;

private:
    QStringList lines(double width) const;
    QString m_text;
    PdfTextStyle m_style;
    PdfAlign m_align;
    QFont m_font;
};

class PdfGap : public PdfBlock
{
public:
    explicit PdfGap(double height) : m_height(height) {}
    double height(double) const override { return m_height; }
    void paint(QPainter &, const QRectF &) const override {}
    double naturalWidth() const override { return 0; }

private:
    double m_height;
};

class PdfSpacer : public PdfBlock
{
public:
    double height(double) const override { return 0; }
    void paint(QPainter &, const QRectF &) const override {}
    bool isFlexible() const override { return true; }
};

// Space around a piece.
class PdfPadded : public PdfBlock
{
public:
    PdfPadded(PdfBlockPtr child, QMarginsF padding) : m_child(std::move(child)), m_padding(padding) {}
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    double naturalWidth() const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

private:
    PdfBlockPtr m_child;
    QMarginsF m_padding;
};

// Pieces stacked top to bottom, each the full width, or at its own width with `align`.
class PdfColumn : public PdfBlock
{
public:
    explicit PdfColumn(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left,
                       bool stretch = true);
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    double naturalWidth() const override;

private:
    std::vector<PdfBlockPtr> m_children;
    PdfAlign m_align;
    bool m_stretch;
};

// Pieces side by side. A cell is fixed (points), flexible (a share of what the fixed and natural
// cells leave) or natural (its own width).
class PdfRow : public PdfBlock
{
public:
    enum class VAlign
    {
        top,
        bottom
    };
    struct Cell
    {
        PdfBlockPtr block;
        double fixed = -1; // points, when >= 0
        double flex = 0;   // share, when > 0
    };
    PdfRow(std::vector<Cell> cells, double spacing = 0, VAlign valign = VAlign::top);
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    static Cell flex(PdfBlockPtr b, double share = 1) { return {std::move(b), -1, share}; }
    static Cell fixed(PdfBlockPtr b, double points) { return {std::move(b), points, 0}; }
    static Cell natural(PdfBlockPtr b) { return {std::move(b), -1, 0}; }

private:
    std::vector<double> widths(double width) const;
    std::vector<Cell> m_cells;
    double m_spacing;
    VAlign m_valign;
};

// A piece inside a border with inner space, an optional fill and rounded corners. `sides` limits
// the border to some edges (a rule along the top, for instance).
class PdfBox : public PdfBlock
{
public:
    enum Side
    {
        top = 1,
        right = 2,
        bottom = 4,
        left = 8,
        all = 15
    };
    struct Style
    {
        QMarginsF padding;
        QColor fill;   // invalid: none
        QColor border; // invalid: none
        double borderWidth = 0;
        double radius = 0;
        int sides = all;
    };
    PdfBox(PdfBlockPtr child, Style style) : m_child(std::move(child)), m_style(std::move(style)) {}
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

private:
    PdfBlockPtr m_child;
    Style m_style;
};

// An image from its encoded bytes, scaled to fit `maxWidth` and the height left on the page.
class PdfImage : public PdfBlock
{
public:
    // Throws std::invalid_argument when the bytes hold no image that can be read.
    PdfImage(const QByteArray &encoded, double maxWidth, PdfAlign align = PdfAlign::center);
    double height(double width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    std::pair<PdfBlockPtr, PdfBlockPtr> split(double width, double available) const override;

private:
    PdfImage(QImage image, double maxWidth, double maxHeight, PdfAlign align);
    QSizeF drawnSize(double width) const;
    QImage m_image;
    double m_maxWidth;
    double m_maxHeight = -1;
    PdfAlign m_align;
};

// Shorthands for the common pieces.
namespace pdf {
PdfBlockPtr text(const QString &text, PdfTextStyle style, PdfAlign align = PdfAlign::left);
PdfBlockPtr gap(double points);
PdfBlockPtr padded(PdfBlockPtr child, double left, double top, double right, double bottom);
PdfBlockPtr column(std::vector<PdfBlockPtr> children, PdfAlign align = PdfAlign::left, bool stretch = true);
PdfBlockPtr row(std::vector<PdfRow::Cell> cells, double spacing = 0,
                PdfRow::VAlign valign = PdfRow::VAlign::top);
PdfBlockPtr box(PdfBlockPtr child, PdfBox::Style style);
// An empty piece of no width and no height.
PdfBlockPtr empty();
} // namespace pdf

} // namespace zuvo
