#pragma once
// The session keys sign-in reads and writes, in one place so the session store can take them over
// without touching the sign-in code.

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo {

class AuthSessionStore
{
public:
    static QString normalizeUserIdentifier(const QString &text);

    static QCoro::Task<> saveToken(QString token);
    static QCoro::Task<std::optional<QString>> getToken();

    static QCoro::Task<> saveFederatedSession(QDateTime expiresAt, QString provider, QString refreshToken);
    static QCoro::Task<> touchFederatedExpiry(QDateTime expiresAt);
    static QCoro::Task<std::optional<QString>> getFederatedRefreshToken();
    static QCoro::Task<std::optional<QDateTime>> getFederatedExpiresAt();
    static QCoro::Task<bool> hasFederatedSession();

    static QCoro::Task<> clearSession();
};

} // namespace zuvo
