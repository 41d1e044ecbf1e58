// The insight decks' reads as a user's deck makes them, through the backend stand-in's
// "runReadQuery" as a signed-in owner, over a large synced simulator company: each read's time, the
// statements it sent and its largest reply against the stand-in's caps, and in the same run the
// same statements straight over libpq as the reference. The deck's "today" is the books' last day.
//
//   bench_deck_reads [--dsn "host=... user=... password=... sslrootcert=..."] [--vouchers 50000]
//                    [--reuse] [--bin-dir DIR]
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "bench_stack.h"
#include "deck_read_meter.h"
#include "decks/onb_burn_repository.h"
#include "decks/onb_outstanding_repository.h"
#include "decks/onb_sales_repository.h"
#include "services/cloud/aws_sync_service.h"
#include "sim_company_sync.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

const char kEmail[] = "deck-bench@zuvo.local";
const char kAccount[] = "deck-bench";

// The system clock on a fixed day, so the windows fall on the books.
class DayClock : public Clock
{
public:
    explicit DayClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override { return m_system.sleep(duration); }
    std::unique_ptr<RepeatingTimer> every(std::chrono::milliseconds interval,
                                          std::function<void()> tick) override
    {
        return m_system.every(interval, std::move(tick));
    }

private:
    QDateTime m_now;
    SystemClock m_system;
};

struct Company
{
    QString guid;
    QString error;
};

Company syncCompany(const QString &simulator, const QString &name, int vouchers)
{
    StandInProcess sim;
    SyncService sync;
    QElapsedTimer t;
    t.start();
    const SimCompanySync started = startSimCompany(sim, sync, simulator, name, vouchers, 24,
                                                   QStringLiteral("20240401"), QString::fromLatin1(kAccount));
    if (!started.error.isEmpty())
        return {QString(), started.error};
    try {
        zuvo::waitFor(sync.syncAllData({}));
    } catch (const std::exception &e) {
        return {QString(), QStringLiteral("the sync failed: ") + QString::fromUtf8(e.what())};
    }
    std::printf("synced %d vouchers in %.1f s\n", vouchers, t.elapsed() / 1000.0);
    return {started.guid, QString()};
}

} // namespace

int main(int argc, char **argv)
{
    // A home of our own: the local store, the reply cache and the preferences stay out of the user's.
    QTemporaryDir home;
    useOwnHome(home.path());
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures show as they come, also into a file
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "The insight decks' reads through the backend stand-in over a synced simulator company"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers in the company (50000)"),
                   QStringLiteral("n"), QStringLiteral("50000")});
    cli.addOption(
        {QStringLiteral("reuse"), QStringLiteral("keep the synced company for the next run, and use the "
                                                 "one a run kept")});
    cli.addOption({QStringLiteral("bin-dir"), QStringLiteral("where tally-sim, userpool and backend are"),
                   QStringLiteral("dir"), QCoreApplication::applicationDirPath()});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_deck_reads: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    useBenchDatabase(dsn);
    log::setSink([](const QString &) {});

    const int vouchers = cli.value(QStringLiteral("vouchers")).toInt();
    const bool reuse = cli.isSet(QStringLiteral("reuse"));
    const QString bin = cli.value(QStringLiteral("bin-dir"));
    const QString company =
        reuse ? QStringLiteral("Deck Bench %1").arg(vouchers)
              : QStringLiteral("Deck Bench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    ReferenceReader lookup(dsn, QStringLiteral("public"));
    if (!lookup.ok()) {
        std::fprintf(stderr, "bench_deck_reads: cannot connect to the database\n");
        return 1;
    }

    // The user pool and the backend, as the local run starts them; the user signs in for real.
    SignedInStack stack;
    stack.start(bin, dsn, QString::fromLatin1(kEmail), QString::fromLatin1(kAccount),
                QStringLiteral("Deck Bench"));
    if (!stack.error.isEmpty()) {
        std::fprintf(stderr, "bench_deck_reads: %s\n", qPrintable(stack.error));
        return 1;
    }

    // The company, synced once by the app's own sync (kept and found again with --reuse).
    QString guid;
    if (reuse) {
        const auto kept = lookup.rows(QStringLiteral("SELECT company_guid FROM user_data.companies WHERE "
                                                     "company_name = $1 AND sync_process = 'complete' AND "
                                                     "account_id = $2"),
                                      {company, QString::fromLatin1(kAccount)});
        if (!kept.empty()) {
            guid = kept.front().front();
            std::printf("reusing the synced company %s\n", qPrintable(company));
        }
    }
    if (guid.isEmpty()) {
        const Company synced = syncCompany(bin + QStringLiteral("/tally-sim"), company, vouchers);
        if (!synced.error.isEmpty()) {
            std::fprintf(stderr, "bench_deck_reads: %s\n", qPrintable(synced.error));
            return 1;
        }
        guid = synced.guid;
    }
    const QString schema = AwsSyncService::_getSchemaName(guid);
    ReferenceReader reference(dsn, schema);
    const auto span = lookup.rows(QStringLiteral("SELECT COUNT(*), MAX(date) FROM %1.vouchers").arg(schema));
    if (!reference.ok() || span.empty() || span.front()[1].size() != 8) {
        std::fprintf(stderr, "bench_deck_reads: the company has no vouchers\n");
        return 1;
    }
    const QDate booksEnd = QDate::fromString(span.front()[1], QStringLiteral("yyyyMMdd"));
    Clock::setInstance(std::make_unique<DayClock>(booksEnd.startOfDay().addSecs(12 * 3600)));
    std::printf("company %s: %s vouchers, books end %s (the deck's today)\n", qPrintable(company),
                qPrintable(span.front()[0]), qPrintable(span.front()[1]));

    // Right after a sync the planner may have no statistics yet, and the first reads can run out
    // of the stand-in's time; said here so such a run is read for what it is.
    const auto unanalysed =
        lookup.rows(QStringLiteral("SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = "
                                   "$1 AND last_analyze IS NULL AND last_autoanalyze IS NULL"),
                    {schema});
    if (!unanalysed.empty() && unanalysed.front().front() != QLatin1String("0"))
        std::printf("note: %s tables of the company have no planner statistics yet\n",
                    qPrintable(unanalysed.front().front()));

    DeckReadMeter meter(ApiClient::instance().callable());
    const auto db = std::make_shared<OnbRemoteDb>(guid, meter.call());
    std::vector<DeckReadFigure> figures;

    // Sales: This FY and Last FY, with and without compare, after one untimed read that warms the
    // database's cache for the deck and the reference alike.
    {
        const OnbSalesRepository sales(db);
        measureRead(
            QStringLiteral("warm-up: sales This FY"), meter, reference,
            [&] { zuvo::waitFor(sales.load(guid, false, OnbPeriod::build(OnbPeriodKind::thisFy))); }, true);
        for (const OnbPeriodKind kind : {OnbPeriodKind::thisFy, OnbPeriodKind::lastFy})
            for (const bool compare : {false, true}) {
                const OnbPeriod period = OnbPeriod::build(kind);
                const QString label =
                    QStringLiteral("sales %1%2").arg(period.label, compare ? " + compare" : "");
                figures.push_back(measureRead(label, meter, reference, [&] {
                    const OnbSalesSnapshot s = zuvo::waitFor(sales.load(guid, compare, period));
                    std::printf("  %s: net %.2f over %lld vouchers, %lld buckets\n",
                                qPrintable(s.period.windowLine()), s.net, static_cast<long long>(s.vouchers),
                                static_cast<long long>(s.series.size()));
                }));
            }
    }

    // Outstanding: the fast load of each side, as on the deck's today.
    for (const OnbOsSide side : {OnbOsSide::receivable, OnbOsSide::payable}) {
        const OnbOutstandingRepository outstanding(db, side);
        const QString label = QStringLiteral("outstanding %1").arg(onbOsSideText(side));
        figures.push_back(measureRead(label, meter, reference, [&] {
            const OnbOutstandingSnapshot s =
                zuvo::waitFor(outstanding.load(Clock::instance().now(), guid, false));
            std::printf("  as on %s: %lld parties owe %.2f, %lld on the other side %.2f\n",
                        qPrintable(s.asOfYmd), static_cast<long long>(s.parties.size()), s.total,
                        static_cast<long long>(s.otherSideParties.size()), s.otherSideTotal);
        }));
        std::printf("  ledger-lines statements: %zu\n", figures.back().statements - 3);
    }

    // Burn: last month (compared with the month before), the last three months and last FY, each
    // with and without compare, on one repository as a deck keeps it (the ledgers are read once,
    // in the warm-up).
    {
        OnbBurnRepository burn(db);
        const QDate today = Clock::instance().now().date();
        const QDate monthStart(today.year(), today.month(), 1);
        OnbPeriod lastMonth = OnbPeriod::custom(monthStart.addMonths(-1), monthStart.addDays(-1));
        lastMonth.label = QStringLiteral("Last month");
        lastMonth.compareFromYmd = dateToString(monthStart.addMonths(-2));
        lastMonth.compareToYmd = dateToString(monthStart.addMonths(-1).addDays(-1));
        measureRead(QStringLiteral("warm-up: burn ledgers"), meter, reference,
                    [&] { zuvo::waitFor(burn.load(guid, false, lastMonth)); });
        for (const OnbPeriod &period : {lastMonth, OnbPeriod::build(OnbPeriodKind::last3Months),
                                        OnbPeriod::build(OnbPeriodKind::lastFy)})
            for (const bool compare : {false, true}) {
                const QString label =
                    QStringLiteral("burn %1%2").arg(period.label, compare ? " + compare" : "");
                figures.push_back(measureRead(label, meter, reference, [&] {
                    const OnbBurnSnapshot s = zuvo::waitFor(burn.load(guid, compare, period));
                    std::printf("  %s: %.2f out over %lld vouchers, %lld sections, %lld cells\n",
                                qPrintable(s.period.windowLine()), s.totalBurn,
                                static_cast<long long>(s.outflowVouchers),
                                static_cast<long long>(s.sections.size()),
                                static_cast<long long>(s.cells.size()));
                }));
            }
    }

    int status = 0;
    double deckMs = 0, referenceMs = 0, slowest = 0;
    for (const DeckReadFigure &f : figures) {
        deckMs += f.ms;
        referenceMs += std::max(f.referenceMs, 0.0);
        slowest = std::max(slowest, f.ms);
        if (f.failed)
            status = 1;
    }
    std::printf("goals: each sales and outstanding load under 3000 ms, a year's burn under 5000 ms (slowest "
                "%.1f ms), no reply over the caps, ratio at most 3\n",
                slowest);

    if (!reuse) {
        lookup.rows(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        for (const char *table : {"company_access", "companies"})
            lookup.rows(
                QStringLiteral("DELETE FROM user_data.%1 WHERE company_guid = $1").arg(QLatin1String(table)),
                {guid});
    }
    std::printf("ratio %.2f\n", referenceMs > 0 ? deckMs / referenceMs : 0.0);
    return status;
}
