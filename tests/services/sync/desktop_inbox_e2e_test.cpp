// The desktop inbox on the program's own services: a user signed in at the user-pool stand-in, the
// backend stand-in serving the masters of two companies that the app's own sync brought from the
// simulator into the test cluster, the cloud queue on that cluster, and the simulator as Tally.
// Three vouchers of the two companies are queued as the user, fetched and written.

#include "config/app_config.h"
#include "models/account/user.h"
#include "platform/preferences_store.h"
#include "services/api/account_service.h"
#include "services/api/session_port.h"
#include "services/api/voucher_masters_api.h"
#include "services/auth/auth_service.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_logger.h"
#include "services/sync/sync_service.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "support/backend_process.h"
#include "support/build_paths.h"
#include "support/closed_port.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "support/userpool_process.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Seeds the user at the pool and signs that user in, so both places must take it from here or the
// login fails.
const QString kInboxPassword = QStringLiteral("Ledger2024x");

// Gives an empty string when the key is missing, null or not a string. A number also comes back
// empty, which is why the Tally id is read with json::textForm instead.
QString jsonText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The pointer returned points into rows and is good only while that array lives, so callers keep
// their masters in a local variable. With the default notGuid a row without a ledger_guid is
// passed over too, since its empty text equals the empty default.
const Json *firstUnder(const Json &rows, const char *parent, const QString &notGuid = QString())
{
    for (const Json &row : rows)
        if (jsonText(row, "parent") == QLatin1String(parent) && jsonText(row, "ledger_guid") != notGuid)
            return &row;
    return nullptr;
}

// What the suite's tests share: the simulator with both companies, the user at the user pool, the
// backend, and the two companies' books synced into the cloud by the first test. Each test queues
// its own vouchers into an emptied queue, on a simulator without imports, faults or set replies.
struct InboxStack
{
    // The second company's name, fixed for the program so that every test finds the same simulator.
    QString second = QStringLiteral("Sync2 ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    // Empty until a SetUp has found the company on the simulator; the suite's end drops the
    // company's cloud rows only when this is set.
    QString secondGuid;
    QString email =
        QStringLiteral("inbox-%1@zuvo.test").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    // The backend is started with the pool's address, so the pool is made first and ended last.
    std::unique_ptr<test::UserPoolProcess> pool;
    std::unique_ptr<test::BackendProcess> backend;
    // Set after both companies are synced, so a sync that throws halfway leaves it false and the
    // next test syncs both again.
    bool synced = false;
    QString account; // whose rows the suite's end drops
};

// Each test starts signed in as an owner with three vouchers in the cloud queue, two of the first
// company and one of the second. What is dear to make lives in the shared stack; the sign-in, the
// role and the queue are made anew for each test.
class InboxEndToEnd : public test::SyncFixture
{
protected:
    // Made on first use. The suite's end tests s_stack itself instead of calling this, so it does
    // not create a stack merely to clear it away.
    static InboxStack &stack()
    {
        if (!s_stack)
            s_stack = std::make_unique<InboxStack>();
        return *s_stack;
    }

    // Runs without a fixture object, so it works from the shared stack alone and opens its own
    // cloud connection. A suite that was skipped before the company or the account was noted
    // leaves those strings empty, and their statements are left out.
    static void TearDownTestSuite()
    {
        if (!s_stack)
            return;
        InboxStack &s = *s_stack;
        s.backend.reset();
        s.pool.reset();
        if (!test::pgDsn().isEmpty()) {
            test::useDsn(test::pgDsn());
            try {
                auto &cloud = AwsSyncService::instance();
                zuvo::waitFor(cloud._ensureConnection());
                // Rows that refer to the company or the account are deleted before the company or
                // account row itself, an order that holds whether or not foreign keys tie them.
                QStringList sql;
                if (!s.secondGuid.isEmpty())
                    sql << "DROP SCHEMA IF EXISTS " + AwsSyncService::_getSchemaName(s.secondGuid) +
                               " CASCADE"
                        << "DELETE FROM user_data.company_access WHERE company_guid = '" + s.secondGuid + "'"
                        << "DELETE FROM user_data.companies WHERE company_guid = '" + s.secondGuid + "'";
                if (!s.account.isEmpty())
                    sql << QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = '%1'")
                               .arg(s.account)
                        << QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = '%1'")
                               .arg(s.account);
                // The statements run one after another; the first that throws ends the loop and
                // the later ones are not sent.
                for (const QString &statement : sql)
                    zuvo::waitFor(cloud.exec(statement));
            } catch (const std::exception &e) {
                // The error becomes a test failure here rather than leaving the function, so the
                // stack is still released below.
                ADD_FAILURE() << "cleaning up the cloud failed: " << e.what();
            }
        }
        // With the stack gone, a repeat of the suite in the same process builds a new one, with a
        // new company name and e-mail address.
        s_stack.reset();
    }

    void SetUp() override
    {
        // The settings of the base fixture are filled in before its SetUp is called, because it
        // starts from them.
        InboxStack &s = stack();
        m_second = s.second;
        m_months = 1;
        m_simArgs = {"--company", m_second + QStringLiteral(":8:40")};
        m_shareSim = true;
        m_keepSharedCloud = true; // both companies' books stay for the suite's next test
        test::SyncFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFile::exists(test::binPath("backend")) || !QFile::exists(test::binPath("userpool")))
            GTEST_SKIP() << "no backend or user-pool stand-in";
        // Asked once for the suite. If no company bears the name, the guid stays empty and the
        // next test looks again.
        if (s.secondGuid.isEmpty()) {
            const Json companies = control("GET", "/_sim/companies");
            for (const Json &c : companies["companies"])
                if (c["name"].get<std::string>() == m_second.toStdString())
                    s.secondGuid = QString::fromStdString(c["guid"].get<std::string>());
        }
        m_secondGuid = s.secondGuid;
        m_email = s.email;
        // Noted before any row of the account is written, so the suite's end can remove the rows
        // even if the rest of this set-up fails.
        s.account = m_account;
        // What an earlier test left on the simulator.
        for (const char *path : {"/_sim/imports", "/_sim/import-replies", "/_sim/requests"})
            control("DELETE", path);
        if (!s.pool)
            s.pool = std::make_unique<test::UserPoolProcess>(
                QStringList{"--seed-user", m_email + ":" + kInboxPassword});
        // Checked in every test, since the process is shared and may have ended during an earlier
        // one.
        ASSERT_TRUE(s.pool->running());
        // The app is pointed at the pool before the authentication service starts, and again for
        // each test because TearDown resets that service.
        s.pool->useForApp();
        AuthService::init();
        const Json signedIn = zuvo::waitFor(AuthService::login(m_email, kInboxPassword));
        ASSERT_EQ(signedIn["success"], true) << signedIn.dump();
        zuvo::waitFor(SecureStorage::saveUser(QString::fromStdString(signedIn["user"].dump())));
        // The queue rows and the local inbox are both looked up by this id, so it is taken from
        // the signed-in user and not made up.
        m_userId = QString::number(User::fromJson(signedIn["user"]).userId);
        if (!s.backend)
            s.backend = std::make_unique<test::BackendProcess>(s.pool->baseUrl());
        ASSERT_TRUE(s.backend->running());
        s.backend->useForApp();
        exec(QStringLiteral("INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES "
                            "('%1', 'Inbox Works', '%2') ON CONFLICT (account_id) DO NOTHING")
                 .arg(m_account, m_email));
        // Puts the role back to owner after a test that made the user a viewer; the members row
        // outlives a single test.
        setRole(QStringLiteral("owner"));
        zuvo::waitFor(AccountService::instance().selectAccount(AccountMembership::fromJson(Json{
            {"account_id", m_account.toStdString()}, {"account_name", "Inbox Works"}, {"role", "owner"}})));
        installDefaultSyncPorts();

        // Both companies' books into the cloud through the app's own sync, once for the suite.
        selectCompany();
        if (!s.synced) {
            SyncService sync;
            // The sync is not told which company to take: it goes by the saved company guid, which
            // is the first company's here and is changed to the second's before the next call.
            zuvo::waitFor(sync.syncAllData({}));
            zuvo::waitFor(SecureStorage::saveCompanyGuid(m_secondGuid));
            zuvo::waitFor(sync.syncAllData({}));
            s.synced = true;
        } else {
            // The sync branch ends with the second company selected, so this one selects it too
            // and every test starts alike. The queue table may not exist yet in a schema;
            // to_regclass then gives NULL instead of an error and the delete is passed over.
            zuvo::waitFor(SecureStorage::saveCompanyGuid(m_secondGuid));
            // The vouchers an earlier test queued.
            for (const QString &guid : {m_guid, m_secondGuid})
                exec(QStringLiteral("DO $$ BEGIN IF to_regclass('%1.pending_vouchers') IS NOT NULL THEN "
                                    "DELETE FROM %1.pending_vouchers; END IF; END $$")
                         .arg(AwsSyncService::_getSchemaName(guid)));
        }

        // The order matters: companyOf takes index 1 for the second company's voucher and the
        // others for the first's. The operands of the chain are evaluated from left to right, so
        // the vouchers are also queued in this order.
        m_rids << queue(m_guid, invoice(m_guid)) << queue(m_secondGuid, journal(m_secondGuid, 1500))
               << queue(m_guid, journal(m_guid, 2750.5));
    }

    // The user-pool and backend processes are left running for the next test; only the app's own
    // state is cleared.
    void TearDown() override
    {
        AuthService::resetForTest();
        SessionPort::reset();
        SyncLogger::forgetFile();
        test::SyncFixture::TearDown();
    }

    // Inserts the membership or, if the user is already a member, changes nothing but the role.
    // Only the cluster's row is written; the membership the app has selected is not touched.
    void setRole(const QString &role)
    {
        exec(QStringLiteral(
                 "INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                 "('%1', '%2', '%3', 'active') ON CONFLICT (account_id, user_email) DO UPDATE SET "
                 "role = EXCLUDED.role")
                 .arg(m_account, m_email, role));
    }

    // Asks the backend directly and not through the flow's ports, so requests made while building
    // vouchers are not counted in m_mastersAsked.
    VoucherMasters masters(const QString &guid)
    {
        return zuvo::waitFor(VoucherMastersApi::instance().fetch(guid));
    }

    // Two entries of the same amount, one debit and one credit, so the voucher balances: 1500 on
    // each side for the second company.
    VoucherQueuePayload journal(const QString &guid, double amount)
    {
        const VoucherMasters m = masters(guid);
        const Json *debit = firstUnder(m.ledgers, "Indirect Expenses");
        const Json *credit = firstUnder(m.ledgers, "Cash-in-Hand");
        EXPECT_TRUE(debit && credit) << m.ledgers.dump();
        VoucherQueuePayload p;
        for (const Json &t : m.voucherTypes)
            if (jsonText(t, "name") == QLatin1String("Journal"))
                p.voucher_type_guid = jsonText(t, "voucher_type_guid");
        p.date = QStringLiteral("20240415");
        p.entries = {{jsonText(*debit, "ledger_guid"), true, amount, {}},
                     {jsonText(*credit, "ledger_guid"), false, amount, {}}};
        return p;
    }

    // A sales invoice of one stock item with its unit and HSN code as the backend serves them.
    VoucherQueuePayload invoice(const QString &guid)
    {
        const VoucherMasters m = masters(guid);
        const Json *party = firstUnder(m.ledgers, "Sundry Debtors");
        const Json *sales = firstUnder(m.ledgers, "Sales Accounts");
        EXPECT_TRUE(party && sales) << m.ledgers.dump();
        // Takes the first item that has a base unit; once one is found the condition keeps later
        // items from replacing it.
        const Json *item = nullptr;
        for (const Json &i : m.stockItems)
            if (!jsonText(i, "base_units").isEmpty() && !item)
                item = &i;
        EXPECT_NE(item, nullptr) << m.stockItems.dump();
        VoucherQueuePayload p;
        for (const Json &t : m.voucherTypes)
            if (jsonText(t, "name") == QLatin1String("Sales"))
                p.voucher_type_guid = jsonText(t, "voucher_type_guid");
        p.date = QStringLiteral("20240416");
        p.party_ledger_guid = jsonText(*party, "ledger_guid");
        p.sales_ledger_guid = jsonText(*sales, "ledger_guid");
        // The party's amount has to agree with the item line below: 2 at 125 make 250. The sales
        // ledger is named by its own field and has no entry here.
        p.entries = {{jsonText(*party, "ledger_guid"), true, 250.0, {}}};
        p.items = {{jsonText(*item, "stock_item_guid"), QString(), 2.0, 125.0}};
        return p;
    }

    // Queues under a fresh UUID and returns the id the queue gives back, by which the tests later
    // find the voucher in the cloud, in the local inbox and among the imports.
    QString queue(const QString &guid, const VoucherQueuePayload &payload)
    {
        const PendingVoucher v{QUuid::createUuid().toString(QUuid::WithoutBraces), m_userId, guid, payload};
        return zuvo::waitFor(CloudVoucherQueueService::instance().enqueue(v));
    }

    // The flow on the real services; masters requests counted per company.
    std::unique_ptr<MobileVoucherInboxService>
    flow(std::function<void(MobileVoucherInboxService::Ports &)> tweak = {})
    {
        MobileVoucherInboxService::Ports ports = MobileVoucherInboxService::defaultPorts();
        // The default port is copied before it is replaced; the wrapper calls this copy, where
        // calling ports.fetchMasters would lead back to itself.
        auto fetch = ports.fetchMasters;
        ports.fetchMasters = [this, fetch](QString guid) {
            m_mastersAsked << guid;
            return fetch(guid);
        };
        // Applied last, so a test can replace any port, the counting one included.
        if (tweak)
            tweak(ports);
        return std::make_unique<MobileVoucherInboxService>(ports);
    }

    // A NULL column reads as an empty string. The column has to be of a text type, as COALESCE
    // needs both values to fit one type.
    QString cloud(const QString &guid, const QString &rid, const char *column)
    {
        return scalar(
            QStringLiteral("SELECT COALESCE(%1, '') FROM %2.pending_vouchers WHERE remote_id = '%3'")
                .arg(QLatin1String(column), AwsSyncService::_getSchemaName(guid), rid));
    }
    QString companyOf(const QString &rid) const { return rid == m_rids[1] ? m_secondGuid : m_guid; }
    // Keyed by remote id, so rows can be matched with the cloud and the imports without relying on
    // the order of the list.
    std::map<QString, LocalInboxVoucher> local()
    {
        std::map<QString, LocalInboxVoucher> out;
        for (LocalInboxVoucher &r : zuvo::waitFor(LocalVoucherInboxService::instance().listAll(m_userId)))
            out[r.remote_id] = r;
        return out;
    }
    Json imports() { return control("GET", "/_sim/imports")["imports"]; }
    // Requests that reached the simulator as Tally (its control calls left out).
    int tallyRequests()
    {
        int n = 0;
        const Json requests = control("GET", "/_sim/requests");
        // A request without a path would count as one of Tally's, since jsonText gives an empty
        // string for it.
        for (const Json &r : requests)
            n += jsonText(r, "path").startsWith(QStringLiteral("/_sim")) ? 0 : 1;
        return n;
    }

    QString m_second, m_secondGuid, m_email, m_userId;
    QStringList m_rids, m_mastersAsked;
    static std::unique_ptr<InboxStack> s_stack;
};

std::unique_ptr<InboxStack> InboxEndToEnd::s_stack;

// Follows each voucher through its states: fetched in the cloud once claimed, then success locally
// and posted in the cloud, with the same Tally id in both places.
TEST_F(InboxEndToEnd, FetchesTheQueuedVouchersAndPostsThemIntoTallyMarkingBothPlaces)
{
    auto service = flow();
    const FetchResult fetched = zuvo::waitFor(service->fetchNew(m_userId));
    ASSERT_TRUE(fetched.success) << fetched.message.value_or(QString()).toStdString();
    EXPECT_EQ(fetched.claimed, 3);
    EXPECT_EQ(fetched.alreadyKnown, 0);
    for (const QString &rid : m_rids)
        EXPECT_EQ(cloud(companyOf(rid), rid, "status"), "fetched");

    const WriteResult written = zuvo::waitFor(service->writePending(m_userId, std::nullopt, {}));
    // The three counts are the vouchers written, failed and left for later, as the results
    // expected in the next test also show.
    EXPECT_EQ(written, (WriteResult{3, 0, 0}));
    // Sorted on both sides because the order in which the companies are taken is not part of the
    // check. Three vouchers but two requests: the first company's two vouchers share one answer.
    QStringList asked = m_mastersAsked;
    asked.sort();
    QStringList once{m_guid, m_secondGuid};
    once.sort();
    EXPECT_EQ(asked, once); // each company's masters once
    const Json posted = imports();
    ASSERT_EQ(posted.size(), 3u) << posted.dump();
    auto rows = local();
    for (const Json &imp : posted) {
        const QString rid = jsonText(imp, "remote_id");
        ASSERT_TRUE(rows.count(rid)) << imp.dump();
        // Taken as text whatever its JSON type, to compare with the text columns.
        const QString tallyId = json::textForm(imp["tally_id"]);
        EXPECT_EQ(rows[rid].local_status, "success");
        EXPECT_EQ(rows[rid].tally_voucher_id, tallyId);
        EXPECT_EQ(cloud(companyOf(rid), rid, "status"), "posted");
        EXPECT_EQ(cloud(companyOf(rid), rid, "tally_voucher_id"), tallyId);
    }
}

TEST_F(InboxEndToEnd, ATallyThatIsDownOrRefusesLeavesOrFailsTheVouchers)
{
    auto service = flow();
    ASSERT_TRUE(zuvo::waitFor(service->fetchNew(m_userId)).success);
    // Kept to show that a write which reaches nobody changes no local status.
    const auto before = local();

    // Nothing listens where the simulator was: every voucher stays for the next write.
    const test::ClosedPort closed;
    // The new address takes effect once AppConfig is loaded again, and the flow used for the write
    // is made after that.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, closed.url());
    zuvo::waitFor(AppConfig::load());
    auto down = flow();
    EXPECT_EQ(zuvo::waitFor(down->writePending(m_userId, std::nullopt, {})), (WriteResult{0, 0, 3}));
    for (const auto &[rid, row] : local()) {
        EXPECT_EQ(row.local_status, before.at(rid).local_status);
        EXPECT_EQ(row.written_at, std::nullopt);
        EXPECT_EQ(cloud(companyOf(rid), rid, "status"), "fetched");
    }

    // Back on the simulator, which answers the first post with HTTP 500.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_url);
    zuvo::waitFor(AppConfig::load());
    control("POST", "/_sim/import-replies", R"({"replies":[{"body":"oops","status":500}]})");
    auto up = flow();
    // The one prepared reply is used up by the first post, so the other two go through: a refused
    // voucher does not stop those after it.
    EXPECT_EQ(zuvo::waitFor(up->writePending(m_userId, std::nullopt, {})), (WriteResult{2, 1, 0}));
    // Which voucher is posted first is not assumed; the failed one is found by its status, and
    // there must be exactly one.
    QStringList failed;
    for (const auto &[rid, row] : local())
        if (row.local_status == QLatin1String("failed")) {
            failed << rid;
            EXPECT_EQ(row.error_message, "HTTP 500");
            EXPECT_EQ(cloud(companyOf(rid), rid, "status"), "failed");
            EXPECT_EQ(cloud(companyOf(rid), rid, "error_message"), "HTTP 500");
        }
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(InboxEndToEnd, AClaimThatCannotBeStoredGoesBackToTheQueue)
{
    auto service = flow([](MobileVoucherInboxService::Ports &p) {
        // The co_return after the throw makes the lambda a coroutine, so the error is held in the
        // task and comes out where the task is awaited, as it would from a real store, and not at
        // the call.
        p.saveFetched = [](PendingVoucherRow) -> QCoro::Task<> {
            throw std::runtime_error("database or disk is full");
            co_return;
        };
    });
    EXPECT_THROW(zuvo::waitFor(service->fetchNew(m_userId)), std::runtime_error);
    // All three are back, including those whose saving was not reached, so none stays claimed in
    // the cloud without a local row.
    for (const QString &rid : m_rids)
        EXPECT_EQ(cloud(companyOf(rid), rid, "status"), "queued");
    EXPECT_TRUE(local().empty());
    // The next fetch claims them all again.
    EXPECT_EQ(zuvo::waitFor(flow()->fetchNew(m_userId)).claimed, 3);
}

TEST_F(InboxEndToEnd, AViewersWriteIsRefusedBeforeTallyIsAsked)
{
    auto service = flow();
    ASSERT_TRUE(zuvo::waitFor(service->fetchNew(m_userId)).success);
    // The fetch was made as an owner and only the cluster's row changes now. The membership
    // selected in SetUp still said owner, so the refusal must come from a role read after this.
    setRole(QStringLiteral("viewer"));
    control("DELETE", "/_sim/requests");
    // The count is taken just before the write and compared after it, so that only requests made
    // by the write itself would show.
    const int asked = tallyRequests();
    EXPECT_THROW(zuvo::waitFor(service->writePending(m_userId, std::nullopt, {})), SyncException);
    EXPECT_EQ(tallyRequests(), asked);
    EXPECT_TRUE(imports().empty());
    EXPECT_TRUE(m_mastersAsked.isEmpty());
    // The refused vouchers keep the status the fetch gave them and are not marked as failed.
    for (const auto &[rid, row] : local())
        EXPECT_EQ(row.local_status, "pending");
}

} // namespace
