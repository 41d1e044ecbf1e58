#pragma once
// One text style of AppTypography: `font` and `color` are what a Label takes; `tabular` asks for
// figures of equal width (OpenType "tnum").

#include <QColor>
#include <QFont>
#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    QML_UNCREATABLE("Text styles come from AppTypography")
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double size MEMBER size CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing CONSTANT)
    Q_PROPERTY(bool tabular MEMBER tabular CONSTANT)

public:
    double size = 14;
    int weight = 400; // 100-900
    QColor color;
    double letterSpacing = 0;
    bool tabular = false;

    // `size` is in logical pixels before the text scale; the font is drawn at the text scale in force.
    QFont font() const;
    bool operator==(const TextStyle &) const = default;
};

} // namespace zuvo
