#include "services/cloud/pg_connection.h"

#include "services/cloud/cloud_db_exception.h"

#include <QCoroFuture>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>
#include <deque>
#include <libpq-fe.h>

namespace zuvo {

struct PgConnection::Worker
{
    QThreadPool pool; // one thread: statements run one at a time, in the order issued
    PGconn *conn = nullptr;
    std::atomic_bool closed{false};
    QHash<QByteArray, QByteArray> prepared; // statement text -> its name on this connection
    int preparedCount = 0;

    Worker()
    {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
    }
    ~Worker()
    {
        pool.waitForDone();
        if (conn)
            PQfinish(conn);
    }
};

namespace {

struct Outcome
{
    bool ok = false;
    QString error;
    QString sqlState;
    PgResult result;
};

QString clientText(const char *text)
{
    return QString::fromUtf8(text ? text : "").trimmed();
}

// The server's primary message when it answered; the client's text when the connection failed.
void failWith(PGconn *conn, PGresult *res, Outcome &out)
{
    if (res && PQresultErrorField(res, PG_DIAG_SQLSTATE)) {
        // The server answered: keep its primary message only; the detail can carry row values.
        out.sqlState = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        out.error = QStringLiteral("ERROR: ") + clientText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        return;
    }
    out.error = clientText(PQerrorMessage(conn));
    if (out.error.isEmpty())
        out.error = QStringLiteral("server connection failed");
}

std::vector<const char *> valuePointers(const std::vector<std::optional<QByteArray>> &params)
{
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const auto &p : params)
        values.push_back(p ? p->constData() : nullptr);
    return values;
}

Outcome runStatement(PGconn *conn, const QByteArray &sql,
                     const std::vector<std::optional<QByteArray>> &params)
{
    Outcome out;
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        out.error = QStringLiteral("server connection is closed");
        return out;
    }
    const std::vector<const char *> values = valuePointers(params);
    PGresult *res =
        PQexecParams(conn, sql.constData(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        out.ok = true;
        const int cols = PQnfields(res);
        for (int c = 0; c < cols; ++c)
            out.result.columns << QString::fromUtf8(PQfname(res, c));
        const int n = PQntuples(res);
        out.result.rows.reserve(size_t(n));
        for (int r = 0; r < n; ++r) {
            std::vector<std::optional<QByteArray>> row(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c))
                    row[size_t(c)] = QByteArray(PQgetvalue(res, r, c), PQgetlength(res, r, c));
            out.result.rows.push_back(std::move(row));
        }
        out.result.affectedRows = QByteArray(PQcmdTuples(res)).toLongLong();
    } else {
        failWith(conn, res, out);
    }
    if (res)
        PQclear(res);
    return out;
}

Outcome runCopy(PGconn *conn, const QByteArray &sql, const QByteArray &rows)
{
    Outcome out;
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        out.error = QStringLiteral("server connection is closed");
        return out;
    }
    PGresult *res = PQexec(conn, sql.constData());
    if (!res || PQresultStatus(res) != PGRES_COPY_IN) {
        failWith(conn, res, out);
        if (res)
            PQclear(res);
        while (PGresult *rest = PQgetResult(conn))
            PQclear(rest);
        return out;
    }
    PQclear(res);
    const bool sent = PQputCopyData(conn, rows.constData(), int(rows.size())) == 1;
    // A send that failed still ends the copy, so the server answers (and refuses) it.
    if (PQputCopyEnd(conn, sent ? nullptr : "the rows were not sent") != 1) {
        failWith(conn, nullptr, out);
        return out;
    }
    res = PQgetResult(conn);
    if (res && PQresultStatus(res) == PGRES_COMMAND_OK) {
        out.ok = sent;
        out.result.affectedRows = QByteArray(PQcmdTuples(res)).toLongLong();
    } else {
        failWith(conn, res, out);
    }
    if (!sent && out.error.isEmpty())
        failWith(conn, nullptr, out);
    if (res)
        PQclear(res);
    while (PGresult *rest = PQgetResult(conn))
        PQclear(rest);
    return out;
}

struct PipelineItem
{
    QByteArray sql;
    std::vector<std::optional<QByteArray>> params;
    bool prepared = false;
};

// Statements sent and not yet answered are kept to this many, so the server always has work queued
// while the replies of the earlier ones come back.
constexpr size_t kPipelineWindow = 8;
// Prepared statements kept per connection; beyond it statements go unprepared.
constexpr int kMaxPrepared = 256;

class Pipeline
{
public:
    Pipeline(PgConnection::Worker *worker, const std::vector<PipelineItem> &items)
        : m_worker(worker), m_conn(worker->conn), m_items(items), m_out(items.size())
    {
    }

    std::vector<Outcome> run()
    {
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
            return failRest(0, QStringLiteral("server connection is closed"));
        if (!PQenterPipelineMode(m_conn))
            return failRest(0, clientText(PQerrorMessage(m_conn)));
        for (size_t i = 0; i < m_items.size() && !m_broken; ++i) {
            while (m_sent.size() >= kPipelineWindow && !m_broken)
                readOne();
            if (!m_broken)
                send(i);
        }
        while (!m_sent.empty() && !m_broken)
            readOne();
        if (!m_broken)
            PQexitPipelineMode(m_conn);
        return std::move(m_out);
    }

private:
    struct Sent
    {
        size_t item;
        QByteArray preparing; // the name this segment prepares, if any
        QByteArray name;      // the prepared statement it runs, if any
    };

    void send(size_t i)
    {
        const PipelineItem &item = m_items[i];
        const std::vector<const char *> values = valuePointers(item.params);
        const int n = int(item.params.size());
        Sent sent{i, {}, {}};
        if (item.prepared) {
            sent.name = m_worker->prepared.value(item.sql);
            if (sent.name.isEmpty() && m_worker->preparedCount < kMaxPrepared) {
                sent.name = "zuvo_" + QByteArray::number(++m_worker->preparedCount);
                if (!PQsendPrepare(m_conn, sent.name.constData(), item.sql.constData(), n, nullptr))
                    return lose(i);
                sent.preparing = sent.name;
                m_worker->prepared.insert(item.sql, sent.name); // dropped again if the server refuses it
            }
        }
        const int queued = sent.name.isEmpty() ? PQsendQueryParams(m_conn, item.sql.constData(), n, nullptr,
                                                                   values.data(), nullptr, nullptr, 0)
                                               : PQsendQueryPrepared(m_conn, sent.name.constData(), n,
                                                                     values.data(), nullptr, nullptr, 0);
        if (!queued || !PQpipelineSync(m_conn))
            return lose(i);
        m_sent.push_back(std::move(sent));
    }

    // One segment's results: the prepare (if sent), the statement, the sync point.
    void readOne()
    {
        const Sent sent = m_sent.front();
        m_sent.pop_front();
        Outcome &out = m_out[sent.item];
        if (!sent.preparing.isEmpty()) {
            Outcome prepare;
            if (!readCommand(prepare))
                return lose(sent.item);
            if (!prepare.ok) {
                m_worker->prepared.remove(m_items[sent.item].sql);
                m_refused.insert(sent.preparing, prepare);
            }
        }
        if (!readCommand(out))
            return lose(sent.item);
        if (!out.ok && m_refused.contains(sent.name))
            out = m_refused.value(sent.name); // the statement's own error, not "does not exist"
        PGresult *sync = PQgetResult(m_conn);
        const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        if (sync)
            PQclear(sync);
        if (!synced)
            lose(sent.item + 1);
    }

    // Reads one command's results up to the null that ends them; false when the connection went.
    bool readCommand(Outcome &out)
    {
        PGresult *res = PQgetResult(m_conn);
        if (!res)
            return false;
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            out.ok = true;
            out.result.affectedRows = QByteArray(PQcmdTuples(res)).toLongLong();
        } else if (status == PGRES_PIPELINE_ABORTED) {
            out.error = QStringLiteral("ERROR: statement skipped after an earlier failure");
        } else {
            failWith(m_conn, res, out);
        }
        PQclear(res);
        while (PGresult *rest = PQgetResult(m_conn))
            PQclear(rest);
        return PQstatus(m_conn) == CONNECTION_OK;
    }

    // The connection went: this statement and every later one fail with the client's text.
    void lose(size_t from)
    {
        m_broken = true;
        Outcome lost;
        failWith(m_conn, nullptr, lost);
        for (size_t i = from; i < m_out.size(); ++i)
            if (!m_out[i].ok && m_out[i].error.isEmpty())
                m_out[i] = lost;
        for (const Sent &s : m_sent)
            m_out[s.item] = lost;
        m_sent.clear();
    }

    std::vector<Outcome> failRest(size_t from, const QString &text)
    {
        for (size_t i = from; i < m_out.size(); ++i)
            m_out[i].error = text;
        return std::move(m_out);
    }

    PgConnection::Worker *m_worker;
    PGconn *m_conn;
    const std::vector<PipelineItem> &m_items;
    std::vector<Outcome> m_out;
    std::deque<Sent> m_sent;
    QHash<QByteArray, Outcome> m_refused;
    bool m_broken = false;
};

} // namespace

void PgStatement::encode()
{
    if (encoded)
        return;
    encoded.emplace();
    encoded->reserve(params.size());
    for (const auto &p : params)
        encoded->push_back(p.toParam());
    params.clear();
}

QString PgResult::text(size_t row, int column) const
{
    if (row >= rows.size() || column < 0 || size_t(column) >= rows[row].size() || !rows[row][size_t(column)])
        return QString();
    return QString::fromUtf8(*rows[row][size_t(column)]);
}

bool PgResult::isNull(size_t row, int column) const
{
    return row >= rows.size() || column < 0 || size_t(column) >= rows[row].size() ||
           !rows[row][size_t(column)];
}

PgConnection::PgConnection(CloudDbSettings settings)
    : m_worker(std::make_unique<Worker>()), m_settings(std::move(settings))
{
}

PgConnection::~PgConnection() = default;

QCoro::Task<std::shared_ptr<PgConnection>> PgConnection::open(CloudDbSettings settings)
{
    if (settings.host.startsWith(QLatin1Char('/')))
        throw CloudDbException(QStringLiteral("The cloud database host must be a network address"));
    std::shared_ptr<PgConnection> connection(new PgConnection(settings));
    const QByteArray options = QStringLiteral("-c statement_timeout=%1 -c TimeZone=UTC")
                                   .arg(qint64(settings.statementTimeoutSeconds) * 1000)
                                   .toUtf8();
    const QList<QByteArray> keys = {
        "host",    "port",        "dbname",          "user",    "password",
        "sslmode", "sslrootcert", "connect_timeout", "options", "application_name"};
    const QList<QByteArray> values = {settings.host.toUtf8(),
                                      settings.port.toUtf8(),
                                      settings.database.toUtf8(),
                                      settings.user.toUtf8(),
                                      settings.password.toUtf8(),
                                      "verify-full",
                                      settings.caFile.toUtf8(),
                                      QByteArray::number(settings.connectTimeoutSeconds),
                                      options,
                                      "zuvo"};
    Worker *w = connection->m_worker.get();
    QFuture<QString> opening = QtConcurrent::run(&w->pool, [w, keys, values]() -> QString {
        std::vector<const char *> k, v;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (values[i].isEmpty())
                continue; // an empty sslrootcert would otherwise name no file at all
            k.push_back(keys[i].constData());
            v.push_back(values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        w->conn = PQconnectdbParams(k.data(), v.data(), 0);
        if (PQstatus(w->conn) == CONNECTION_OK) {
            PQsetNoticeProcessor(
                w->conn, [](void *, const char *) {}, nullptr); // "already exists, skipping"
            return QString();
        }
        QString text = clientText(PQerrorMessage(w->conn));
        PQfinish(w->conn);
        w->conn = nullptr;
        return text.isEmpty() ? QStringLiteral("connection to the cloud database failed") : text;
    });
    // Futures are awaited from a local: GCC 12 mishandles temporaries inside a co_await expression.
    const QString failure = co_await opening;
    if (!failure.isEmpty())
        throw CloudDbException(settings.sanitize(failure));
    co_return connection;
}

QCoro::Task<PgResult> PgConnection::exec(QString sql, std::vector<CloudValue> params)
{
    std::vector<std::optional<QByteArray>> bound;
    bound.reserve(params.size());
    for (const auto &p : params)
        bound.push_back(p.toParam());
    Worker *worker = m_worker.get();
    const QByteArray text = sql.toUtf8();
    QFuture<Outcome> running = QtConcurrent::run(
        &worker->pool, [worker, text, bound]() { return runStatement(worker->conn, text, bound); });
    Outcome out = co_await running;
    if (!out.ok)
        throw CloudDbException(m_settings.sanitize(out.error), out.sqlState);
    co_return std::move(out.result);
}

QCoro::Task<std::vector<PgOutcome>> PgConnection::pipeline(std::vector<PgStatement> statements)
{
    std::vector<PipelineItem> items;
    items.reserve(statements.size());
    for (PgStatement &s : statements) {
        s.encode();
        items.push_back({s.sql.toUtf8(), std::move(*s.encoded), s.prepared});
    }
    statements.clear();
    Worker *worker = m_worker.get();
    QFuture<std::vector<Outcome>> running = QtConcurrent::run(
        &worker->pool, [worker, items = std::move(items)]() { return Pipeline(worker, items).run(); });
    std::vector<Outcome> outs = co_await running;
    std::vector<PgOutcome> result(outs.size());
    for (size_t i = 0; i < outs.size(); ++i) {
        if (outs[i].ok)
            result[i].affectedRows = outs[i].result.affectedRows;
        else
            result[i].failure = std::make_exception_ptr(
                CloudDbException(m_settings.sanitize(outs[i].error), outs[i].sqlState));
    }
    co_return result;
}

QCoro::Task<PgOutcome> PgConnection::copyIn(QString sql, QByteArray rows)
{
    Worker *worker = m_worker.get();
    const QByteArray text = sql.toUtf8();
    QFuture<Outcome> running = QtConcurrent::run(&worker->pool, [worker, text, rows = std::move(rows)]() {
        return runCopy(worker->conn, text, rows);
    });
    const Outcome out = co_await running;
    PgOutcome outcome;
    if (out.ok)
        outcome.affectedRows = out.result.affectedRows;
    else
        outcome.failure =
            std::make_exception_ptr(CloudDbException(m_settings.sanitize(out.error), out.sqlState));
    co_return outcome;
}

QCoro::Task<> PgConnection::close()
{
    if (m_worker->closed.exchange(true))
        co_return;
    Worker *worker = m_worker.get();
    QFuture<void> closing = QtConcurrent::run(&worker->pool, [worker]() {
        if (worker->conn)
            PQfinish(worker->conn);
        worker->conn = nullptr;
    });
    co_await closing;
}

bool PgConnection::isClosed() const
{
    return m_worker->closed;
}

} // namespace zuvo
