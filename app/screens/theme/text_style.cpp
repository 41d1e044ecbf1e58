/*
 * Turns a text style into a QFont whose pixel size follows the current text scale.
 */
#include "screens/theme/text_style.h"

#include "screens/theme/font_scale_notifier.h"

namespace zuvo {

QFont TextStyle::font() const
{
    QFont f;
    // Size 14 at scale 1.15 is 16.1, set as 16 pixels.
    f.setPixelSize(qRound(size * FontScaleNotifier::instance()->textScale()));
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

} // namespace zuvo
