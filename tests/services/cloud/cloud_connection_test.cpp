/*
 * Exercises how the cloud service opens, keeps, replaces and retries its PostgreSQL connection,
 * which servers and logins it turns away, and how settings and named parameters are prepared. The
 * CloudConnection tests work on the service of the CloudDbTest fixture; several put a fake clock
 * under it, so that idle times and retry delays pass without real waiting. The server's process id
 * tells one session from another, and the statements list shows what was sent. The list is cleared
 * before a step whose own statements matter, and settings are overridden before the open they are
 * meant to affect.
 */
#include "config/deployment_settings.h"
#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/pg_named_params.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

struct ErrorCase
{
    const char *text;
    // True where the text stands for a lost or stalled session, so that trying again on a new one
    // makes sense.
    bool connection;
};

class ConnectionErrorWords : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ConnectionErrorWords, DecideOnTheLowerCasedText)
{
    EXPECT_EQ(AwsSyncService::_isConnectionError(QString::fromUtf8(GetParam().text)), GetParam().connection)
        << GetParam().text;
}

// Capitals in "SOCKET closed" and "OS Error" must not matter. A statement timeout counts as a
// connection error, while a duplicate key or a syntax error would only come back on a second run.
// "The cloud database is not open" has to stay false, or an operation failing with it would be
// repeated.
INSTANTIATE_TEST_SUITE_P(
    Cloud, ConnectionErrorWords,
    ::testing::Values(ErrorCase{"could not receive data from server: Connection reset by peer", true},
                      ErrorCase{"SOCKET closed", true},
                      ErrorCase{"Semaphore timeout period has expired", true},
                      ErrorCase{"OS Error: errno = 121", true}, ErrorCase{"write failed: Broken pipe", true},
                      ErrorCase{"canceling statement due to statement timeout", true},
                      ErrorCase{"ERROR: duplicate key value violates unique constraint \"vouchers_pkey\"",
                                false},
                      ErrorCase{"ERROR: syntax error at or near \"SELEC\"", false},
                      ErrorCase{"The cloud database is not open", false}));

// Each PostgreSQL session is served by its own process, so an unchanged pid means that the
// connection was kept and a different one that it was replaced.
QString backendPid(AwsSyncService &s)
{
    return zuvo::waitFor(s.exec(QStringLiteral("SELECT pg_backend_pid()"))).text(0, 0);
}

class CloudConnection : public CloudDbTest
{
};

TEST_F(CloudConnection, AConnectionIdleUpTo300SecondsIsProbedAndOneIdleLongerIsReplaced)
{
    auto &clock = installFakeClock();
    pump(service->_ensureConnection(), clock);
    const QString first = backendPid(*service);

    statements.clear();
    // Exactly 300 seconds is still inside the limit and costs one probe; at 301 seconds the old
    // session is given up unasked.
    clock.advance(300s);
    pump(service->_ensureConnection(), clock);
    EXPECT_EQ(statements, QStringList{QStringLiteral("SELECT 1")}); // probed, kept
    EXPECT_EQ(backendPid(*service), first);

    statements.clear();
    clock.advance(301s);
    pump(service->_ensureConnection(), clock);
    EXPECT_FALSE(statements.contains(QStringLiteral("SELECT 1"))); // replaced without a probe
    // The shared schema statements are part of opening, so seeing this one proves that a new
    // connection was made.
    EXPECT_TRUE(statements.contains(QStringLiteral("CREATE SCHEMA IF NOT EXISTS user_data")));
    EXPECT_NE(backendPid(*service), first);
    EXPECT_EQ(*service->lastUsedAt(), clock.now());
}

TEST_F(CloudConnection, ABrokenConnectionFailsItsProbeAndIsReplaced)
{
    // The clock is never advanced in this test, so idle time cannot be the reason for the
    // replacement.
    auto &clock = installFakeClock();
    pump(service->_ensureConnection(), clock);
    const QString first = backendPid(*service);
    // Ending the session also breaks the statement that asked for it, hence the expected throw.
    EXPECT_ANY_THROW(
        zuvo::waitFor(service->exec(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"))));
    pump(service->_ensureConnection(), clock);
    EXPECT_NE(backendPid(*service), first);
}

TEST_F(CloudConnection, ConnectionErrorsAreRetriedAfterTwoAndFourSecondsOnNewConnections)
{
    auto &clock = installFakeClock();
    QList<QDateTime> attempts;
    QStringList pids;
    // Every run notes its time and session before it kills that session, so all attempts fail with
    // a genuine connection error.
    auto failing = [&]() -> QCoro::Task<int> {
        attempts << Clock::instance().now();
        pids << backendPid(*service);
        // The server ends this very session: the client sees the connection go.
        co_await service->exec(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
        co_return 1;
    };
    try {
        pump(service->_withRetry<int>(failing), clock);
        FAIL() << "the third failure must be raised";
    } catch (const CloudDbException &e) {
        EXPECT_TRUE(AwsSyncService::_isConnectionError(e.message())) << e.message().toStdString();
    }
    ASSERT_EQ(attempts.size(), 3);
    // With the first attempt at 0 s, the others fall at 2 s and 6 s on the fake clock.
    EXPECT_EQ(attempts[0].msecsTo(attempts[1]), 2000);
    EXPECT_EQ(attempts[1].msecsTo(attempts[2]), 4000);
    // Three different pids: a retry on the dead session could never succeed, so each attempt needs
    // a new one.
    EXPECT_EQ(QSet<QString>(pids.begin(), pids.end()).size(), 3);
}

TEST_F(CloudConnection, ASyntaxErrorIsRaisedAtOnceAndKeepsTheConnection)
{
    auto &clock = installFakeClock();
    pump(service->_ensureConnection(), clock);
    const QString pid = backendPid(*service);
    int runs = 0;
    auto bad = [&]() -> QCoro::Task<> {
        ++runs;
        co_await service->exec(QStringLiteral("SELEC 1"));
    };
    EXPECT_THROW(pump(service->_withRetry<void>(bad), clock), CloudDbException);
    EXPECT_EQ(runs, 1);
    // No sleep is pending, so the error did not enter the retry delay.
    EXPECT_EQ(clock.pendingSleeps(), 0);
    EXPECT_EQ(backendPid(*service), pid);
}

TEST_F(CloudConnection, TwoCallersAtOnceShareOneOpenAndOneSharedSchemaRun)
{
    auto &clock = installFakeClock();
    auto both = [&]() -> QCoro::Task<> {
        // A QCoro task starts running when it is created, so the second call arrives while the
        // first is still opening.
        auto a = service->_ensureConnection();
        auto b = service->_ensureConnection();
        co_await a;
        co_await b;
    };
    pump(both(), clock);
    EXPECT_TRUE(service->hasConnection());
    EXPECT_EQ(statements.count(QStringLiteral("CREATE SCHEMA IF NOT EXISTS user_data")), 1);
}

TEST_F(CloudConnection, AWaiterWhoseOpenerFailedFailsOnceWithoutRetry)
{
    auto &clock = installFakeClock();
    DeploymentSettings::setOverride(settings::kPgPassword, QStringLiteral("wrong-password"));
    int runs = 0;
    // Started first, so this call does the opening and the waiter below joins it.
    auto opener = service->_ensureConnection();
    auto op = [&]() -> QCoro::Task<> {
        ++runs;
        co_await service->exec(QStringLiteral("SELECT 1"));
    };
    auto waiter = service->_withRetry<void>(op);
    EXPECT_ANY_THROW(pump(std::move(opener), clock));
    try {
        pump(std::move(waiter), clock);
        FAIL() << "expected a failure";
    } catch (const CloudDbException &e) {
        // The waiter must not see a connection error, because _withRetry would then open again
        // with the same refused password.
        EXPECT_FALSE(AwsSyncService::_isConnectionError(e.message())) << e.message().toStdString();
    }
    EXPECT_EQ(runs, 1);
    // If the connecting state outlived the failure, later callers would wait for an opening that
    // has already ended.
    EXPECT_FALSE(service->isConnecting());
}

TEST_F(CloudConnection, RefusedCredentialsNameNeitherHostNorUser)
{
    DeploymentSettings::setOverride(settings::kPgPassword, QStringLiteral("wrong-password"));
    try {
        zuvo::waitFor(service->_ensureConnection());
        FAIL() << "expected a failure";
    } catch (const CloudDbException &e) {
        const QString text = e.message();
        EXPECT_TRUE(text.contains(QStringLiteral("password authentication failed"))) << text.toStdString();
        const CloudDbSettings s = settingsFromDsn(pgDsn());
        EXPECT_FALSE(text.contains(s.user)) << text.toStdString();
        EXPECT_FALSE(text.contains(s.host)) << text.toStdString();
        // libpq may print the resolved address beside the host name, so the address is checked
        // separately.
        EXPECT_FALSE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("wrong-password")));
    }
}

TEST_F(CloudConnection, AServerWithoutSslIsRefused)
{
    // A server that answers the client's SSL request with "N" (no SSL), as a plain server does.
    QTcpServer plain;
    // Without a port argument the system picks a free one, which is read back below. The server
    // lives in this thread and answers only while the event loop runs during waitFor.
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    QObject::connect(&plain, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = plain.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("N");
        });
    });
    DeploymentSettings::setOverride(settings::kPgHost, QStringLiteral("127.0.0.1"));
    DeploymentSettings::setOverride(settings::kPgPort, QString::number(plain.serverPort()));
    try {
        zuvo::waitFor(service->_ensureConnection());
        FAIL() << "a connection without SSL must be refused";
    } catch (const CloudDbException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("SSL"))) << e.message().toStdString();
    }
    EXPECT_FALSE(service->hasConnection());
}

TEST_F(CloudConnection, AServerCertificateFromAnotherAuthorityIsRefused)
{
    // Host, user and password stay right; the certificate check alone has to stop the connection.
    DeploymentSettings::setOverride(settings::kPgCa, fixturePath(QStringLiteral("cloud/other_ca.crt")));
    EXPECT_THROW(zuvo::waitFor(service->_ensureConnection()), CloudDbException);
}

TEST(CloudSettings, MissingSettingsAreNamedAndNothingIsBuiltIn)
{
    DeploymentSettings::setOverride(settings::kPgHost, QStringLiteral("db.example"));
    DeploymentSettings::setOverride(settings::kPgUser, QStringLiteral("u"));
    // A password from the environment would fill the one setting this test leaves out, and no
    // error would come.
    if (qEnvironmentVariableIsSet(settings::kPgPassword))
        GTEST_SKIP() << "a password is set in the environment";
    try {
        CloudDbSettings::fromDeployment();
        FAIL() << "expected a failure";
    } catch (const CloudDbException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cloud database is not configured: ZUVO_PG_PASSWORD is not set"));
    }
}

TEST(CloudNamedParams, NamesBecomeNumbersInOrderOfFirstUse)
{
    // @a comes first and is $1 in both places, @b is $2 and @id is $3. The quoted '@literal' and
    // the "::text" cast must pass through untouched.
    const auto s = PgNamedParams::rewrite(
        QStringLiteral(
            "UPDATE t SET a = @a, b = @b WHERE id = @id AND a <> @a AND note <> '@literal' AND x::text = @b"),
        {{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("x")}, {QStringLiteral("id"), 7}});
    EXPECT_EQ(
        s.sql,
        QStringLiteral(
            "UPDATE t SET a = $1, b = $2 WHERE id = $3 AND a <> $1 AND note <> '@literal' AND x::text = $2"));
    ASSERT_EQ(s.params.size(), 3u);
    EXPECT_EQ(s.params[2], CloudValue(7));
    // A name without a value throws here instead of reaching the server as broken SQL.
    EXPECT_THROW(PgNamedParams::rewrite(QStringLiteral("SELECT @missing"), {}), std::invalid_argument);
}

} // namespace
