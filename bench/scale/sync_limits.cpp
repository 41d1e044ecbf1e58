/*
 * Replays the requests of a recorded run, copies a schema's tables from one connection to another,
 * and adds up CPU time from /proc, which gives the times a sync is compared with. RequestRecorder
 * gathers requests between start() and stop(), and its list and highest overlap are then handed to
 * a replay, which blocks until fetchAll has finished. Failures don't throw out of the replay or
 * the copy: they come back as text in LimitTime::error. CPU figures are running totals, so a
 * span's cost is one syncCpuNow() subtracted from a later one.
 */
#include "sync_limits.h"

#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"
#include "utils/wait_for.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <libpq-fe.h>
#include <memory>
#include <unistd.h>

namespace zuvo::bench {

namespace {

// Each reply's bytes are counted and dropped as they come.
QCoro::Task<> fetchOne(RequestRecorder::Request request, std::shared_ptr<QString> error)
{
    const TallyHttpClient::BodySink drop = [](QByteArrayView, QByteArrayView) {};
    const std::chrono::milliseconds limit = std::chrono::minutes(30);
    // Caught here so that one failed request doesn't end the replay: fetchAll goes on with the
    // rest.
    try {
        const TallyHttpReply reply =
            co_await TallyHttpClient::post(request.url, request.body, request.headers, limit, drop);
        // The string is shared by all requests of a replay and keeps the first failure; later ones
        // leave it as it is.
        if (reply.status != 200 && error->isEmpty())
            *error = QStringLiteral("HTTP %1").arg(reply.status);
    } catch (const std::exception &e) {
        if (error->isEmpty())
            *error = QString::fromUtf8(e.what());
    }
}

// How the sync must ask for a request: a voucher batch alone, the batches of a month's list counted
// from its GUID list on; anything else as many at once as the run had.
enum class Pacing
{
    free,
    guidList,
    batch
};

// Goes by the exact ID element in the request body, so these strings must match what the sync
// writes.
Pacing pacingOf(const QByteArray &body)
{
    if (body.contains("<ID>VoucherBatch</ID>"))
        return Pacing::batch;
    if (body.contains("<ID>VoucherGUIDs</ID>"))
        return Pacing::guidList;
    return Pacing::free;
}

// The requests are taken by value so that the coroutine owns them: the loop holds references into
// the vector across every co_await.
QCoro::Task<> fetchAll(std::vector<RequestRecorder::Request> requests, int inFlight, bool paced,
                       std::shared_ptr<QString> error)
{
    std::vector<QCoro::Task<>> running;
    int batches = 0;
    for (const RequestRecorder::Request &request : requests) {
        const Pacing pacing = paced ? pacingOf(request.body) : Pacing::free;
        if (pacing == Pacing::free) {
            // The oldest is awaited first: the run's own requests end roughly in the order they began.
            if (int(running.size()) >= inFlight) {
                // With inFlight 3, the fourth request waits for the first. If the second ends
                // earlier, its place stays empty until the first is done too.
                co_await running.front();
                running.erase(running.begin());
            }
            // A QCoro task runs as soon as it is called, so the request is already on its way when
            // it is stored.
            running.push_back(fetchOne(request, error));
            continue;
        }
        // A paced request may not overlap another, so all that are still running end first.
        for (QCoro::Task<> &task : running)
            co_await task;
        running.clear();
        QCoro::Task<> alone = fetchOne(request, error);
        co_await alone;
        // With ten batches per pause, 25 batches after a GUID list pause after the 10th and the
        // 20th; the next list starts the count at 0 again.
        if (pacing == Pacing::guidList)
            batches = 0;
        else if (++batches % TallyVoucherRequests::kBatchesPerPause == 0)
            co_await Clock::instance().sleep(TallyVoucherRequests::kPauseAfterBatches);
    }
    // Without this the timer in fetchReplies would stop while the last replies are still coming
    // in.
    for (QCoro::Task<> &task : running)
        co_await task;
}

std::string errorOf(PGconn *pg)
{
    return PQerrorMessage(pg);
}

bool run(PGconn *pg, const QString &sql, QString &error)
{
    PGresult *r = PQexec(pg, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        error = QString::fromUtf8(PQresultErrorMessage(r));
    // The message belongs to the result, so it is copied out before this.
    PQclear(r);
    return ok;
}

// One table's rows from `from` into `to` over two connections, as COPY hands them out.
long long copyTable(PGconn *out, PGconn *in, const QString &from, const QString &to, QString &error)
{
    PGresult *leaving = PQexec(out, QStringLiteral("COPY %1 TO STDOUT").arg(from).toUtf8().constData());
    const bool outOk = PQresultStatus(leaving) == PGRES_COPY_OUT;
    if (!outOk)
        error = QString::fromUtf8(PQresultErrorMessage(leaving));
    PQclear(leaving);
    if (!outOk)
        return -1;
    PGresult *started = PQexec(in, QStringLiteral("COPY %1 FROM STDIN").arg(to).toUtf8().constData());
    // A refused COPY IN doesn't return yet: the other connection is already sending and takes no
    // new command until its rows have been read.
    const bool inOk = PQresultStatus(started) == PGRES_COPY_IN;
    PQclear(started);
    long long rows = 0;
    char *line = nullptr;
    int n;
    while ((n = PQgetCopyData(out, &line, 0)) > 0) {
        if (inOk && PQputCopyData(in, line, n) != 1 && error.isEmpty())
            error = QString::fromStdString(errorOf(in));
        PQfreemem(line);
        ++rows;
    }
    // Results are read until null, which leaves the connection ready for the next table's COPY.
    while (PGresult *r = PQgetResult(out))
        PQclear(r);
    if (!inOk) {
        error = QString::fromStdString(errorOf(in));
        return -1;
    }
    // Ends the COPY normally. The server reports rows it refuses only in the results that follow,
    // so those decide success.
    PQputCopyEnd(in, nullptr);
    while (PGresult *r = PQgetResult(in)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    // The caller's error must be empty on entry, or a good copy would still return -1.
    return error.isEmpty() ? rows : -1;
}

// The fields of /proc/<pid>/stat (or of one thread's) after the command name: [0] is the state,
// [1] the parent, [11] and [12] user and system time, [13] and [14] those of children waited for.
QList<QByteArray> statFields(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = f.readAll();
    // The command name may hold spaces and brackets, so the last bracket counts: "42 (a b) c) S 1"
    // gives [0] = "S" and [1] = "1".
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 ? QList<QByteArray>() : text.mid(end + 2).split(' ');
}

double ticks(const QList<QByteArray> &fields, bool children = false)
{
    // An empty list comes from a process that has ended or can't be read; it counts as no time.
    if (fields.size() < 15)
        return 0;
    // The kernel counts in clock ticks. At 100 per second, 250 user and 50 system ticks make 3
    // seconds.
    static const double perSecond = double(sysconf(_SC_CLK_TCK));
    double t = fields[11].toDouble() + fields[12].toDouble();
    if (children)
        t += fields[13].toDouble() + fields[14].toDouble();
    return t / perSecond;
}

double processCpu(qint64 pid)
{
    return pid > 0 ? ticks(statFields(QStringLiteral("/proc/%1/stat").arg(pid))) : 0;
}

} // namespace

SyncCpu SyncCpu::operator-(const SyncCpu &b) const
{
    return {main - b.main, otherThreads - b.otherThreads, simulator - b.simulator, backend - b.backend,
            postgres - b.postgres};
}

qint64 postmasterPid(const QString &dsn)
{
    PGconn *pg = PQconnectdb(dsn.toUtf8().constData());
    qint64 parent = 0;
    if (PQstatus(pg) == CONNECTION_OK) {
        // Every PostgreSQL backend is a child of the server process, so its parent field is the
        // pid sought. It is read before PQfinish, while the backend still exists.
        const QList<QByteArray> f = statFields(QStringLiteral("/proc/%1/stat").arg(PQbackendPID(pg)));
        if (f.size() > 1)
            parent = f[1].toLongLong();
    }
    PQfinish(pg);
    return parent;
}

SyncCpu syncCpuNow(qint64 simulatorPid, qint64 backendPid, qint64 postmaster)
{
    SyncCpu cpu;
    const qint64 self = getpid();
    // The main thread's id equals the process id. It is read before the process total, so time
    // used between the two reads falls to the other threads.
    cpu.main = ticks(statFields(QStringLiteral("/proc/%1/task/%1/stat").arg(self)));
    cpu.otherThreads = processCpu(self) - cpu.main;
    cpu.simulator = processCpu(simulatorPid);
    cpu.backend = processCpu(backendPid);
    if (postmaster > 0) {
        // Backends that have ended are found only in the server's waited-for children time; those
        // still running are added one by one below.
        cpu.postgres = ticks(statFields(QStringLiteral("/proc/%1/stat").arg(postmaster)), true);
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &pid : pids) {
            bool number = false;
            pid.toLongLong(&number);
            if (!number)
                continue;
            const QList<QByteArray> f = statFields(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
            if (f.size() > 1 && f[1].toLongLong() == postmaster)
                cpu.postgres += ticks(f);
        }
    }
    return cpu;
}

void RequestRecorder::start()
{
    m_requests.clear();
    m_inFlight = m_most = 0;
    // The observer holds this pointer, so the recorder must stay alive and in place until stop().
    // Requests should not be under way yet, since their ends would be counted without their
    // beginnings.
    TallyHttpClient::setRequestObserver([this](const QString &url, const QByteArray &body,
                                               const TallyHttpClient::Headers &headers, bool begins) {
        if (!begins) {
            --m_inFlight;
            return;
        }
        m_requests.push_back({url, body, headers});
        // Begin, begin, end, begin gives 1, 2, 1, 2 under way, so the most is 2.
        m_most = std::max(m_most, ++m_inFlight);
    });
}

void RequestRecorder::stop()
{
    TallyHttpClient::setRequestObserver(nullptr);
}

namespace {

LimitTime fetchReplies(const std::vector<RequestRecorder::Request> &requests, int inFlight, bool paced)
{
    LimitTime t;
    const auto error = std::make_shared<QString>();
    QElapsedTimer timer;
    timer.start();
    // At least 1, because with 0 fetchAll would take the front of an empty vector.
    zuvo::waitFor(fetchAll(requests, std::max(1, inFlight), paced, error));
    t.seconds = timer.nsecsElapsed() / 1e9;
    // Counts failed requests too; the error tells whether all were answered.
    t.count = static_cast<long long>(requests.size());
    t.error = *error;
    return t;
}

} // namespace

LimitTime fetchRepliesAlone(const std::vector<RequestRecorder::Request> &requests, int inFlight)
{
    return fetchReplies(requests, inFlight, false);
}

LimitTime fetchRepliesPaced(const std::vector<RequestRecorder::Request> &requests, int inFlight)
{
    return fetchReplies(requests, inFlight, true);
}

LimitTime copyRowsIntoEmptySchema(const QString &dsn, const QString &schema)
{
    LimitTime t;
    PGconn *out = PQconnectdb(dsn.toUtf8().constData());
    // Two connections are needed because one that is sending a COPY can't receive another at the
    // same time.
    PGconn *in = PQconnectdb(dsn.toUtf8().constData());
    const QString copy = schema + QStringLiteral("_copy_ref");
    // Every return goes through this, so the copied schema is dropped and both connections are
    // closed on failure as well.
    auto finish = [&] {
        QString ignored;
        run(in, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(copy), ignored);
        PQfinish(out);
        PQfinish(in);
    };
    if (PQstatus(out) != CONNECTION_OK || PQstatus(in) != CONNECTION_OK) {
        t.error = QString::fromStdString(errorOf(PQstatus(out) != CONNECTION_OK ? out : in));
        finish();
        return t;
    }
    // libpq prints notices to stderr by default, such as the one for dropping a schema that
    // doesn't exist.
    PQsetNoticeProcessor(
        in, [](void *, const char *) {}, nullptr);
    QStringList tables;
    {
        const QByteArray name = schema.toUtf8();
        const char *values[] = {name.constData()};
        PGresult *r = PQexecParams(out,
                                   "SELECT table_name FROM information_schema.tables WHERE table_schema = $1 "
                                   "AND table_type = 'BASE TABLE' ORDER BY table_name",
                                   1, nullptr, values, nullptr, nullptr, 0);
        for (int i = 0; i < PQntuples(r); ++i)
            tables << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
    }
    QString error;
    run(in, QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(copy), error);
    if (!run(in, QStringLiteral("CREATE SCHEMA %1").arg(copy), error)) {
        t.error = error;
        finish();
        return t;
    }
    // All tables are made before the timer starts, so only the COPYs are timed. A plain LIKE takes
    // over columns and NOT NULL but no indexes.
    for (const QString &table : tables)
        if (!run(in, QStringLiteral("CREATE TABLE %1.%2 (LIKE %3.%2)").arg(copy, table, schema), error)) {
            t.error = error;
            finish();
            return t;
        }
    QElapsedTimer timer;
    timer.start();
    for (const QString &table : tables) {
        const qint64 began = timer.nsecsElapsed();
        const long long rows =
            copyTable(out, in, schema + QLatin1Char('.') + table, copy + QLatin1Char('.') + table, error);
        if (rows < 0) {
            t.error = table + QStringLiteral(": ") + error;
            break;
        }
        t.count += rows;
        t.tables.emplace_back(table, (timer.nsecsElapsed() - began) / 1e9);
    }
    // Taken before finish(), so dropping the copy isn't counted.
    t.seconds = timer.nsecsElapsed() / 1e9;
    finish();
    return t;
}

} // namespace zuvo::bench
