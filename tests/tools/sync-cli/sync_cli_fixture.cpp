/*
 * Builds the world zuvo-sync runs in, starts the program as a child process, and looks at what it
 * left behind. Setup chains its steps: the pool's address goes to the backend, both register
 * themselves with the app's settings, and those settings are then written to the file the child
 * reads. The helpers afterwards inspect the local store, the device's files and the cloud rows,
 * all through the ids and paths set up here.
 */
#include "sync_cli_fixture.h"

#include "config/deployment_settings.h"
#include "support/build_paths.h"
#include "support/ceilings.h"
#include "support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <sqlite3.h>

namespace zuvo::test {

void SyncCliFixture::SetUp()
{
    SyncFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before anything builds on it.
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const char *binary : {"zuvo-sync", "backend", "userpool"})
        if (!QFile::exists(binPath(binary)))
            GTEST_SKIP() << "not built: " << binary;
    // Ten random hex digits keep the owner's address apart from those of other runs against the
    // same database.
    m_email = QStringLiteral("cli-%1@zuvo.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    m_pool = std::make_unique<UserPoolProcess>(QStringList{"--seed-user", m_email + ":" + kPassword} +
                                               UserPoolProcess::sharedKeyArguments());
    ASSERT_TRUE(m_pool->running());
    // Both useForApp calls must come before writeSettings, which copies whatever the app's
    // settings hold at that moment.
    m_pool->useForApp();
    m_backend = std::make_unique<BackendProcess>(m_pool->baseUrl());
    ASSERT_TRUE(m_backend->running());
    m_backend->useForApp();
    exec(QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES "
                        "('%1', 'Cli Works', '%2')")
             .arg(m_account, m_email));
    exec(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) "
                        "VALUES ('%1', '%2', 'owner', 'active')")
             .arg(m_account, m_email));
    m_device = home() + QStringLiteral("/device");
    QDir().mkpath(m_device);
    writeSettings();
}

void SyncCliFixture::TearDown()
{
    // TearDown also runs after a skipped or failed SetUp, when there may be no account or database
    // to tidy up.
    if (!m_account.isEmpty() && !pgDsn().isEmpty()) {
        try {
            // Members go before the account they refer to. An exception here is swallowed so that
            // the processes and the base fixture are still shut down.
            exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                     .arg(m_account));
            exec(QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = '%1'").arg(m_account));
        } catch (...) {
        }
    }
    // Stopped in reverse order of starting, since the backend was given the pool's address.
    m_backend.reset();
    m_pool.reset();
    SyncFixture::TearDown();
}

void SyncCliFixture::writeSettings()
{
    m_settings = home() + QStringLiteral("/settings.env");
    QFile file(m_settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const char *key :
         {settings::kPgHost, settings::kPgPort, settings::kPgDatabase, settings::kPgUser,
          settings::kPgPassword, settings::kPgCa, settings::kUserPoolEndpoint, settings::kUserPoolId,
          settings::kUserPoolClientId, settings::kHostedUiDomain, settings::kBackendUrl})
        file.write(QByteArray(key) + '=' + DeploymentSettings::value(key).toUtf8() + '\n');
    file.write("ZUVO_TALLY_URL=" + m_url.toUtf8() + '\n');
    // A refused batch is asked again as often as in the field, without 8 s of pauses per refusal.
    file.write(QByteArray(settings::kTallyRetryPauseMs) + "=50\n");
}

// Each call overwrites the same file, so it holds the password of the latest run only.
QString SyncCliFixture::passwordFile(const QString &password)
{
    const QString path = home() + QStringLiteral("/password.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(password.toUtf8() + '\n');
    return path;
}

CliRun SyncCliFixture::runCli(const QString &password, QStringList extra)
{
    return runCliAs(m_email, password, m_device, std::move(extra));
}

// The device directory becomes the child's HOME, so two runs with the same device share a local
// store and different devices get separate ones.
CliRun SyncCliFixture::runCliAs(const QString &email, const QString &password, const QString &device,
                                QStringList extra)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), device);
    env.insert(QStringLiteral("ZUVO_SETTINGS"), m_settings);
    for (const char *key : {settings::kPgHost, settings::kPgPort, settings::kPgDatabase, settings::kPgUser,
                            settings::kPgPassword, settings::kPgCa, settings::kBackendUrl})
        env.remove(QString::fromLatin1(key)); // the file is what the program reads
    cli.setProcessEnvironment(env);
    cli.start(binPath("zuvo-sync"),
              QStringList{"--email", email, "--password-file", passwordFile(password)} + extra);
    EXPECT_TRUE(cli.waitForFinished(int(kSyncCeiling.count())));
    // A crash is reported as -1, which keeps it apart from a normal exit with code 0.
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

// Looks under m_device only; a run made through runCliAs with another device is not seen here.
QString SyncCliFixture::localDatabase() const
{
    return m_device + QStringLiteral("/.local/share/Zuvo/Zuvo/tally_clone.db");
}

QString SyncCliFixture::localCompanyName()
{
    sqlite3 *db = nullptr;
    QString name;
    // Read-only opening does not create a missing database, so a device that never synced yields
    // an empty name rather than a new file.
    if (sqlite3_open_v2(localDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT company_name FROM companies WHERE company_guid = ?", -1, &st,
                               nullptr) == SQLITE_OK) {
            // Kept in a named variable because the bind call takes a pointer into it.
            const QByteArray guid = m_guid.toUtf8();
            sqlite3_bind_text(st, 1, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    // Closed even when opening failed, as SQLite can hand back a handle along with the error.
    sqlite3_close(db);
    return name;
}

QStringList SyncCliFixture::filesHolding(const QByteArray &text)
{
    QStringList found;
    // Hidden entries are included because the local store lies under .local, which a plain listing
    // would pass over.
    QDirIterator it(m_device, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // This is a byte-for-byte match on the whole file, so text stored in an encoded form is
        // not found, and a file that cannot be opened is passed over.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            found << f.fileName();
    }
    return found;
}

qint64 SyncCliFixture::cloudCompanyRows()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '%1'")
                      .arg(m_guid))
        .toLongLong();
}

} // namespace zuvo::test
