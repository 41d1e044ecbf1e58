#include "screens/onboarding/onboarding_entry.h"

#include "platform/preferences_store.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"

namespace zuvo {

namespace {

// Whether any user, or the device-wide flag of earlier installs, finished onboarding here.
bool anyoneFinishedOnboarding()
{
    const PreferencesStore &prefs = PreferencesStore::instance();
    const QString prefix = QString::fromLatin1(keys::kOnboardingCompletedPrefix);
    for (const QString &key : prefs.keys())
        if ((key == QLatin1String(keys::kOnboardingCompleted) || key.startsWith(prefix)) && prefs.flag(key))
            return true;
    return false;
}

// A new device: the connector's road starts at the wizard's own sign-in.
QCoro::Task<std::optional<OnbStep>> entryWhenSignedOut()
{
    if (anyoneFinishedOnboarding())
        co_return std::nullopt;
    const std::optional<Json> profile = co_await SecureStorage::getRememberedProfile();
    if (profile)
        co_return std::nullopt;
    co_return OnbStep::signIn;
}

} // namespace

QCoro::Task<std::optional<OnbStep>> resolveOnboardingEntry()
{
    const bool signedIn = co_await SecureStorage::isLoggedIn();
    if (!signedIn) {
        std::optional<OnbStep> entry = co_await entryWhenSignedOut();
        co_return entry;
    }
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
