#include "screens/main/my_app_state.h"

#include <algorithm>

namespace zuvo {

double MyAppState::textScale(double userScale, double systemScale)
{
    const double systemExcess = systemScale > 1.0 ? (systemScale - 1.0) * 0.15 : 0.0;
    return std::clamp(userScale + systemExcess, kMinTextScale, kMaxTextScale);
}

void MyAppState::setSystemTextScale(double scale)
{
    if (qFuzzyCompare(m_systemTextScale, scale))
        return;
    m_systemTextScale = scale;
    emit systemTextScaleChanged();
}

} // namespace zuvo
