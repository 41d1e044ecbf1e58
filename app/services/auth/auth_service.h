#pragma once
// Sign-in with the user pool: e-mail and password (secure remote password), registration with its
// e-mail confirmation code, the forgotten-password reset, sign-out, and the backend's bearer token.
// Google and Apple go through the hosted sign-in page. The user-facing operations never throw:
// they answer {"success", "message"} with one sentence for the user.

#include "services/auth/cognito_storage.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

class CognitoClientException;
class CognitoUser;
class CognitoUserPool;

class AuthService
{
public:
    static void init(); // builds the pool from the deployment settings

    static QCoro::Task<Json> login(QString email, QString password);
    static QCoro::Task<Json> signup(QString email, QString name, QString password,
                                    std::optional<QString> phone);
    static QCoro::Task<Json> sendOtp(QString email);
    static QCoro::Task<Json> verifyOtp(QString email, QString code);
    static QCoro::Task<Json> forgotPassword(QString email);
    static QCoro::Task<Json> resetPassword(QString newPassword, QString code);
    static QCoro::Task<> logout();

    static QCoro::Task<bool> isLoggedIn();
    static QCoro::Task<std::optional<QString>> getAccessToken();

    static QCoro::Task<Json> signInWithGoogle();
    static QCoro::Task<Json> signInWithApple();

    static QString friendlyError(const std::exception &error);
    static QString _cognitoErrorMessage(const CognitoClientException &error);
    static QString _formatPhone(const QString &phone);

    // Run at every sign-out after the session keys are gone (the notification state resets itself
    // through it).
    static void setSignOutHook(std::function<void()> hook);

    // Forgets the pool and the held user, as before init.
    static void resetForTest();

private:
    static CognitoUserPool &pool(); // throws before init
    // Turns a refusal or failure of the operation into its result map. Operations are captureless
    // coroutines taking their inputs as parameters: g++ 12 mishandles coroutine lambdas' captures.
    static QCoro::Task<Json> guarded(QCoro::Task<Json> operation);
};

} // namespace zuvo
