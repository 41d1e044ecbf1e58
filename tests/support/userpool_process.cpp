/*
 * Runs a local user pool as a child process and gives tests a blocking client for it. The
 * constructor starts the child and learns its port, from which every address is built. Requests
 * pass through one shared network manager and wait in a nested event loop, except those sent from
 * a chosen source address, which use a raw socket. Sign-in is a two-step SRP exchange in which one
 * client object must serve both steps.
 */
#include "support/userpool_process.h"

#include "config/deployment_settings.h"
#include "services/auth/srp_client.h"
#include "services/auth/srp_math.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/loopback_socket.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

namespace {
HttpResult finish(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Caps the wait at 15 seconds. A reply that never got a response then has no status attribute,
    // so the result's status is 0.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    // A reply that has already finished will not signal again, and entering the loop would wait
    // out the whole timer.
    if (!reply->isFinished())
        loop.exec();
    HttpResult out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                   reply->rawHeader("Location")};
    reply->deleteLater();
    return out;
}

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager nam;
    return nam;
}

QNetworkRequest request(const QString &url)
{
    QNetworkRequest r{QUrl(url)};
    // Redirects are not followed, so a test sees the 3xx status itself and the Location header
    // that finish copies out.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return r;
}
} // namespace

QStringList UserPoolProcess::sharedKeyArguments()
{
    // Static, so every pool started with these arguments in one test program is given the same key
    // path; the folder goes away when the program ends.
    static QTemporaryDir dir;
    return {QStringLiteral("--signing-key"), dir.filePath(QStringLiteral("signing-key.pem"))};
}

UserPoolProcess::UserPoolProcess(QStringList extraArguments) : m_process(std::make_unique<QProcess>())
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    test::endWithTest(*m_process);
    m_process->start(test::binPath("userpool"),
                     QStringList{"--port", "0", "--pool-id", poolId(), "--client-id", clientId()} +
                         extraArguments);
    if (!m_process->waitForStarted(int(kStartCeiling.count()))) {
        ADD_FAILURE() << "userpool did not start";
        return;
    }
    QByteArray seen;
    m_port = announcedPort(*m_process, seen);
    // Zero means no port was found. ADD_FAILURE marks the test failed but does not stop it, so the
    // constructor still runs to its end.
    if (m_port == 0)
        ADD_FAILURE() << "userpool did not say where it listens: " << seen.toStdString();
    // Keep reading its log so a full pipe never blocks it.
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [p = m_process.get()] { p->readAllStandardOutput(); });
}

UserPoolProcess::~UserPoolProcess()
{
    if (m_process->state() != QProcess::NotRunning) {
        // Asks the child to exit first and kills it only if it is still running after five
        // seconds.
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

QString UserPoolProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void UserPoolProcess::useForApp() const
{
    DeploymentSettings::setOverride(settings::kUserPoolEndpoint, baseUrl() + QLatin1Char('/'));
    DeploymentSettings::setOverride(settings::kUserPoolId, poolId());
    DeploymentSettings::setOverride(settings::kUserPoolClientId, clientId());
    DeploymentSettings::setOverride(settings::kHostedUiDomain, baseUrl());
}

Json UserPoolProcess::codes(const QString &email) const
{
    const HttpResult r = get(baseUrl() + "/_local/codes?email=" + QUrl::toPercentEncoding(email));
    return r.status == 200 ? json::parse(r.body) : Json::object();
}

void UserPoolProcess::expireCodes(const QString &email) const
{
    post(baseUrl() + "/_local/expire-codes?email=" + QUrl::toPercentEncoding(email), {});
}

int UserPoolProcess::requestCount(const QString &operation) const
{
    const Json counts = json::parse(get(baseUrl() + "/_local/requests").body);
    return int(json::integer(counts, operation.toStdString()));
}

HttpResult UserPoolProcess::call(const QString &operation, const Json &body) const
{
    // Every operation posts to the root path; the X-Amz-Target header names which one is meant.
    return post(baseUrl() + "/", json::dump(body),
                {{"Content-Type", "application/x-amz-json-1.1"},
                 {"X-Amz-Target", "AWSCognitoIdentityProviderService." + operation.toLatin1()}});
}

HttpResult UserPoolProcess::callFrom(const std::string &from, const QString &operation,
                                     const Json &body) const
{
    // These headers are passed as raw text, so each line needs its own CRLF. The returned result
    // leaves the Location empty.
    const LoopbackReply r = postFrom(
        from, m_port, "/", json::dump(body).toStdString(),
        "Content-Type: application/x-amz-json-1.1\r\nX-Amz-Target: AWSCognitoIdentityProviderService." +
            operation.toStdString() + "\r\n");
    return {r.status, QByteArray::fromStdString(r.body), {}};
}

HttpResult UserPoolProcess::get(const QString &url)
{
    return finish(manager().get(request(url)));
}

HttpResult UserPoolProcess::post(const QString &url, const QByteArray &body,
                                 const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest r = request(url);
    // A default only: it is set before the loop so that a Content-Type among the caller's headers
    // replaces it, as call relies on.
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    for (const auto &[name, value] : headers)
        r.setRawHeader(name, value);
    return finish(manager().post(r, body));
}

// Sends the public SRP value only; the password is first used in srpAnswer, and there only to
// compute a signature.
Json UserPoolProcess::srpStart(const QString &user, const SrpClient &srp)
{
    return Json{
        {"AuthFlow", "USER_SRP_AUTH"},
        {"ClientId", clientId().toStdString()},
        {"AuthParameters", {{"USERNAME", user.toStdString()}, {"SRP_A", srp.largeAHex().toStdString()}}}};
}

// Takes the ChallengeParameters object of the first reply. The client must be the one given to
// srpStart, since the signature depends on the private value behind the SRP_A already sent.
Json UserPoolProcess::srpAnswer(const Json &p, const SrpClient &srp, const QString &password)
{
    const QString id = QString::fromStdString(p["USER_ID_FOR_SRP"].get<std::string>());
    // Taken once, because the signature covers this exact text and the pool has to receive the
    // same string in TIMESTAMP.
    const QString stamp = SrpMath::timestamp(QDateTime::currentDateTimeUtc());
    const QByteArray claim = srp.passwordClaimSignature(
        SrpMath::poolName(poolId()), id, password, QByteArray::fromStdString(p["SALT"]),
        QByteArray::fromStdString(p["SRP_B"]), QByteArray::fromStdString(p["SECRET_BLOCK"]), stamp);
    return Json{{"ChallengeName", "PASSWORD_VERIFIER"},
                {"ClientId", clientId().toStdString()},
                {"ChallengeResponses",
                 {{"USERNAME", id.toStdString()},
                  {"PASSWORD_CLAIM_SECRET_BLOCK", p["SECRET_BLOCK"]},
                  {"PASSWORD_CLAIM_SIGNATURE", claim.toStdString()},
                  {"TIMESTAMP", stamp.toStdString()}}}};
}

HttpResult UserPoolProcess::signIn(const QString &user, const QString &password) const
{
    const SrpClient srp;
    const HttpResult started = call(QStringLiteral("InitiateAuth"), srpStart(user, srp));
    // A refusal at the first step is returned unchanged, so the caller sees that status and error
    // body and no challenge is answered.
    if (started.status != 200)
        return started;
    const Json parameters = json::parse(started.body)["ChallengeParameters"];
    return call(QStringLiteral("RespondToAuthChallenge"), srpAnswer(parameters, srp, password));
}

} // namespace zuvo::test
