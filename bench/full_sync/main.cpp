// A full sync of a large simulated company into a fresh company schema, then an incremental sync
// after some vouchers change: wall time of each, split into Tally fetch, parse, cloud write and
// linking (in the voucher stage these overlap, so they add up to more than the wall), the wall
// over the slowest of them, vouchers per second, CPU time and the process's peak memory during
// each run; then the incremental run's wall as a share of the full one's.
//
//   bench_full_sync [--dsn "host=... user=... password=... sslrootcert=..."] [--vouchers 50000]
//                   [--changes 100] [--months 24] [--tally-sim PATH] [--plain-writes]
// Without a database (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "database/database_helper.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "services/cloud/aws_sync_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "services/tally/preflight/tally_sync_preflight_service.h"
#include "sync_limits.h"
#include "sync_timeline.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <httplib.h>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

// Runs a simulator as a child process, points the app's own sync at it and at the database through
// process-wide settings and hooks, and times two syncs of one company. A shared SyncTimeline is
// fed by log lines, SQL statements and voucher work events, and timedRun brackets each sync with
// its start and finish. After the full sync, its recorded requests and written rows are replayed
// alone to give limits to hold it against. Only then are vouchers altered for the incremental
// sync. The hooks refer to locals of main, so they are taken off before the clean-up.
QString dsnValue(const QString &dsn, const char *key)
{
    // The key must follow a space or the start of the text and touch its equals sign, so "host"
    // does not match inside "hostaddr=". The quoted form is tried first: password='a b' gives a b,
    // where the plain form would stop at the space. A key that is absent gives an empty string.
    const QRegularExpression re(QStringLiteral(R"((?:^|\s)%1=('[^']*'|\S+))").arg(QLatin1String(key)));
    QString v = re.match(dsn).captured(1);
    return v.startsWith(QLatin1Char('\'')) ? v.mid(1, v.size() - 2) : v;
}

// Peak resident memory since the last reset, in MB; the reset needs Linux 4.0 or later.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives this figure in kB: "VmHWM: 204800 kB" is cut to 204800 and becomes 200 MB.
    // Where the file or the line is absent the result is 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Brings the peak back to the memory resident now, not to zero, so a later run's peak still
// includes what earlier work left in the process. If the file cannot be opened, the peak goes on
// covering the whole life of the process.
void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Owns the child process and knows its address only after start has returned true, so control and
// url are of use from then on.
class Simulator
{
public:
    bool start(const QString &program, const QString &company, int vouchers, int months)
    {
        // With both streams merged, the listening line is found whichever one the program prints
        // it to.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets the system choose a free port, so runs side by side do not collide; the real
        // port has to be read from the output. The company argument joins name and voucher count,
        // as in "Bench ab12:11:50000".
        m_process.start(program,
                        {"--port", "0", "--company",
                         company + QStringLiteral(":11:") + QString::number(vouchers), "--books-from",
                         "20240401", "--months", QString::number(months), "--max-recorded", "2000"});
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression listening(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:(\\d+))"));
        QString output;
        QElapsedTimer waited;
        waited.start();
        // Output is gathered over several reads, since the line need not come in the first one.
        // After 60 s without it the URL is still empty, which start reports as false.
        while (waited.elapsed() < 60000 && m_url.isEmpty()) {
            m_process.waitForReadyRead(200);
            output += QString::fromUtf8(m_process.readAll());
            if (const auto m = listening.match(output); m.hasMatch()) {
                m_url = m.captured(1);
                m_port = m.captured(2).toInt();
            }
        }
        return !m_url.isEmpty();
    }
    ~Simulator()
    {
        if (m_process.state() != QProcess::NotRunning) {
            // Waiting after the kill lets the child be reaped before its QProcess is destroyed,
            // which would otherwise warn about a running process.
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Uses a new connection for each call and waits up to 300 s for a reply. No reply or a status
    // other than 200 gives a null value; a body that is not JSON gives a discarded one instead of
    // an exception. Any method but "GET" is sent as a POST.
    Json control(const std::string &method, const std::string &path, const std::string &body = {})
    {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(300);
        auto res =
            method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), body, "application/json");
        return res && res->status == 200 ? Json::parse(res->body, nullptr, false) : Json();
    }
    const QString &url() const { return m_url; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_url;
    int m_port = 0;
};

// Built in a plain function: see utils/coro.h.
std::optional<AccountMembership> benchOwner()
{
    return AccountMembership::fromJson(
        Json{{"account_id", "bench"}, {"account_name", "Bench"}, {"role", "owner"}});
}

// Stands in for the app around the sync: a fixed owner, a log kept in memory and a direct write of
// the company's state. The log port holds logRows by reference, so the list must outlive any sync
// that can still write to it.
void installPorts(QStringList &logRows)
{
    auto &ports = SyncPorts::instance();
    ports.confirmedMembership = []() -> QCoro::Task<std::optional<AccountMembership>> {
        const std::optional<AccountMembership> owner = benchOwner();
        co_return owner;
    };
    ports.logSync = [&logRows](std::optional<QString>, QString, QString notes,
                               QString status) -> QCoro::Task<> {
        logRows << status + QStringLiteral(" ") + notes;
        co_return;
    };
    // Both arguments are taken by value because the coroutine still needs them after its first
    // wait, when a caller's temporaries could be gone.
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

// Times come in two units: the array, indexed by the timeline's kinds, is in milliseconds, the
// rest in seconds. An empty failure means the run finished; a failed run keeps the figures up to
// where it stopped.
struct RunFigures
{
    double wallSeconds = 0;
    std::array<double, SyncTimeline::KindCount> ms{};
    double cpuSeconds = 0;
    double peakMb = 0;
    QString failure;
};

// Takes a function, not a task, because a QCoro task starts working as soon as it is called; this
// way the work begins after the clocks do.
RunFigures timedRun(SyncTimeline &timeline, const std::function<QCoro::Task<SyncResult>()> &run)
{
    RunFigures figures;
    resetPeakRss();
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu = std::clock();
    timeline.start();
    try {
        zuvo::waitFor(run());
    } catch (const std::exception &e) {
        figures.failure = QString::fromUtf8(e.what());
    }
    // Reached after a caught failure too, so the timeline is closed before the next run starts it
    // again.
    figures.ms = timeline.finish();
    figures.wallSeconds = wall.elapsed() / 1000.0;
    // Counts the CPU time of all threads in this process, so it can exceed the wall time. The
    // simulator and the database server are separate processes and are not in it.
    figures.cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    figures.peakMb = peakRssMb();
    return figures;
}

// The wall time over the slowest kind of work ("other" is not one).
double overSlowest(const RunFigures &f)
{
    // Relies on the kinds of work standing before Other in the enum. With 40000 ms of fetch, 60000
    // ms of writes and a wall of 66 s, the result is 66 / 60 = 1.10; near 1 means the other work
    // was hidden behind the slowest. Nothing measured gives 0.
    const double slowest = *std::max_element(f.ms.begin(), f.ms.begin() + SyncTimeline::Other) / 1000.0;
    return slowest > 0 ? f.wallSeconds / slowest : 0;
}

// The widths and the order of the kinds must match the header that main prints. The count is the
// run's own: all vouchers for the full sync, only the altered ones for the incremental.
void printRun(const char *label, const RunFigures &f, double vouchers)
{
    std::printf("%-12s %8.1f %11.0f", label, f.wallSeconds, vouchers / f.wallSeconds);
    for (double ms : f.ms)
        std::printf(" %11.1f", ms / 1000.0);
    std::printf(" %12.2f %8.1f %10.0f\n", overSlowest(f), f.cpuSeconds, f.peakMb);
    if (!f.failure.isEmpty())
        std::printf("  (run failed: %s)\n", qPrintable(f.failure));
}

} // namespace

int main(int argc, char **argv)
{
    // A home of our own: the local store, the reply cache and the preferences stay out of the user's.
    QTemporaryDir home;
    // Set before the application object and before any path is looked up. The XDG variables would
    // win over HOME, so they are cleared as well.
    qputenv("HOME", home.path().toUtf8());
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(var);
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Full and incremental sync benchmark against tally-sim"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("vouchers"), QStringLiteral("vouchers in the company (50000)"),
                   QStringLiteral("n"), QStringLiteral("50000")});
    cli.addOption({QStringLiteral("changes"),
                   QStringLiteral("vouchers altered before the incremental sync (100)"), QStringLiteral("n"),
                   QStringLiteral("100")});
    cli.addOption({QStringLiteral("months"), QStringLiteral("months of books (24)"), QStringLiteral("n"),
                   QStringLiteral("24")});
    cli.addOption({QStringLiteral("tally-sim"), QStringLiteral("the simulator program"),
                   QStringLiteral("path"),
                   QCoreApplication::applicationDirPath() + QStringLiteral("/tally-sim")});
    cli.addOption({QStringLiteral("plain-writes"),
                   QStringLiteral("write the fresh copy as any other schema (no COPY, deletes and linking "
                                  "statements), to compare")});
    cli.process(app);
    AwsSyncService::instance()._setFreshShortcuts(!cli.isSet(QStringLiteral("plain-writes")));
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_full_sync: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    // The sync connects through these separate settings, while the helpers that copy rows and find
    // the server process take the connection text itself; both have to lead to the same database.
    DeploymentSettings::setOverride(settings::kPgHost, dsnValue(dsn, "host"));
    DeploymentSettings::setOverride(settings::kPgPort, dsnValue(dsn, "port"));
    DeploymentSettings::setOverride(settings::kPgDatabase, dsnValue(dsn, "dbname"));
    DeploymentSettings::setOverride(settings::kPgUser, dsnValue(dsn, "user"));
    DeploymentSettings::setOverride(settings::kPgPassword, dsnValue(dsn, "password"));
    DeploymentSettings::setOverride(settings::kPgCa, dsnValue(dsn, "sslrootcert"));
    // In place before the simulator's address and the company's guid are saved below, so both stay
    // in memory.
    PreferencesStore::setInstance(std::make_unique<MemoryPreferencesStore>());
    CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());

    const int vouchers = cli.value(QStringLiteral("vouchers")).toInt();
    const int changes = cli.value(QStringLiteral("changes")).toInt();
    const int months = cli.value(QStringLiteral("months")).toInt();
    // Ten random hex digits give each run a company name of its own.
    const QString company = QStringLiteral("Bench ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    Simulator sim;
    if (!sim.start(cli.value(QStringLiteral("tally-sim")), company, vouchers, months)) {
        std::fprintf(stderr, "bench_full_sync: tally-sim did not start\n");
        return 1;
    }
    QString guid;
    const Json listed = sim.control("GET", "/_sim/companies");
    // The simulator was started with a single company, so the last guid seen is the one wanted.
    for (const Json &c : listed.value("companies", Json::array()))
        guid = QString::fromStdString(c.value("guid", std::string()));
    // The address is stored first because the configuration is loaded from the preferences right
    // after.
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, sim.url());
    zuvo::waitFor(AppConfig::load());

    QStringList logRows;
    installPorts(logRows);
    SyncTimeline timeline;
    QStringList errors;
    // The sink sees each log line twice over: the timeline reads it as a mark in time, and lines
    // that speak of errors or losses are kept for the report at the end.
    log::setSink([&](const QString &line) {
        timeline.logLine(line);
        if (line.contains(QLatin1String("ERR")) || line.contains(QLatin1String("lost")))
            errors << line;
    });
    AwsSyncService::instance().setStatementObserver([&](const QString &sql) { timeline.statement(sql); });
    SyncService::setVoucherWorkObserver(
        [&](SyncService::VoucherWork work, bool begins) { timeline.voucherWork(work, begins); });

    SyncService sync;
    // The company itself is synced before the recorder, the CPU reading and the timed run begin,
    // so its cost is not part of the full figure.
    zuvo::waitFor(sync.syncCompany());
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid));

    std::printf("bench_full_sync: %d vouchers over %d months, then %d altered\n", vouchers, months, changes);
    std::printf("%-12s %8s %11s", "run", "wall s", "vouchers/s");
    for (int k = 0; k < SyncTimeline::KindCount; ++k)
        std::printf(" %11s", SyncTimeline::name(SyncTimeline::Kind(k)));
    std::printf(" %12s %8s %10s\n", "wall/slowest", "cpu s", "peak MB");
    RequestRecorder requests;
    requests.start();
    const qint64 postmaster = postmasterPid(dsn);
    // These readings are running totals, so one is taken on each side of the run and the
    // difference is the run's share.
    const SyncCpu cpuBefore = syncCpuNow(sim.pid(), 0, postmaster);
    // This clock reports to the timeline, which later gives both the pauses asked for and the
    // pauses slept. It is taken away right after the full run, so the incremental one does not go
    // through it.
    Clock::setInstance(std::make_unique<SyncTimeline::PauseClock>(timeline));
    const RunFigures full = timedRun(timeline, [&]() { return sync.syncAllData({}); });
    Clock::setInstance(nullptr);
    const SyncCpu cpu = syncCpuNow(sim.pid(), 0, postmaster) - cpuBefore;
    requests.stop();
    printRun("full", full, vouchers);
    // Where the full sync's wall went, in parts that do not overlap.
    for (const auto &[part, seconds] : timeline.disjoint())
        std::printf("  %-52s %8.2f s\n", part.c_str(), seconds);
    std::printf("  CPU s: main thread %.1f, other threads %.1f, simulator %.1f, PostgreSQL %.1f\n", cpu.main,
                cpu.otherThreads, cpu.simulator, cpu.postgres);
    // Its limits: the same replies fetched alone, and a COPY of the rows it wrote.
    const LimitTime fetched = fetchRepliesAlone(requests.requests(), requests.mostInFlight());
    const LimitTime pacedFetch = fetchRepliesPaced(requests.requests(), requests.mostInFlight());
    const LimitTime copied = copyRowsIntoEmptySchema(dsn, AwsSyncService::_getSchemaName(guid));
    // Fetching and writing can overlap, so the slower of the two alone is the bound, not their
    // sum: 40 s of fetch and 55 s of COPY give 55 s, and the goal of 1.3x allows 71.5 s.
    const double limit = std::max(fetched.seconds, copied.seconds);
    std::printf(
        "fetching its %lld replies alone %.1f s%s; COPY of its %lld rows %.1f s%s\n", fetched.count,
        fetched.seconds,
        fetched.error.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + fetched.error + QLatin1Char(')')),
        copied.count, copied.seconds,
        copied.error.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + copied.error + QLatin1Char(')')));
    // Each kind of write in the voucher stage beside a COPY of the same table's rows alone.
    std::printf("  voucher stage's writes, statement to next statement:\n");
    for (const auto &[what, seconds] : timeline.writesByStatement())
        std::printf("    %-50s %8.2f s\n", what.c_str(), seconds);
    std::printf("  writes outside the voucher stage, statement to next sign (0.2 s or more):\n");
    // Short entries are left out here and in the COPY list below, so the printed lines need not
    // add up to the totals.
    for (const auto &[what, seconds] : timeline.outsideWritesByStatement())
        if (seconds >= 0.2)
            std::printf("    %-50s %8.2f s\n", what.c_str(), seconds);
    std::printf("  COPY alone, per table:\n");
    for (const auto &[table, seconds] : copied.tables)
        if (seconds >= 0.01)
            std::printf("    %-50s %8.2f s\n", qPrintable(table), seconds);
    // With no limit measured the ratio prints as 0.00 and the goal counts as not met, which also
    // avoids a division by zero.
    std::printf("full sync within 1.3x the larger: %.2fx, %s\n", limit > 0 ? full.wallSeconds / limit : 0.0,
                limit > 0 && full.wallSeconds <= 1.3 * limit ? "met" : "not met");
    // Tally is asked for one batch at a time with a pause after every tenth: the fetch with those
    // pauses is as near as a sync that keeps them can come.
    const double pacedLimit = std::max(pacedFetch.seconds, copied.seconds);
    std::printf("fetching its replies with the pauses the sync must keep %.1f s%s\n", pacedFetch.seconds,
                pacedFetch.error.isEmpty()
                    ? ""
                    : qPrintable(QStringLiteral(" (") + pacedFetch.error + QLatin1Char(')')));
    // A paced fetch that ended in an error cannot meet the goal, since its time may cover only
    // part of the replies.
    std::printf("full sync within 1.3x max(that, COPY): %.2fx, %s\n",
                pacedLimit > 0 ? full.wallSeconds / pacedLimit : 0.0,
                pacedLimit > 0 && pacedFetch.error.isEmpty() && full.wallSeconds <= 1.3 * pacedLimit
                    ? "met"
                    : "not met");
    // Pauses are added to the plain fetch because nothing is fetched during them. With 40 s of
    // fetch, 12 s slept and 10 s asked, a full sync of 65 s is 1.25x of the first sum and 1.30x of
    // the second.
    const double paused = fetched.seconds + timeline.pausedMs() / 1000.0;
    std::printf(
        "fetching alone with the sync's pauses between batches (%.1f s): %.1f s; full sync %.2fx of it\n",
        timeline.pausedMs() / 1000.0, paused, paused > 0 ? full.wallSeconds / paused : 0.0);
    // The pauses as asked, not as slept: a pause that overslept on a busy loop is the sync's own cost.
    const double paced = fetched.seconds + timeline.pausesAskedMs() / 1000.0;
    std::printf(
        "fetching alone plus the pauses the pacing requires (%.1f s): %.1f s; full sync %.2fx of it\n",
        timeline.pausesAskedMs() / 1000.0, paced, paced > 0 ? full.wallSeconds / paced : 0.0);
    // Has to follow the replays above, which ask the simulator for the full sync's replies again
    // and need the books unchanged.
    sim.control("POST", "/_sim/alter",
                Json{{"company", company.toStdString()}, {"count", changes}, {"salt", 17}}.dump());
    const RunFigures incremental = timedRun(timeline, [&]() { return sync.syncIncrementalData({}); });
    printRun("incremental", incremental, changes);
    // A full sync of 120 s and an incremental one of 3 s print 2.5 %.
    std::printf("incremental / full: %.1f %% of the wall time\n",
                full.wallSeconds > 0 ? 100.0 * incremental.wallSeconds / full.wallSeconds : 0.0);

    const QString schema = AwsSyncService::_getSchemaName(guid);
    auto &cloud = AwsSyncService::instance();
    // The statement, work and log hooks refer to the timeline and lists in this function. Taking
    // them off here also keeps the clean-up's own statements out of the figures.
    cloud.setStatementObserver(nullptr);
    SyncService::setVoucherWorkObserver(nullptr);
    log::setSink([](const QString &) {});
    // Only a failed sync or a failed clean-up changes the exit code; a missed goal is just
    // printed.
    int status = full.failure.isEmpty() && incremental.failure.isEmpty() ? 0 : 1;
    try {
        // A failed run may have left no usable connection, and the clean-up has to be tried after
        // such a run too.
        zuvo::waitFor(cloud._ensureConnection());
        const QString stored = zuvo::waitFor(cloud.exec(QStringLiteral("SELECT COUNT(*) FROM ") + schema +
                                                        QStringLiteral(".vouchers")))
                                   .text(0, 0);
        std::printf("cloud vouchers: %s of %d; sync log: %s\n", qPrintable(stored), vouchers,
                    qPrintable(logRows.join(QStringLiteral(" | "))));
        for (const QString &e : errors.mid(0, 5))
            std::printf("  %s\n", qPrintable(e));
        // A schema name cannot be bound as a parameter, so it is joined into the text; the guid
        // below is a value and is bound.
        zuvo::waitFor(
            cloud.exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE")));
        std::vector<CloudValue> params{CloudValue(guid)};
        // Access rows go before the company row, so a stop between the two leaves none that names
        // a company already deleted. The parameters are passed without a move because the next
        // statement uses them again.
        zuvo::waitFor(cloud.exec(
            QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = $1"), params));
        zuvo::waitFor(
            cloud.exec(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), params));
        zuvo::waitFor(cloud._closeExisting());
    } catch (const std::exception &e) {
        // All the steps share one try, so the first failure skips the rest, and the schema or the
        // rows of this run may remain in the database.
        std::fprintf(stderr, "bench_full_sync: clean-up failed: %s\n", e.what());
        status = 1;
    }
    return status;
}
