/*
 * Builds the wizard's fonts for QML from a weight, a pixel size and optional spacing; the QML
 * engine owns the singleton that create() returns.
 */
#include "screens/vouchers/wizard_text_style.h"

#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <QQmlEngine>

namespace zuvo {

WizardTextStyle *WizardTextStyle::create(QQmlEngine *, QJSEngine *)
{
    auto *style = new WizardTextStyle();
    QQmlEngine::setObjectOwnership(style, QQmlEngine::JavaScriptOwnership);
    return style;
}

QFont WizardTextStyle::style(int weight, double pixelSize, double letterSpacing, bool mono, bool tabular)
{
    // Qt 6.4 sets no font features ("tnum"): tabular asks for nothing more than the family gives.
    Q_UNUSED(tabular);
    QFont font(mono ? drilldown::figureFamily() : drilldown::labelFamily());
    if (mono)
        font.setStyleHint(QFont::Monospace);
    // Rounds to the nearest whole pixel but not below 1, since Qt refuses a pixel size of zero:
    // 12.5 gives 13, and 0.2 gives 1.
    font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace zuvo
