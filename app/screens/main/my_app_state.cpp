#include "screens/main/my_app_state.h"

#include "screens/theme/font_scale_notifier.h"

namespace zuvo {

double MyAppState::textScale(double userScale, double systemScale)
{
    return FontScaleNotifier::textScaleOf(userScale, systemScale);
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
