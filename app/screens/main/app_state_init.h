#pragma once
// Fills the application state with the companies of the selected workspace and settles the
// selected company; the splash, the sign-in screen and the onboarding steps run it. Never throws.

#include <QCoroTask>

namespace zuvo {

QCoro::Task<> initializeAppStateForSelectedAccount();

} // namespace zuvo
