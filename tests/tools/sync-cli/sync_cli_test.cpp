// zuvo-sync as a user runs it: signs in at the user-pool stand-in, selects the workspace at the
// backend stand-in, syncs the simulator's company into the test cluster and leaves the company in
// the local store of the home it ran in. A refused run changes nothing.

#include "config/deployment_settings.h"
#include "support/backend_process.h"
#include "support/build_paths.h"
#include "support/test_env.h"
#include "support/userpool_process.h"
#include "sync_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zuvo;

namespace {

const QString kPassword = QStringLiteral("Ledger2024x");

struct CliRun
{
    int exitCode = -1;
    QString out, err;
};

class SyncCliTest : public test::SyncFixture
{
protected:
    void SetUp() override
    {
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *binary : {"zuvo-sync", "backend", "userpool"})
            if (!QFile::exists(test::binPath(binary)))
                GTEST_SKIP() << "not built: " << binary;
        m_email = QStringLiteral("cli-%1@zuvo.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        m_pool =
            std::make_unique<test::UserPoolProcess>(QStringList{"--seed-user", m_email + ":" + kPassword});
        ASSERT_TRUE(m_pool->running());
        m_pool->useForApp();
        m_backend = std::make_unique<test::BackendProcess>(m_pool->baseUrl());
        ASSERT_TRUE(m_backend->running());
        m_backend->useForApp();
        exec(QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES "
                            "('%1', 'Cli Works', '%2')")
                 .arg(m_account, m_email));
        exec(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) "
                            "VALUES ('%1', '%2', 'owner', 'active')")
                 .arg(m_account, m_email));
        m_device = test::home() + QStringLiteral("/device");
        QDir().mkpath(m_device);
        writeSettings();
    }

    void TearDown() override
    {
        if (!m_account.isEmpty() && !test::pgDsn().isEmpty()) {
            try {
                exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                         .arg(m_account));
                exec(QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = '%1'").arg(m_account));
            } catch (...) {
            }
        }
        m_backend.reset();
        m_pool.reset();
        test::SyncFixture::TearDown();
    }

    // The deployment settings the program runs with, in a file as the local stack writes them.
    void writeSettings()
    {
        m_settings = test::home() + QStringLiteral("/settings.env");
        QFile file(m_settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const char *key :
             {settings::kPgHost, settings::kPgPort, settings::kPgDatabase, settings::kPgUser,
              settings::kPgPassword, settings::kPgCa, settings::kUserPoolEndpoint, settings::kUserPoolId,
              settings::kUserPoolClientId, settings::kHostedUiDomain, settings::kBackendUrl})
            file.write(QByteArray(key) + '=' + DeploymentSettings::value(key).toUtf8() + '\n');
        file.write("ZUVO_TALLY_URL=" + m_url.toUtf8() + '\n');
    }

    QString passwordFile(const QString &password)
    {
        const QString path = test::home() + QStringLiteral("/password.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(password.toUtf8() + '\n');
        return path;
    }

    CliRun runCli(const QString &password, QStringList extra = {})
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_device);
        env.insert(QStringLiteral("ZUVO_SETTINGS"), m_settings);
        for (const char *key :
             {settings::kPgHost, settings::kPgPort, settings::kPgDatabase, settings::kPgUser,
              settings::kPgPassword, settings::kPgCa, settings::kBackendUrl})
            env.remove(QString::fromLatin1(key)); // the file is what the program reads
        cli.setProcessEnvironment(env);
        cli.start(test::binPath("zuvo-sync"),
                  QStringList{"--email", m_email, "--password-file", passwordFile(password)} + extra);
        EXPECT_TRUE(cli.waitForFinished(100000));
        return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
                QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError())};
    }

    QString localDatabase() const
    {
        return m_device + QStringLiteral("/.local/share/Zuvo/Zuvo/tally_clone.db");
    }

    // The company's name in the local store of the device home; empty when it is not there.
    QString localCompanyName()
    {
        sqlite3 *db = nullptr;
        QString name;
        if (sqlite3_open_v2(localDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT company_name FROM companies WHERE company_guid = ?", -1, &st,
                                   nullptr) == SQLITE_OK) {
                const QByteArray guid = m_guid.toUtf8();
                sqlite3_bind_text(st, 1, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW)
                    name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return name;
    }

    // Files under the device home holding the text.
    QStringList filesHolding(const QByteArray &text)
    {
        QStringList found;
        QDirIterator it(m_device, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                found << f.fileName();
        }
        return found;
    }

    qint64 cloudCompanyRows()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '%1'")
                          .arg(m_guid))
            .toLongLong();
    }

    QString m_email;
    QString m_device;
    QString m_settings;
    std::unique_ptr<test::UserPoolProcess> m_pool;
    std::unique_ptr<test::BackendProcess> m_backend;
};

TEST_F(SyncCliTest, SignsInAndSyncsTheCompanyFullyIntoTheCloudAndTheLocalStore)
{
    const CliRun run = runCli(kPassword);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.right(3000).toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Signed in as ") + m_email));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Workspace Cli Works (") + m_account +
                                 QStringLiteral("), role owner")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("[SYNC 100%] All data synced")));
    EXPECT_TRUE(run.out.contains(m_company + QStringLiteral(": full sync complete in ")))
        << run.out.toStdString();

    expectCloudEqualsBooks();
    EXPECT_GT(count(QStringLiteral("vouchers")), 0);
    EXPECT_EQ(syncProcess(), QStringLiteral("complete"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = '%1' AND "
                              "account_id = '%2' AND status = 'active'")
                   .arg(m_guid, m_account)),
        QStringLiteral("1"));
    EXPECT_EQ(localCompanyName(), m_company);
    // Neither the password nor a token is left on the device or in the output.
    EXPECT_EQ(filesHolding(kPassword.toUtf8()), QStringList());
    EXPECT_EQ(filesHolding("eyJ"), QStringList());
    EXPECT_FALSE((run.out + run.err).contains(kPassword));

    // An incremental run after it finds nothing new and still succeeds.
    const CliRun again = runCli(kPassword, {"--incremental", "--company", m_company});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(m_company + QStringLiteral(": incremental sync complete in ")));
    expectCloudEqualsBooks();
}

TEST_F(SyncCliTest, ARefusedRunSaysWhyAndChangesNothing)
{
    struct Case
    {
        const char *what;
        QString password;
        QStringList extra;
        QString message;
        bool signedIn; // a refused sign-in does not even open the local store
    };
    const Case cases[] = {
        {"wrong password",
         QStringLiteral("Wrong2024x"),
         {},
         QStringLiteral("zuvo-sync: sign-in failed: Incorrect email or password."),
         false},
        {"no such company",
         kPassword,
         {"--company", "Nobody & Co"},
         QStringLiteral("zuvo-sync: Tally has no company named \"Nobody & Co\""),
         true},
        {"no such workspace",
         kPassword,
         {"--workspace", "acct-none"},
         QStringLiteral("zuvo-sync: no workspace acct-none"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(c.password, c.extra);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(cloudCompanyRows(), 0);
        EXPECT_EQ(localCompanyName(), QString());
        if (!c.signedIn)
            EXPECT_FALSE(QFile::exists(localDatabase()));
    }
}

} // namespace
