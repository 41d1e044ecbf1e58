#include "screens/theme/text_style.h"

namespace zuvo {

QFont TextStyle::font() const
{
    QFont f;
    f.setPixelSize(qRound(size));
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

} // namespace zuvo
