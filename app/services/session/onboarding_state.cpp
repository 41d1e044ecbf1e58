/*
 * Reads and writes onboarding flags in the preferences store; markComplete and isComplete both go
 * through _identity to pick the key. A non-empty identity has its own key, while an empty one
 * falls back to the device-wide key. isComplete can also write, since it hands the device-wide
 * flag over to the asking user.
 */
#include "services/session/onboarding_state.h"

#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"

namespace zuvo {

namespace {

QString userKey(const QString &identity)
{
    return QLatin1String(keys::kOnboardingCompletedPrefix) + identity;
}

QString deviceKey()
{
    return QLatin1String(keys::kOnboardingCompleted);
}

} // namespace

QCoro::Task<QString> OnboardingState::_identity(std::optional<QString> email)
{
    std::optional<QString> given = std::move(email);
    if (!given)
        given = co_await SecureStorage::getUserEmail();
    co_return SecureStorage::normalizeUserIdentifier(given.value_or(QString()));
}

QCoro::Task<> OnboardingState::markComplete()
{
    const QString identity = co_await _identity(std::nullopt);
    PreferencesStore::instance().setValue(identity.isEmpty() ? deviceKey() : userKey(identity), true);
}

QCoro::Task<bool> OnboardingState::isComplete(std::optional<QString> email)
{
    const QString identity = co_await _identity(std::move(email));
    auto &prefs = PreferencesStore::instance();
    if (identity.isEmpty())
        co_return prefs.flag(deviceKey(), false);
    if (prefs.flag(userKey(identity), false))
        co_return true;
    if (!prefs.flag(deviceKey(), false))
        co_return false;
    // The flag of an earlier install belongs to whoever signs in first, and to nobody after.
    prefs.setValue(userKey(identity), true);
    // Removed only after the user's own flag is set, so a stop between the two steps does not lose
    // the completion.
    prefs.remove(deviceKey());
    co_return true;
}

} // namespace zuvo
