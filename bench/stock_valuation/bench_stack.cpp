/*
 * Runs the user pool and the backend as child processes, signs the bench in against them, and
 * reads or resets peak memory through /proc. SignedInStack::start() goes in a fixed order, as each
 * step needs the one before: the pool's port gives the URL for the settings and the backend's
 * arguments, and the backend's port gives the URL set before sign-in. It stops at the first step
 * that fails and leaves the reason in error. StandInProcess learns its port from the child's own
 * log.
 */
#include "bench_stack.h"

#include "config/deployment_settings.h"
#include "models/account/account_membership.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>
#include <httplib.h>
#include <malloc.h>

namespace zuvo::bench {

StandInProcess::~StandInProcess()
{
    // The child is asked to end and gets five seconds to do so before it is killed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

bool StandInProcess::start(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &env)
{
    // Both streams are read as one, so the listening line is found on either and a failed start
    // can show what was printed.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty environment means the child inherits this process's own.
    if (!env.isEmpty())
        m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)\\r?\\n"));
    QString output;
    QElapsedTimer waited;
    waited.start();
    // Ends when the port is known, when the child exits or after two minutes. The short waits let
    // all three be checked again, and output is gathered because the line may arrive in pieces.
    while (waited.elapsed() < 120000 && m_port == 0 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        output += QString::fromUtf8(m_process.readAll());
        // Up to the line's end: a read may stop inside the number.
        if (const auto m = listening.match(output); m.hasMatch())
            m_port = m.captured(1).toInt();
    }
    if (m_port == 0)
        std::fprintf(stderr, "%s did not start: %s\n", qPrintable(program), qPrintable(output.right(2000)));
    // Keep reading its log so a full pipe never blocks it.
    QObject::connect(&m_process, &QProcess::readyRead, &m_process, [this] { m_process.readAll(); });
    return m_port > 0;
}

Json StandInProcess::control(const std::string &method, const std::string &path,
                             const std::string &body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(600);
    auto res =
        method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), body, "application/json");
    // A failed connection or a status other than 200 gives a null Json. A body that doesn't parse
    // gives a discarded value instead of an exception.
    return res && res->status == 200 ? Json::parse(res->body, nullptr, false) : Json();
}

void useOwnHome(const QString &home)
{
    qputenv("HOME", home.toUtf8());
    // These variables take precedence over HOME, so one left set would still lead to the user's
    // real directories.
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(var);
}

QString dsnValue(const QString &dsn, const char *key)
{
    // For key dbname, "host=/tmp dbname='my db'" gives my db, with the quotes taken off. The key
    // must follow a space or the start, so "user" doesn't match inside another name; a missing key
    // gives an empty string.
    const QRegularExpression re(QStringLiteral(R"((?:^|\s)%1=('[^']*'|\S+))").arg(QLatin1String(key)));
    QString v = re.match(dsn).captured(1);
    return v.startsWith(QLatin1Char('\'')) ? v.mid(1, v.size() - 2) : v;
}

namespace {

// A pid of 0 or less means this process.
QString procFile(qint64 pid, const char *name)
{
    return pid > 0 ? QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name))
                   : QStringLiteral("/proc/self/") + QLatin1String(name);
}

} // namespace

double peakRssMb(qint64 pid)
{
    QFile status(procFile(pid, "status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakRss(qint64 pid)
{
    if (pid <= 0)
        malloc_trim(0); // what an earlier step freed goes back first, so the peak is this step's own
    // Writing 5 to clear_refs sets the peak back to the memory resident now. If the file can't be
    // opened, the old peak stays and later readings include it.
    QFile clear(procFile(pid, "clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void SignedInStack::start(const QString &binDir, const QString &dsn, const QString &email,
                          const QString &account, const QString &accountName)
{
    const QString poolId = QStringLiteral("ap-south-1_Bench");
    const QString clientId = QStringLiteral("bench-client");
    // Made anew for each run; the pool is seeded with it and the login below uses the same one.
    const QString password =
        QStringLiteral("Zv1-") + QString::number(QRandomGenerator::system()->generate64(), 36);
    // Port 0 lets the system choose a free port, so pool.url() is usable only after this has
    // succeeded.
    if (!pool.start(binDir + QStringLiteral("/userpool"),
                    {"--port", "0", "--pool-id", poolId, "--client-id", clientId, "--seed-user",
                     email + QLatin1Char(':') + password})) {
        error = QStringLiteral("the user pool did not start");
        return;
    }
    DeploymentSettings::setOverride(settings::kUserPoolEndpoint, pool.url() + QLatin1Char('/'));
    DeploymentSettings::setOverride(settings::kUserPoolId, poolId);
    DeploymentSettings::setOverride(settings::kUserPoolClientId, clientId);
    DeploymentSettings::setOverride(settings::kHostedUiDomain, pool.url());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), dsn); // in the environment, never on a command line
    if (!backend.start(binDir + QStringLiteral("/backend"),
                       {"--port", "0", "--jwks-url", pool.url() + "/.well-known/jwks.json", "--issuer",
                        pool.url() + "/" + poolId, "--client-id", clientId},
                       env)) {
        error = QStringLiteral("the backend did not start");
        return;
    }
    DeploymentSettings::setOverride(settings::kBackendUrl, backend.url());
    AuthService::init();
    const Json signedIn = zuvo::waitFor(AuthService::login(email, password));
    // A reply without a success field counts as a failure.
    if (signedIn.value("success", false) != true) {
        error = QStringLiteral("sign-in failed: ") + QString::fromStdString(signedIn.dump());
        return;
    }
    zuvo::waitFor(SecureStorage::saveUser(QString::fromStdString(signedIn["user"].dump())));
    // The membership is built here from the arguments, with the owner role, and not looked up
    // first.
    zuvo::waitFor(AccountService::instance().selectAccount(
        AccountMembership::fromJson(Json{{"account_id", account.toStdString()},
                                         {"account_name", accountName.toStdString()},
                                         {"role", "owner"}})));
}

} // namespace zuvo::bench
