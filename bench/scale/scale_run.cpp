/*
 * Measures what one company size costs: a full and an incremental sync from a simulated company,
 * the stock valuations, the report engine and a plain copy as reference. runOneSize does all of it
 * in turn, while stockOf and booksCopyOf repeat one part over a company already in the database.
 * Each step leaves its figures in a SizeRun under fixed names, which the goals table looks up. The
 * order matters: the full sync's limits need its requests and its unchanged rows, so they precede
 * the incremental sync, and the company is dropped last. Log sink, clock and observers are
 * process-wide, so one sync is measured at a time.
 */
#include "scale_run.h"

#include "bench_stack.h"
#include "counted_reads.h"
#include "database/books_row_source.h"
#include "database/local_books_copy.h"
#include "plain_copy.h"
#include "reports/stock/stock_valuation_service.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "services/api/ask_zuvo_api.h"
#include "services/cloud/aws_sync_service.h"
#include "sim_company_sync.h"
#include "sync_limits.h"
#include "sync_timeline.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>

namespace zuvo::bench {

namespace {

const char kEmail[] = "scale-bench@zuvo.local";
const char kAccount[] = "scale-bench";

// Each item's quantity and amount over the lines the valuations read: one pass, the reference.
const char kSqlPass[] =
    "SELECT vba.stock_item_guid, SUM(CASE WHEN vba.is_deemed_positive = 1 THEN 1 ELSE -1 END * CASE WHEN "
    "split_part(COALESCE(vba.actual_qty, '0'), ' ', 1) ~ '^-?[0-9]+(\\.[0-9]+)?$' THEN "
    "split_part(vba.actual_qty, ' ', 1)::double precision ELSE 0 END) AS qty, SUM(abs(vba.amount)) AS "
    "amount, COUNT(*) AS lines FROM %1.vouchers v JOIN %1.voucher_batch_allocations vba ON vba.voucher_guid "
    "= v.voucher_guid WHERE v.company_guid = $1 AND v.date <= $2 AND v.is_deleted = 0 AND v.is_cancelled = "
    "0 AND v.is_optional = 0 GROUP BY vba.stock_item_guid";

// Its three placeholders are the company, the first day and the last day, in the order of the args
// array built in stockFigures. Unlike the statement above it names its tables without a schema and
// uses ? marks, as it goes through runReadQuery and not libpq.
const char kMonthSql[] =
    "SELECT v.voucher_guid, v.date, v.voucher_number, v.voucher_type, vba.stock_item_guid, vba.godown_name, "
    "vba.actual_qty, vba.amount, vba.is_deemed_positive FROM vouchers v JOIN voucher_batch_allocations vba "
    "ON vba.voucher_guid = v.voucher_guid WHERE v.company_guid = ? AND v.date >= ? AND v.date <= ? AND "
    "v.is_deleted = 0 ORDER BY v.date, v.master_id, vba.id";

// The first cell of a statement over libpq; empty on failure.
QString pgValue(PGconn *pg, const QString &sql, const std::vector<QByteArray> &params = {})
{
    // Only pointers are collected, so the byte arrays in params must live until PQexecParams
    // returns, as they do here.
    std::vector<const char *> values;
    for (const QByteArray &p : params)
        values.push_back(p.constData());
    PGresult *r = PQexecParams(pg, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    // Also stays empty when a query finds no rows or a statement returns none, such as a DROP;
    // only a real failure is printed. A caller that turns the result into a number gets 0 in these
    // cases.
    QString out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "bench_scale: %s", PQresultErrorMessage(r));
    PQclear(r);
    return out;
}

// Times one step of this process: its seconds and peak memory, or what it failed with.
template <typename Step> Measure timed(Step step, const char *process = "connector", qint64 otherPid = 0)
{
    Measure m;
    m.process = process;
    // Without the reset, the peak of an earlier and larger step would be read as this one's.
    resetPeakRss(otherPid);
    if (otherPid)
        resetPeakRss();
    QElapsedTimer t;
    t.start();
    // A throwing step does not end the bench: its message becomes the figure's failure. Seconds
    // and peak are filled in all the same, so a reader has to look at the failure before using
    // them.
    try {
        step();
    } catch (const std::exception &e) {
        m.failure = e.what();
    }
    m.seconds = t.nsecsElapsed() / 1e9;
    m.peakMb = peakRssMb(otherPid);
    return m;
}

void show(const char *name, const Measure &m)
{
    if (!m.failure.empty())
        std::printf("  %-44s FAILED: %s\n", name, m.failure.c_str());
    else
        std::printf("  %-44s %10.2f s %8.0f MB (%s)\n", name, m.seconds, m.peakMb, m.process.c_str());
}

// Shown first, because adding it moves m away.
void record(SizeRun &run, const char *name, Measure m)
{
    show(name, m);
    run.add(name, std::move(m));
}

void showCpu(const char *what, const SyncCpu &cpu, double wall)
{
    std::printf("  CPU s %s: connector main thread %.1f, its other threads %.1f, simulator %.1f, backend "
                "%.1f, PostgreSQL %.1f; total %.1f = %.2f cores over %.1f s\n",
                what, cpu.main, cpu.otherThreads, cpu.simulator, cpu.backend, cpu.postgres, cpu.total(),
                wall > 0 ? cpu.total() / wall : 0.0, wall);
}

// These go to values and not figures, so they travel in the JSON without adding rows to the
// printed table.
void addCpu(SizeRun &run, const std::string &what, const SyncCpu &cpu)
{
    run.values["cpu s " + what + ": connector main thread"] = cpu.main;
    run.values["cpu s " + what + ": connector other threads"] = cpu.otherThreads;
    run.values["cpu s " + what + ": simulator"] = cpu.simulator;
    run.values["cpu s " + what + ": backend"] = cpu.backend;
    run.values["cpu s " + what + ": postgres"] = cpu.postgres;
}

// Feeds one SyncTimeline from three process-wide hooks: log lines, SQL statements and the begin
// and end of voucher work. The hooks hold `this`, so the object must stay where it is until
// unwatch() has run.
struct Timeline
{
    SyncTimeline timeline;
    // Milliseconds per kind, indexed by the Kind's number, as finish() returned them.
    std::array<double, SyncTimeline::KindCount> ms{};

    void watch()
    {
        log::setSink([this](const QString &line) { timeline.logLine(line); });
        AwsSyncService::instance().setStatementObserver(
            [this](const QString &sql) { timeline.statement(sql); });
        SyncService::setVoucherWorkObserver(
            [this](SyncService::VoucherWork work, bool begins) { timeline.voucherWork(work, begins); });
    }
    // Static, as it touches only the process-wide hooks. The log sink is not put back to a former
    // one but replaced by one that drops each line.
    static void unwatch()
    {
        AwsSyncService::instance().setStatementObserver(nullptr);
        SyncService::setVoucherWorkObserver(nullptr);
        log::setSink([](const QString &) {});
    }
};

// Records the full sync with its stages, then the limits it is held against, then the incremental
// sync. The limits replay the full sync's own requests and copy its own rows, so nothing may alter
// the simulator or the schema before they are done.
void syncFigures(SizeRun &run, SyncService &sync, StandInProcess &sim, const QString &company,
                 const QString &schema, const ScaleOptions &o, qint64 backendPid)
{
    const qint64 postmaster = postmasterPid(o.dsn);
    Timeline t;
    t.watch();
    RequestRecorder requests;
    requests.start();
    // Installed for the full sync only and taken out right after it, so the limits and the
    // incremental sync below run without it.
    Clock::setInstance(std::make_unique<SyncTimeline::PauseClock>(t.timeline));
    t.timeline.start();
    // The CPU readings are running totals, so a step's share is the difference between one taken
    // just before it and one just after. The same pattern is used around each limit below.
    const SyncCpu cpuBefore = syncCpuNow(sim.pid(), backendPid, postmaster);
    Measure full = timed([&] { zuvo::waitFor(sync.syncAllData({})); });
    const SyncCpu fullCpu = syncCpuNow(sim.pid(), backendPid, postmaster) - cpuBefore;
    t.ms = t.timeline.finish();
    Clock::setInstance(nullptr);
    // Recording ends with the full sync, so the list replayed below holds its requests and none
    // sent later.
    requests.stop();
    record(run, "full sync", full);
    showCpu("of the full sync", fullCpu, full.seconds);
    addCpu(run, "full sync", fullCpu);
    double slowest = 0;
    // Stops short of Other, so time put down to no named stage cannot become the slowest one. This
    // relies on the named kinds coming before Other in the enum.
    for (int k = 0; k < SyncTimeline::Other; ++k) {
        const std::string name = std::string("full sync stage: ") + SyncTimeline::name(SyncTimeline::Kind(k));
        Measure stage{t.ms[size_t(k)] / 1000.0, -1, "connector", {}};
        show(name.c_str(), stage);
        run.add(name, stage);
        slowest = std::max(slowest, stage.seconds);
    }
    // The divisor of the goal on the slowest stage: stages of 40, 55 and 12 s leave 55 here, and a
    // wall up to 71.5 s meets it.
    run.values["full sync slowest stage s"] = slowest;
    for (const auto &[name, seconds] : t.timeline.disjoint()) {
        const Measure m{seconds, -1, "connector", {}};
        show(name.c_str(), m);
        run.add(name, m);
    }

    // Its limits, before anything changes in the simulator or the schema.
    const SyncCpu fetchBefore = syncCpuNow(sim.pid(), backendPid, postmaster);
    // Given the largest number of requests the sync had under way at once, so the reference is not
    // quicker merely for asking more in parallel.
    const LimitTime fetched = fetchRepliesAlone(requests.requests(), requests.mostInFlight());
    const SyncCpu fetchCpu = syncCpuNow(sim.pid(), backendPid, postmaster) - fetchBefore;
    // The peak is left at -1, not measured. The error's text becomes the failure; when there is
    // none it is empty, which counts as a step that ran.
    record(run, "fetching the full sync's replies alone",
           Measure{fetched.seconds, -1, "connector", fetched.error.toStdString()});
    const LimitTime paced = fetchRepliesPaced(requests.requests(), requests.mostInFlight());
    record(run, "fetching the full sync's replies with the pauses it must keep",
           Measure{paced.seconds, -1, "connector", paced.error.toStdString()});
    // Kept as a value so that the goals can subtract the pauses from the sync's time and compare
    // the growth of each part.
    run.values["full sync pauses the pacing requires s"] = t.timeline.pausesAskedMs() / 1000.0;
    std::printf("  the pauses the pacing requires: %.1f s\n", t.timeline.pausesAskedMs() / 1000.0);
    std::printf("  %lld replies, at most %d at once\n", fetched.count, requests.mostInFlight());
    requests.clear(); // not held through the incremental sync, whose peak is its own
    showCpu("of the fetch alone", fetchCpu, fetched.seconds);
    addCpu(run, "fetch alone", fetchCpu);
    const SyncCpu copyBefore = syncCpuNow(sim.pid(), backendPid, postmaster);
    const LimitTime copied = copyRowsIntoEmptySchema(o.dsn, schema);
    const SyncCpu copyCpu = syncCpuNow(sim.pid(), backendPid, postmaster) - copyBefore;
    record(run, "COPY of the full sync's rows into an empty schema",
           Measure{copied.seconds, -1, "", copied.error.toStdString()});
    std::printf("  %lld rows copied\n", copied.count);
    showCpu("of the COPY", copyCpu, copied.seconds);
    addCpu(run, "COPY", copyCpu);

    // The changes have to be in the simulator before the sync starts, or it would have none to
    // fetch. How many there are comes from o.changes, while the figure's name below is fixed text
    // that the goals table looks up.
    sim.control("POST", "/_sim/alter",
                Json{{"company", company.toStdString()}, {"count", o.changes}, {"salt", 17}}.dump());
    // The hooks are still in place, so the timeline is started afresh; its result is dropped,
    // since only the time and peak of this sync are kept.
    t.timeline.start();
    record(run, "incremental sync, 1000 changes",
           timed([&] { zuvo::waitFor(sync.syncIncrementalData({})); }));
    t.timeline.finish();
    // The hooks point into t, which ends with this function, so they must be gone before it
    // returns.
    Timeline::unwatch();
}

// Where a valuation's wall time went: its reads under way, and the CPU of each process.
void showValuation(const char *who, const ServiceReads &reads, const SyncCpu &cpu, double wall)
{
    std::printf("  %s: %d reads, %zu rows, under way %.2f s of %.2f s\n", who, reads.total(), reads.rows,
                reads.ms / 1000, wall);
    showCpu(who, cpu, wall);
}

// Values every item twice, by the screen's code and by the service's, then times one SQL pass and
// one month's read as references. The valuations' times are set against the SQL pass, so all three
// must cover the same company up to the same last day.
void stockFigures(SizeRun &run, PGconn *pg, const QString &guid, const QString &schema,
                  const QString &booksFrom, const QString &lastDay, qint64 backendPid, qint64 postmaster)
{
    ServiceReads screenReads, serviceReads;
    // The query is given a pointer to the counters, which is why they are declared before it and
    // later reset by assignment in place.
    StockCalculationValuation screen(countedQuery(&screenReads));
    // The voucher type lists are loaded before the clock starts, so their reads are not in the
    // valuation's time; the counters are cleared below for the same reason. A failure here is not
    // caught by timed() and ends the stock figures.
    screen._purchaseTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Purchase")));
    screen._salesTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Sales")));
    screen._debitNoteTypes = zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Debit Note")));
    screen._creditNoteTypes =
        zuvo::waitFor(screen._childVoucherTypeNames(guid, QStringLiteral("Credit Note")));
    qsizetype items = 0;
    double closing = 0;
    // timed() resets only this process's peak here, so the backend's is reset by hand, to be read
    // once the valuation is over.
    resetPeakRss(backendPid);
    screenReads = ServiceReads{};
    const SyncCpu screenBefore = syncCpuNow(0, backendPid, postmaster);
    // Summing the closing values lies inside the timed step. If the valuation throws, items and
    // closing stay 0 and the figure carries the failure.
    record(run, "stock valuation, every item (screen)", timed([&] {
               const QList<AverageCostResult> results =
                   zuvo::waitFor(screen.calculateAllAverageCost(guid, booksFrom, lastDay));
               items = results.size();
               for (const AverageCostResult &r : results)
                   closing += r.closingValue();
           }));
    // find() cannot return null here because record() has just added the name, even for a failed
    // step. Its pointer is used at once, as the next record() may move the figures.
    showValuation("the screen's valuation", screenReads, syncCpuNow(0, backendPid, postmaster) - screenBefore,
                  run.find("stock valuation, every item (screen)")->seconds);
    // Read after the valuation, so it is the highest the backend reached since the reset above.
    // The two leading spaces indent the row under the figure it belongs to.
    record(
        run, "  the backend's peak during it",
        Measure{
            run.find("stock valuation, every item (screen)")->seconds, peakRssMb(backendPid), "backend", {}});
    run.values["stock items valued"] = double(items);
    run.values["stock closing value"] = closing;
    std::printf("  %lld items valued, closing value %.2f\n", static_cast<long long>(items), closing);

    StockValuationService service(countedQuery(&serviceReads, true));
    // Reset again, so that the peak left by the screen's valuation is not counted as the
    // service's.
    resetPeakRss(backendPid);
    const SyncCpu serviceBefore = syncCpuNow(0, backendPid, postmaster);
    QList<AverageCostResult> serviceResults;
    record(run, "stock valuation, every item (service)", timed([&] {
               serviceResults =
                   zuvo::waitFor(service.calculateAllAverageCost(guid, lastDay, std::nullopt, lastDay));
           }));
    showValuation("the service's valuation", serviceReads,
                  syncCpuNow(0, backendPid, postmaster) - serviceBefore,
                  run.find("stock valuation, every item (service)")->seconds);
    // Its every cell in one digest, so that runs against two backends can be compared cell by cell.
    std::string cells;
    double serviceValue = 0;
    for (const AverageCostResult &r : serviceResults) {
        serviceValue += r.closingValue();
        // 17 significant digits are enough to tell any two different doubles apart, so the
        // smallest change in a quantity or value changes the text. The text also follows the order
        // of items and godowns, so the digest does too.
        for (const auto &[godown, g] : r.godowns)
            cells += r.stockItemGuid.toStdString() + '|' + godown.toStdString() + '|' +
                     QString::number(g.closingQty, 'g', 17).toStdString() + '|' +
                     QString::number(g.closingValue, 'g', 17).toStdString() + ';';
    }
    // std::hash gives no fixed result across library implementations, so only digests printed by
    // builds with the same standard library can be compared.
    std::printf("  the service's %lld items: closing value %.2f, cells digest %016zx\n",
                static_cast<long long>(serviceResults.size()), serviceValue, std::hash<std::string>{}(cells));
    record(run, "  the backend's peak during the service's",
           Measure{run.find("stock valuation, every item (service)")->seconds,
                   peakRssMb(backendPid),
                   "backend",
                   {}});
    const QByteArray g = guid.toUtf8(), d = lastDay.toUtf8();
    // pgValue keeps just the first cell, yet libpq receives the complete result first, so every
    // group is computed and sent within the time.
    Measure sql = timed([&] { pgValue(pg, QString::fromLatin1(kSqlPass).arg(schema), {g, d}); }, "");
    // The work is done in the server, so this process's memory would say nothing about it; -1
    // leaves the column blank.
    sql.peakMb = -1;
    record(run, "SQL pass over the movement lines", sql);

    // Dates are text with year and month in the first six characters: 20250317 gives 20250301.
    const QString monthStart = lastDay.left(6) + QStringLiteral("01");
    size_t rows = 0;
    // Passing backendPid makes the peak the backend's, while the seconds are those this process
    // waited.
    Measure month = timed(
        [&] {
            const Json args =
                Json::array({guid.toStdString(), monthStart.toStdString(), lastDay.toStdString()});
            rows =
                zuvo::waitFor(AskZuvoApi::instance().runReadQuery(guid, QString::fromLatin1(kMonthSql), args))
                    .size();
        },
        "backend", backendPid);
    record(run, "runReadQuery, one month's movement", month);
    run.values["one month's movement rows"] = double(rows);
}

// The report engine bench over the synced company, in a process of its own: the books copy's first
// fill and unchanged refresh, and every report key against its reference.
void engineFigures(SizeRun &run, const ScaleOptions &o, const QString &guid, bool fillOnly = false)
{
    // Removed with its contents when the function returns, so the peak file has to be read before
    // that.
    QTemporaryDir dir;
    const QString peakFile = dir.filePath(QStringLiteral("peak"));
    QProcess engine;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_TEST_PG_DSN"), o.dsn); // never on a command line
    engine.setProcessEnvironment(env);
    // Errors are merged into the same stream, so the tail quoted when the fill fails includes
    // them.
    engine.setProcessChannelMode(QProcess::MergedChannels);
    // With -f %M, time writes the child's peak resident memory in kilobytes; -o sends it to a
    // file, away from the output parsed below.
    QStringList arguments{
        "-f", "%M", "-o", peakFile, o.binDir + QStringLiteral("/bench_report_engine"), "--company-guid",
        guid};
    if (fillOnly)
        arguments << QStringLiteral("--only") << QStringLiteral("none"); // a family of no keys
    engine.start(QStringLiteral("/usr/bin/time"), arguments);
    // "copy 120000 rows in 8.4 s" gives 120000 rows and 8.4 s. These patterns have to follow the
    // wording the engine prints: a line that fits none is kept in output but yields no figure.
    static const QRegularExpression copy(QStringLiteral("^copy (\\d+) rows in ([0-9.]+) s"));
    // The name is matched as briefly as possible, so it may hold spaces: "report ledger_x (Cash)
    // 12.5 ms reference 5.0 ms ratio 2.50" gives the name "ledger_x (Cash)", 0.0125 s, 0.005 s and
    // 2.5.
    static const QRegularExpression report(
        QStringLiteral("^report (.+?) ([0-9.]+) ms reference ([0-9.]+) ms ratio ([0-9.]+)"));
    static const QRegularExpression stamp(QStringLiteral("^unchanged stamp check ([0-9.]+) ms"));
    static const QRegularExpression bracket(QStringLiteral(" \\(.*\\)"));
    int mismatches = 0;
    double fillSeconds = -1; // recorded once the engine's peak memory is known
    auto take = [&](const QString &line) {
        if (const auto m = copy.match(line); m.hasMatch()) {
            fillSeconds = m.captured(2).toDouble();
            run.values["books copy rows"] = m.captured(1).toDouble();
            std::printf("  %s\n", qPrintable(line));
        } else if (const auto m = report.match(line); m.hasMatch()) {
            // A ledger report names the busiest ledger, which differs from size to size.
            QString name = m.captured(1);
            if (name.startsWith(QLatin1String("ledger_")))
                name.remove(bracket);
            const std::string key = name.toStdString();
            run.add("report " + key, Measure{m.captured(2).toDouble() / 1000.0, -1, "engine", {}});
            run.add("  its reference " + key, Measure{m.captured(3).toDouble() / 1000.0, -1, "", {}});
            // Keeps the worst when several lines end up with the same key, as ledger names can
            // once the bracket is removed. The first time, operator[] creates a 0 to compare with.
            run.values["ratio " + key] = std::max(run.values["ratio " + key], m.captured(4).toDouble());
            std::printf("  %s\n", qPrintable(line));
        } else if (const auto m = stamp.match(line); m.hasMatch()) {
            record(run, "books copy unchanged refresh",
                   Measure{m.captured(1).toDouble() / 1000.0, -1, "engine", {}});
        } else if (line.startsWith(QLatin1String("MISMATCH"))) {
            ++mismatches;
            std::printf("  %s\n", qPrintable(line));
        }
    };
    // Lines are taken as they come, so a long run shows each report as it is done.
    QString output, pending;
    // A read may end in the middle of a line; the part after the last newline stays in pending and
    // is completed by the next read, so take() sees whole lines.
    auto pass = [&] {
        pending += QString::fromUtf8(engine.readAll());
        qsizetype end;
        while ((end = pending.indexOf(QLatin1Char('\n'))) >= 0) {
            const QString line = pending.left(end);
            pending.remove(0, end + 1);
            output += line + QLatin1Char('\n');
            take(line);
        }
    };
    while (!engine.waitForFinished(1000))
        pass();
    // Fetches what was written between the last read and the exit.
    pass();
    // A last line without a newline is never taken by pass(), so it is handled here.
    if (!pending.isEmpty()) {
        output += pending;
        take(pending);
    }
    QFile peak(peakFile);
    // time can write a line on the exit status before the figure, so only the last line is read.
    // It is in kilobytes: 524288 becomes 512 MB. Without the file, the peak stays -1.
    double peakMb = -1;
    if (peak.open(QIODevice::ReadOnly))
        peakMb = peak.readAll().trimmed().split('\n').last().toDouble() / 1024.0;
    run.values["report mismatches"] = mismatches;
    // fillSeconds is still -1 when no copy line came. The fill is then recorded as failed, with
    // the last 600 characters of output as the reason, under the same name so that the table shows
    // FAILED instead of a gap.
    if (fillSeconds >= 0) {
        record(run, "books copy first fill", Measure{fillSeconds, peakMb, "engine", {}});
    } else {
        Measure failed;
        failed.failure = "the report engine bench did not fill the copy: " + output.right(600).toStdString();
        record(run, "books copy first fill", failed);
    }
}

// Removes the company's schema, then its rows in the shared user_data tables. The schema name is
// part of the text because an identifier cannot be bound. Failures are printed by pgValue and do
// not stop the rest.
void dropCompany(PGconn *pg, const QString &schema, const QString &guid)
{
    pgValue(pg, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
    for (const char *sql : {"DELETE FROM user_data.company_access WHERE company_guid = $1",
                            "DELETE FROM user_data.companies WHERE company_guid = $1"})
        pgValue(pg, QString::fromLatin1(sql), {guid.toUtf8()});
}

void plainFigures(SizeRun &run, const ScaleOptions &o, const QString &schema, const QString &guid)
{
    QTemporaryDir dir;
    const PlainCopy plain = plainCopy(o.dsn, schema, guid, dir.filePath(QStringLiteral("plain.db")));
    record(run, "plain copy of the same tables", Measure{plain.seconds, -1, "", plain.error.toStdString()});
}

} // namespace

// Sets the books copy's first fill against a plain copy for a company already in the database,
// without starting a backend or a simulator. The vouchers are counted from the schema, since no
// size was asked for.
SizeRun booksCopyOf(const ScaleOptions &o, const QString &companyGuid)
{
    SizeRun run;
    useBenchDatabase(o.dsn);
    log::setSink([](const QString &) {});
    PGconn *pg = PQconnectdb(o.dsn.toUtf8().constData());
    const QString schema = AwsSyncService::_getSchemaName(companyGuid);
    run.vouchers =
        pgValue(pg, QStringLiteral("SELECT count(*) FROM %1.vouchers WHERE company_guid = $1").arg(schema),
                {companyGuid.toUtf8()})
            .toInt();
    PQfinish(pg);
    std::printf("%d vouchers: company %s, the books copy of %s\n", run.vouchers, qPrintable(companyGuid),
                qPrintable(o.binDir));
    // The plain copy runs on each side of the fill and the fill is set against their mean: the
    // machine's load and the server's cache move from one minute to the next.
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.db"));
    // Both plain copies can use the same path, as plainCopy removes the file at its start and end.
    const PlainCopy before = plainCopy(o.dsn, schema, companyGuid, plainPath);
    engineFigures(run, o, companyGuid, true);
    const PlainCopy after = plainCopy(o.dsn, schema, companyGuid, plainPath);
    // The mean needs both copies, so an error in either fails the figure; the first one's message
    // is preferred.
    const std::string failed =
        before.error.isEmpty() ? after.error.toStdString() : before.error.toStdString();
    record(run, "plain copy of the same tables",
           Measure{(before.seconds + after.seconds) / 2, -1, "", failed});
    std::printf("  plain copy before the fill %.1f s, after it %.1f s; %lld rows, %.0f MB\n", before.seconds,
                after.seconds, before.rows, before.fileMb);
    const Measure *fill = run.find("books copy first fill");
    const auto copied = run.values.find("books copy rows");
    // The ratio only means something if both sides copied the same rows, so the fill's count and
    // both plain counts must agree. The check is passed over when the engine reported no copy at
    // all.
    if (copied != run.values.end() && (copied->second != double(before.rows) || after.rows != before.rows))
        std::printf("  MISMATCH: the fill copied %.0f rows, the plain copy %lld and %lld\n", copied->second,
                    before.rows, after.rows);
    // The fill over the mean of the two copies, written as 2 * fill / sum: a fill of 30 s against
    // copies of 14 s and 16 s is 60 / 30 = 2.00x.
    if (fill && fill->seconds > 0 && before.seconds > 0 && after.seconds > 0)
        std::printf("  first fill %.1f s against a plain copy's %.1f s: %.2fx (goal 2x)\n", fill->seconds,
                    (before.seconds + after.seconds) / 2,
                    2 * fill->seconds / (before.seconds + after.seconds));
    return run;
}

namespace {

// The database, the user pool and the backend with the bench's user signed in; false, with the
// failure recorded as `step`'s, when they did not start.
bool startStack(SignedInStack &stack, const ScaleOptions &o, SizeRun &run, const char *step)
{
    useBenchDatabase(o.dsn);
    log::setSink([](const QString &) {});
    // Nothing measured in this process reads the local books copy (the report engine bench fills
    // its own, timed), and the fill each sync starts in the background would run beside the sync's
    // limits, the incremental sync and the stock figures, in their time and memory: it finds no
    // source and ends at once.
    LocalBooksCopy::setDefaultSource([] { return std::shared_ptr<BooksRowSource>(); });
    stack.start(o.binDir, o.dsn, QString::fromLatin1(kEmail), QString::fromLatin1(kAccount),
                QStringLiteral("Scale Bench"));
    if (stack.error.isEmpty())
        return true;
    // Recorded under a name the table knows, so a stack that did not start shows up as that step's
    // failure and not as a size without figures.
    record(run, step, Measure{-1, -1, "connector", stack.error.toStdString()});
    return false;
}

} // namespace

// Repeats only the stock figures, for a company synced earlier. Vouchers and movement lines are
// counted from its schema, and the company is left in place.
SizeRun stockOf(const ScaleOptions &o, const QString &guid)
{
    SizeRun run;
    SignedInStack stack;
    if (!startStack(stack, o, run, "stock valuation, every item (screen)"))
        return run;
    PGconn *pg = PQconnectdb(o.dsn.toUtf8().constData());
    // libpq would otherwise print the server's notices to stderr, in the midst of the figures.
    PQsetNoticeProcessor(
        pg, [](void *, const char *) {}, nullptr);
    const QString schema = AwsSyncService::_getSchemaName(guid);
    run.vouchers = pgValue(pg, QStringLiteral("SELECT count(*) FROM %1.vouchers").arg(schema)).toInt();
    run.movementLines =
        pgValue(pg, QStringLiteral("SELECT COUNT(*) FROM %1.voucher_batch_allocations").arg(schema))
            .toLongLong();
    // The latest day that has a voucher not deleted; both valuations and their references end on
    // it.
    const QString lastDay =
        pgValue(pg, QStringLiteral("SELECT MAX(date) FROM %1.vouchers WHERE is_deleted = 0").arg(schema));
    std::printf("%d vouchers, %lld movement lines: company %s, last day %s\n", run.vouchers,
                run.movementLines, qPrintable(guid), qPrintable(lastDay));
    // timed() catches what the measured steps throw; this catches what is thrown between them,
    // such as while loading the voucher types. Figures recorded before that are kept.
    try {
        stockFigures(run, pg, guid, schema, o.booksFrom, lastDay, stack.backend.pid(), postmasterPid(o.dsn));
    } catch (const std::exception &e) {
        std::printf("  stock figures stopped: %s\n", e.what());
    }
    PQfinish(pg);
    const Measure *sql = run.find("SQL pass over the movement lines");
    // No figure is added after the lookup of the SQL pass, so its pointer holds through this loop.
    for (const char *who : {"stock valuation, every item (screen)", "stock valuation, every item (service)"})
        if (const Measure *m = run.find(who); m && sql && sql->seconds > 0)
            std::printf("  %s: %.2f s, %.2fx the SQL pass's %.2f s (goal 3x)\n", who, m->seconds,
                        m->seconds / sql->seconds, sql->seconds);
    return run;
}

// Runs one size from an empty company to its last figure. If the stack or the simulated company
// does not start, it returns early with the failure recorded as the full sync's, so the size still
// has its column in the table.
SizeRun runOneSize(const ScaleOptions &o)
{
    SizeRun run;
    run.vouchers = o.vouchers;
    SignedInStack stack;
    if (!startStack(stack, o, run, "full sync"))
        return run;
    // Ten characters of a random UUID keep the names of runs on the same database apart.
    const QString company = QStringLiteral("Scale ") + QUuid::createUuid().toString(QUuid::Id128).left(10);
    // Objects are destroyed in reverse order of declaration: first the sync service, then the
    // simulator it reads from, then the stack with the backend.
    StandInProcess sim;
    SyncService sync;
    const SimCompanySync chosen =
        startSimCompany(sim, sync, o.binDir + QStringLiteral("/tally-sim"), company, o.vouchers, o.months,
                        o.booksFrom, QString::fromLatin1(kAccount));
    if (!chosen.error.isEmpty()) {
        record(run, "full sync", Measure{-1, -1, "connector", chosen.error.toStdString()});
        return run;
    }
    const QString guid = chosen.guid, schema = AwsSyncService::_getSchemaName(guid);
    std::printf("%d vouchers over %d months from %s: company %s\n", o.vouchers, o.months,
                qPrintable(o.booksFrom), qPrintable(company));
    syncFigures(run, sync, sim, company, schema, o, stack.backend.pid());

    PGconn *pg = PQconnectdb(o.dsn.toUtf8().constData());
    PQsetNoticeProcessor(
        pg, [](void *, const char *) {}, nullptr);
    // Ends here with the sync's figures only; movementLines stays 0, and the other goals print
    // "not measured".
    if (o.syncOnly) {
        if (!o.keep)
            dropCompany(pg, schema, guid);
        PQfinish(pg);
        return run;
    }
    run.movementLines =
        pgValue(pg, QStringLiteral("SELECT COUNT(*) FROM %1.voucher_batch_allocations").arg(schema))
            .toLongLong();
    const QString lastDay =
        pgValue(pg, QStringLiteral("SELECT MAX(date) FROM %1.vouchers WHERE is_deleted = 0").arg(schema));
    std::printf("  %lld movement lines; last day %s\n", run.movementLines, qPrintable(lastDay));
    // If the stock figures stop midway, the report engine and the plain copy are still measured.
    try {
        stockFigures(run, pg, guid, schema, o.booksFrom, lastDay, stack.backend.pid(), postmasterPid(o.dsn));
    } catch (const std::exception &e) {
        std::printf("  stock figures stopped: %s\n", e.what());
    }
    // Both read the company's rows from the cloud schema, so they have to come before the drop.
    engineFigures(run, o, guid);
    plainFigures(run, o, schema, guid);
    // With keep set, the company stays in the database, where stockOf and booksCopyOf can measure
    // it again by its guid.
    if (!o.keep)
        dropCompany(pg, schema, guid);
    PQfinish(pg);
    return run;
}

} // namespace zuvo::bench
