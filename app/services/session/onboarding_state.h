#pragma once
// Whether a user has finished onboarding on this device, kept per normalised e-mail. The
// device-wide flag of earlier installs moves to the first user who reads it.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class OnboardingState
{
public:
    OnboardingState() = delete;

    // Without an e-mail, the signed-in user's.
    static QCoro::Task<bool> isComplete(std::optional<QString> email = std::nullopt);
    static QCoro::Task<> markComplete();

    // The normalised e-mail, or "" when no user is known.
    static QCoro::Task<QString> _identity(std::optional<QString> email);
};

} // namespace zuvo
