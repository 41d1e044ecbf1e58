// The stock calculation screen's all-items valuation over a synced simulator company, through the
// backend stand-in as a user's run goes: load time (the reads through "runReadQuery"), valuation
// time, items and movements per second, peak memory, and in the same run one SQL statement over
// libpq that computes each item's net quantity and weighted-average value from the same rows.
// Then the assistant's stock valuation service over the same company: all items as on the date with
// the reads it sends, 20 named items, and the movement of the busiest item.
//
//   bench_stock_valuation [--dsn "host=... user=... password=... sslrootcert=..."] [--movements 200000]
//                         [--as-on 20260331] [--reuse] [--bin-dir DIR]
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "bench_stack.h"
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "counted_reads.h"
#include "database/database_helper.h"
#include "models/account/account_membership.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "reports/stock/stock_valuation_service.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "services/api/api_exception.h"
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
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <map>
#include <optional>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

// Measures one company's stock valuation along three paths and turns the results into printed
// figures and an exit status. main sets the settings and stores, connects, signs in and obtains a
// company guid, then hands that guid first to the screen's calculation and a SQL statement, and
// last to benchService. Both app paths read through countedQuery into a ServiceReads, which is
// reset before a measured phase so that wall time splits into load and valuation. The direct libpq
// connection serves the bench's own statements, and the simulator is needed only while a company
// is sized or synced.
const char kEmail[] = "stock-bench@zuvo.local";
// The sign-in, the membership given to the sync and the lookup for --reuse all use this id; if
// they differed, a kept company would not be found again.
const char kAccount[] = "stock-bench";

// Net quantity and weighted-average value per item over the movement rows of the run.
const char kReferenceSql[] =
    "SELECT vba.stock_item_guid, SUM(CASE WHEN vba.is_deemed_positive = 1 THEN q.qty ELSE -q.qty END) AS "
    "net_qty, "
    "SUM(CASE WHEN vba.is_deemed_positive = 1 THEN q.qty ELSE -q.qty END) * COALESCE(SUM(CASE WHEN "
    "vba.is_deemed_positive = 1 THEN abs(vba.amount) END) / NULLIF(SUM(CASE WHEN vba.is_deemed_positive = 1 "
    "THEN "
    "q.qty END), 0), 0) AS value FROM %1.vouchers v JOIN %1.voucher_batch_allocations vba ON "
    "vba.voucher_guid = "
    "v.voucher_guid CROSS JOIN LATERAL (SELECT CASE WHEN split_part(COALESCE(vba.actual_qty, '0'), ' ', 1) ~ "
    "'^-?[0-9]+(\\.[0-9]+)?$' THEN split_part(vba.actual_qty, ' ', 1)::double precision ELSE 0 END AS qty) q "
    "WHERE v.company_guid = $1 AND v.date <= $2 AND v.is_deleted = 0 AND v.is_cancelled = 0 AND "
    "v.is_optional = 0 GROUP BY vba.stock_item_guid";

// The bench's own line to the database, beside the app's reads through the backend: it finds a
// kept company, counts the stored lines, runs the reference and drops the company at the end.
class Pg
{
public:
    // PQconnectdb returns a connection object even when the connect fails, so ok() has to be asked
    // before the first run().
    explicit Pg(const QString &dsn) : m_conn(PQconnectdb(dsn.toUtf8().constData()))
    {
        // By default libpq prints notices to stderr, and a DROP ... CASCADE sends them for what it
        // takes along. Errors are not affected: run() prints those itself.
        PQsetNoticeProcessor(
            m_conn, [](void *, const char *) {}, nullptr);
    }
    // A failed connection needs PQfinish too, so this does not depend on ok().
    ~Pg() { PQfinish(m_conn); }
    bool ok() const { return PQstatus(m_conn) == CONNECTION_OK; }
    // Rows of a statement with bound text parameters; -1 on failure (printed).
    int run(const QString &sql, const std::vector<QByteArray> &params = {}, QString *first = nullptr)
    {
        // These are pointers into the buffers of `params`, which must stay unchanged until the
        // call returns. Text parameters end in a zero byte, so no lengths are passed.
        std::vector<const char *> values;
        for (const QByteArray &p : params)
            values.push_back(p.constData());
        // The null types leave the server to infer each parameter's type, and the final 0 asks for
        // text results, which the fromUtf8 below relies on. PQexecParams takes one statement per
        // call, so several statements need several calls.
        PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        int rows = -1;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            // A DELETE or DROP returns no tuples and gives 0 here, so callers must test for a
            // negative result and not for zero.
            rows = PQntuples(r);
            // Without a row `first` keeps its old value; main relies on this to tell from an empty
            // string that no company was kept.
            if (first && rows > 0)
                *first = QString::fromUtf8(PQgetvalue(r, 0, 0));
        } else {
            // libpq's message brings its own line end, so the format has none.
            std::fprintf(stderr, "bench_stock_valuation: %s", PQresultErrorMessage(r));
        }
        // PQgetvalue points into the result, so the text is copied out above before it is cleared.
        PQclear(r);
        return rows;
    }

private:
    PGconn *m_conn;
};

AccountMembership benchMembership()
{
    return AccountMembership::fromJson(
        Json{{"account_id", kAccount}, {"account_name", "Stock Bench"}, {"role", "owner"}});
}

// Fills the process-wide hooks the sync calls. syncCompany does this before it runs the sync; a
// run that reuses a kept company never gets here.
void installPorts()
{
    auto &ports = SyncPorts::instance();
    ports.confirmedMembership = []() -> QCoro::Task<std::optional<AccountMembership>> {
        co_return benchMembership();
    };
    ports.logSync = [](std::optional<QString>, QString, QString, QString) -> QCoro::Task<> { co_return; };
    ports.getCompanySyncProcess = [](QString guid) {
        return AwsSyncService::instance().getCompanySyncProcess(guid);
    };
    // The state written here is what a later --reuse run compares with 'complete', so a company
    // whose sync broke off is not picked up again.
    ports.setCompanySyncProcess = [](QString guid, QString state) -> QCoro::Task<> {
        auto &cloud = AwsSyncService::instance();
        co_await cloud._ensureConnection();
        const QString sql =
            QStringLiteral("UPDATE user_data.companies SET sync_process = $1 WHERE company_guid = $2");
        // The order follows the statement, $1 the state and $2 the guid, which is the reverse of
        // the lambda's parameters.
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

// The backend's passes are left out: benchService builds its query without them, so that count
// stays 0 here.
void printReads(const char *what, const ServiceReads &r)
{
    std::printf("  %-22s reads: %d family, %d bill-date, %d item, %d page plan, %d transaction\n", what,
                r.families, r.billDates, r.items, r.plans, r.transactions);
}

// The assistant's valuation service over the company; false when a read count is not the expected.
bool benchService(const QString &guid, const QString &asOn)
{
    // The query keeps a pointer to this object, so it must outlive the service, and a new phase
    // assigns to it instead of making another. A reset is right only between reads: with one under
    // way, inFlight would fall below zero.
    ServiceReads reads;
    StockValuationService service(countedQuery(&reads));
    bool ok = true;
    std::printf("stock valuation service\n");

    // All items, as the assistant asks: the context, two item reads, the day ranges' plan (two reads,
    // and the item counts of any item valued apart) and the pages of transactions, at least one.
    QElapsedTimer wall;
    wall.start();
    std::optional<QList<AverageCostResult>> all;
    try {
        all = zuvo::waitFor(service.calculateAllAverageCost(guid, asOn, std::nullopt, asOn));
    } catch (const ApiException &e) {
        std::printf("  all items: the backend refused the transaction read: %s\n", e.what());
    }
    // Overlapping reads count once in reads.ms, so wall time less that is the time with no read
    // under way. With reads at 0-500 ms and 300-700 ms in a call of 900 ms, load is 700 and
    // valuation 200.
    const double allMs = wall.nsecsElapsed() / 1e6;
    // A copy, because the figures are printed after `reads` has been reset for the next phase.
    const ServiceReads allReads = reads;
    printReads("all items", allReads);
    // Reads are sorted by fragments of their SQL, and whatever matches none counts as an item
    // read. A reworded statement can therefore fail this check although the number of reads is
    // unchanged. A read is counted before it is awaited, so a refused one is in these figures too.
    ok = ok && allReads.families == 7 && allReads.billDates <= 1 && allReads.items == 2 &&
         allReads.plans >= 2 && allReads.transactions >= 1;

    // The valuation alone (best of three), over the same lines read item by item.
    const QList<StockItemInfo> items = zuvo::waitFor(service.fetchAllStockItems(guid));
    QHash<QString, std::vector<StockTransaction>> lines;
    // Reset after the item list is fetched, so the time below holds the transaction reads alone.
    // It also puts inFlight back to zero, which a read that threw leaves raised.
    reads = ServiceReads{};
    // Each read ends before the next starts, so reads.ms is here the plain sum of their times, to
    // be set against the paged load above.
    for (const StockItemInfo &item : items)
        lines.insert(item.stockItemGuid,
                     zuvo::waitFor(service.fetchTransactionsForStockItem(guid, item.stockItemGuid, asOn)));
    const double perItemLoadMs = reads.ms;
    size_t movements = 0, busiest = 0;
    QString busiestName;
    for (const StockItemInfo &item : items) {
        const size_t n = lines.value(item.stockItemGuid).size();
        movements += n;
        // On a tie the first item stays: with 3, 9 and 9 lines the second item is taken.
        if (n > busiest) {
            busiest = n;
            busiestName = item.itemName;
        }
    }
    // The start value is above any real time, so the first round replaces it. The smallest of the
    // rounds is the one least disturbed by other work on the machine.
    double valueMs = 1e300, total = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        // Summed afresh in each round, so `total` ends as one round's closing value and not three
        // times it.
        double sum = 0;
        for (const StockItemInfo &item : items) {
            // The loop above inserted an entry for every item of this list, even one without
            // lines, so the iterator is dereferenced without a check.
            const auto it = lines.constFind(item.stockItemGuid);
            // The grouping is inside the timed part, so it counts as valuation; the screen's
            // figure in main has its directory built before the clock starts.
            const StockDirectoryEntry byGodown = StockValuationService::groupByGodown(*it);
            sum += service.valueItem(asOn, byGodown, item, asOn).closingValue();
        }
        valueMs = std::min(valueMs, t.nsecsElapsed() / 1e6);
        total = sum;
    }
    std::printf("  %lld items, %zu movements, closing value %.2f\n", static_cast<long long>(items.size()),
                movements, total);
    // Skipped when the backend refused the call, as the time up to a refusal says nothing about
    // the speed.
    if (all) {
        std::printf("  load (runReadQuery)  %10.1f ms   (%d reads)\n", allReads.ms, allReads.total());
        std::printf("  valuation in the run %10.1f ms\n", allMs - allReads.ms);
        std::printf("  whole call           %10.1f ms   %10.0f items/s   %10.0f movements/s\n", allMs,
                    items.size() / (allMs / 1000), movements / (allMs / 1000));
    }
    std::printf("  load item by item    %10.1f ms   (%lld reads)\n", perItemLoadMs,
                static_cast<long long>(items.size()));
    std::printf("  valuation alone      %10.1f ms   %10.0f items/s   %10.0f movements/s   (goal 500000)\n",
                valueMs, items.size() / (valueMs / 1000), movements / (valueMs / 1000));

    // Twenty named items: the two item reads and one transaction read per item.
    QStringList names;
    for (const StockItemInfo &item : items.mid(0, 20))
        names << item.itemName;
    reads = ServiceReads{};
    wall.restart();
    const QList<AverageCostResult> named =
        zuvo::waitFor(service.calculateAllAverageCost(guid, asOn, names, asOn));
    const double namedMs = wall.nsecsElapsed() / 1e6;
    printReads("20 named items", reads);
    // A company with fewer than 20 items gives fewer names, so the counts are compared with the
    // list and not with 20.
    ok = ok && named.size() == names.size() && reads.items == 2 && reads.transactions == names.size();
    std::printf("  %lld named items: load %.1f ms, valuation %.1f ms, whole %.1f ms (%.0f items/s)\n",
                static_cast<long long>(named.size()), reads.ms, namedMs - reads.ms, namedMs,
                named.size() / (namedMs / 1000));

    // The busiest item's movement.
    reads = ServiceReads{};
    wall.restart();
    const Json movement = zuvo::waitFor(service.itemMovementAsOn(guid, asOn, busiestName));
    const double movementMs = wall.nsecsElapsed() / 1e6;
    printReads("item movement", reads);
    const double walkMs = movementMs - reads.ms;
    // Missing keys print as defaults, so an answer without a movement still gives a line, and the
    // check on "found" below then fails the run.
    std::printf(
        "  movement of %s (%s): %zu lines, %zu vouchers, load %.1f ms, walk %.1f ms (%.0f movements/s), "
        "closing %.3f valued %.2f\n",
        qPrintable(busiestName), movement.value("method", std::string()).c_str(), busiest,
        movement.value("txns", Json::array()).size(), reads.ms, walkMs, busiest / (walkMs / 1000),
        movement.value("closingQty", 0.0), movement.value("closingValue", 0.0));
    ok = ok && movement.value("found", false) && reads.transactions == 1;
    if (!ok)
        std::fprintf(stderr, "bench_stock_valuation: the service did not send the reads it should\n");
    return ok;
}

// Batch lines per voucher of a simulator company, from a small one of the same kind.
double batchLinesPerVoucher(const QString &simulator)
{
    StandInProcess sim;
    // The costing mix and the books' start must match those in syncCompany, or the ratio does not
    // carry over to the large company. The 4000 vouchers asked for here are the divisor below.
    if (!sim.start(simulator, {"--port", "0", "--company", "Calibration:7:4000", "--costing-mix",
                               "--books-from", "20240401"}))
        return 0;
    const Json summary = sim.control("GET", "/_sim/summary?company=Calibration");
    // With 10000 batch lines this gives 2.5 per voucher, and main then asks for 200000 / 2.5 =
    // 80000 vouchers. A reply without the count gives 0, which main takes as a failure, like a
    // simulator that did not start.
    return summary.value("batch_lines", Json::object()).value("rows", 0.0) / 4000.0;
}

// Returns 0 when synced and 1 when the simulator did not start; `guid` receives the id the
// simulator gave the company.
int syncCompany(const QString &simulator, const QString &company, int vouchers, QString &guid)
{
    // Held by this scope because both sync steps below read from it.
    StandInProcess sim;
    if (!sim.start(simulator,
                   {"--port", "0", "--company", company + QStringLiteral(":7:") + QString::number(vouchers),
                    "--costing-mix", "--books-from", "20240401", "--max-recorded", "2000"})) {
        std::fprintf(stderr, "bench_stock_valuation: tally-sim did not start\n");
        return 1;
    }
    // The simulator was started with one company, so the loop leaves that one's guid.
    for (const Json &c : sim.control("GET", "/_sim/companies").value("companies", Json::array()))
        guid = QString::fromStdString(c.value("guid", std::string()));
    // The port is known only once the simulator runs, so the address is stored now and the
    // settings are loaded after it.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim.url());
    zuvo::waitFor(AppConfig::load());
    installPorts();
    SyncService sync;
    QElapsedTimer t;
    t.start();
    zuvo::waitFor(sync.syncCompany());
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid));
    zuvo::waitFor(sync.syncAllData({}));
    std::printf("synced %d vouchers in %.1f s\n", vouchers, t.elapsed() / 1000.0);
    return 0;
}

} // namespace

// Exits with 0 when the figures were taken or no database was named. It exits with 1 when the
// connection, sign-in, sizing, sync or cleanup fails, a read is refused, or the results or read
// counts are not as expected.
int main(int argc, char **argv)
{
    // A home of our own: the local store, the reply cache and the preferences stay out of the user's.
    QTemporaryDir home;
    // `home` is declared first, so the directory is removed only after the application, the
    // connection and the signed-in stack are gone.
    useOwnHome(home.path());
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures show as they come, also into a file
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("The stock calculation screen's all-items valuation over a synced "
                       "simulator company, through the backend stand-in"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("movements"), QStringLiteral("batch lines in the company (200000)"),
                   QStringLiteral("n"), QStringLiteral("200000")});
    cli.addOption({QStringLiteral("as-on"),
                   QStringLiteral("valuation date, yyyymmdd (20260331, the books' end)"),
                   QStringLiteral("date"), QStringLiteral("20260331")});
    cli.addOption(
        {QStringLiteral("reuse"), QStringLiteral("keep the synced company for the next run, and use the "
                                                 "one a run kept")});
    cli.addOption({QStringLiteral("bin-dir"), QStringLiteral("where tally-sim, userpool and backend are"),
                   QStringLiteral("dir"), QCoreApplication::applicationDirPath()});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_stock_valuation: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    // The app takes its connection as separate settings, while Pg and the stack take the whole
    // text; splitting it here points all of them at the same database. This comes before the stack
    // is started.
    for (const auto &[setting, key] :
         {std::pair{settings::kPgHost, "host"}, std::pair{settings::kPgPort, "port"},
          std::pair{settings::kPgDatabase, "dbname"}, std::pair{settings::kPgUser, "user"},
          std::pair{settings::kPgPassword, "password"}, std::pair{settings::kPgCa, "sslrootcert"}})
        DeploymentSettings::setOverride(setting, dsnValue(dsn, key));
    PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
    log::setSink([](const QString &) {});

    const int movements = cli.value(QStringLiteral("movements")).toInt();
    const QString asOn = cli.value(QStringLiteral("as-on"));
    const bool reuse = cli.isSet(QStringLiteral("reuse"));
    const QString bin = cli.value(QStringLiteral("bin-dir"));
    // With --reuse the name carries the size, as in "Stock Bench 200000", so runs of one size
    // share a company and other sizes get their own. Otherwise ten random hex digits keep runs
    // apart in a shared database.
    const QString company =
        reuse ? QStringLiteral("Stock Bench %1").arg(movements)
              : QStringLiteral("Stock Bench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    Pg pg(dsn);
    if (!pg.ok()) {
        std::fprintf(stderr, "bench_stock_valuation: cannot connect to the database\n");
        return 1;
    }

    // The user pool and the backend, as the local run starts them; the user signs in for real.
    SignedInStack stack;
    stack.start(bin, dsn, QString::fromLatin1(kEmail), QString::fromLatin1(kAccount),
                QStringLiteral("Stock Bench"));
    if (!stack.error.isEmpty()) {
        std::fprintf(stderr, "bench_stock_valuation: %s\n", qPrintable(stack.error));
        return 1;
    }

    // The company, synced once by the app's own sync (kept and found again with --reuse).
    QString guid;
    QString kept;
    if (reuse)
        pg.run(QStringLiteral(
                   "SELECT company_guid FROM user_data.companies WHERE company_name = $1 AND sync_process = "
                   "'complete' AND account_id = $2"),
               {company.toUtf8(), QByteArray(kAccount)}, &kept);
    if (!kept.isEmpty()) {
        guid = kept;
        std::printf("reusing the synced company %s\n", qPrintable(company));
    } else {
        const double perVoucher = batchLinesPerVoucher(bin + QStringLiteral("/tally-sim"));
        if (perVoucher <= 0) {
            std::fprintf(stderr, "bench_stock_valuation: cannot size the company\n");
            return 1;
        }
        // Rounded up, so a part voucher becomes a whole one: 200000 lines at 2.3 each ask for
        // 86957. The ratio comes from a small sample, so the stored count is printed beside the
        // number asked for.
        if (syncCompany(bin + QStringLiteral("/tally-sim"), company, int(std::ceil(movements / perVoucher)),
                        guid) != 0)
            return 1;
    }
    // The schema is put into the statements as text, since an identifier cannot be a bound
    // parameter.
    const QString schema = AwsSyncService::_getSchemaName(guid);
    QString stored;
    // Counts every stored batch line, whatever its date or its voucher's state, so it can be more
    // than the movements valued as on the date.
    pg.run(QStringLiteral("SELECT COUNT(*) FROM %1.voucher_batch_allocations").arg(schema), {}, &stored);
    std::printf("company %s: %s movement lines synced (asked for %d)\n", qPrintable(company),
                qPrintable(stored), movements);

    // A backend may refuse a read of a large company; the service's figures still follow.
    int status = 0;
    try {
        // The screen's state fills the four type lists before a run.
        ServiceReads reads;
        StockCalculationValuation v(countedQuery(&reads));
        v._purchaseTypes = zuvo::waitFor(v._childVoucherTypeNames(guid, QStringLiteral("Purchase")));
        v._salesTypes = zuvo::waitFor(v._childVoucherTypeNames(guid, QStringLiteral("Sales")));
        v._debitNoteTypes = zuvo::waitFor(v._childVoucherTypeNames(guid, QStringLiteral("Debit Note")));
        v._creditNoteTypes = zuvo::waitFor(v._childVoucherTypeNames(guid, QStringLiteral("Credit Note")));
        // The same day as the "--books-from" that syncCompany gives the simulator; change the two
        // together.
        const QString booksStart = QStringLiteral("20240401");

        // The whole run, as the screen runs it.
        reads = ServiceReads{};
        // Reset after the sync and the type lists, so the peak belongs to the run below.
        resetPeakRss();
        QElapsedTimer wall;
        wall.start();
        const QList<AverageCostResult> results =
            zuvo::waitFor(v.calculateAllAverageCost(guid, booksStart, asOn));
        const double wholeMs = wall.nsecsElapsed() / 1e6;
        // Taken before the directory is built a second time, which would otherwise raise the peak.
        const double peakMb = peakRssMb();
        // Kept now, because the reads for the separate valuation go on adding to the same counter.
        const double runLoadMs = reads.ms;

        // The valuation alone, over the directory the run reads (best of three).
        const QList<StockItemInfo> items = zuvo::waitFor(v.fetchAllStockItems(guid));
        QHash<QString, QString> checkpoints;
        const StockDirectory directory =
            zuvo::waitFor(v.buildStockDirectoryWithBatch(guid, asOn, items, checkpoints, {}));
        size_t lines = 0;
        // The directory nests by item, godown and batch, and the lines are in the innermost lists;
        // their number is the basis of the movements per second.
        for (const auto &[g, entry] : directory)
            for (const auto &[godown, batches] : entry)
                for (const auto &[key, list] : batches)
                    lines += list.size();
        std::map<std::string, int> methods;
        for (const StockItemInfo &item : items)
            ++methods[item.costingMethod.toStdString()];
        double valueMs = 1e300, total = 0;
        // Stands in for an item without an entry in the directory, so that it is still valued and
        // the rounds cover the full list.
        const StockDirectoryEntry none;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer t;
            t.start();
            for (const StockItemInfo &item : items) {
                const StockDirectoryEntry *entry = directory.find(item.stockItemGuid);
                // Adds up over all three rounds, which is why the printed closing value is total /
                // 3.
                total += v.valueItem(entry ? *entry : none, item, booksStart, asOn).closingValue();
            }
            valueMs = std::min(valueMs, t.nsecsElapsed() / 1e6);
        }

        // The reference: one statement over libpq on the same rows.
        QElapsedTimer ref;
        ref.start();
        // For an item with 10 in for 1000 and 4 out, the statement gives a net quantity of 6 at
        // 1000 / 10 = 100 each, so a value of 600. It returns a row only for items with movements,
        // so the count may be below the number of items.
        const int refRows =
            pg.run(QString::fromLatin1(kReferenceSql).arg(schema), {guid.toUtf8(), asOn.toUtf8()});
        const double refMs = ref.nsecsElapsed() / 1e6;

        std::printf("movements %zu (as on %s); items %lld:", lines, qPrintable(asOn),
                    static_cast<long long>(items.size()));
        for (const auto &[method, n] : methods)
            std::printf(" %s %d;", method.c_str(), n);
        std::printf("\nresults %lld, closing value %.2f\n", static_cast<long long>(results.size()),
                    total / 3);
        std::printf("load (runReadQuery)  %10.1f ms\n", runLoadMs);
        std::printf("valuation in the run %10.1f ms\n", wholeMs - runLoadMs);
        std::printf("whole run            %10.1f ms   %10.0f items/s   %10.0f movements/s\n", wholeMs,
                    items.size() / (wholeMs / 1000), lines / (wholeMs / 1000));
        std::printf("valuation alone      %10.1f ms   %10.0f items/s   %10.0f movements/s   (goal 500000)\n",
                    valueMs, items.size() / (valueMs / 1000), lines / (valueMs / 1000));
        std::printf("peak memory          %10.0f MB   (goal under 1024 at 200000 movements)\n", peakMb);
        std::printf("SQL reference        %10.1f ms   (%d items)\n", refMs, refRows);
        // The whole run, reads included, against the one statement: 600 ms against 300 ms prints
        // 2.00.
        std::printf("ratio %.2f\n", wholeMs / refMs);
        // Every item needs a result, even one without movements. The reference fails the run only
        // when its statement failed (-1).
        status = results.size() == items.size() && refRows >= 0 ? 0 : 1;
    } catch (const ApiException &e) {
        std::printf("stock calculation screen: the backend refused a read: %s\n", e.what());
        // The screen's figures are printed at the end of the block above, so a refusal leaves them
        // out; the service is still measured below.
        status = 1;
    }
    if (!benchService(guid, asOn))
        status = 1;

    if (!reuse) {
        // Only the statements that contain $1 get the guid, as the server rejects a parameter the
        // statement does not use. A failed statement marks the run but does not stop the others.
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
