#pragma once
// The visible sample-data mark on exported documents while a built-in sample company is active:
// heading lines for spreadsheets and CSV text, a page theme with a full-page watermark, a banner
// for the top of a PDF body, a footer line and a file-name prefix. It holds no state: each call
// looks at the sample-company notifier as it stands, and with none active every answer is neutral.

#include "services/exporters/pdf/pdf_document.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

class DemoExportMarker
{
public:
    static inline const QString kTitle = QStringLiteral("SAMPLE DATA — NOT A CLIENT RECORD");
    static inline const QString kPeriod = QStringLiteral("FY 2024-25 and FY 2025-26");
    static inline const QString kWatermark = QStringLiteral("SAMPLE");
    static inline const QString kFilePrefix = QStringLiteral("SAMPLE_");
    static inline const QColor kAmber = QColor(0xE8, 0xA3, 0x3D);
    static inline const QColor kBannerFill = QColor(0xFF, 0xF4, 0xE0);
    static inline const QColor kBannerText = QColor(0x8A, 0x4B, 0x00);

    static bool isActive();
    // The four heading lines, or none.
    static QStringList spreadsheetHeaderRows();
    // A4 with the given margins (2 cm when none), and the watermark behind every page when active.
    static PdfPageTheme pageTheme(std::optional<QMarginsF> margin = std::nullopt);
    static std::function<void(QPainter &, const QRectF &)> pageBackground();
    static PdfBlockPtr headerBanner();
    // The banner first, then the blocks; the blocks unchanged when inactive.
    static std::vector<PdfBlockPtr> withBanner(std::vector<PdfBlockPtr> blocks);
    static PdfBlockPtr footerLine();
    static QString filePrefix();
    // The footer the stamped documents share: the footer line when active, else an empty block.
    static PdfBlockPtr footerOrEmpty();

    // Draws the watermark across `page` (also used by the background builder).
    static void drawWatermark(QPainter &painter, const QRectF &page);
};

} // namespace zuvo
