#pragma once
// Starts build/bin/userpool on a free loopback port for one test and stops it afterwards, with
// blocking helpers for its local-only endpoints.

#include "utils/json.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace zuvo {
class SrpClient;
}

namespace zuvo::test {

struct HttpResult
{
    int status = 0;
    QByteArray body;
    QByteArray location; // the Location header of a redirect
};

class UserPoolProcess
{
public:
    explicit UserPoolProcess(QStringList extraArguments = {});
    ~UserPoolProcess();

    // `arguments` with a state folder of its own that already holds the signing key every pool of
    // this program started so shares: the stand-in makes a 2048-bit RSA key at each fresh start,
    // up to a second on a busy machine. For tests that trust no key across two pools.
    static QStringList withProgramKey(QStringList arguments = {});

    bool running() const { return m_port > 0; }
    QString baseUrl() const;
    static QString poolId() { return QStringLiteral("ap-south-1_TestPool"); }
    static QString clientId() { return QStringLiteral("test-client"); }

    // Points the app's user-pool and hosted sign-in settings at this stand-in.
    void useForApp() const;

    Json codes(const QString &email) const; // {"confirmation_code", "reset_code"}
    void expireCodes(const QString &email) const;
    int requestCount(const QString &operation) const; // "InitiateAuth", "oauth2/token"
    // One call of the pool's JSON API, for checks the app's client does not make.
    HttpResult call(const QString &operation, const Json &body) const;
    // The same sent from another loopback address ("127.0.0.2").
    HttpResult callFrom(const std::string &from, const QString &operation, const Json &body) const;

    // The bodies of a password sign-in by SRP: its start, and the answer to the challenge that
    // start was given, claiming `password`.
    static Json srpStart(const QString &user, const SrpClient &srp);
    static Json srpAnswer(const Json &challengeParameters, const SrpClient &srp, const QString &password);
    // A whole password sign-in; the reply to the answer (with "AuthenticationResult" on success).
    HttpResult signIn(const QString &user, const QString &password) const;

    static HttpResult get(const QString &url);
    static HttpResult post(const QString &url, const QByteArray &body,
                           const QList<QPair<QByteArray, QByteArray>> &headers = {});

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

} // namespace zuvo::test
