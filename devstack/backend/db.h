#pragma once
// Plain libpq for the stand-in: a small pool of connections, statements with bound text
// parameters, result rows as JSON objects typed by their column types. A connection goes back to
// the pool only clean (no session state, no advisory lock) and never after an error; a pooled one
// whose server went away is replaced before use.

#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

using Json = nlohmann::ordered_json;
using Param = std::optional<std::string>; // nullopt is NULL

class DbError : public std::runtime_error
{
public:
    DbError(const std::string &message, std::string sqlState)
        : std::runtime_error(message), m_sqlState(std::move(sqlState))
    {
    }
    const std::string &sqlState() const { return m_sqlState; }

private:
    std::string m_sqlState;
};

class Db;

// One borrowed connection; given back to the pool when it goes out of scope.
class DbConnection
{
public:
    DbConnection(Db &pool, PGconn *conn) : m_pool(pool), m_conn(conn) {}
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    Json rows(const std::string &sql, const std::vector<Param> &params = {});
    PGconn *raw() const { return m_conn; }
    // Not given back to the pool: closed when released.
    void discard() { m_failed = true; }
    std::optional<Json> row(const std::string &sql, const std::vector<Param> &params = {});
    long long exec(const std::string &sql, const std::vector<Param> &params = {});

private:
    PGresult *run(const std::string &sql, const std::vector<Param> &params);
    Db &m_pool;
    PGconn *m_conn;
    bool m_failed = false;
};

class Db
{
public:
    // The last idle connections, this many, are kept for callers known to the server.
    static constexpr size_t kKeptIdle = 4;
    explicit Db(std::string dsn) : m_dsn(std::move(dsn)) {}
    ~Db();
    // An idle connection, or a new one. A caller the server does not know yet (`known` false) takes
    // an idle one only while more than kKeptIdle are idle: a burst of new callers makes connections
    // of its own, and the known ones never wait behind theirs being made.
    std::unique_ptr<DbConnection> acquire(bool known = true);
    void release(PGconn *conn, bool failed);
    const std::string &dsn() const { return m_dsn; }

private:
    std::string m_dsn;
    std::mutex m_mutex;
    std::vector<PGconn *> m_idle;
};

// The column types whose cells are read as other than text.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kFloat4Oid = 700, kFloat8Oid = 701,
              kNumericOid = 1700;

Json cellValue(const PGresult *result, int row, int column);
// The cell's JSON text, as cellValue(...).dump() with invalid UTF-8 replaced writes it, appended
// without building a value for the plain texts and integers that make most of a large read.
void appendCellJson(std::string &out, const PGresult *result, int row, int column);
// False when the server closed an idle connection (or it is broken otherwise).
bool stillAlive(PGconn *conn);
// Runs the session reset that makes a connection safe to hand to the next caller; false if it failed.
bool resetSession(PGconn *conn, const char *sql);

} // namespace backend
