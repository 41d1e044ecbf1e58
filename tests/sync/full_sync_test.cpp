// The sync engine end to end: the Tally simulator, the test PostgreSQL cluster and the local store.

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "services/cloud/aws_sync_service.h"
#include "services/platform/preferences_store.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "support/test_env.h"
#include "utils/log.h"
#include "utils/secure_storage.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <cmath>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace zuvo;

namespace {

// Splits a key=value connection string and overrides one deployment setting for each key it knows,
// passing over the others. A CA file named by the environment variable wins over sslrootcert.
void useDsn(const QString &dsn)
{
    // The quoted form is tried first, because \S+ would stop at a space: dbname='a b' is captured
    // whole as 'a b', and the quotes are cut off below, leaving a b.
    static const QRegularExpression pair(QStringLiteral(R"((\w+)=('[^']*'|\S+))"));
    QString ca = qEnvironmentVariable("ZUVO_TEST_PG_CA");
    for (auto it = pair.globalMatch(dsn); it.hasNext();) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.startsWith(QLatin1Char('\'')))
            v = v.mid(1, v.size() - 2);
        const QString k = m.captured(1);
        if (k == QLatin1String("host"))
            DeploymentSettings::setOverride(settings::kPgHost, v);
        else if (k == QLatin1String("port"))
            DeploymentSettings::setOverride(settings::kPgPort, v);
        else if (k == QLatin1String("dbname"))
            DeploymentSettings::setOverride(settings::kPgDatabase, v);
        else if (k == QLatin1String("user"))
            DeploymentSettings::setOverride(settings::kPgUser, v);
        else if (k == QLatin1String("password"))
            DeploymentSettings::setOverride(settings::kPgPassword, v);
        else if (k == QLatin1String("sslrootcert") && ca.isEmpty())
            ca = v;
    }
    DeploymentSettings::setOverride(settings::kPgCa, ca);
}

// One call of the logSync port, kept for the tests to check; a missing GUID is stored as an empty
// string.
struct LogRow
{
    QString guid, name, notes, status;
};

// Gives each test a simulator process and a company of its own, and replaces the sync ports with
// ones that answer from the fixture's members or straight from the cloud database. Several of
// those lambdas capture `this`, so they may be called only while the fixture lives.
class FullSync : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (test::pgDsn().isEmpty())
            GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
        useDsn(test::pgDsn());
        // A company name unique to the test keeps parallel runs apart (the GUID follows the name).
        m_company = QStringLiteral("Sync ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        startSim();
        m_guid = simGuid();
        ASSERT_FALSE(m_guid.isEmpty()) << control("GET", "/_sim/companies").dump() << " " << m_company.toStdString();

        auto &ports = SyncPorts::instance();
        // Starts from default ports, so none set by an earlier test stays in place beside those
        // set below.
        ports = SyncPorts{};
        // Reads m_account and m_role at each call, so a test can change the role after SetUp() and
        // the next run sees it.
        ports.confirmedMembership = [this]() -> QCoro::Task<std::optional<AccountMembership>> {
            co_return AccountMembership::fromJson(
                Json{{"account_id", m_account.toStdString()}, {"account_name", "Test Works"}, {"role", m_role}});
        };
        ports.logSync = [this](std::optional<QString> guid, QString name, QString notes,
                               QString status) -> QCoro::Task<> {
            m_log.push_back({guid.value_or(QString()), name, notes, status});
            co_return;
        };
        // MAX over no rows still yields one row, holding NULL, which COALESCE turns into
        // 'not_start'. A company not yet in the table therefore reads as not started.
        ports.getCompanySyncProcess = [this](QString guid) -> QCoro::Task<QString> {
            co_return scalar(QStringLiteral("SELECT COALESCE(MAX(sync_process), 'not_start') FROM "
                                            "user_data.companies WHERE company_guid = '") +
                             guid + QStringLiteral("'"));
        };
        // Only updates: without a companies row for the GUID nothing is stored and no error is
        // raised, so selectCompany() has to come before a sync.
        ports.setCompanySyncProcess = [](QString guid, QString state) -> QCoro::Task<> {
            auto &cloud = AwsSyncService::instance();
            co_await cloud._ensureConnection();
            const QString sql =
                QStringLiteral("UPDATE user_data.companies SET sync_process = $1, updated_at = CURRENT_TIMESTAMP "
                               "WHERE company_guid = $2");
            std::vector<CloudValue> params{CloudValue(state), CloudValue(guid)};
            co_await cloud.exec(sql, std::move(params));
        };
        // Drops the company's whole schema but keeps its companies row, setting only the state
        // back, so the company can still be found for the sync that follows.
        ports.resetCompanyDataForFreshFullSync = [](QString guid) -> QCoro::Task<> {
            auto &cloud = AwsSyncService::instance();
            co_await cloud._ensureConnection();
            const QString schema = AwsSyncService::_getSchemaName(guid);
            const QString drop = QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE");
            co_await cloud.exec(drop);
            // The drop was sent as a plain statement, so the service has to be told separately
            // that the schema is gone.
            cloud.forgetSchema(schema);
            const QString sql = QStringLiteral("UPDATE user_data.companies SET sync_process = 'not_start' WHERE "
                                               "company_guid = $1");
            std::vector<CloudValue> params{CloudValue(guid)};
            co_await cloud.exec(sql, std::move(params));
        };
        // The reader looks up the company at each call, which is why it can be installed here,
        // before selectCompany() has chosen one.
        TallySyncPreflightService::instance().setSelectedCompanyReader(
            []() -> QCoro::Task<std::optional<QVariantMap>> {
                co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
            });
        log::setSink([this](const QString &l) { m_lines << l; });
    }

    void TearDown() override
    {
        // Comes first because the sink writes to m_lines: a line logged after the fixture is
        // destroyed would otherwise go to a list that no longer exists.
        log::setSink(nullptr);
        // GoogleTest runs TearDown() after a skipped or failed SetUp() too; with no GUID there are
        // no rows or schema of this test to remove.
        if (!m_guid.isEmpty() && !test::pgDsn().isEmpty()) {
            // An error here is swallowed so that it neither changes the test's result nor keeps
            // the simulator below from being stopped.
            try {
                exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + AwsSyncService::_getSchemaName(m_guid) +
                     QStringLiteral(" CASCADE"));
                exec(QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = '") + m_guid + "'");
                exec(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = '") + m_guid + "'");
            } catch (...) {
            }
        }
        if (m_sim.state() != QProcess::NotRunning) {
            m_sim.kill();
            // Waits for the process to end before m_sim is destroyed, since a QProcess should not
            // be destroyed while its program runs.
            m_sim.waitForFinished(5000);
        }
    }

    void startSim()
    {
        // Error output joins the normal output, so the assertion at the end can show why the
        // simulator did not come up.
        m_sim.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 leaves the choice of a free port to the system, so parallel runs do not collide;
        // the actual port is read from the simulator's output.
        m_sim.start(QStringLiteral(ZUVO_BIN_DIR "/tally-sim"),
                    {"--port", "0", "--company", m_company + QStringLiteral(":7:300"), "--months", "6"});
        ASSERT_TRUE(m_sim.waitForStarted(5000));
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
        QString output;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && m_url.isEmpty()) {
            m_sim.waitForReadyRead(200);
            output += QString::fromUtf8(m_sim.readAll());
            if (const auto m = listening.match(output); m.hasMatch()) {
                m_url = m.captured(1);
                m_port = m.captured(2).toInt();
            }
        }
        ASSERT_FALSE(m_url.isEmpty()) << output.toStdString();
        // The address must be stored before load(), which reads the configuration anew, so that
        // the engine talks to this simulator.
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_url);
        zuvo::waitFor(AppConfig::load());
    }

    Json control(const char *method, const std::string &path, const std::string &body = {})
    {
        httplib::Client client("127.0.0.1", m_port);
        auto res = std::string(method) == "GET" ? client.Get(path.c_str())
                                                : client.Post(path.c_str(), body, "application/json");
        // A failed request is recorded without stopping the test, and the caller gets a null Json.
        // A body that is not JSON gives a discarded value, because parse() is told not to throw.
        EXPECT_TRUE(res && res->status == 200) << path;
        return res ? Json::parse(res->body, nullptr, false) : Json();
    }

    // Looks the company up by its unique name, as the simulator assigns the GUID; an empty result
    // makes SetUp() fail.
    QString simGuid()
    {
        const Json all = control("GET", "/_sim/companies");
        for (const Json &c : all["companies"])
            if (c["name"].get<std::string>() == m_company.toStdString())
                return QString::fromStdString(c["guid"].get<std::string>());
        return {};
    }

    Json summary()
    {
        // The name contains a space, so it has to be encoded for the query: "Sync ab" becomes
        // "Sync%20ab".
        return control("GET", "/_sim/summary?company=" + QUrl::toPercentEncoding(m_company).toStdString());
    }

    // Uses the engine's own cloud connection and blocks until the statement is done, opening the
    // connection first if need be.
    PgResult exec(const QString &sql)
    {
        auto &cloud = AwsSyncService::instance();
        zuvo::waitFor(cloud._ensureConnection());
        return zuvo::waitFor(cloud.exec(sql));
    }
    // Needs a first row. COUNT, or MAX or SUM without GROUP BY, gives one even over an empty
    // table; a plain SELECT does so only if something matches.
    QString scalar(const QString &sql) { return exec(sql).text(0, 0); }
    qint64 count(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + AwsSyncService::_getSchemaName(m_guid) + "." + table)
            .toLongLong();
    }
    // SUM over no rows is NULL, hence the COALESCE. The total is turned into whole paise, 1234.5
    // becoming 123450, to be compared exactly with the generator's integers.
    qint64 paise(const QString &table)
    {
        return std::llround(scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM ") +
                                   AwsSyncService::_getSchemaName(m_guid) + "." + table)
                                .toDouble() *
                            100.0);
    }

    // The cloud copy against the generator's counts and sums.
    void expectCloudEqualsBooks()
    {
        const Json s = summary();
        // EXPECT rather than ASSERT, with the table's name in the message, so one run reports
        // every table that differs.
        for (const char *table : {"groups", "ledgers", "stock_groups", "stock_items", "godowns", "voucher_types",
                                  "vouchers"})
            EXPECT_EQ(count(QString::fromLatin1(table)), s[table].get<qint64>()) << table;
        EXPECT_EQ(count("voucher_ledger_entries"), s["ledger_lines"]["rows"].get<qint64>());
        EXPECT_EQ(count("voucher_inventory_entries"), s["inventory_lines"]["rows"].get<qint64>());
        // Only the size of the total is compared: -250000 and 250000 pass as equal.
        EXPECT_EQ(std::llabs(paise("voucher_ledger_entries")), std::llabs(s["ledger_lines"]["amount_paise"].get<qint64>()));
        EXPECT_EQ(std::llabs(paise("voucher_inventory_entries")),
                  std::llabs(s["inventory_lines"]["amount_paise"].get<qint64>()));
    }

    // The company list into the local store and the cloud, then the company selected.
    void selectCompany()
    {
        // The list is synced before the GUID is saved, so the selected company has its row by the
        // time a sync looks it up.
        SyncService sync;
        zuvo::waitFor(sync.syncCompany());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(m_guid));
    }

    QProcess m_sim;
    QString m_url;
    int m_port = 0;
    QString m_company;
    QString m_guid;
    // Random for each fixture object, so tests running at the same time on one cluster do not
    // share an account.
    QString m_account = QStringLiteral("acct-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    std::string m_role = "owner";
    std::vector<LogRow> m_log;
    QStringList m_lines;
};

// Runs a full sync, alters five vouchers in the simulator and runs an incremental one, comparing
// the cloud copy with the books after each.
TEST_F(FullSync, FullThenIncrementalLeavesTheCloudEqualToTheBooks)
{
    selectCompany();
    std::vector<std::pair<double, QString>> progress;
    SyncService sync;
    const SyncResult result =
        zuvo::waitFor(sync.syncAllData([&](double f, const QString &m) { progress.emplace_back(f, m); }));
    // A successful full run returns the zero result, as a busy one does, so this alone does not
    // show that data arrived; the comparison with the books does.
    EXPECT_EQ(result, SyncService::zeroResult());
    expectCloudEqualsBooks();
    EXPECT_EQ(scalar("SELECT sync_process FROM user_data.companies WHERE company_guid = '" + m_guid + "'"),
              "complete");
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    EXPECT_TRUE(m_log[0].notes.startsWith("full_sync, duration=")) << m_log[0].notes.toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), std::make_pair(0.0, QStringLiteral("Preparing fresh full sync...")));
    EXPECT_EQ(progress.back(), std::make_pair(1.0, QStringLiteral("All data synced")));
    // Progress may stand still between two messages but must not go back.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress[i].first, progress[i - 1].first) << progress[i].second.toStdString();
    // The two spaces before 40 belong to the logged text, and the line must appear exactly once in
    // the run.
    EXPECT_TRUE(m_lines.filter(QRegularExpression(QStringLiteral("^\\[SYNC  40%\\] Voucher types synced \\| \\+"))).size() == 1)
        << m_lines.join('\n').left(3000).toStdString();

    // Alter some vouchers; the incremental sync fetches only those.
    control("POST", "/_sim/alter", Json{{"company", m_company.toStdString()}, {"count", 5}, {"salt", 3}}.dump());
    control("DELETE", "/_sim/requests");
    // Emptied so that the size check below counts the incremental run alone; m_lines is not
    // emptied and still holds the full sync's lines.
    m_log.clear();
    zuvo::waitFor(sync.syncIncrementalData([](double, const QString &) {}));
    expectCloudEqualsBooks();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    const Json requests = control("GET", "/_sim/requests");
    int voucherBatches = 0;
    // Counts labels that contain "Voucher" but not "Type", so a request for voucher types is left
    // out. This shows only that vouchers were asked for; the log line checked below shows that
    // just the five altered ones came.
    for (const Json &r : requests["requests"])
        if (const std::string label = r["label"].get<std::string>();
            label.find("Voucher") != std::string::npos && label.find("Type") == std::string::npos)
            ++voucherBatches;
    EXPECT_GT(voucherBatches, 0);
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[INCR] fetched 5 new voucher(s)")).size() == 1)
        << m_lines.filter("[INCR]").join('\n').toStdString();
}

// Hangs in the nested wait for the busy run; to be reworked with a pumped event loop.
TEST_F(FullSync, DISABLED_AnAuditorIsRefusedAndABusyRunReturnsAtOnce)
{
    selectCompany();
    m_role = "auditor";
    SyncService sync;
    try {
        zuvo::waitFor(sync.syncAllData({}));
        FAIL() << "an auditor synced";
    } catch (const std::exception &e) {
        // The exact text is compared, so a change to the role message or to the action's name
        // fails here.
        EXPECT_STREQ(e.what(), "role_restricted: sync_data");
    }
    // A refused run must leave the running flag clear, or later syncs would be taken for busy, and
    // it must write no log row.
    EXPECT_FALSE(SyncService::isSyncRunning());
    EXPECT_TRUE(m_log.empty());

    // A second run while one is busy: zero counts at once, and the background status says why.
    m_role = "owner";
    SyncService first;
    SyncService second;
    bool firstDone = false;
    // A QCoro task starts as soon as it is called, so the first run is already under way after
    // this statement, without waitFor() holding the test until it ends.
    auto running = [&]() -> QCoro::Task<> {
        try {
            co_await first.syncAllData({});
        } catch (...) {
            ADD_FAILURE() << "the first run failed";
        }
        firstDone = true;
    }();
    // The first run may also have ended without ever suspending. Either state is accepted, and the
    // busy checks are made only while it still runs.
    ASSERT_TRUE(SyncService::isSyncRunning() || firstDone);
    if (!firstDone) {
        EXPECT_EQ(zuvo::waitFor(second.syncIncrementalData({})), SyncService::zeroResult());
        // The outcome tells a busy run from a successful one, since the counts are zero for both.
        EXPECT_EQ(second.lastOutcome(), SyncRunOutcome::busy);
        BackgroundSyncService background;
        zuvo::waitFor(background.startFullSync(m_guid, m_company));
        EXPECT_FALSE(background.status().value().completed);
        EXPECT_EQ(background.status().value().error, BackgroundSyncService::kBusyMessage);
    }
    // The first run refers to locals of this test, so it must end before they go out of scope;
    // pumping events lets it proceed.
    while (!firstDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Three runs were asked for, but only the one that did the work may leave a log row.
    EXPECT_EQ(m_log.size(), 1u);
}

// Checks that a connection lost partway neither fails the sync nor changes its result, and that a
// full sync can be repeated over an existing copy.
TEST_F(FullSync, DroppedConnectionMidBatchIsRetriedAndARerunConverges)
{
    selectCompany();
    // The second voucher batch request is dropped once; the batch is retried.
    control("POST", "/_sim/faults",
            Json{{"faults", Json::array({Json{{"kind", "drop"}, {"match", "Voucher"}, {"skip", 2}, {"count", 1}}})}}
                .dump());
    SyncService sync;
    zuvo::waitFor(sync.syncAllData({}));
    // The comparison catches both ways a retry can go wrong: a lost batch leaves too few rows, and
    // one stored twice too many.
    expectCloudEqualsBooks();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].status, "OK");
    // A re-run rebuilds the copy without duplicates.
    zuvo::waitFor(sync.syncAllData({}));
    // Had the second run added to the first copy, the counts would be above the generator's.
    expectCloudEqualsBooks();
}

} // namespace
