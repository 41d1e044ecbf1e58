/*
 * Turns the outcome of a sign-up attempt into what the user sees next. Success shows a snack and,
 * after a short wait, emits openVerification; a refusal becomes either the existing-account prompt
 * or an error snack; an exception goes to UserMessages. Navigation happens only through signals,
 * so whoever listens to them decides how the next screen opens.
 */
#include "screens/auth/signup_screen_state.h"

#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {
constexpr std::chrono::milliseconds kAfterSignUpSnack{500};
}

SignupScreenState::SignupScreenState(QObject *parent) : SignUpFormState(RuleLabels::full, parent) {}

void SignupScreenState::signedUp(const QString &email)
{
    MessageHelper::showSuccess(u"Account created! Enter the code we emailed you."_s);
    // The snack stays a moment before the code screen takes this one's place; busy till then.
    setBusy(true);
    // The address is captured by value because the reference parameter may be gone when the sleep
    // ends.
    runScreenTask<SignupScreenState, void>(
        this, &SignupScreenState::setBusy, Clock::instance().sleep(kAfterSignUpSnack),
        [email](SignupScreenState &state) { emit state.openVerification(email); },
        [](SignupScreenState &, ScreenTaskError e) { UserMessages::showError(e, u"create the account"_s); });
}

void SignupScreenState::refused(const QString &email, const Json &reply)
{
    const QString message = json::text(reply, "message");
    // An existing account gets the prompt alone; the early return keeps the error snack from
    // appearing as well.
    if (isExistingAccount(json::text(reply, "code"), message)) {
        emit existingAccountPrompt(email, existingAccountText(email));
        return;
    }
    MessageHelper::showError(message.isEmpty() ? u"Signup failed"_s : message);
}

void SignupScreenState::failed(std::exception_ptr error)
{
    UserMessages::showError(error, u"create the account"_s);
}

bool SignupScreenState::isExistingAccount(const QString &code, const QString &message)
{
    // Either sign is enough: the code must match exactly, the message in any letter case. An empty
    // code with "User Already Exists" still counts.
    return code == QLatin1String("UsernameExistsException") ||
           message.toLower().contains(QLatin1String("already exists"));
}

QString SignupScreenState::existingAccountText(const QString &email)
{
    return email + QStringLiteral(
                       " already has a login account.\n\nIf someone added this email to a team, login with "
                       "this same email. The shared workspace will appear after login.\n\nIf you do not "
                       "know the password, reset it.");
}

QVariantMap SignupScreenState::signInResult() const
{
    return {{QStringLiteral("email"), SecureStorage::normalizeUserIdentifier(email())}};
}

} // namespace zuvo
