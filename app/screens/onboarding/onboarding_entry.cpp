#include "screens/onboarding/onboarding_entry.h"

#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"

namespace zuvo {

QCoro::Task<std::optional<OnbStep>> resolveOnboardingEntry()
{
    const bool signedIn = co_await SecureStorage::isLoggedIn();
    if (!signedIn)
        co_return std::nullopt;
    const std::optional<QString> email = co_await SecureStorage::getUserEmail();
    if (!email || email->isEmpty())
        co_return std::nullopt;
    const std::optional<QString> identity = SecureStorage::normalizeUserIdentifier(*email);
    const bool complete = co_await OnboardingState::isComplete(identity);
    if (complete)
        co_return std::nullopt;
    co_return OnbStep::workspace;
}

} // namespace zuvo
