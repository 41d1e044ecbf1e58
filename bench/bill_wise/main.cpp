// What the bill-wise outstanding and voucher list screens ask of the backend stand-in, as a user's
// screens ask it, over a synced simulator company: the ledger-wise reply of both sides, the
// "Bill Wise" gathering (one detail per owing debtor, in sequence), and one financial year of
// payments. The reference, in the same run: one SQL statement over libpq listing every debtor's open
// bills by the references kept in the books. Last, the ratio of the gathering to the reference.
//
//   bench_bill_wise [--dsn "host=... user=... password=... sslrootcert=..."] [--vouchers 50000]
//                   [--reuse] [--bin-dir DIR]
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.
// Goals: each ledger-wise reply within 1.5 s, a party's detail within 100 ms at the median, the
// whole gathering of the debtors within 15 s.

#include "bench_stack.h"
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "models/account/account_membership.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "screens/analysis/bill_wise_rows.h"
#include "services/api/bill_wise_api.h"
#include "services/api/voucher_api.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

// The account id is the same in every run, because the lookup for --reuse finds a kept company by
// it.
const char kEmail[] = "billwise-bench@zuvo.local";
const char kAccount[] = "billwise-bench";

// Every debtor's open bills as on $1 by the references the books keep: the allocations of each
// ledger under Sundry Debtors summed per bill, the ones left open.
const char kReferenceSql[] =
    "WITH RECURSIVE g AS (SELECT name FROM %1.groups WHERE name = 'Sundry Debtors' UNION SELECT c.name FROM "
    "%1.groups c JOIN g ON c.parent = g.name) SELECT a.ledger_name, a.bill_name, SUM(a.amount) AS pending "
    "FROM %1.voucher_bill_allocations a JOIN %1.vouchers v ON v.voucher_guid = a.voucher_guid WHERE "
    "a.ledger_name IN (SELECT name FROM %1.ledgers WHERE parent IN (SELECT name FROM g)) AND v.date <= $1 "
    "AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "GROUP BY a.ledger_name, a.bill_name HAVING abs(SUM(a.amount)) > 0.005";

// A plain libpq connection beside the application's own database code. It looks up a kept company,
// runs the reference statement and clears up at the end. The constructor does not report a failed
// connection, so ok() has to be asked before run().
class Pg
{
public:
    explicit Pg(const QString &dsn) : m_conn(PQconnectdb(dsn.toUtf8().constData()))
    {
        // By default libpq writes server notices to stderr, such as those a DROP ... CASCADE
        // causes; the empty processor keeps them out of the bench's output.
        PQsetNoticeProcessor(
            m_conn, [](void *, const char *) {}, nullptr);
    }
    // libpq wants PQfinish even for a connection that failed to open.
    ~Pg() { PQfinish(m_conn); }
    bool ok() const { return PQstatus(m_conn) == CONNECTION_OK; }
    // Rows of a statement with bound text parameters; -1 on failure (printed).
    int run(const QString &sql, const std::vector<QByteArray> &params = {}, QString *first = nullptr)
    {
        // These pointers reach into the caller's byte arrays, which outlive the call. No types are
        // given, so the server infers them from the statement.
        std::vector<const char *> values;
        for (const QByteArray &p : params)
            values.push_back(p.constData());
        PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        int rows = -1;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            // A command that returns no rows, such as DELETE, yields 0 here, so callers test for a
            // result below 0 to see a failure. `first` is left untouched when nothing was found.
            rows = PQntuples(r);
            if (first && rows > 0)
                *first = QString::fromUtf8(PQgetvalue(r, 0, 0));
        } else {
            std::fprintf(stderr, "bench_bill_wise: %s", PQresultErrorMessage(r));
        }
        // Runs on both paths, and only after the value or the error message has been read, since
        // both belong to the result.
        PQclear(r);
        return rows;
    }

private:
    PGconn *m_conn;
};

// Fills the process-wide SyncPorts with the bench's own answers, so it has to run before the
// SyncService in syncCompany() is put to work. The lambdas capture nothing and take their strings
// by value, so a suspended coroutine does not depend on a caller's variable.
void installPorts()
{
    auto &ports = SyncPorts::instance();
    // Answers with a fixed owner membership under the same account id that main() signs in with.
    ports.confirmedMembership = []() -> QCoro::Task<std::optional<AccountMembership>> {
        const Json member = {
            {"account_id", kAccount}, {"account_name", "Bill-wise Bench"}, {"role", "owner"}};
        std::optional<AccountMembership> out = AccountMembership::fromJson(member);
        co_return out;
    };
    ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
    ports.getCompanySyncProcess = [](QString guid) {
        return AwsSyncService::instance().getCompanySyncProcess(guid);
    };
    // Writes the state straight to the companies table. The value 'complete' in this column is
    // what main() looks for when it wants to reuse a company, and the connection has to be ensured
    // before exec().
    ports.setCompanySyncProcess = [](QString guid, QString state) -> QCoro::Task<> {
        auto &cloud = AwsSyncService::instance();
        co_await cloud._ensureConnection();
        const QString sql =
            QStringLiteral("UPDATE user_data.companies SET sync_process = $1 WHERE company_guid = $2");
        std::vector<CloudValue> params{CloudValue(state), CloudValue(guid)};
        co_await cloud.exec(sql, std::move(params));
    };
    // The bench owns its workspace: every company may be written.
    ports.confirmCompanySyncAccess = [](QString) -> QCoro::Task<> { co_return; };
    installFreshCopyPorts(ports);
    TallySyncPreflightService::instance().setSelectedCompanyReader(
        []() -> QCoro::Task<std::optional<QVariantMap>> {
            co_return co_await DatabaseHelper::instance().getSelectedCompanyByGuid();
        });
}

// Syncs a freshly simulated company into the database and hands its guid back through `guid`. The
// simulator is a local object, so the whole sync has to finish before this returns. Returns 1 when
// the simulator did not start, otherwise 0.
int syncCompany(const QString &simulator, const QString &company, int vouchers, QString &guid)
{
    StandInProcess sim;
    // Port 0 leaves the choice of port to the system, so the address is known only from sim.url()
    // after the start. The books begin on 1 April 2024, which makes the period main() asks for,
    // from 1 April 2025, their second financial year.
    if (!sim.start(simulator,
                   {"--port", "0", "--company", company + QStringLiteral(":24:") + QString::number(vouchers),
                    "--books-from", "20240401", "--max-recorded", "2000"})) {
        std::fprintf(stderr, "bench_bill_wise: tally-sim did not start\n");
        return 1;
    }
    // One company was asked for above; were several listed, the last one's guid would stand.
    for (const Json &c : sim.control("GET", "/_sim/companies").value("companies", Json::array()))
        guid = QString::fromStdString(c.value("guid", std::string()));
    // The simulator's address has to be in the preferences before the configuration is loaded, and
    // the configuration loaded before the sync starts.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim.url());
    zuvo::waitFor(AppConfig::load());
    installPorts();
    SyncService sync;
    QElapsedTimer t;
    t.start();
    zuvo::waitFor(sync.syncCompany());
    // The guid is stored after the company itself is synced and before the data sync.
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid));
    zuvo::waitFor(sync.syncAllData({}));
    // The time covers all three calls above. The count is the number asked for, not one read back
    // from the database.
    std::printf("synced %d vouchers in %.1f s\n", vouchers, t.elapsed() / 1000.0);
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first and so destroyed last: the directory is removed only after the application
    // and the stack are gone. The home is set before QCoreApplication is built.
    QTemporaryDir home;
    useOwnHome(home.path());
    QCoreApplication app(argc, argv);
    // Line buffering shows each result as it is printed even when stdout goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "The bill-wise and voucher list screens' backend reads over a synced simulator company"));
    cli.addHelpOption();
    // The environment variable is only the default value, so --dsn on the command line wins over
    // it.
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers in the company (50000)"),
                   QStringLiteral("n"), QStringLiteral("50000")});
    cli.addOption({QStringLiteral("reuse"),
                   QStringLiteral("keep the synced company for the next run, and use the one a run kept")});
    // The default directory comes from applicationDirPath(), which needs `app` to exist already.
    cli.addOption({QStringLiteral("bin-dir"), QStringLiteral("where tally-sim, userpool and backend are"),
                   QStringLiteral("dir"), QCoreApplication::applicationDirPath()});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_bill_wise: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    // Splits the connection text into the single settings the application code reads. Pg and the
    // stack get the same text whole, so all of them work on one database.
    for (const auto &[setting, key] :
         {std::pair{settings::kPgHost, "host"}, std::pair{settings::kPgPort, "port"},
          std::pair{settings::kPgDatabase, "dbname"}, std::pair{settings::kPgUser, "user"},
          std::pair{settings::kPgPassword, "password"}, std::pair{settings::kPgCa, "sslrootcert"}})
        DeploymentSettings::setOverride(setting, dsnValue(dsn, key));
    // Both stores and the log sink are replaced before the stack starts and before any sync, so
    // what those write goes to the replacements. The empty sink drops log lines, leaving the
    // bench's own output.
    PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    log::setSink([](const QString &) {});

    const int vouchers = cli.value(QStringLiteral("vouchers")).toInt();
    const bool reuse = cli.isSet(QStringLiteral("reuse"));
    const QString bin = cli.value(QStringLiteral("bin-dir"));
    // With --reuse the name depends only on the voucher count, so --vouchers 2000 finds "Bill-wise
    // Bench 2000" again and other sizes keep companies of their own. Without it, ten hex digits of
    // a new UUID keep runs apart.
    const QString company =
        reuse ? QStringLiteral("Bill-wise Bench %1").arg(vouchers)
              : QStringLiteral("Bill-wise Bench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    // Checked before the stack starts, so an unreachable database ends the run without launching
    // anything.
    Pg pg(dsn);
    if (!pg.ok()) {
        std::fprintf(stderr, "bench_bill_wise: cannot connect to the database\n");
        return 1;
    }
    SignedInStack stack;
    stack.start(bin, dsn, QString::fromLatin1(kEmail), QString::fromLatin1(kAccount),
                QStringLiteral("Bill-wise Bench"));
    if (!stack.error.isEmpty()) {
        std::fprintf(stderr, "bench_bill_wise: %s\n", qPrintable(stack.error));
        return 1;
    }
    QString guid;
    // Only a company whose sync reached 'complete' under the bench's account counts. If none
    // matches, `guid` stays empty and a sync follows, as it does without --reuse.
    if (reuse)
        pg.run(QStringLiteral(
                   "SELECT company_guid FROM user_data.companies WHERE company_name = $1 AND sync_process = "
                   "'complete' AND account_id = $2"),
               {company.toUtf8(), QByteArray(kAccount)}, &guid);
    if (!guid.isEmpty())
        std::printf("reusing the synced company %s\n", qPrintable(company));
    else if (syncCompany(bin + QStringLiteral("/tally-sim"), company, vouchers, guid) != 0)
        return 1;
    // The schema name is derived from the guid, so this has to follow the lookup or the sync.
    const QString schema = AwsSyncService::_getSchemaName(guid);
    // The screens' financial year: the books' second, 1 April 2025 to 31 March 2026.
    const QString from = QStringLiteral("20250401"), to = QStringLiteral("20260331");

    int status = 0;
    try {
        // waitFor() returns once the reply is there, so the time is that of the whole call as a
        // screen would wait for it. `rows` is overwritten each time.
        const auto ledgerWise = [&](bool receivables, Json *rows) {
            QElapsedTimer t;
            t.start();
            *rows = zuvo::waitFor(BillWiseApi::instance().getBillWiseOutstandingLedgers(
                guid, BillWiseRows::group(receivables), from, to));
            const double ms = t.nsecsElapsed() / 1e6;
            std::printf("getBillWiseOutstandingLedgers %-16s %8.1f ms  %4zu parties   (goal 1500)\n",
                        qPrintable(BillWiseRows::group(receivables)), ms, rows->size());
            return ms;
        };
        Json debtors, creditors;
        ledgerWise(true, &debtors); // the first read fills the stand-in's books copy
        // Only this second reading is held against the goal; the first is printed too but not
        // judged.
        const double debtorsMs = ledgerWise(true, &debtors);
        const double creditorsMs = ledgerWise(false, &creditors);

        // The gathering, as the screen makes it: one party after another.
        std::vector<double> times;
        QElapsedTimer whole;
        whole.start();
        size_t bills = 0;
        // Each detail is awaited before the next is asked for, so the total is the sum of the
        // single waits plus little else. At 20 ms each, 300 parties would take about 6 s.
        for (const BillWiseRows::Party &party : BillWiseRows::partiesToAsk(debtors)) {
            QElapsedTimer t;
            t.start();
            bills += zuvo::waitFor(BillWiseApi::instance().getBillWiseDetail(guid, party.name, from, to,
                                                                             QStringLiteral("Receivables")))
                         .size();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        const double gatherMs = whole.nsecsElapsed() / 1e6;
        std::printf(
            "gathering: %zu details, %zu bills; median %.1f ms (goal 100), p90 %.1f ms, total %.1f ms "
            "(goal 15000)\n",
            times.size(), bills, percentile(times, 0.5), percentile(times, 0.9), gatherMs);

        QElapsedTimer pay;
        pay.start();
        // This reading is printed for information; no goal below refers to it.
        const Json payments = zuvo::waitFor(VoucherApi::instance().fetchVouchersOfType(
            guid, QStringLiteral("Payment"), from, to, QStringLiteral("D")));
        std::printf("getVouchersOfType Payment %s-%s %8.1f ms  %zu vouchers\n", qPrintable(from),
                    qPrintable(to), pay.nsecsElapsed() / 1e6, payments.size());

        QElapsedTimer ref;
        ref.start();
        // The schema is put into the text because an identifier cannot be a bound parameter; arg()
        // replaces every %1 and leaves $1, which is bound to the period's last day.
        const int refRows = pg.run(QString::fromLatin1(kReferenceSql).arg(schema), {to.toUtf8()});
        const double refMs = ref.nsecsElapsed() / 1e6;
        std::printf("SQL reference (every debtor's open bills) %8.1f ms  %d bills\n", refMs, refRows);
        // A missed goal is only reported and does not change the exit code, which would otherwise
        // depend on the machine's speed.
        if (debtorsMs > 1500 || creditorsMs > 1500 || percentile(times, 0.5) > 100 || gatherMs > 15000)
            std::printf("a goal is missed\n");
        // The run fails when the reference statement failed or no debtors came back, since the
        // ratio would then compare nothing.
        if (refRows < 0 || debtors.empty())
            status = 1;
        // The lower bound keeps the division away from zero. A gathering of 6000 ms against a
        // reference of 40 ms prints 150.00.
        std::printf("ratio %.2f\n", gatherMs / std::max(refMs, 0.001));
    } catch (const std::exception &e) {
        // An exception from a read ends the measuring but not the program, so the clean-up below
        // still runs.
        std::fprintf(stderr, "bench_bill_wise: %s\n", e.what());
        status = 1;
    }
    // A company made for this run alone is removed again: its schema, then its access rows, then
    // its own row. With --reuse all of it stays for the next run.
    if (!reuse) {
        for (const QString &sql :
             {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema),
              QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = $1"),
              QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1")})
            if (pg.run(sql, sql.contains(QLatin1String("$1")) ? std::vector<QByteArray>{guid.toUtf8()}
                                                              : std::vector<QByteArray>{}) < 0)
                status = 1;
    }
    return status;
}
