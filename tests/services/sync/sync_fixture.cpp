/*
 * Builds and takes down the world of a sync test and gives tests the means to read the cloud back.
 * SetUp either starts a simulator for the one test or borrows one from a map that lives as long as
 * the program, then installs ports and a log sink that write into the fixture. The simulator's
 * port, the company name and its GUID are settled in that order, and the SQL helpers derive the
 * schema name from the GUID. TearDown detaches the ports and the sink before it drops the company,
 * while shared simulators end with the program.
 */
#include "sync_fixture.h"

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "platform/preferences_store.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/pg_test_settings.h"
#include "support/tally_sim_process.h"
#include "support/test_env.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <cmath>
#include <httplib.h>
#include <map>
#include <memory>

namespace zuvo::test {

namespace {

PgResult execSql(const QString &sql)
{
    // The connection is ensured before every statement, so the helpers built on this can be called
    // at any point of a test, also after its database session was ended.
    auto &cloud = AwsSyncService::instance();
    zuvo::waitFor(cloud._ensureConnection());
    return zuvo::waitFor(cloud.exec(sql));
}

// The company's schema, its access and its row; what a test's company leaves behind.
void dropCloudCompany(const QString &guid)
{
    // The GUID is empty when SetUp skipped or failed early, and there is then nothing to drop.
    if (guid.isEmpty() || pgDsn().isEmpty())
        return;
    // Errors are swallowed because TearDown still has to end the simulator after this call, and
    // the program's end has further companies to go through.
    try {
        execSql(QStringLiteral("DROP SCHEMA IF EXISTS ") + AwsSyncService::_getSchemaName(guid) +
                QStringLiteral(" CASCADE"));
        execSql(QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = '") + guid + "'");
        execSql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = '") + guid + "'");
    } catch (...) {
    }
}

QString uniqueCompanyName()
{
    // Id128 gives 32 hex digits without braces or hyphens, and ten of them are kept, as in "Sync
    // 0a1b2c3d4e". The name holds a space, so it must be encoded when it goes into a URL.
    return QStringLiteral("Sync ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

QString uniqueAccount()
{
    return QStringLiteral("acct-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

// A simulator and its company that the tests of a program share, and the cloud one of them kept.
struct SyncFixture::SharedSim
{
    // A QProcess can be neither copied nor moved, so the map holds each entry through a pointer
    // and m_shared can point at it until the map is cleared.
    QProcess sim;
    QString url, company, guid, account;
    int port = 0;
    QByteArray keptSchema; // the company's schema as pg_dump writes it
    QString keptProcess;   // and its sync state
};

namespace {

std::map<QString, std::unique_ptr<SyncFixture::SharedSim>> &sharedSims()
{
    static std::map<QString, std::unique_ptr<SyncFixture::SharedSim>> all;
    return all;
}

// Drops the shared companies and ends their simulators while the application object still exists.
class SharedSimCleanup : public ::testing::EmptyTestEventListener
{
public:
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        // The drops below must reach the test cluster, whatever DSN the last test left in force.
        if (!pgDsn().isEmpty())
            useDsn(pgDsn());
        for (auto &[key, shared] : sharedSims()) {
            dropCloudCompany(shared->guid);
            shared->sim.kill();
            // The process is waited for before clear() destroys its QProcess, which should not
            // happen while the child still runs.
            shared->sim.waitForFinished(5000);
        }
        sharedSims().clear();
    }
};

} // namespace

std::optional<AccountMembership> SyncFixture::membership() const
{
    // Built anew from m_role and m_account at each call, so a test can change its role halfway and
    // the next check sees it.
    return AccountMembership::fromJson(
        Json{{"account_id", m_account.toStdString()}, {"account_name", "Test Works"}, {"role", m_role}});
}

void SyncFixture::SetUp()
{
    if (pgDsn().isEmpty())
        GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
    useDsn(pgDsn());
    if (m_shareSim || m_ownSharedBooks) {
        useSharedSim();
        // An ASSERT inside a helper returns from that helper only, so SetUp has to look for the
        // failure itself after each one.
        if (HasFatalFailure())
            return;
        if (m_ownSharedBooks) {
            // launchSim() waits only while m_url is empty, so the shared simulator's address must
            // go first. The company, GUID and account stay as useSharedSim() set them, and
            // startSim() then replaces the address and port with those of m_sim.
            m_url.clear();
            startSim(); // the shared company's books, fresh, for this test to change
            if (HasFatalFailure())
                return;
        }
    } else {
        // Names unique to the test keep parallel runs apart (the GUID follows the company name).
        m_company = uniqueCompanyName();
        m_account = uniqueAccount();
        startSim();
        // Asks the simulator over HTTP, so it can only follow startSim(), which learns the port.
        m_guid = simGuid();
    }
    ASSERT_FALSE(m_guid.isEmpty()) << control("GET", "/_sim/companies").dump() << " "
                                   << m_company.toStdString();
    installRecordingPorts();
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        []() -> QCoro::Task<std::optional<QVariantMap>> {
            co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
        });
    // The sink and the ports capture this fixture, which is why TearDown clears both before the
    // object goes away.
    log::setSink([this](const QString &l) { m_lines << l; });
}

void SyncFixture::installRecordingPorts()
{
    auto &ports = SyncPorts::instance();
    // Starting from an empty set keeps a port that an earlier test installed from leaking into
    // this one.
    ports = SyncPorts{};
    ports.confirmedMembership = [this]() -> QCoro::Task<std::optional<AccountMembership>> {
        const std::optional<AccountMembership> member = membership();
        co_return member;
    };
    // These tests have no backend: every company is this workspace's own.
    ports.confirmCompanySyncAccess = [](QString) -> QCoro::Task<> { co_return; };
    ports.logSync = [this](std::optional<QString> guid, QString name, QString notes,
                           QString status) -> QCoro::Task<> {
        // A run without a company is recorded with an empty GUID.
        m_log.push_back({guid.value_or(QString()), name, notes, status});
        co_return;
    };
    ports.getCompanySyncProcess = [](QString guid) {
        return AwsSyncService::instance().getCompanySyncProcess(guid);
    };
    ports.setCompanySyncProcess = [](QString guid, QString state) -> QCoro::Task<> {
        auto &cloud = AwsSyncService::instance();
        co_await cloud._ensureConnection();
        // An UPDATE without a matching row changes nothing and raises no error, so the state is
        // kept only once the company has its row in the table, which selectCompany() sees to.
        const QString sql = QStringLiteral("UPDATE user_data.companies SET sync_process = $1, updated_at = "
                                           "CURRENT_TIMESTAMP WHERE company_guid = $2");
        std::vector<CloudValue> params{CloudValue(state), CloudValue(guid)};
        co_await cloud.exec(sql, std::move(params));
    };
    // Adds to the set filled above, so it has to come after the reset at the top.
    installFreshCopyPorts(ports);
}

void SyncFixture::TearDown()
{
    log::setSink(nullptr);
    SyncPorts::instance() = SyncPorts{};
    // GoogleTest calls TearDown after a skipped or failed SetUp too. The cloud stays only when
    // both conditions hold: a test with m_ownSharedBooks also has m_shared set, and without
    // m_keepSharedCloud its company is dropped like the others.
    if (!(m_shared && m_keepSharedCloud))
        dropCloudCompany(m_guid); // a shared simulator's next test starts from an empty cloud too
    // With a shared simulator m_sim was never started, and the shared one is left running.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.kill();
        m_sim.waitForFinished(5000);
    }
}

QStringList SyncFixture::simArguments() const
{
    // Port 0 lets the system pick a free port, which launchSim() reads from the output. With the
    // default members the list has a company argument ending in ":7:300" and "--months 6", and the
    // test's extra flags follow.
    return QStringList{"--port",    "0",
                       "--company", m_company + QStringLiteral(":7:%1").arg(m_vouchers),
                       "--months",  QString::number(m_months)} +
           test::withFixedBooks(m_simArgs);
}

void SyncFixture::launchSim(QProcess &sim)
{
    // Both output streams are read as one, so the line with the address is found on either.
    sim.setProcessChannelMode(QProcess::MergedChannels);
    test::endWithTest(sim);
    sim.start(test::binPath("tally-sim"), simArguments());
    ASSERT_TRUE(sim.waitForStarted(int(test::kStartCeiling.count())));
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
    QString output;
    QElapsedTimer waited;
    waited.start();
    // The output is gathered and matched as a whole because the line may arrive in pieces. The
    // wait ends as soon as the address is known or the ceiling is reached, and the check below
    // then fails with all that was printed.
    while (waited.elapsed() < test::kStartCeiling.count() && m_url.isEmpty()) {
        sim.waitForReadyRead(200);
        output += QString::fromUtf8(sim.readAll());
        if (const auto m = listening.match(output); m.hasMatch()) {
            m_url = m.captured(1);
            m_port = m.captured(2).toInt();
        }
    }
    ASSERT_FALSE(m_url.isEmpty()) << output.toStdString();
}

void SyncFixture::pointAppAtSim()
{
    // The address is stored first and the configuration loaded afterwards, so that the load can
    // pick it up.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_url);
    zuvo::waitFor(AppConfig::load());
}

void SyncFixture::startSim()
{
    launchSim(m_sim);
    if (HasFatalFailure())
        return;
    pointAppAtSim();
}

void SyncFixture::useSharedSim()
{
    // Tests share a simulator only when all of its settings agree. With the defaults and no extra
    // flags the key is "6 months, 300 vouchers, ".
    const QString key = QStringLiteral("%1 months, %2 vouchers, ").arg(m_months).arg(m_vouchers) +
                        m_simArgs.join(QLatin1Char(' '));
    std::unique_ptr<SharedSim> &slot = sharedSims()[key];
    if (!slot) {
        // The listener is added once per program, however many simulators it ends, and GoogleTest
        // owns it from then on.
        static bool listening = false;
        if (!listening) {
            ::testing::UnitTest::GetInstance()->listeners().Append(new SharedSimCleanup);
            listening = true;
        }
        // The entry is built aside and moved into the slot only when the GUID is known. After a
        // failed start the slot is still null, and the next test with this key starts afresh.
        auto shared = std::make_unique<SharedSim>();
        m_company = uniqueCompanyName();
        m_account = uniqueAccount();
        launchSim(shared->sim);
        if (HasFatalFailure())
            return; // the next test tries again
        m_guid = simGuid();
        // No failure is raised here, since SetUp checks m_guid itself and reports an empty one.
        if (m_guid.isEmpty())
            return;
        shared->url = m_url;
        shared->port = m_port;
        shared->company = m_company;
        shared->guid = m_guid;
        shared->account = m_account;
        slot = std::move(shared);
    }
    m_shared = slot.get();
    // The values are copied into the fixture's own members, so the other methods work alike for a
    // shared and an own simulator.
    m_url = m_shared->url;
    m_port = m_shared->port;
    m_company = m_shared->company;
    m_guid = m_shared->guid;
    m_account = m_shared->account;
    pointAppAtSim();
    control("DELETE", "/_sim/faults"); // whatever a test before left armed
}

Json SyncFixture::control(const char *method, const std::string &path, const std::string &body)
{
    httplib::Client client("127.0.0.1", m_port);
    const std::string verb(method);
    // Any verb other than GET and DELETE is sent as a POST with a JSON body.
    auto res = verb == "GET"      ? client.Get(path.c_str())
               : verb == "DELETE" ? client.Delete(path.c_str())
                                  : client.Post(path.c_str(), body, "application/json");
    EXPECT_TRUE(res && res->status == 200) << path;
    // A reply that is not JSON gives a discarded value instead of an exception, and no reply gives
    // a null one. The expectation above is not fatal, so callers go on with either.
    return res ? Json::parse(res->body, nullptr, false) : Json();
}

QString SyncFixture::simGuid()
{
    const Json all = control("GET", "/_sim/companies");
    for (const Json &c : all["companies"])
        if (c["name"].get<std::string>() == m_company.toStdString())
            return QString::fromStdString(c["guid"].get<std::string>());
    return {};
}

Json SyncFixture::summary()
{
    // The company name contains a space, which becomes %20 in the query.
    return control("GET", "/_sim/summary?company=" + QUrl::toPercentEncoding(m_company).toStdString());
}

PgResult SyncFixture::exec(const QString &sql)
{
    return execSql(sql);
}

qint64 SyncFixture::count(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + AwsSyncService::_getSchemaName(m_guid) + "." +
                  table)
        .toLongLong();
}

qint64 SyncFixture::paise(const QString &table)
{
    // Rupees are turned into whole paise by rounding, so 1234.56 gives 123456 even if the product
    // is a hair off in floating point. An empty table sums to 0.
    return std::llround(scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM ") +
                               AwsSyncService::_getSchemaName(m_guid) + "." + table)
                            .toDouble() *
                        100.0);
}

void SyncFixture::expectCloudEqualsBooks()
{
    const Json s = summary();
    for (const char *table :
         {"groups", "ledgers", "stock_groups", "stock_items", "godowns", "voucher_types", "vouchers"})
        EXPECT_EQ(count(QString::fromLatin1(table)), s[table].get<qint64>()) << table;
    EXPECT_EQ(count("voucher_ledger_entries"), s["ledger_lines"]["rows"].get<qint64>());
    EXPECT_EQ(count("voucher_inventory_entries"), s["inventory_lines"]["rows"].get<qint64>());
    EXPECT_EQ(count("voucher_bill_allocations"), s["bill_lines"]["rows"].get<qint64>());
    // Only the sizes of the totals are compared, so -250000 in the cloud matches 250000 in the
    // books.
    EXPECT_EQ(std::llabs(paise("voucher_ledger_entries")),
              std::llabs(s["ledger_lines"]["amount_paise"].get<qint64>()));
    EXPECT_EQ(std::llabs(paise("voucher_inventory_entries")),
              std::llabs(s["inventory_lines"]["amount_paise"].get<qint64>()));
}

void SyncFixture::selectCompany()
{
    SyncService sync;
    // Goes through the sync's role check, so the ports must be installed and the role must allow
    // syncing when this is called.
    zuvo::waitFor(sync.syncCompany());
    zuvo::waitFor(SecureStorage::saveCompanyGuid(m_guid));
}

QString SyncFixture::syncProcess()
{
    return scalar("SELECT sync_process FROM user_data.companies WHERE company_guid = '" + m_guid + "'");
}

QMap<QString, QString> SyncFixture::cloudRows()
{
    // PostgreSQL folds unquoted identifiers to lower case, and the name is compared here as a
    // string, which is not folded.
    const QString schema = AwsSyncService::_getSchemaName(m_guid).toLower();
    QMap<QString, QString> rows;
    const PgResult tables = exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                "table_schema = '%1' ORDER BY table_name")
                                     .arg(schema));
    for (size_t i = 0; i < tables.rows.size(); ++i) {
        const QString table = tables.text(i, 0);
        // The rows are ordered by their own text, so the digest depends on content and not on
        // physical order. An empty table gives "0:", and a single changed cell changes the md5
        // part.
        rows[table] = scalar(QStringLiteral("SELECT COUNT(*) || ':' || COALESCE(md5(string_agg(t::text, "
                                            "'|' ORDER BY t::text)), '') FROM %1.%2 t")
                                 .arg(schema, table));
    }
    // The parentheses keep this key apart from the names of real tables.
    rows[QStringLiteral("(sync_process)")] = syncProcess();
    return rows;
}

qint64 SyncFixture::freshCopies()
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '%1'")
                      .arg(AwsSyncService::_freshCopySchemaName(m_guid).toLower()))
        .toLongLong();
}

} // namespace zuvo::test

namespace zuvo::test {

void SyncFixture::keepCloud()
{
    ASSERT_NE(m_shared, nullptr) << "only a shared simulator's company is kept";
    QProcess dump;
    // Both pg_dump and psql must be on the path, and each gets two minutes.
    dump.start(QStringLiteral("pg_dump"),
               {QStringLiteral("--schema=") + AwsSyncService::_getSchemaName(m_guid).toLower(),
                QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + pgDsn()});
    ASSERT_TRUE(dump.waitForFinished(120000) && dump.exitCode() == 0)
        << dump.readAllStandardError().toStdString();
    // The dump carries the database's plpgsql ACL because the schema's trigger functions use it.
    // Re-granting it on restore is not ours to do, and two programs restoring at once collide on
    // that one catalog row ("tuple concurrently updated").
    QList<QByteArray> lines = dump.readAllStandardOutput().split('\n');
    // A line goes only if it both starts with the verb and names a language, so the grants on the
    // schema's own tables stay in the dump.
    lines.removeIf([](const QByteArray &line) {
        return (line.startsWith("GRANT ") || line.startsWith("REVOKE ")) && line.contains(" ON LANGUAGE ");
    });
    m_shared->keptSchema = lines.join('\n');
    // The sync state is a column of user_data.companies, outside the dumped schema, so it is saved
    // separately.
    m_shared->keptProcess = syncProcess();
}

bool SyncFixture::restoreKeptCloud()
{
    if (!m_shared || m_shared->keptSchema.isEmpty())
        return false;
    // Both schemas go first: the dump creates the company's schema and would fail on an existing
    // name, and a copy left aside would not belong to the restored state.
    exec(
        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(AwsSyncService::_freshCopySchemaName(m_guid)));
    exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(AwsSyncService::_getSchemaName(m_guid)));
    QProcess psql;
    // With ON_ERROR_STOP and a single transaction, an error in the dump undoes the whole restore
    // and gives a non-zero exit code. The -X flag keeps a personal psql start-up file out of it.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("--single-transaction"),
                QStringLiteral("--dbname=") + pgDsn()});
    psql.write(m_shared->keptSchema);
    // Closing the input tells psql that the script has ended; otherwise it would wait for more
    // until the timeout.
    psql.closeWriteChannel();
    const bool restored = psql.waitForFinished(120000) && psql.exitCode() == 0;
    EXPECT_TRUE(restored) << psql.readAllStandardError().toStdString();
    // Only updates, so the company's row must be in the table before the restore.
    exec(QStringLiteral("UPDATE user_data.companies SET sync_process = '%1' WHERE company_guid = '%2'")
             .arg(m_shared->keptProcess, m_guid));
    return restored;
}

} // namespace zuvo::test
