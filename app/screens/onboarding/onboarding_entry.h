#pragma once
// Which step, if any, the set-up wizard opens on at start and after a sign-in: the workspace step
// for a signed-in user who has not finished it on this device; the sign-in step on a device where
// nobody is signed in, nobody has finished it and no profile is remembered; else none.

#include "screens/onboarding/onboarding_flow_state.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

QCoro::Task<std::optional<OnbStep>> resolveOnboardingEntry();

} // namespace zuvo
