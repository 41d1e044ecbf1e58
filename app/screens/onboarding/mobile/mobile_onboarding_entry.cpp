/*
 * Resolves to no step at once, without suspending on anything.
 */
#include "screens/onboarding/mobile/mobile_onboarding_entry.h"

namespace zuvo {

QCoro::Task<std::optional<int>> resolveMobileOnboardingEntry()
{
    co_return std::nullopt;
}

} // namespace zuvo
