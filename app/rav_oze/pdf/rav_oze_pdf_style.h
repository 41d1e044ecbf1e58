#pragma once
// The answer PDFs' greys and blue-grey band, and the text style maker both layouts use.

#include "services/exporters/pdf/pdf_blocks.h"

namespace zuvo::rav_oze_pdf {

inline const QColor kBand{0x37, 0x47, 0x4F};
inline const QColor kDarkGrey{0x42, 0x42, 0x42};
inline const QColor kMidGrey{0x61, 0x61, 0x61};
inline const QColor kLightGrey{0x75, 0x75, 0x75};
inline const QColor kRule{0xBD, 0xBD, 0xBD};
inline const QColor kShade{0xF5, 0xF5, 0xF5};
inline const QColor kTotalBand{0xEE, 0xEE, 0xEE};

inline PdfTextStyle style(double size, bool bold = false, QColor color = Qt::black, QString family = {})
{
    PdfTextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.family = std::move(family);
    return s;
}

} // namespace zuvo::rav_oze_pdf
