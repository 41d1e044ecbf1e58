#pragma once
// The tokens of one user-pool sign-in. Validity allows for the difference between this machine's
// clock and the pool's, measured when the tokens arrived.

#include <QString>

namespace zuvo {

class CognitoUserSession
{
public:
    CognitoUserSession(QString idToken, QString accessToken, QString refreshToken, qint64 clockDrift);
    // Measures the drift from the tokens' issue times against the current clock.
    static CognitoUserSession fresh(QString idToken, QString accessToken, QString refreshToken);

    const QString &idToken() const { return m_idToken; }
    const QString &accessToken() const { return m_accessToken; }
    const QString &refreshToken() const { return m_refreshToken; }
    qint64 clockDrift() const { return m_clockDrift; }

    bool isValid() const;

private:
    QString m_idToken;
    QString m_accessToken;
    QString m_refreshToken;
    qint64 m_clockDrift; // local seconds minus the pool's
};

} // namespace zuvo
