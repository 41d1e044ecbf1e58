#include "support/backend_process.h"

#include "config/deployment_settings.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/test_env.h"
#include "support/userpool_process.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The tests over this stand-in check answers, not its clocks: a read or a question on a loaded
// machine takes several times its default 5 s and 10 s, so both get most of the client's own minute
// (a test of a limit sets it again in `extraArgs`).
const QStringList kUnhurried = {QStringLiteral("--read-wall-ms"), QStringLiteral("45000"),
                                QStringLiteral("--question-ms"), QStringLiteral("45000")};

} // namespace

BackendProcess::BackendProcess(const QString &userPoolBaseUrl)
    : BackendProcess(Trust{userPoolBaseUrl + QStringLiteral("/.well-known/jwks.json"),
                           userPoolBaseUrl + QLatin1Char('/') + UserPoolProcess::poolId(),
                           UserPoolProcess::clientId()})
{
}

BackendProcess::BackendProcess(const Trust &trust, bool recordCalls, const QStringList &extraArgs)
{
    m_process.setProcessChannelMode(recordCalls ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
    m_process.setProcessEnvironment(env);
    test::endWithTest(m_process);
    m_process.start(test::binPath("backend"),
                    QStringList{"--port", "0", "--jwks-url", trust.jwksUrl, "--issuer", trust.issuer,
                                "--client-id", trust.clientId} +
                        kUnhurried + extraArgs);
    if (!m_process.waitForStarted(int(kStartCeiling.count()))) {
        ADD_FAILURE() << "the backend stand-in did not start";
        return;
    }
    QByteArray seen;
    m_port = announcedPort(m_process, seen);
    if (recordCalls)
        m_log = seen;
    if (m_port == 0)
        ADD_FAILURE() << "the backend stand-in does not listen: " << seen.toStdString();
}

BackendProcess::~BackendProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

QString BackendProcess::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QStringList BackendProcess::servedCalls()
{
    m_process.waitForReadyRead(0);
    m_log += m_process.readAll();
    QStringList calls;
    for (const QByteArray &line : m_log.split('\n'))
        if (line.startsWith("[backend] ") && !line.startsWith("[backend] serving") &&
            !line.startsWith("[backend] listening")) {
            QString call = QString::fromUtf8(line.mid(10));
            // An answered call's line goes on with where its time went: not the outcome's.
            const qsizetype timed = call.indexOf(QLatin1String(" ok in "));
            if (timed >= 0)
                call.truncate(timed + 3);
            calls << call;
        }
    return calls;
}

void BackendProcess::useForApp() const
{
    DeploymentSettings::setOverride(settings::kBackendUrl, url());
}

} // namespace zuvo::test
