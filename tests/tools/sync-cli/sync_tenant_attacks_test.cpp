// The sync's own attack tests. A user who signs up, creates a workspace of their own and points the
// unmodified connector at a Tally that answers another workspace's company GUID changes nothing
// of that company in the cloud: not its row, not its schema, not its books.

#include "database/database_helper.h"
#include "models/account/account_membership.h"
#include "models/demo_company.h"
#include "services/api/account_service.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "services/api/session_port.h"
#include "services/auth/auth_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/cloud/cloud_db_exception.h"
#include "services/cloud/cloud_text.h"
#include "services/cloud/company_data_guard.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_service.h"
#include "support/sample_books.h"
#include "support/test_env.h"
#include "sync_cli_fixture.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

const QString kAttackerPassword = QStringLiteral("Mallory2024x");
const QString kVictimName = QStringLiteral("Victim Books Ltd");

class SyncTenantAttacks : public test::SyncCliFixture
{
protected:
    void SetUp() override
    {
        test::SyncCliFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The victim: this fixture's owner, with the company synced in full.
        const test::CliRun victim = runCli(kPassword);
        ASSERT_EQ(victim.exitCode, 0) << victim.err.toStdString();
        // A name of the victim's own in the cloud, so that a rewritten header shows.
        exec(QStringLiteral("UPDATE user_data.companies SET company_name = '%1' WHERE company_guid = '%2'")
                 .arg(kVictimName, m_guid));
        m_before = snapshot();
        ASSERT_GT(count(QStringLiteral("vouchers")), 0);

        m_attacker =
            QStringLiteral("mallory-%1@zuvo.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
        signUp(m_attacker);
        m_attackerAccount = createWorkspace(m_attacker, QStringLiteral("Mallory Traders"));
        ASSERT_FALSE(m_attackerAccount.isEmpty());
        m_attackerDevice = test::home() + QStringLiteral("/attacker-device");
        QDir().mkpath(m_attackerDevice);
    }

    void TearDown() override
    {
        if (!m_attackerAccount.isEmpty()) {
            try {
                exec(QStringLiteral("DELETE FROM user_data.company_access WHERE account_id = '%1'")
                         .arg(m_attackerAccount));
                exec(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                         .arg(m_attackerAccount));
                exec(QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = '%1'")
                         .arg(m_attackerAccount));
            } catch (...) {
                // The account ids are unique to this test; a row left behind touches no other test.
            }
        }
        AuthService::resetForTest();
        SessionPort::reset();
        test::SyncCliFixture::TearDown();
    }

    // Through the pool's own API, as the sign-up screen does.
    void signUp(const QString &email)
    {
        const std::string client = test::UserPoolProcess::clientId().toStdString();
        const test::HttpResult signedUp =
            m_pool->call(QStringLiteral("SignUp"), Json{{"ClientId", client},
                                                        {"Username", email.toStdString()},
                                                        {"Password", kAttackerPassword.toStdString()}});
        ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
        const Json codes = m_pool->codes(email);
        const test::HttpResult confirmed = m_pool->call(
            QStringLiteral("ConfirmSignUp"), Json{{"ClientId", client},
                                                  {"Username", email.toStdString()},
                                                  {"ConfirmationCode", codes["confirmation_code"]}});
        ASSERT_EQ(confirmed.status, 200) << confirmed.body.toStdString();
    }

    // Signs in here as `email` and creates a workspace at the backend; its id.
    QString createWorkspace(const QString &email, const QString &name)
    {
        AuthService::init();
        const Json signedIn = zuvo::waitFor(AuthService::login(email, kAttackerPassword));
        EXPECT_EQ(signedIn["success"], true) << signedIn.dump();
        zuvo::waitFor(SecureStorage::saveUser(QString::fromStdString(signedIn["user"].dump())));
        const Json created = zuvo::waitFor(ApiClient::instance().rpc(
            QStringLiteral("createAccount"), Json{{"accountName", name.toStdString()}}));
        return QString::fromStdString(created["account"].value("account_id", std::string()));
    }

    // Selects the attacker's workspace in this process, with the program's own sync ports.
    void actAsAttacker()
    {
        const AccountMembership mine =
            AccountMembership::fromJson(Json{{"account_id", m_attackerAccount.toStdString()},
                                             {"account_name", "Mallory Traders"},
                                             {"role", "owner"}});
        zuvo::waitFor(AccountService::instance().selectAccount(mine));
        installDefaultSyncPorts();
    }

    // What the victim has in the cloud: the company row, the schema (its oid changes when it is
    // dropped and made again), its reading login, the books' counts and who else has access.
    QStringList snapshot()
    {
        const QString schema = AwsSyncService::_getSchemaName(m_guid).toLower();
        return {
            scalar(QStringLiteral("SELECT concat_ws('|', company_name, account_id, user_id, sync_process, "
                                  "updated_at::text) FROM user_data.companies WHERE company_guid = '%1'")
                       .arg(m_guid)),
            scalar(
                QStringLiteral("SELECT COALESCE((SELECT oid::text FROM pg_namespace WHERE nspname = '%1'), "
                               "'no schema')")
                    .arg(schema)),
            scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = '%1_reader'").arg(schema)),
            QString::number(count(QStringLiteral("vouchers"))),
            QString::number(count(QStringLiteral("ledgers"))),
            QString::number(paise(QStringLiteral("voucher_ledger_entries"))),
            scalar(
                QStringLiteral("SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = '%1' AND "
                               "account_id <> '%2'")
                    .arg(m_guid, m_account)),
        };
    }

    QStringList m_before;
    QString m_attacker;
    QString m_attackerAccount;
    QString m_attackerDevice;
};

TEST_F(SyncTenantAttacks, AnotherWorkspacesConnectorChangesNothingOfTheVictimsCompany)
{
    struct Case
    {
        const char *what;
        QStringList extra;
    };
    const Case cases[] = {
        {"full sync", {}},
        {"incremental sync", {"--incremental"}},
        {"the company by name", {"--company", m_company}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const test::CliRun run = runCliAs(m_attacker, kAttackerPassword, m_attackerDevice,
                                          QStringList{"--workspace", m_attackerAccount} + c.extra);
        EXPECT_EQ(run.exitCode, 1) << run.out.right(2000).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("The company ") + m_guid +
                                     QStringLiteral(" belongs to another workspace.")))
            << run.err.toStdString();
        EXPECT_EQ(snapshot(), m_before);
    }
}

// A device that already holds the company in its local store (a shared office machine, a copied
// store) goes straight to the full or incremental sync: both stop before the reset and the books.
TEST_F(SyncTenantAttacks, TheFullAndIncrementalSyncAskBeforeTheReset)
{
    actAsAttacker();
    TallyService tally;
    const QString reply = zuvo::waitFor(tally.getCompanies());
    zuvo::waitFor(DatabaseHelper::instance().saveCompanyBatch(TallyXmlParser::parseCompanies(reply)));
    zuvo::waitFor(SecureStorage::saveCompanyGuid(m_guid));
    const auto refusal = [](QCoro::Task<SyncResult> run) {
        try {
            zuvo::waitFor(std::move(run));
        } catch (const SyncException &e) {
            return e.kind() == SyncException::Kind::companyAccessRefused ? QString::fromUtf8(e.what())
                                                                         : QStringLiteral("other kind");
        }
        return QStringLiteral("<not refused>");
    };
    const QString expected =
        QStringLiteral("The company ") + m_guid + QStringLiteral(" belongs to another workspace.");
    {
        SyncService sync;
        EXPECT_EQ(refusal(sync.syncAllData({})), expected);
    }
    EXPECT_EQ(snapshot(), m_before);
    {
        SyncService sync;
        EXPECT_EQ(refusal(sync.syncIncrementalData({})), expected);
    }
    EXPECT_EQ(snapshot(), m_before);
    SyncService sync;
    EXPECT_THROW(zuvo::waitFor(sync.syncCompany()), SyncException);
    EXPECT_EQ(snapshot(), m_before);
}

// Deleting the company's cloud data from another workspace, even one the owner shared the company
// with, drops nothing: the backend is asked first and the refusal says whose the company is.
TEST_F(SyncTenantAttacks, AnotherWorkspaceCannotDeleteTheVictimsCloudData)
{
    actAsAttacker();
    const QString expected =
        QStringLiteral("The company ") + m_guid + QStringLiteral(" belongs to another workspace.");
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared with the attacker" : "not shared");
        if (shared)
            exec(QStringLiteral(
                     "INSERT INTO user_data.company_access (company_guid, account_id, status) VALUES "
                     "('%1', '%2', 'active')")
                     .arg(m_guid, m_attackerAccount));
        try {
            zuvo::waitFor(CompanyDataGuard::deleteCloudData(m_guid));
            ADD_FAILURE() << "another workspace's company was deleted";
        } catch (const SyncException &e) {
            EXPECT_EQ(e.kind(), SyncException::Kind::companyAccessRefused);
            EXPECT_EQ(QString::fromUtf8(e.what()), expected);
        }
        if (shared) {
            QStringList after = snapshot();
            EXPECT_EQ(after.mid(0, 6), m_before.mid(0, 6));
        } else {
            EXPECT_EQ(snapshot(), m_before);
        }
    }
}

// Below the backend's check, the company-row upsert itself leaves another workspace's row alone:
// refused unless the backend shares the company, and even then the header stays the owner's.
TEST_F(SyncTenantAttacks, TheCompanyRowUpsertNeverRewritesAnotherWorkspacesRow)
{
    TallyService tally;
    const std::vector<tally::Company> companies =
        TallyXmlParser::parseCompanies(zuvo::waitFor(tally.getCompanies()));
    ASSERT_EQ(companies.size(), 1u);
    auto &cloud = AwsSyncService::instance();
    const auto upsert = [&](bool shared) {
        CompanyAccessCheck allows = [shared](QString, QString) -> QCoro::Task<bool> { co_return shared; };
        return cloud.syncCompanyModels(companies, m_attackerAccount, QStringLiteral("Mallory Traders"),
                                       m_attacker, QStringLiteral("owner"), allows);
    };
    try {
        zuvo::waitFor(upsert(false));
        ADD_FAILURE() << "another workspace's row was written";
    } catch (const CloudDbException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(m_company)) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("belongs to another workspace")));
    }
    EXPECT_EQ(snapshot(), m_before);

    zuvo::waitFor(upsert(true));
    QStringList after = snapshot();
    EXPECT_EQ(after.mid(0, 6), m_before.mid(0, 6)); // the row, the schema and the books stay
    EXPECT_EQ(after[6], QStringLiteral("1"));       // the shared workspace gained its access row
}

// The attacker's Tally writes the victim's company GUID in another spelling (PostgreSQL folds the
// unquoted schema name of each to the victim's), with the fresh copy's suffix, or the sample books'
// exact GUID: the unmodified connector writes nothing of the victim or the sample books, and the
// attacker's reads of that GUID are refused.
TEST_F(SyncTenantAttacks, NoSpellingOfAGuidReachesAnotherTenantsBooks)
{
    const DemoCompany &sample = DemoCompany::all().back();
    // Other test programs seed the sample books again in the same cluster while they hold this lock;
    // complete books are seeded by no one else, so their row stays as it is unless the attack moved it.
    const test::SampleBooksLock sampleLock;
    ASSERT_TRUE(sampleLock.held()) << "the sample books stay locked";
    const QString complete = QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = "
                                            "'%1' AND account_id IS NULL AND sync_process = 'complete'")
                                 .arg(sample.companyGuid);
    if (scalar(complete) != QStringLiteral("1")) {
        // At the size and dates the stand-ins' tests seed them with.
        const QString unseeded = test::seedSampleBooks(sample.key, 24, QStringLiteral("20240401"), false);
        ASSERT_TRUE(unseeded.isEmpty()) << unseeded.toStdString();
    }
    ASSERT_EQ(scalar(complete), QStringLiteral("1"));
    const auto sampleRow = [&] {
        return scalar(QStringLiteral(
                          "SELECT concat_ws('|', company_name, COALESCE(account_id, 'none'), sync_process, "
                          "(SELECT COUNT(*) FROM user_data.company_access x WHERE lower(x.company_guid) = "
                          "'%1'), (SELECT COUNT(*) FROM user_data.companies c WHERE lower(c.company_guid) = "
                          "'%1'), (SELECT oid FROM pg_namespace WHERE nspname = '%2'), (SELECT COUNT(*) FROM "
                          "%2.vouchers)) FROM user_data.companies WHERE company_guid = '%1'")
                          .arg(sample.companyGuid, CloudText::schemaName(sample.companyGuid)))
            .toStdString();
    };
    const std::string sampleBefore = sampleRow();
    QString mixed = m_guid;
    for (qsizetype i = 0; i < mixed.size(); i += 2)
        mixed[i] = mixed[i].toUpper();
    const QString another =
        QStringLiteral("The company ") + m_guid + QStringLiteral(" belongs to another workspace.");
    struct Case
    {
        const char *what;
        QString written;
        QString refusal;
    };
    const Case cases[] = {
        {"upper case", m_guid.toUpper(), another},
        {"mixed case", mixed, another},
        {"braces", QLatin1Char('{') + m_guid.toUpper() + QLatin1Char('}'), another},
        {"fresh-copy suffix", m_guid + QStringLiteral("-fresh"),
         QStringLiteral("Tally sent an unreadable company GUID: ") + m_guid + QStringLiteral("-fresh")},
        // Left out of the company list, so there is nothing of it to sync.
        {"the sample books' GUID", sample.companyGuid, QStringLiteral("not started")},
    };
    actAsAttacker();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        control("POST", "/_sim/company-guid",
                Json{{"company", m_company.toStdString()}, {"guid", c.written.toStdString()}}.dump());
        const test::CliRun run = runCliAs(m_attacker, kAttackerPassword, m_attackerDevice,
                                          QStringList{"--workspace", m_attackerAccount});
        EXPECT_EQ(run.exitCode, 1) << run.out.right(2000).toStdString();
        EXPECT_TRUE(run.err.contains(c.refusal)) << run.err.toStdString();
        EXPECT_EQ(snapshot(), m_before);
        EXPECT_EQ(sampleRow(), sampleBefore);
        EXPECT_EQ(scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM user_data.companies WHERE account_id = "
                                        "'%1') + (SELECT COUNT(*) FROM user_data.company_access WHERE "
                                        "account_id = '%1')")
                             .arg(m_attackerAccount)),
                  QStringLiteral("0"))
            << "the attacker's workspace holds a company";
        // The attacker's own reads of the GUID as Tally wrote it.
        try {
            zuvo::waitFor(ApiClient::instance().rpc(QStringLiteral("runReadQuery"),
                                                    Json{{"companyGuid", c.written.toStdString()},
                                                         {"sql", "SELECT COUNT(*) AS n FROM vouchers"},
                                                         {"args", Json::array()}}));
            if (c.written != sample.companyGuid) // the sample books are everyone's to read
                ADD_FAILURE() << "the attacker read the victim's books";
        } catch (const ApiException &e) {
            EXPECT_TRUE(e.status() == 403 || e.status() == 400) << e.toString().toStdString();
        }
    }
    control("POST", "/_sim/company-guid", Json{{"company", m_company.toStdString()}, {"guid", ""}}.dump());
}

// A Tally that answers with another company's records, in the form of its Export Data replies that
// name their company (the simulator's --export-data), fails the step that asked and writes nothing of
// them; the same form naming the asked company syncs the books whole.
class SyncForeignCompanyReplies : public test::SyncCliFixture
{
protected:
    static inline const QString kOther = QStringLiteral("Other Traders Pvt Ltd");

    SyncForeignCompanyReplies()
    {
        m_vouchers = 60;
        m_months = 2;
        // A company Tally holds beside the one asked for, not among those it lists as loaded.
        m_simArgs << QStringLiteral("--export-data") << QStringLiteral("--company") << kOther + ":9:30"
                  << QStringLiteral("--unloaded") << kOther;
    }

    // Each step that Tally answers with another company's records fails and writes nothing of them;
    // the books sync whole once Tally answers for the asked company again.
    void expectForeignRecordsRefused(const QString &answered,
                                     QStringList labels = {"AllGroups", "AllLedgers", "VoucherGUIDs",
                                                           "VoucherBatch"})
    {
        const test::CliRun first = runCli(kPassword);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        const QMap<QString, QString> before = cloudRows();
        ASSERT_GT(before.size(), 10);
        const QString expected =
            QStringLiteral("Tally answered with records of \"%1\" when \"%2\" was asked for; "
                           "nothing of the reply was written.")
                .arg(answered, m_company);
        for (const QString &label : labels) {
            SCOPED_TRACE(label.toStdString());
            control("POST", "/_sim/faults",
                    Json{{"faults", Json::array({{{"kind", "company"},
                                                  {"match", label.toStdString()},
                                                  {"company", kOther.toStdString()}}})}}
                        .dump());
            const test::CliRun run = runCli(kPassword, {"--company", m_company});
            EXPECT_EQ(run.exitCode, 1) << run.out.right(2000).toStdString();
            EXPECT_GE(control("GET", "/_sim/faults")["faults"][0]["hit"].get<int>(), 1) << "not asked";
            EXPECT_TRUE((run.out + run.err).contains(expected))
                << run.err.toStdString() << run.out.right(2000).toStdString();
            const QMap<QString, QString> after = cloudRows();
            for (auto it = before.begin(); it != before.end(); ++it)
                EXPECT_EQ(after.value(it.key()).toStdString(), it.value().toStdString())
                    << it.key().toStdString();
            EXPECT_EQ(freshCopies(), 0);
        }
        control("DELETE", "/_sim/faults");
        EXPECT_EQ(runCli(kPassword, {"--company", m_company}).exitCode, 0);
        expectCloudEqualsBooks();
    }
};

TEST_F(SyncForeignCompanyReplies, RepliesNamingTheAskedCompanySyncWhole)
{
    const test::CliRun run = runCli(kPassword);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.right(3000).toStdString();
    expectCloudEqualsBooks();
}

// The same replies with all their records in one TALLYMESSAGE sync whole as well.
class SyncExportDataInOneMessage : public SyncForeignCompanyReplies
{
protected:
    SyncExportDataInOneMessage() { m_simArgs << QStringLiteral("--one-message"); }
};

TEST_F(SyncExportDataInOneMessage, RepliesSyncWhole)
{
    const test::CliRun run = runCli(kPassword);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.right(3000).toStdString();
    expectCloudEqualsBooks();
}

TEST_F(SyncForeignCompanyReplies, AnotherCompanysRecordsFailTheStepAndWriteNothing)
{
    expectForeignRecordsRefused(kOther);
}

// The collection replies name no company: the same records are known by their GUIDs, which Tally
// forms from their company's own GUID.
class SyncForeignRecordsNamingNoCompany : public SyncForeignCompanyReplies
{
protected:
    SyncForeignRecordsNamingNoCompany() { m_simArgs.removeAll(QStringLiteral("--export-data")); }
};

TEST_F(SyncForeignRecordsNamingNoCompany, AnotherCompanysRecordsFailTheStepAndWriteNothing)
{
    QString other;
    const Json companies = control("GET", "/_sim/companies");
    for (const Json &c : companies["companies"])
        if (c["name"] == kOther.toStdString())
            other = QString::fromStdString(c["guid"].get<std::string>());
    ASSERT_FALSE(other.isEmpty());
    // A voucher batch asks for the company's own voucher GUIDs: another company's books hold none
    // of them, and the month's count check refuses the empty reply.
    expectForeignRecordsRefused(QStringLiteral("another company (GUID ") + other + QLatin1Char(')'),
                                {"AllGroups", "AllLedgers", "VoucherGUIDs"});
}

} // namespace
