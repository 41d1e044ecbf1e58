#pragma once
// Signs RS256 tokens with a key made for the test and publishes that key as a JWKS document, the
// way the user pool does, so the stand-in's checks run against real signatures.

#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace zuvo::test {

class TokenMinter
{
public:
    TokenMinter(QString kid = QStringLiteral("test-key"));
    ~TokenMinter();
    QByteArray jwks() const;
    static constexpr const char *kIssuer = "http://127.0.0.1/test-pool";
    static constexpr const char *kClientId = "test-client";

    // A verified user's ID token; exp is seconds from now (negative: already expired).
    QString token(const QString &email, qint64 expiresInSeconds = 3600) const;
    // The parts of that token, for tests that change one of them.
    Json header() const;
    static Json idClaims(const QString &email, qint64 expiresInSeconds = 3600);
    QString sign(const Json &header, const Json &claims) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
    QString m_kid;
};

} // namespace zuvo::test
