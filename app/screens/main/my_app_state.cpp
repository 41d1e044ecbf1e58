#include "screens/main/my_app_state.h"

#include "screens/theme/font_scale_notifier.h"

namespace zuvo {

double MyAppState::textScale(double userScale, double systemScale)
{
    return FontScaleNotifier::textScaleOf(userScale, systemScale);
}

bool MyAppState::popupTakesEscape(QQuickItem *overlay, int)
{
    if (!overlay)
        return true;
    for (const QQuickItem *child : overlay->childItems()) {
        // A popup's item is owned by its popup; a tooltip neither is modal nor asks to be closed.
        const QObject *popup = child->parent();
        if (popup && popup->inherits("QQuickToolTip"))
            continue;
        return true;
    }
    return false;
}

void MyAppState::setSystemTextScale(double scale)
{
    if (qFuzzyCompare(m_systemTextScale, scale))
        return;
    m_systemTextScale = scale;
    FontScaleNotifier::instance()->setSystemScale(scale);
    emit systemTextScaleChanged();
}

} // namespace zuvo
