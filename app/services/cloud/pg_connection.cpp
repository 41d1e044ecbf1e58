#include "services/cloud/pg_connection.h"

#include "services/cloud/cloud_db_exception.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>
#include <libpq-fe.h>

namespace zuvo {

struct PgConnection::Worker
{
    QThreadPool pool; // one thread: statements run one at a time, in the order issued
    PGconn *conn = nullptr;
    std::atomic_bool closed{false};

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

Outcome runStatement(PGconn *conn, const QByteArray &sql, const std::vector<std::optional<QByteArray>> &params)
{
    Outcome out;
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        out.error = QStringLiteral("server connection is closed");
        return out;
    }
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const auto &p : params)
        values.push_back(p ? p->constData() : nullptr);
    PGresult *res = PQexecParams(conn, sql.constData(), int(params.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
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
    } else if (res && PQresultErrorField(res, PG_DIAG_SQLSTATE)) {
        // The server answered: keep its primary message only; the detail can carry row values.
        out.sqlState = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        out.error = QStringLiteral("ERROR: ") + clientText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    } else {
        out.error = clientText(PQerrorMessage(conn));
        if (out.error.isEmpty())
            out.error = QStringLiteral("server connection failed");
    }
    if (res)
        PQclear(res);
    return out;
}

} // namespace

QString PgResult::text(size_t row, int column) const
{
    if (row >= rows.size() || column < 0 || size_t(column) >= rows[row].size() || !rows[row][size_t(column)])
        return QString();
    return QString::fromUtf8(*rows[row][size_t(column)]);
}

bool PgResult::isNull(size_t row, int column) const
{
    return row >= rows.size() || column < 0 || size_t(column) >= rows[row].size() || !rows[row][size_t(column)];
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
    const QList<QByteArray> keys = {"host", "port", "dbname", "user", "password", "sslmode", "sslrootcert",
                                    "connect_timeout", "options", "application_name"};
    const QList<QByteArray> values = {settings.host.toUtf8(),     settings.port.toUtf8(),
                                      settings.database.toUtf8(), settings.user.toUtf8(),
                                      settings.password.toUtf8(), "verify-full",
                                      settings.caFile.toUtf8(),   QByteArray::number(settings.connectTimeoutSeconds),
                                      options,                    "zuvo"};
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
            PQsetNoticeProcessor(w->conn, [](void *, const char *) {}, nullptr); // "already exists, skipping"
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
    QFuture<Outcome> running = QtConcurrent::run(&worker->pool, [worker, text, bound]() {
        return runStatement(worker->conn, text, bound);
    });
    Outcome out = co_await running;
    if (!out.ok)
        throw CloudDbException(m_settings.sanitize(out.error), out.sqlState);
    co_return std::move(out.result);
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
