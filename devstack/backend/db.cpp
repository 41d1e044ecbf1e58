#include "db.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace backend {

Json cellValue(const PGresult *result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return nullptr;
    const char *v = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case kBoolOid:
        return v[0] == 't';
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
        return std::strtoll(v, nullptr, 10);
    case kFloat4Oid:
    case kFloat8Oid:
    case kNumericOid:
        return std::strtod(v, nullptr);
    default:
        return std::string(v);
    }
}

void appendCellJson(std::string &out, const PGresult *result, int row, int column)
{
    if (PQgetisnull(result, row, column)) {
        out += "null";
        return;
    }
    const char *v = PQgetvalue(result, row, column);
    const Oid type = PQftype(result, column);
    if (type == kInt2Oid || type == kInt4Oid || type == kInt8Oid) {
        char digits[24];
        const char *end = std::to_chars(digits, digits + sizeof digits, std::strtoll(v, nullptr, 10)).ptr;
        out.append(digits, size_t(end - digits));
        return;
    }
    if (type != kBoolOid && type != kFloat4Oid && type != kFloat8Oid && type != kNumericOid) {
        // Printable ASCII without quote or backslash is written as it is; anything else needs the
        // JSON library's escapes and UTF-8 checks.
        const size_t n = std::strlen(v);
        bool plain = true;
        for (size_t i = 0; i < n && plain; ++i) {
            const auto c = static_cast<unsigned char>(v[i]);
            plain = c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        }
        if (plain) {
            out += '"';
            out.append(v, n);
            out += '"';
            return;
        }
    }
    out += cellValue(result, row, column).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool stillAlive(PGconn *conn)
{
    if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE)
        return false;
    // An idle connection that listens for nothing has nothing to read: anything there is the
    // server's goodbye (or news this pool does not wait for), and the connection is not reused.
    pollfd p{PQsocket(conn), POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

bool resetSession(PGconn *conn, const char *sql)
{
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        return false;
    PGresult *res = PQexec(conn, sql);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    PQclear(res);
    return ok && PQtransactionStatus(conn) == PQTRANS_IDLE;
}

DbConnection::~DbConnection()
{
    m_pool.release(m_conn, m_failed);
}

PGresult *DbConnection::run(const std::string &sql, const std::vector<Param> &params)
{
    std::vector<const char *> values;
    for (const Param &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    PGresult *res =
        PQexecParams(m_conn, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        m_failed = true;
        const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        DbError error(PQresultErrorMessage(res), state ? state : "");
        PQclear(res);
        throw error;
    }
    return res;
}

Json DbConnection::rows(const std::string &sql, const std::vector<Param> &params)
{
    PGresult *res = run(sql, params);
    Json out = Json::array();
    const int n = PQntuples(res), cols = PQnfields(res);
    for (int r = 0; r < n; ++r) {
        Json obj = Json::object();
        for (int c = 0; c < cols; ++c)
            obj[PQfname(res, c)] = cellValue(res, r, c);
        out.push_back(std::move(obj));
    }
    PQclear(res);
    return out;
}

std::optional<Json> DbConnection::row(const std::string &sql, const std::vector<Param> &params)
{
    Json all = rows(sql, params);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

long long DbConnection::exec(const std::string &sql, const std::vector<Param> &params)
{
    PGresult *res = run(sql, params);
    const long long n = std::strtoll(PQcmdTuples(res), nullptr, 10);
    PQclear(res);
    return n;
}

Db::~Db()
{
    for (PGconn *c : m_idle)
        PQfinish(c);
}

std::unique_ptr<DbConnection> Db::acquire(bool known)
{
    {
        std::lock_guard lock(m_mutex);
        while (m_idle.size() > (known ? 0 : kKeptIdle)) {
            PGconn *c = m_idle.back();
            m_idle.pop_back();
            if (stillAlive(c))
                return std::make_unique<DbConnection>(*this, c);
            PQfinish(c);
        }
    }
    // Named after this process, so its sessions can be told apart from other servers' on one login.
    const std::string name = "zuvo-backend:" + std::to_string(::getpid());
    const char *keys[] = {"dbname", "application_name", nullptr};
    const char *values[] = {m_dsn.c_str(), name.c_str(), nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(c) != CONNECTION_OK) {
        std::string message = "cannot connect to the database: ";
        message += PQerrorMessage(c);
        PQfinish(c);
        throw DbError(message, "08000");
    }
    PQsetNoticeProcessor(
        c, [](void *, const char *) {}, nullptr);
    return std::make_unique<DbConnection>(*this, c);
}

void Db::release(PGconn *conn, bool failed)
{
    // A connection that saw an error, or is left inside a transaction, is not reused; nor is one
    // whose session state cannot be reset.
    // Two statements: DISCARD ALL may not run inside the implicit transaction of a multi-statement query.
    if (failed || !resetSession(conn, "DISCARD ALL") ||
        !resetSession(conn, "SELECT pg_advisory_unlock_all()")) {
        PQfinish(conn);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_idle.push_back(conn);
}

} // namespace backend
