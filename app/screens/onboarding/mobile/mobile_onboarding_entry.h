#pragma once
// Which step, if any, the phone's onboarding flow opens on. The flow is not built yet: none.

#include <QCoroTask>
#include <optional>

namespace zuvo {

QCoro::Task<std::optional<int>> resolveMobileOnboardingEntry();

} // namespace zuvo
