#include "services/exporters/demo_export_marker.h"

#include "services/session/demo_mode.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zuvo {

namespace {

std::optional<DemoCompany> activeSample()
{
    return DemoMode::isActiveNotifier().value();
}

} // namespace

bool DemoExportMarker::isActive()
{
    return activeSample().has_value();
}

QStringList DemoExportMarker::spreadsheetHeaderRows()
{
    const auto sample = activeSample();
    if (!sample)
        return {};
    return {kTitle,
            QStringLiteral("Sample company: ") + sample->name + QStringLiteral(" (") + sample->businessType +
                QLatin1Char(')'),
            QStringLiteral("Period: ") + kPeriod + QStringLiteral(". Figures are fictional."), QString()};
}

void DemoExportMarker::drawWatermark(QPainter &painter, const QRectF &page)
{
    PdfTextStyle style;
    style.size = 130;
    style.bold = true;
    const QFont font = style.font();
    const QFontMetricsF fm(font, painter.device());
    const double w = fm.horizontalAdvance(kWatermark), h = fm.height();
    const double angle = 0.6;
    // The rotated word's bounding box, scaled so that it fits the page.
    const double boxW = w * std::cos(angle) + h * std::sin(angle);
    const double boxH = w * std::sin(angle) + h * std::cos(angle);
    const double scale = std::min(page.width() / boxW, page.height() / boxH);
    painter.save();
    painter.setOpacity(0.13);
    painter.translate(page.center());
    painter.rotate(angle * 180.0 / M_PI);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(kAmber);
    painter.drawText(QPointF(-w / 2, -h / 2 + fm.ascent()), kWatermark);
    painter.restore();
}

std::function<void(QPainter &, const QRectF &)> DemoExportMarker::pageBackground()
{
    if (!isActive())
        return {};
    return [](QPainter &painter, const QRectF &page) { drawWatermark(painter, page); };
}

PdfPageTheme DemoExportMarker::pageTheme(std::optional<QMarginsF> margin)
{
    PdfPageTheme theme;
    if (margin)
        theme.margins = *margin;
    theme.background = pageBackground();
    return theme;
}

PdfBlockPtr DemoExportMarker::headerBanner()
{
    const auto sample = activeSample();
    if (!sample)
        return nullptr;
    PdfTextStyle title{9, true, false, kBannerText};
    PdfTextStyle line{8, false, false, kBannerText};
    const QString text = QStringLiteral("Generated from the built-in sample company \"") + sample->name +
                         QStringLiteral("\" (") + sample->businessType + QStringLiteral("), ") + kPeriod +
                         QStringLiteral(". Figures are fictional.");
    PdfBox::Style box;
    box.padding = QMarginsF(8, 6, 8, 6);
    box.fill = kBannerFill;
    box.border = kAmber;
    box.borderWidth = 0.8;
    auto inner = pdf::column({pdf::text(kTitle, title), pdf::gap(2), pdf::text(text, line)});
    return pdf::padded(pdf::box(inner, box), 0, 0, 0, 10);
}

std::vector<PdfBlockPtr> DemoExportMarker::withBanner(std::vector<PdfBlockPtr> blocks)
{
    PdfBlockPtr banner = headerBanner();
    if (!banner)
        return blocks;
    blocks.insert(blocks.begin(), std::move(banner));
    return blocks;
}

PdfBlockPtr DemoExportMarker::footerLine()
{
    if (!isActive())
        return nullptr;
    return pdf::padded(pdf::text(kTitle, PdfTextStyle{7.5, true, false, kBannerText}), 0, 6, 0, 0);
}

PdfBlockPtr DemoExportMarker::footerOrEmpty()
{
    PdfBlockPtr line = footerLine();
    return line ? line : pdf::empty();
}

QString DemoExportMarker::filePrefix()
{
    return isActive() ? kFilePrefix : QString();
}

} // namespace zuvo
