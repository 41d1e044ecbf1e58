#include "read_query.h"

#include "rpc.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <poll.h>
#include <set>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kIdlePerRole = 4;

RpcError failed()
{
    return RpcError(400, "query_failed", "The query could not run.");
}

void cancelStatement(PGconn *conn)
{
    if (PGcancel *cancel = PQgetCancel(conn)) {
        char why[256];
        PQcancel(cancel, why, sizeof why);
        PQfreeCancel(cancel);
    }
}

std::string hex(const unsigned char *bytes, size_t n)
{
    static const char *digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

} // namespace

std::string firstKeyword(const std::string &sql)
{
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(sql[i]))) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (sql.compare(i, 2, "/*") == 0) {
            int depth = 0; // block comments nest
            do {
                if (sql.compare(i, 2, "/*") == 0)
                    ++depth, i += 2;
                else if (sql.compare(i, 2, "*/") == 0)
                    --depth, i += 2;
                else
                    ++i;
            } while (i < n && depth > 0);
        } else {
            break;
        }
    }
    std::string word;
    while (i < n && (std::isalpha(static_cast<unsigned char>(sql[i])) || sql[i] == '_'))
        word.push_back(char(std::toupper(static_cast<unsigned char>(sql[i++]))));
    if (word.empty() && i < n)
        word = sql.substr(i, 1);
    return word;
}

bool isRefusedKeyword(const std::string &keyword)
{
    static const std::set<std::string> refused = {
        "BEGIN",   "START", "COMMIT",  "END",        "ROLLBACK", "ABORT",      "SAVEPOINT", "RELEASE",
        "PREPARE", "SET",   "RESET",   "DISCARD",    "LISTEN",   "UNLISTEN",   "NOTIFY",    "LOCK",
        "DO",      "CALL",  "EXECUTE", "DEALLOCATE", "COPY",     "CHECKPOINT", "VACUUM",    "LOAD",
    };
    return refused.count(keyword) > 0;
}

ReadQueryRunner::ReadQueryRunner(Db &db, ReadLimits limits) : m_db(db), m_limits(limits)
{
    // The reading logins' passwords follow from the server's own database password, so every
    // process of this server derives the same ones and none has to be stored.
    char *error = nullptr;
    if (PQconninfoOption *options = PQconninfoParse(db.dsn().c_str(), &error)) {
        for (PQconninfoOption *o = options; o->keyword; ++o)
            if (std::strcmp(o->keyword, "password") == 0 && o->val)
                m_passwordKey = o->val;
        PQconninfoFree(options);
    }
    PQfreemem(error);
    if (m_passwordKey.empty()) {
        unsigned char random[32];
        RAND_bytes(random, sizeof random);
        m_passwordKey = hex(random, sizeof random);
    }
}

ReadQueryRunner::~ReadQueryRunner()
{
    for (auto &[role, conns] : m_idle)
        for (PGconn *c : conns)
            PQfinish(c);
}

std::string ReadQueryRunner::passwordOf(const std::string &role) const
{
    const std::string message = "zuvo-reader:" + role;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), m_passwordKey.data(), int(m_passwordKey.size()),
         reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest, &length);
    return hex(digest, length);
}

PGconn *ReadQueryRunner::connect(const std::string &role)
{
    const std::string password = passwordOf(role);
    auto attempt = [&]() -> PGconn * {
        char *error = nullptr;
        PQconninfoOption *options = PQconninfoParse(m_db.dsn().c_str(), &error);
        PQfreemem(error);
        if (!options)
            return nullptr;
        std::vector<const char *> keys, values;
        for (PQconninfoOption *o = options; o->keyword; ++o) {
            if (!o->val || std::strcmp(o->keyword, "user") == 0 || std::strcmp(o->keyword, "password") == 0 ||
                std::strcmp(o->keyword, "application_name") == 0)
                continue;
            keys.push_back(o->keyword);
            values.push_back(o->val);
        }
        keys.insert(keys.end(), {"user", "password", "application_name", nullptr});
        values.insert(values.end(), {role.c_str(), password.c_str(), "zuvo-reader", nullptr});
        PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
        PQconninfoFree(options);
        if (PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            return nullptr;
        }
        PQsetNoticeProcessor(
            conn, [](void *, const char *) {}, nullptr);
        return conn;
    };
    if (PGconn *conn = attempt())
        return conn;
    // First use by this server (or the role was made again): give the login its password.
    try {
        auto main = m_db.acquire();
        main->exec("SELECT zuvo_roles.set_reader_password($1, $2)", {role, password});
    } catch (const DbError &e) {
        std::fprintf(stderr, "[backend] runReadQuery: no reading login %s: %s\n", role.c_str(), e.what());
        throw RpcError(400, "query_failed", "This company cannot be queried yet.");
    }
    if (PGconn *conn = attempt())
        return conn;
    std::fprintf(stderr, "[backend] runReadQuery: the reading login %s cannot connect\n", role.c_str());
    throw RpcError(400, "query_failed", "This company cannot be queried yet.");
}

PGconn *ReadQueryRunner::take(const std::string &role)
{
    {
        std::lock_guard lock(m_mutex);
        auto &idle = m_idle[role];
        while (!idle.empty()) {
            PGconn *c = idle.back();
            idle.pop_back();
            if (stillAlive(c))
                return c;
            PQfinish(c);
        }
    }
    return connect(role);
}

void ReadQueryRunner::giveBack(const std::string &role, PGconn *conn)
{
    // DISCARD ALL also lets go of every advisory lock the statement may have taken.
    if (resetSession(conn, "DISCARD ALL")) {
        std::lock_guard lock(m_mutex);
        auto &idle = m_idle[role];
        if (idle.size() < kIdlePerRole) {
            idle.push_back(conn);
            return;
        }
    }
    PQfinish(conn);
}

std::string ReadQueryRunner::run(const std::string &user, const std::string &schema, const std::string &sql,
                                 const std::vector<Param> &args)
{
    if (isRefusedKeyword(firstKeyword(sql)))
        throw RpcError(400, "query_failed", "Only a single read-only query can run here.");
    const Seat userSeat(m_byUser, user, m_limits.perUser),
        companySeat(m_byCompany, schema, m_limits.perCompany);
    if (!userSeat.taken() || !companySeat.taken())
        throw RpcError(429, "busy", "Too many queries at once. Try again shortly.");
    const std::string role = roleOf(schema);
    PGconn *conn = take(role);
    auto drop = [&] {
        PQfinish(conn);
        conn = nullptr;
    };

    PGresult *begin = PQexec(conn, ("BEGIN TRANSACTION READ ONLY; SET LOCAL search_path = " + schema +
                                    "; SET LOCAL statement_timeout = " +
                                    std::to_string(m_limits.wallClock.count() + m_limits.grace.count() / 2))
                                       .c_str());
    const bool begun = PQresultStatus(begin) == PGRES_COMMAND_OK;
    if (!begun)
        std::fprintf(stderr, "[backend] runReadQuery: cannot begin: %s", PQresultErrorMessage(begin));
    PQclear(begin);
    if (!begun) {
        drop();
        throw failed();
    }

    std::vector<const char *> values;
    for (const Param &p : args)
        values.push_back(p ? p->c_str() : nullptr);
    if (!PQsendQueryParams(conn, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0)) {
        std::fprintf(stderr, "[backend] runReadQuery: cannot send: %s", PQerrorMessage(conn));
        drop();
        throw failed();
    }
    PQsetSingleRowMode(conn);

    const auto started = Clock::now();
    const auto deadline = started + m_limits.wallClock, cutOff = deadline + m_limits.grace;
    bool cancelled = false;
    std::string out = "{\"rows\":[";
    std::vector<std::string> names;
    size_t rows = 0;
    std::string errorState, errorText;
    for (;;) {
        if (!PQisBusy(conn)) {
            PGresult *r = PQgetResult(conn);
            if (!r)
                break;
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_SINGLE_TUPLE) {
                if (names.empty())
                    for (int c = 0; c < PQnfields(r); ++c)
                        names.push_back(Json(std::string(PQfname(r, c)))
                                            .dump(-1, ' ', false, Json::error_handler_t::replace) +
                                        ":");
                out += rows++ ? ",{" : "{";
                for (int c = 0; c < PQnfields(r); ++c) {
                    if (c)
                        out += ',';
                    out += names[size_t(c)];
                    out += cellValue(r, 0, c).dump(-1, ' ', false, Json::error_handler_t::replace);
                }
                out += '}';
            } else if (status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR) {
                const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                errorState = state ? state : "";
                errorText = PQresultErrorMessage(r);
            }
            PQclear(r);
            if (rows > m_limits.maxRows || out.size() > m_limits.maxBytes) {
                // Cut off at once: the server stops at its next write or connection check.
                drop();
                std::fprintf(stderr, "[backend] runReadQuery: result too large after %zu rows\n", rows);
                throw RpcError(413, "result_too_large",
                               "The result is too large. Ask for fewer rows or columns.");
            }
            continue;
        }
        const auto now = Clock::now();
        if (now >= cutOff) {
            // A statement that outlasts its cancel loses its session.
            drop();
            std::fprintf(stderr, "[backend] runReadQuery: session cut off after the cancel\n");
            throw RpcError(504, "query_timeout", "The query took too long.");
        }
        if (now >= deadline && !cancelled) {
            cancelStatement(conn);
            cancelled = true;
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>((cancelled ? cutOff : deadline) - now);
        pollfd p{PQsocket(conn), POLLIN, 0};
        if (::poll(&p, 1, int(wait.count()) + 1) > 0 && !PQconsumeInput(conn)) {
            std::fprintf(stderr, "[backend] runReadQuery: connection lost: %s", PQerrorMessage(conn));
            drop();
            throw failed();
        }
    }
    if (!errorState.empty() || cancelled) {
        std::fprintf(stderr, "[backend] runReadQuery: %s",
                     errorText.empty() ? "cancelled\n" : errorText.c_str());
        drop();
        if (cancelled || errorState == "57014")
            throw RpcError(504, "query_timeout", "The query took too long.");
        throw failed();
    }
    PGresult *end = PQexec(conn, "ROLLBACK");
    const bool ended = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    if (ended)
        giveBack(role, conn);
    else
        drop();
    out += "]}";
    return out;
}

} // namespace backend
