#pragma once
// One user of the pool, by user name: password sign-in by secure remote password, the session
// cached in the pool's storage and renewed with its refresh token, and the account operations.

#include "services/auth/cognito_user_pool.h"
#include "services/auth/cognito_user_session.h"

#include <optional>

namespace zuvo {

class CognitoUser
{
public:
    CognitoUser(QString username, CognitoUserPool *pool);

    const QString &username() const { return m_username; }

    // The session, or none when the pool gave no tokens. A further challenge (a new password, a
    // second factor) is not supported and throws std::runtime_error.
    QCoro::Task<std::optional<CognitoUserSession>> authenticate(QString password);
    // The cached session, renewed with the refresh token when it has expired; none when nothing is
    // cached. A refused renewal drops the cached tokens and throws.
    QCoro::Task<std::optional<CognitoUserSession>> getSession();
    QCoro::Task<CognitoUserPool::Attributes> getAttributes();

    QCoro::Task<> resendConfirmationCode();
    QCoro::Task<bool> confirmRegistration(QString code);
    QCoro::Task<> forgotPassword();
    QCoro::Task<bool> confirmPassword(QString code, QString newPassword);

    // Removes the cached tokens, then asks the pool to revoke every token of the user; a failed
    // revocation is logged, never thrown.
    QCoro::Task<> signOut();

private:
    QCoro::Task<> cacheSession(CognitoUserSession session);
    QCoro::Task<> clearCachedSession();
    QCoro::Task<std::optional<CognitoUserSession>> cachedSession();
    QCoro::Task<std::optional<CognitoUserSession>> refresh(QString refreshToken);
    Json withUser(Json body) const;

    QString m_username;
    CognitoUserPool *m_pool;
    std::optional<CognitoUserSession> m_session;
};

} // namespace zuvo
