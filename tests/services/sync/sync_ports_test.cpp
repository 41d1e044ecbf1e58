// The sync engine on the program's own services: a user signed in at the user-pool stand-in, the
// backend stand-in answering from the test cluster, the simulator as Tally. The role and the
// sharing of a company come from the backend, never from the copy kept on the device.

#include "config/deployment_settings.h"
#include "models/demo_company.h"
#include "platform/preferences_store.h"
#include "services/api/account_service.h"
#include "services/api/session_port.h"
#include "services/auth/auth_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_logger.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/backend_process.h"
#include "support/build_paths.h"
#include "support/fake_clock.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "support/userpool_process.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

const QString kPassword = QStringLiteral("Ledger2024x");

// Runs the task to its end and turns the outcome into text, so a test can compare a refusal with
// its exact message and a success with "<allowed>" in one expectation.
QString refusal(QCoro::Task<> task)
{
    try {
        zuvo::waitFor(std::move(task));
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<allowed>");
}

// Adds a signed-in user and a backend to the sync fixture and swaps its recording ports for the
// program's own. Roles are therefore changed with setMemberRole() in the database, since m_role no
// longer decides, and a run's log row is looked for in the log file instead of m_log.
class SyncPortsTest : public test::SyncFixture
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base returns only from the base, so it is checked
        // before anything else is started.
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFile::exists(test::binPath("backend")))
            GTEST_SKIP() << "no backend stand-in";
        // The address is unique to the test because the accounts and members live in a database
        // that parallel runs share.
        m_email =
            QStringLiteral("owner-%1@zuvo.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        m_pool =
            std::make_unique<test::UserPoolProcess>(QStringList{"--seed-user", m_email + ":" + kPassword});
        ASSERT_TRUE(m_pool->running());
        // The app must be pointed at this pool before the sign-in service is initialised and used.
        // The backend comes later because it is given the pool's address when it starts.
        m_pool->useForApp();
        AuthService::init();
        const Json signedIn = zuvo::waitFor(AuthService::login(m_email, kPassword));
        ASSERT_EQ(signedIn["success"], true) << signedIn.dump();
        zuvo::waitFor(SecureStorage::saveUser(
            QString::fromStdString(signedIn["user"].dump()))); // as the login screen does
        m_backend = std::make_unique<test::BackendProcess>(m_pool->baseUrl());
        ASSERT_TRUE(m_backend->running());
        m_backend->useForApp();
        // The account has to be there before the membership that names it, and both must exist
        // before a port asks the backend for the role.
        exec(QStringLiteral(
                 "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ('%1', "
                 "'Test Works', '%2')")
                 .arg(m_account, m_email));
        setMemberRole(QStringLiteral("owner"));
        // The device's copy says owner, whatever the backend says later.
        const AccountMembership cached = AccountMembership::fromJson(
            Json{{"account_id", m_account.toStdString()}, {"account_name", "Test Works"}, {"role", "owner"}});
        zuvo::waitFor(AccountService::instance().selectAccount(cached));
        // Comes last, so that these ports replace the ones the base SetUp installed.
        installDefaultSyncPorts();
    }

    void TearDown() override
    {
        // The backend is ended before the rows it answers from are deleted.
        m_backend.reset();
        // The account is empty when the base SetUp skipped, and there are then no rows to delete.
        if (!m_account.isEmpty() && !test::pgDsn().isEmpty()) {
            try {
                exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                         .arg(m_account));
                // The second name is the workspace that the sharing test adds. Deleting it when it
                // does not exist does no harm.
                exec(QStringLiteral("DELETE FROM user_data.accounts WHERE account_id IN ('%1', '%1-other')")
                         .arg(m_account));
            } catch (...) {
            }
        }
        // The sign-in, the session port and the log file outlive a fixture, so they are reset here
        // and the next test in the program starts signed out and with no earlier success on
        // record.
        AuthService::resetForTest();
        SessionPort::reset();
        SyncLogger::forgetFile();
        // The base comes last because it drops the company's schema, access rows and header, and
        // clears the ports.
        test::SyncFixture::TearDown();
    }

    void setMemberRole(const QString &role)
    {
        // An upsert, so the same call adds the member in SetUp and changes the role later in a
        // test. On a conflict only the role is replaced.
        exec(QStringLiteral(
                 "INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                 "('%1', '%2', '%3', 'active') ON CONFLICT (account_id, user_email) DO UPDATE SET role = "
                 "EXCLUDED.role")
                 .arg(m_account, m_email, role));
    }

    qint64 accessRows()
    {
        // Counts grants for this test's workspace only, so a grant to another one does not show up
        // here.
        return scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = '%1' AND "
                          "account_id = '%2' AND status = 'active'")
                          .arg(m_guid, m_account))
            .toLongLong();
    }

    QString m_email;
    std::unique_ptr<test::UserPoolProcess> m_pool;
    std::unique_ptr<test::BackendProcess> m_backend;
};

TEST_F(SyncPortsTest, TheRightToSyncIsTheRoleTheBackendReportsNow)
{
    struct Case
    {
        const char *role;
        bool maySync;
    };
    SyncService sync;
    // One SyncService serves all five roles. If it or the port held on to the first answer,
    // "owner" would still be allowed to sync when the loop reaches "viewer".
    for (const Case c : {Case{"owner", true}, Case{"admin", true}, Case{"data_operator", true},
                         Case{"viewer", false}, Case{"auditor", false}}) {
        SCOPED_TRACE(c.role);
        setMemberRole(QString::fromLatin1(c.role));
        const auto membership = zuvo::waitFor(SyncPorts::instance().confirmedMembership());
        ASSERT_TRUE(membership);
        EXPECT_EQ(membership->role, QString::fromLatin1(c.role));
        // The refused roles must give this exact text, which names the action and not the role.
        EXPECT_EQ(refusal(sync._ensureCanSyncData()),
                  c.maySync ? QStringLiteral("<allowed>") : QStringLiteral("role_restricted: sync_data"));
    }
    // An auditor cannot start a full sync either, and nothing is logged.
    const auto fullSync = [&sync]() -> QCoro::Task<> {
        // The lambda is a coroutine that captures sync by reference, and its captures live in the
        // lambda object, not in the coroutine's frame. It therefore has a name and outlives the
        // task that refusal() waits for; calling a temporary lambda here would leave the task with
        // a dangling capture.
        const SyncProgressCallback noProgress;
        co_await sync.syncAllData(noProgress);
    };
    EXPECT_EQ(refusal(fullSync()), QStringLiteral("role_restricted: sync_data"));
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_EQ(zuvo::waitFor(SyncLogger::lastSuccessfulSync()), std::nullopt);
    // Started in the background, the refusal becomes the status's sentence.
    BackgroundSyncService background;
    zuvo::waitFor(background.startFullSync(m_guid, m_company));
    // The background service does not throw for a refused run. The caller learns of it from the
    // status, which stays not completed and carries the sentence for the screen.
    EXPECT_FALSE(background.status().value().completed);
    EXPECT_EQ(background.status().value().error,
              QStringLiteral(
                  "Couldn’t sync your data. Your role does not allow this action in the selected account."));
}

TEST_F(SyncPortsTest, AMemberRemovedOnTheBackendIsRefusedThoughTheDeviceStillHoldsTheRole)
{
    // The device's copy must still allow syncing, or the refusals below would not show that the
    // backend decides.
    ASSERT_TRUE(AccountService::instance().canSyncData()); // the device's copy
    exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'").arg(m_account));
    // Without a member row the answer is no membership at all, and the sync treats that like a
    // role that may not sync.
    EXPECT_EQ(zuvo::waitFor(SyncPorts::instance().confirmedMembership()), std::nullopt);
    SyncService sync;
    EXPECT_EQ(refusal(sync._ensureCanSyncData()), QStringLiteral("role_restricted: sync_data"));
    EXPECT_EQ(refusal(sync.syncCompany()), QStringLiteral("role_restricted: sync_data"));
    // Syncing the company list would create this row, so a count of 0 shows that the refusal came
    // before the first write.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '%1'").arg(m_guid)),
        "0");
}

TEST_F(SyncPortsTest, ACompanyAnotherWorkspaceOwnsIsSharedOnlyWhenTheBackendListsIt)
{
    // The suffix matters: TearDown deletes exactly this name along with the test's own account.
    const QString other = m_account + QStringLiteral("-other");
    exec(QStringLiteral(
             "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ('%1', 'Other', "
             "'someone@zuvo.test')")
             .arg(other));
    // The header is written directly, as if the other workspace had synced the same company
    // before. The name "Theirs" later shows whether this workspace's sync overwrote it.
    exec(QStringLiteral(
             "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
             "ending_at, account_id, sync_process) VALUES ('%1', 1, 'Theirs', '20240401', '20250331', '%2', "
             "'complete')")
             .arg(m_guid, other));
    // A reference to the installed port, valid as long as the ports are not assigned again during
    // the test.
    auto &allows = SyncPorts::instance().backendAllowsCompanyAccess;
    EXPECT_FALSE(zuvo::waitFor(allows(m_account, m_guid)));

    // The company-list sync under this workspace stops before it writes, with the backend's sentence.
    try {
        selectCompany();
        // ADD_FAILURE lets the test go on, so the checks on the rows still tell what was written.
        ADD_FAILURE() << "another workspace's company was synced";
    } catch (const SyncException &e) {
        EXPECT_EQ(e.kind(), SyncException::Kind::companyAccessRefused);
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The company ") + m_guid + QStringLiteral(" belongs to another workspace."));
    }
    EXPECT_EQ(accessRows(), 0);
    // Joins owner and name into one text ending in "-other|Theirs", so a change to either of them
    // breaks the comparison.
    const QString owner =
        QStringLiteral("SELECT account_id || '|' || company_name FROM user_data.companies WHERE "
                       "company_guid = '%1'")
            .arg(m_guid);
    EXPECT_EQ(scalar(owner), other + QStringLiteral("|Theirs"));

    // The owner shares it: the backend now lists it for this workspace, and the grant goes through.
    exec(QStringLiteral(
             "INSERT INTO user_data.company_access (company_guid, account_id, status) VALUES ('%1', '%2', "
             "'active')")
             .arg(m_guid, m_account));
    EXPECT_TRUE(zuvo::waitFor(allows(m_account, m_guid)));
    EXPECT_FALSE(zuvo::waitFor(allows(other, m_guid))); // the backend answers for the selected workspace only
    selectCompany();
    // Still one row: the sync met the grant that was there and did not add a second.
    EXPECT_EQ(accessRows(), 1);
    EXPECT_EQ(scalar(owner), other + QStringLiteral("|Theirs")); // a share does not hand over the header
    // The row inserted above left granted_by unset, so finding the user's address here proves that
    // the sync wrote to the grant.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT granted_by FROM user_data.company_access WHERE company_guid = '%1' AND "
                              "account_id = '%2'")
                   .arg(m_guid, m_account)),
        m_email);
}

TEST_F(SyncPortsTest, AFullSyncRunsOnTheProgramsOwnServices)
{
    // The date fixes how many periods the report sync has to cover, so the count further down
    // depends on it.
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2024, 10, 15), QTime(11, 0)));
    selectCompany();
    EXPECT_EQ(accessRows(), 1);
    SyncService sync;
    test::driveWithFakeClock(clock, sync.syncAllData({}));
    expectCloudEqualsBooks();
    EXPECT_EQ(syncProcess(), "complete");
    // The marks went through the backend, not around it.
    EXPECT_FALSE(m_lines.filter(QStringLiteral("[RESUME] setCompanySyncProcess(") + m_guid).isEmpty());
    // The saved state would look the same if the mark had been written by direct SQL, so only the
    // log lines can tell the two paths apart.
    EXPECT_TRUE(m_lines.filter(QStringLiteral("falling back to direct SQL")).isEmpty())
        << m_lines.filter("setCompanySyncProcess").join('\n').toStdString();
    // Saved reports: the financial year and its seven months so far.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT (start_date, end_date)) FROM ") +
                     AwsSyncService::_getSchemaName(m_guid) + QStringLiteral(".reports")),
              "8");
    EXPECT_EQ(
        m_lines.filter(QStringLiteral(" report lines across 8 periods x 3 types for ") + m_company).size(), 1)
        << m_lines.filter("Report sync").join('\n').toStdString();
    // The sync log file holds the run's row.
    EXPECT_TRUE(zuvo::waitFor(SyncLogger::lastSuccessfulSync()).has_value());
    QFile logFile(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                      .filePath(QStringLiteral("synctime.md")));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly)) << logFile.fileName().toStdString();
    // The header lines of the log hold no GUID, so filtering by it leaves just the rows of this
    // company, and one run must have written exactly one.
    const QStringList rows = QString::fromUtf8(logFile.readAll()).split(QLatin1Char('\n')).filter(m_guid);
    ASSERT_EQ(rows.size(), 1) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("| OK |")) &&
                rows[0].contains(QStringLiteral("full_sync, duration=")))
        << rows[0].toStdString();
}

TEST_F(SyncPortsTest, AReportSyncThatFailsNeverFailsTheSync)
{
    test::FakeClock &clock = test::installFakeClock(QDateTime(QDate(2024, 10, 15), QTime(11, 0)));
    // The dot makes the schema name unusable, so the report sync is sure to fail. The call still
    // has to return normally, since an exception here would fail the test, and the only trace is
    // one log line with the reason.
    test::driveWithFakeClock(clock, SyncPorts::instance().syncReports(m_company, QStringLiteral("bad.guid"),
                                                                      QStringLiteral("20240401")));
    EXPECT_EQ(m_lines
                  .filter(QStringLiteral("Report sync failed for ") + m_company +
                          QStringLiteral(": Unsafe company schema name: company_bad.guid"))
                  .size(),
              1)
        << m_lines.filter("Report sync").join('\n').toStdString();
}

// The full sync's copy aside and the company's deletion: argument checks first, then the statements.
class FreshFullSyncReset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (test::pgDsn().isEmpty())
            GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
        test::useDsn(test::pgDsn());
        // The observer captures this fixture and sits on an object that outlives it, so TearDown
        // has to remove it. It collects the text of the statements sent, which lets a test show
        // that none were.
        AwsSyncService::instance().setStatementObserver([this](const QString &sql) { m_sent << sql; });
    }
    void TearDown() override { AwsSyncService::instance().setStatementObserver({}); }
    QStringList m_sent;
};

TEST_F(FreshFullSyncReset, RefusesBadGuidsBeforeAnyStatement)
{
    auto &cloud = AwsSyncService::instance();
    // A GUID of blanks only counts as empty. A dot would split the name into schema and table, and
    // a space would end it early, so both are refused with the name that would have been built.
    for (const auto &[guid, message] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("   "), QStringLiteral("companyGuid cannot be empty")},
             {QStringLiteral("a1b2.c3"), QStringLiteral("Unsafe company schema name: company_a1b2.c3")},
             {QStringLiteral("a1 b2"), QStringLiteral("Unsafe company schema name: company_a1 b2")}}) {
        // All four operations must refuse alike, because each of them puts the name into SQL that
        // creates, renames or drops a schema.
        EXPECT_EQ(refusal(cloud.startFreshCopy(guid)), message);
        EXPECT_EQ(refusal(cloud.publishFreshCopy(guid)), message);
        EXPECT_EQ(refusal(cloud.discardFreshCopy(guid)), message);
        EXPECT_EQ(refusal(cloud.deleteCompanyCloudData(guid)), message);
    }
    // Nothing at all was sent, so the argument checks come before any work on the database.
    EXPECT_TRUE(m_sent.isEmpty()) << m_sent.join('\n').toStdString();
}

TEST_F(FreshFullSyncReset, APublishedCopyTakesTheNameAndADiscardedOneLeavesTheCloudAsItWas)
{
    auto &cloud = AwsSyncService::instance();
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Lower case is how PostgreSQL stores an unquoted name, and both names are compared as strings
    // further down.
    const QString schema = AwsSyncService::_getSchemaName(guid).toLower();
    const QString aside = AwsSyncService::_freshCopySchemaName(guid).toLower();
    zuvo::waitFor(cloud._ensureConnection());
    zuvo::waitFor(
        cloud.exec(QStringLiteral("INSERT INTO user_data.companies (company_guid, master_id, company_name, "
                                  "starting_from, ending_at, sync_process) VALUES ($1, 1, 'Aside Co', "
                                  "'20240401', '20250331', 'complete')"),
                   {CloudValue(guid)}));
    const auto run = [&](const QString &sql) { return zuvo::waitFor(cloud.exec(sql)); };
    // The rows differ only in their voucher GUID, which serves as a label: "old" for the published
    // copy, "half" for the abandoned one and "new" for the one that replaces it.
    const auto writeVoucher = [&](const QString &in, const QString &voucherGuid) {
        run(QStringLiteral("INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, alter_id, date, "
                           "voucher_type, voucher_type_guid, voucher_number) VALUES ('%2', 'c', 1, 1, "
                           "'20240401', 'Sales', 'vt', 'S/1')")
                .arg(in, voucherGuid));
    };
    // Reads by the published name throughout. A publish that merged instead of replacing would
    // show here as "new,old".
    const auto vouchers = [&] {
        return run(QStringLiteral("SELECT string_agg(voucher_guid, ',' ORDER BY voucher_guid) FROM "
                                  "%1.vouchers")
                       .arg(schema))
            .text(0, 0);
    };
    const auto queued = [&] {
        return run(QStringLiteral("SELECT string_agg(remote_id, ',') FROM %1.pending_vouchers").arg(schema))
            .text(0, 0);
    };
    const auto asideSchemas = [&] {
        return run(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = "
                                  "'%1'")
                       .arg(aside))
            .text(0, 0);
    };
    // The copy readers see, and a voucher the phone queued in it.
    zuvo::waitFor(cloud.checkSchemaExists(AwsSyncService::_getSchemaName(guid)));
    writeVoucher(schema, QStringLiteral("old"));
    // The queue's own table: every phone's listing reads each company's, other programs' included.
    zuvo::waitFor(CloudVoucherQueueService::instance().ensureSchema(guid));
    // The queue row is written into the published copy only. If it is found after the publish, it
    // was carried over to the new one.
    run(QStringLiteral("INSERT INTO %1.pending_vouchers (remote_id, user_id, company_guid, payload_json) "
                       "VALUES ('phone-1', 'phone-user', '%2', '{}')")
            .arg(schema, guid));

    // A copy built aside and dropped: readers never saw it.
    zuvo::waitFor(cloud.startFreshCopy(guid));
    // While a copy is being built the two lookups part: forCompany() leads writers to the copy
    // aside, and publishedFor() still gives the name readers use.
    EXPECT_EQ(CompanySchema::forCompany(guid).name().toLower(), aside);
    EXPECT_EQ(CompanySchema::publishedFor(guid).name().toLower(), schema);
    // Puts the tables into the new schema, without which the insert on the next line would fail.
    zuvo::waitFor(cloud.readyCompanySchema(guid));
    writeVoucher(aside, QStringLiteral("half"));
    EXPECT_EQ(vouchers(), "old");
    zuvo::waitFor(cloud.discardFreshCopy(guid));
    EXPECT_EQ(vouchers(), "old");
    EXPECT_EQ(queued(), "phone-1");
    EXPECT_EQ(asideSchemas(), "0");
    // After the discard, writers are back on the published schema; otherwise the next write would
    // go to one that no longer exists.
    EXPECT_EQ(CompanySchema::forCompany(guid).name().toLower(), schema);

    // A copy built aside and published takes the name, the phone's queue and the reading rights.
    zuvo::waitFor(cloud.startFreshCopy(guid));
    zuvo::waitFor(cloud.readyCompanySchema(guid));
    writeVoucher(aside, QStringLiteral("new"));
    zuvo::waitFor(cloud.publishFreshCopy(guid));
    // Only "new" is left, so the old copy was replaced as a whole, and "half" from the discarded
    // copy did not come back.
    EXPECT_EQ(vouchers(), "new");
    EXPECT_EQ(queued(), "phone-1");
    EXPECT_EQ(asideSchemas(), "0");
    EXPECT_EQ(CompanySchema::forCompany(guid).name().toLower(), schema);
    // The schema's reader role must be able to read the new table, because rights granted on the
    // old one do not pass to it by themselves. If the cluster has no such role, bool_and runs over
    // no rows and gives null, which COALESCE turns into true.
    EXPECT_EQ(run(QStringLiteral("SELECT COALESCE(bool_and(has_table_privilege(rolname, '%1.vouchers', "
                                 "'SELECT')), true) FROM pg_roles WHERE rolname = '%1_reader'")
                      .arg(schema))
                  .text(0, 0),
              "t");
    // This fixture has no cleanup of its own for companies, so the test removes its schema and row
    // itself.
    zuvo::waitFor(cloud.deleteCompanyCloudData(guid));
}

TEST_F(FreshFullSyncReset, DeletingCloudDataTakesTheSchemaAndTheRowButLeavesAccess)
{
    auto &cloud = AwsSyncService::instance();
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString schema = AwsSyncService::_getSchemaName(guid);
    zuvo::waitFor(cloud._ensureConnection());
    zuvo::waitFor(
        cloud.exec(QStringLiteral("INSERT INTO user_data.companies (company_guid, master_id, company_name, "
                                  "starting_from, ending_at, sync_process) VALUES ($1, 1, 'Gone Co', "
                                  "'20240401', '20250331', 'complete')"),
                   {CloudValue(guid)}));
    // A grant for an account that need not exist, put there only to see whether the deletion
    // leaves it alone.
    zuvo::waitFor(cloud.exec(QStringLiteral("INSERT INTO user_data.company_access (company_guid, account_id) "
                                            "VALUES ($1, 'acct-keep')"),
                             {CloudValue(guid)}));
    zuvo::waitFor(cloud.checkSchemaExists(schema));
    // The value is bound as $1, so the same helper serves the GUID queries and the one that looks
    // for a schema name.
    const auto count = [&](const QString &sql, const QString &value) {
        return zuvo::waitFor(cloud.exec(sql, {CloudValue(value)})).text(0, 0);
    };
    const QString companies =
        QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = $1");
    const QString schemata =
        QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = $1");
    const QString access =
        QStringLiteral("SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = $1");
    // The schema must be there first, or finding 0 after the deletion would prove nothing.
    ASSERT_EQ(count(schemata, schema.toLower()), "1");

    zuvo::waitFor(cloud.deleteCompanyCloudData(guid));
    EXPECT_EQ(count(companies, guid), "0");
    EXPECT_EQ(count(schemata, schema.toLower()), "0");
    EXPECT_EQ(count(access, guid), "1");
    // The service's own list of ready schemas has to forget the name as well; otherwise it would
    // still count a dropped schema as ready.
    EXPECT_FALSE(cloud.readySchemas().contains(schema));
    // With its row gone, the company reads as never synced instead of raising an error.
    EXPECT_EQ(zuvo::waitFor(cloud.getCompanySyncProcess(guid)), "not_start");
    // A second delete finds nothing and still succeeds.
    zuvo::waitFor(cloud.deleteCompanyCloudData(guid));
    // The deletion keeps access rows on purpose, so the test has to take its own away.
    zuvo::waitFor(cloud.exec(QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = $1"),
                             {CloudValue(guid)}));
}

} // namespace

TEST(DefaultSyncPorts, SampleCompaniesAreKnownToTheSyncAndRealOnesAreNot)
{
    // A set of ports of its own, so the test neither needs a database nor changes the ports the
    // program shares.
    SyncPorts ports;
    installDefaultSyncPorts(ports);
    // Calling an empty std::function throws, so the test stops here if the port was not installed.
    ASSERT_TRUE(ports.isDemoGuid);
    for (const DemoCompany &sample : DemoCompany::all())
        EXPECT_TRUE(ports.isDemoGuid(sample.companyGuid)) << sample.key.toStdString();
    EXPECT_FALSE(ports.isDemoGuid(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // An empty GUID, as when no company is selected, must not count as a sample.
    EXPECT_FALSE(ports.isDemoGuid(QString()));
}
