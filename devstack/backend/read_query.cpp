#include "read_query.h"

#include "page_hand_off.h"
#include "rpc.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <poll.h>
#include <set>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// How often a read in a quick place looks whether its workspace has been marked as flooding.
constexpr std::chrono::milliseconds kMarkLook{50};

// Kept open per reading login: as many as one workspace reads at once, so a busy workspace does not
// make a connection for every other read.
constexpr size_t kIdlePerRole = 8;

RpcError failed()
{
    return RpcError(400, "query_failed", "The query could not run.");
}

// The kind of a database error, for the caller to correct its statement by; the server's own text,
// which can quote the books or name what the caller may not see, stays in this log.
RpcError failedWithState(const std::string &state)
{
    const bool plain =
        state.size() == 5 && std::all_of(state.begin(), state.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c));
        });
    if (!plain)
        return failed();
    return RpcError(400, "query_failed", "The query could not run (SQLSTATE " + state + ").");
}

void cancelStatement(PGconn *conn)
{
    if (PGcancel *cancel = PQgetCancel(conn)) {
        char why[256];
        PQcancel(cancel, why, sizeof why);
        PQfreeCancel(cancel);
    }
}

RpcError tooLarge()
{
    return RpcError(413, "result_too_large", "The result is too large. Ask for fewer rows or columns.");
}

RpcError timedOut()
{
    return RpcError(504, "query_timeout", "The query took too long.");
}

// The most bytes a cell's JSON can take: quotes, two-byte escapes, six-byte control escapes, and a
// three-byte replacement for each byte that is not UTF-8. Read only for cells that could matter.
size_t jsonBound(const char *v, size_t n)
{
    size_t bound = n + 2;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c < 0x20)
            bound += 5;
        else if (c == '"' || c == '\\')
            bound += 1;
        else if (c >= 0x80)
            bound += 2;
    }
    return bound;
}

// Bytes of one result held under the process's budget, in its workspace's share, given back when
// the read ends.
class Held
{
public:
    Held(ByteBudget &budget, std::string workspace) : m_budget(budget), m_workspace(std::move(workspace)) {}
    ~Held() { m_budget.give(m_workspace, m_bytes); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    bool growTo(size_t bytes)
    {
        if (bytes <= m_bytes)
            return true;
        if (!m_budget.take(m_workspace, bytes - m_bytes))
            return false;
        m_bytes = bytes;
        return true;
    }

private:
    ByteBudget &m_budget;
    std::string m_workspace;
    size_t m_bytes = 0;
};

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
        "BEGIN",      "START",   "COMMIT", "END",   "ROLLBACK", "ABORT",      "SAVEPOINT",
        "RELEASE",    "PREPARE", "SET",    "RESET", "DISCARD",  "LISTEN",     "UNLISTEN",
        "NOTIFY",     "LOCK",    "DO",     "CALL",  "EXECUTE",  "DEALLOCATE", "COPY",
        "CHECKPOINT", "VACUUM",  "LOAD",   "SHOW",
    };
    return refused.count(keyword) > 0;
}

bool readsServerSettings(const std::string &sql)
{
    static const std::set<std::string> names = {"current_setting", "pg_settings", "pg_show_all_settings",
                                                "pg_file_settings"};
    std::string word;
    for (size_t i = 0; i <= sql.size(); ++i) {
        const char c = i < sql.size() ? sql[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
            word.push_back(char(std::tolower(static_cast<unsigned char>(c))));
            continue;
        }
        // U&"..." spells a name by its code points, past any reading of the text.
        if (word == "u" && c == '&' && i + 1 < sql.size() && sql[i + 1] == '"')
            return true;
        if (names.count(word))
            return true;
        word.clear();
    }
    return false;
}

std::string rowSizeGuarded(const std::string &sql, const std::string &keyword, size_t maxRowBytes)
{
    static const std::set<std::string> queries = {"SELECT", "WITH", "VALUES", "TABLE", "("};
    if (!queries.count(keyword))
        return sql;
    size_t end = sql.size();
    while (end > 0 && (std::isspace(static_cast<unsigned char>(sql[end - 1])) || sql[end - 1] == ';'))
        --end;
    // A row's text form is no shorter than the text of its cells, which is what the server sends;
    // ROW(q.*) is the whole row even when a column is named q. Turning a huge row into text takes the
    // server seconds, so its stored size, known at once, is asked first: no value's text is under a
    // fifth of its stored form (an int8 array of zeros, a quarter, comes closest), so that check never
    // refuses a row the text check would pass. OFFSET 0 keeps the query a scan of its own, whose rows
    // are made once: pulled up into the guard, a constant cell is made again for each check. The new
    // line ends a closing line comment of the query.
    return "SELECT q.* FROM (SELECT * FROM (" + sql.substr(0, end) +
           "\n) AS s OFFSET 0) AS q WHERE CASE WHEN pg_column_size(q.*) > " +
           std::to_string(5 * maxRowBytes) +
           " THEN zuvo_read.row_too_large() WHEN octet_length(ROW(q.*)::text) > " +
           std::to_string(maxRowBytes) + " THEN zuvo_read.row_too_large() ELSE true END";
}

const std::vector<std::string> &ReadQueryRunner::schemaStatements()
{
    static const std::vector<std::string> statements = {
        "CREATE SCHEMA IF NOT EXISTS zuvo_read",
        "CREATE OR REPLACE FUNCTION zuvo_read.row_too_large() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'row too large' USING ERRCODE = 'ZR413'; END $$",
        "GRANT USAGE ON SCHEMA zuvo_read TO PUBLIC",
        "GRANT EXECUTE ON FUNCTION zuvo_read.row_too_large() TO PUBLIC",
    };
    return statements;
}

ReadQueryRunner::ReadQueryRunner(Db &db, ReadLimits limits)
    : m_db(db), m_limits(limits), m_atOnce(limits.atOnce), m_memory(limits.memoryBudget)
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
    m_closer = std::thread([this] { closeIdle(); });
    m_stopper = std::thread([this] { stopRunning(); });
}

ReadQueryRunner::~ReadQueryRunner()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    m_handedOver.notify_all();
    m_closer.join();
    m_stopper.join();
    for (Stopping &s : m_handed)
        PQfinish(s.conn);
    for (auto &[role, conns] : m_idle)
        for (const Idle &c : conns)
            PQfinish(c.conn);
}

void ReadQueryRunner::closeIdle()
{
    // Each reading login's connection holds a server process; one nobody asked for in a minute goes.
    const auto tick = std::min<Clock::duration>(m_limits.idleClose / 4 + std::chrono::milliseconds(100),
                                                std::chrono::seconds(5));
    std::unique_lock lock(m_mutex);
    while (!m_stopping.wait_for(lock, tick, [this] { return m_stopped; })) {
        std::vector<PGconn *> expired;
        const auto now = Clock::now();
        for (auto it = m_idle.begin(); it != m_idle.end();) {
            auto &conns = it->second;
            for (auto c = conns.begin(); c != conns.end();) {
                if (now - c->since >= m_limits.idleClose) {
                    expired.push_back(c->conn);
                    c = conns.erase(c);
                } else {
                    ++c;
                }
            }
            it = conns.empty() ? m_idle.erase(it) : std::next(it);
        }
        lock.unlock();
        for (PGconn *c : expired)
            PQfinish(c);
        lock.lock();
    }
}

namespace {

// Reads off what the server sent, dropping it; true once the statement has ended there (or the
// connection has).
bool statementEnded(PGconn *conn)
{
    if (!PQconsumeInput(conn))
        return true;
    while (!PQisBusy(conn)) {
        PGresult *r = PQgetResult(conn);
        if (!r)
            return true;
        PQclear(r);
    }
    return false;
}

} // namespace

void ReadQueryRunner::stopLater(PGconn *conn, std::unique_ptr<Reading> reading)
{
    if (!statementEnded(conn)) {
        cancelStatement(conn); // again, or first: a read refused for its size was not cancelled yet
        std::lock_guard lock(m_mutex);
        if (!m_stopped) {
            m_handed.push_back({conn, std::move(reading), Clock::now() + m_limits.stopWait});
            m_handedOver.notify_all();
            return;
        }
    }
    PQfinish(conn);
}

void ReadQueryRunner::stopRunning()
{
    std::vector<Stopping> waiting;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_handedOver.wait(lock, [&] { return m_stopped || !waiting.empty() || !m_handed.empty(); });
            if (m_stopped)
                break;
            for (Stopping &s : m_handed)
                waiting.push_back(std::move(s));
            m_handed.clear();
        }
        std::vector<pollfd> sockets;
        for (const Stopping &s : waiting)
            sockets.push_back({PQsocket(s.conn), POLLIN, 0});
        ::poll(sockets.data(), sockets.size(), 100);
        const auto now = Clock::now();
        std::erase_if(waiting, [&](Stopping &s) {
            // The statement's end (its error, as it was cancelled) lets its places go.
            const bool ended = statementEnded(s.conn) || now >= s.giveUp;
            if (ended) {
                PQfinish(s.conn);
                s.reading.reset();
            } else if (!s.reading->place->heavy()) {
                s.reading->place->moveToHeavy(now); // a quick place holds only quick reads
            }
            return ended;
        });
    }
    for (Stopping &s : waiting)
        PQfinish(s.conn);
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
    // First use by this server (or the role was made again): give the login its password, one
    // read at a time, since the server refuses two changes of one role at once.
    std::lock_guard lock(m_passwordMutex);
    if (PGconn *conn = attempt())
        return conn; // another read gave it meanwhile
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
            PGconn *c = idle.back().conn;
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
            idle.push_back({conn, Clock::now()});
            return;
        }
    }
    PQfinish(conn);
}

namespace {

RpcError streamRefused(RpcError error, const char *why)
{
    std::fprintf(stderr, "[backend] stream: %s\n", why);
    return error;
}

// One row's cells as the server typed them, read as a reply's text would read back: whole numbers
// as integers, reals and numerics as doubles, booleans, and any other type as its text.
void addRow(zuvo::StockReplyRows &page, const PGresult *r, const std::vector<Oid> &types)
{
    page.startRow();
    for (int c = 0; c < int(types.size()); ++c) {
        if (PQgetisnull(r, 0, c)) {
            page.addNull();
            continue;
        }
        const char *v = PQgetvalue(r, 0, c);
        switch (types[size_t(c)]) {
        case kBoolOid:
            page.addBoolean(v[0] == 't');
            break;
        case kInt2Oid:
        case kInt4Oid:
        case kInt8Oid:
            page.addInteger(std::strtoll(v, nullptr, 10));
            break;
        case kFloat4Oid:
        case kFloat8Oid:
        case kNumericOid:
            page.addNumber(std::strtod(v, nullptr));
            break;
        default:
            page.addText(std::string_view(v, size_t(PQgetlength(r, 0, c))));
        }
    }
}

// The statement's rows as they arrive, a page at a time, until it ends; `mayHandOver` refuses a
// page that must not be handed over (out of time, place or memory).
void streamRows(PGconn *conn, size_t statement, int pageRows, PageHandOff &handOff,
                const std::function<void(const zuvo::StockReplyRows &)> &mayHandOver)
{
    zuvo::StockReplyRows page;
    std::vector<Oid> types;
    auto handOver = [&] {
        mayHandOver(page);
        handOff.put(page, statement);
    };
    std::string errorState;
    bool failedHere = false;
    // Waiting here is bounded by the statement's own time-out, the stream's deadline.
    while (PGresult *result = PQgetResult(conn)) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> r(result, PQclear);
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE) {
            if (types.empty()) {
                std::vector<std::string> names;
                for (int c = 0; c < PQnfields(result); ++c) {
                    names.emplace_back(PQfname(result, c));
                    types.push_back(PQftype(result, c));
                }
                // A row's cells are found by name: each column of the server's statement has its own.
                if (std::set<std::string>(names.begin(), names.end()).size() != names.size())
                    throw streamRefused(failed(), "a column name repeats");
                page = zuvo::StockReplyRows(std::move(names));
            }
            addRow(page, result, types);
            if (page.size() >= size_t(pageRows))
                handOver();
        } else if (status != PGRES_TUPLES_OK) {
            const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            std::fprintf(stderr, "[backend] stream: %s", PQresultErrorMessage(result));
            errorState = state ? state : "";
            failedHere = true;
        }
    }
    if (failedHere)
        throw streamRefused(errorState == "57014" ? timedOut() : failedWithState(errorState),
                            "statement failed");
    if (!page.empty())
        handOver();
}

} // namespace

std::unique_ptr<ReadQueryRunner::Reading> ReadQueryRunner::admit(const std::string &user,
                                                                 const std::string &space, bool inEngineTurn)
{
    // Each refusal takes nothing, so a caller past its own cap never holds a place of its workspace.
    auto reading = std::make_unique<Reading>();
    // An engine turn's reads are bounded by the workspace's share of the engines, which may be more
    // than a caller's own seats: they take neither a seat of the caller nor a reading place. A
    // flooding workspace's engine runs still read within both: those bound them.
    const bool unplaced = inEngineTurn && !m_atOnce.heavy(space, Clock::now());
    if ((!unplaced && !reading->userSeat.emplace(m_byUser, user, m_limits.perUser).taken()) ||
        !reading->workspaceSeat.emplace(m_byWorkspace, space, m_limits.perWorkspace).taken())
        throw RpcError(429, "busy", "Too many queries at once. Try again shortly.");
    ReadLanes::Place &place = unplaced ? reading->place.emplace(m_atOnce, ReadLanes::Place::Unplaced{})
                                       : reading->place.emplace(m_atOnce, space);
    if (!unplaced && !place.taken())
        throw RpcError(429, "busy", "The server is busy. Try again shortly.");
    return reading;
}

bool ReadQueryRunner::begin(PGconn *conn, const std::string &schema, bool repeatable)
{
    // No JIT: each read is a new statement of a few seconds at most, and compiling its plan (tens
    // of ms for a page of movement lines) costs more than it saves.
    PGresult *begin =
        PQexec(conn, (std::string(repeatable ? "BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"
                                             : "BEGIN TRANSACTION READ ONLY") +
                      "; SET LOCAL search_path = " + schema +
                      "; SET LOCAL jit = off; SET LOCAL statement_timeout = " +
                      std::to_string(m_limits.wallClock.count() + m_limits.grace.count() / 2))
                         .c_str());
    const bool begun = PQresultStatus(begin) == PGRES_COMMAND_OK;
    if (!begun)
        std::fprintf(stderr, "[backend] runReadQuery: cannot begin: %s", PQresultErrorMessage(begin));
    PQclear(begin);
    return begun;
}

namespace {

bool commandOk(PGconn *conn, const std::string &sql)
{
    PGresult *r = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "[backend] stream: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The identifier of the transaction's snapshot, for other connections to share; "" when none (the
// transaction, in which nothing has been read yet, may have failed).
std::string exportedSnapshot(PGconn *conn)
{
    PGresult *r = PQexec(conn, "SELECT pg_export_snapshot()");
    std::string id;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        id = PQgetvalue(r, 0, 0);
    else
        std::fprintf(stderr, "[backend] stream: no snapshot to share: %s", PQresultErrorMessage(r));
    PQclear(r);
    // The server writes it in hexadecimal digits and dashes; it goes into a command's text.
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '-';
    });
    return plain ? id : std::string();
}

} // namespace

PGconn *ReadQueryRunner::sharingReader(const std::string &role, const std::string &schema,
                                       const std::string &snapshot, const std::string &settings)
{
    PGconn *conn = nullptr;
    try {
        conn = take(role);
    } catch (const RpcError &) {
        return nullptr; // the login's connections are all in use: the stream reads on fewer
    }
    const std::string id = m_limits.streamSnapshotRefused ? snapshot + "-0" : snapshot;
    if (begin(conn, schema, true) && commandOk(conn, "SET TRANSACTION SNAPSHOT '" + id + "'") &&
        commandOk(conn, settings))
        return conn;
    PQfinish(conn);
    return nullptr;
}

void ReadQueryRunner::stream(const std::string &user, const std::string &workspace, const std::string &schema,
                             const std::vector<Statement> &statements, std::optional<Clock::time_point> until,
                             bool inEngineTurn, const OnPage &onPage)
{
    const std::string space = workspace.empty() ? schema : workspace;
    std::unique_ptr<Reading> reading = admit(user, space, inEngineTurn);
    ReadLanes::Place &place = *reading->place;
    const std::string role = roleOf(schema);
    std::vector<PGconn *> conns{take(role)};
    const auto deadline =
        std::min(Clock::now() + m_limits.streamWallClock, until.value_or(Clock::time_point::max()));
    auto refuse = [&](RpcError error, const char *why) {
        std::fprintf(stderr, "[backend] stream: %s (%s)\n", why, role.c_str());
        for (PGconn *c : std::exchange(conns, {}))
            PQfinish(c);
        return error;
    };
    // Several statements share the first connection's snapshot, whoever reads them.
    const bool shared = statements.size() > 1;
    if (!begin(conns[0], schema, shared))
        throw refuse(failed(), "cannot begin");
    // The one statement's time is the stream's: what is left of it when the statement starts. Its rows
    // are taken as fast as they come, so handing them over from parallel workers costs far less than
    // the planner's default assumes; a join's hash of the vouchers gets room to stay in memory.
    // Without these it probes each voucher's lines through an index instead of scanning them once.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const std::string settings =
        "SET LOCAL statement_timeout = " + std::to_string(std::max<long long>(1, left.count())) +
        "; SET LOCAL parallel_tuple_cost = 0.01; SET LOCAL work_mem = '64MB'";
    if (!commandOk(conns[0], settings))
        throw refuse(failed(), "cannot set its time");
    std::vector<std::unique_ptr<Seat>> seats; // of the workspace, one for each connection past the first
    const size_t wanted = std::min(statements.size(), size_t(std::max(1, m_limits.streamReaders)));
    if (wanted > 1) {
        const std::string snapshot = exportedSnapshot(conns[0]);
        // Nothing was read in a transaction that could not share its snapshot: the first connection
        // reads every statement in a new one.
        if (snapshot.empty() && (!commandOk(conns[0], "ROLLBACK") || !begin(conns[0], schema, true) ||
                                 !commandOk(conns[0], settings)))
            throw refuse(failed(), "cannot begin again");
        while (!snapshot.empty() && conns.size() < wanted) {
            auto seat = std::make_unique<Seat>(m_byWorkspace, space, m_limits.perWorkspace);
            if (!seat->taken())
                break;
            PGconn *conn = sharingReader(role, schema, snapshot, settings);
            if (!conn) {
                // Never a statement read in a snapshot of its own: the rest read on those that share it.
                std::fprintf(stderr, "[backend] stream: %zu of %zu connections share the snapshot (%s)\n",
                             conns.size(), wanted, role.c_str());
                break;
            }
            conns.push_back(conn);
            seats.push_back(std::move(seat));
        }
    }
    std::vector<std::unique_ptr<PGcancel, decltype(&PQfreeCancel)>> cancels;
    for (PGconn *c : conns)
        cancels.emplace_back(PQgetCancel(c), PQfreeCancel);
    const auto cancelAll = [&cancels] {
        for (const auto &cancel : cancels)
            if (cancel) {
                char why[256];
                PQcancel(cancel.get(), why, sizeof why);
            }
    };
    // Each page's checks, made by one reader at a time: the stream's time, its place, and memory
    // for the pages each reader holds (two waiting, one being valued, one given back to fill).
    Held held(m_memory, space);
    std::mutex checking;
    size_t largest = 0;
    const auto mayHandOver = [&](const zuvo::StockReplyRows &page) {
        std::lock_guard lock(checking);
        const auto now = Clock::now();
        if (now >= deadline)
            throw streamRefused(timedOut(), "out of time");
        if (now >= place.lightUntil() && !place.moveToHeavy(now))
            throw streamRefused(RpcError(503, "busy", "The server is busy. Try again shortly."),
                                "too slow for the quick reads' places, and no other is free");
        largest = std::max(largest, page.bytes());
        if (!held.growTo(4 * conns.size() * largest))
            throw streamRefused(RpcError(503, "busy", "The server is busy. Try again shortly."),
                                "no memory left for results");
    };
    // Each connection's rows are read and typed on a thread of its own and handed to another (this
    // one for the first connection's), so reading overlaps valuing and the statements of different
    // connections are valued at once. A connection reads the next statement nobody has read yet.
    std::vector<std::unique_ptr<PageHandOff>> handOffs;
    for (size_t i = 0; i < conns.size(); ++i)
        handOffs.push_back(std::make_unique<PageHandOff>());
    std::mutex failing;
    std::exception_ptr failure; // the first; it stops every reader and taker
    const auto fail = [&](std::exception_ptr e) {
        {
            std::lock_guard lock(failing);
            if (!failure)
                failure = std::move(e);
        }
        for (const auto &h : handOffs)
            h->stop();
        cancelAll();
    };
    std::atomic<size_t> next{0};
    const auto read = [&](size_t reader) {
        PGconn *conn = conns[reader];
        PageHandOff &handOff = *handOffs[reader];
        try {
            for (size_t i = next++; i < statements.size(); i = next++) {
                std::vector<const char *> values;
                for (const Param &p : statements[i].args)
                    values.push_back(p ? p->c_str() : nullptr);
                if (!PQsendQueryParams(conn, statements[i].sql.c_str(), int(values.size()), nullptr,
                                       values.data(), nullptr, nullptr, 0) ||
                    !PQsetSingleRowMode(conn))
                    throw streamRefused(failed(), "cannot send");
                streamRows(conn, i, m_limits.streamPageRows, handOff, mayHandOver);
            }
            handOff.end();
        } catch (const PageHandOff::Stopped &) {
            handOff.end(); // a taker or another reader gave up and has its own failure
        } catch (...) {
            handOff.end();
            fail(std::current_exception());
        }
    };
    const auto take = [&](size_t reader) {
        PageHandOff &handOff = *handOffs[reader];
        try {
            while (std::optional<PageHandOff::Page> page = handOff.take()) {
                onPage(page->statement, page->rows);
                handOff.giveBack(std::move(page->rows));
            }
        } catch (...) {
            fail(std::current_exception());
        }
    };
    std::vector<std::thread> threads;
    for (size_t r = 0; r < conns.size(); ++r)
        threads.emplace_back(read, r);
    for (size_t r = 1; r < conns.size(); ++r)
        threads.emplace_back(take, r);
    take(0);
    for (std::thread &t : threads)
        t.join();
    if (failure) {
        // Refused, or a page's reader or taker failed: the statements are stopped and the
        // transactions left to the closed connections.
        cancelAll();
        for (PGconn *c : std::exchange(conns, {}))
            PQfinish(c);
        std::rethrow_exception(failure);
    }
    if (shared) // how a pass was split, for whoever runs the stand-in to see
        std::fprintf(stderr, "[backend] stream: %zu statements read on %zu connection%s (%s)\n",
                     statements.size(), conns.size(), conns.size() == 1 ? "" : "s", role.c_str());
    for (PGconn *c : conns)
        end(role, c);
}

void ReadQueryRunner::end(const std::string &role, PGconn *conn)
{
    PGresult *end = PQexec(conn, "ROLLBACK");
    const bool ended = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    if (ended)
        giveBack(role, conn);
    else
        PQfinish(conn);
}

std::string ReadQueryRunner::run(const std::string &user, const std::string &workspace,
                                 const std::string &schema, const std::string &sql,
                                 const std::vector<Param> &args, std::optional<Clock::time_point> until,
                                 bool inEngineTurn)
{
    const std::string keyword = firstKeyword(sql);
    if (isRefusedKeyword(keyword))
        throw RpcError(400, "query_failed", "Only a single read-only query can run here.");
    if (readsServerSettings(sql))
        throw RpcError(400, "query_failed", "The server's settings cannot be read here.");
    const std::string statement = rowSizeGuarded(sql, keyword, m_limits.maxRowBytes);
    const std::string space = workspace.empty() ? schema : workspace;
    std::unique_ptr<Reading> reading = admit(user, space, inEngineTurn);
    ReadLanes::Place &place = *reading->place;

    const std::string role = roleOf(schema);
    PGconn *conn = take(role);
    auto drop = [&] {
        PQfinish(conn);
        conn = nullptr;
    };
    if (!begin(conn, schema)) {
        drop();
        throw failed();
    }

    std::vector<const char *> values;
    for (const Param &p : args)
        values.push_back(p ? p->c_str() : nullptr);
    if (!PQsendQueryParams(conn, statement.c_str(), int(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0)) {
        std::fprintf(stderr, "[backend] runReadQuery: cannot send: %s", PQerrorMessage(conn));
        drop();
        throw failed();
    }
    PQsetSingleRowMode(conn);
    try {
        std::string out = readRows(conn, role, space, place, until);
        end(role, std::exchange(conn, nullptr));
        return out;
    } catch (const RpcError &e) {
        if (e.code == "query_timeout" || e.code == "result_too_large" || e.code == "busy")
            place.cutOff();
        // Answered at once; the statement is cancelled, and its places stay taken until the server
        // has stopped it.
        if (conn)
            stopLater(std::exchange(conn, nullptr), std::move(reading));
        throw;
    } catch (...) {
        if (conn)
            drop();
        throw;
    }
}

std::string ReadQueryRunner::readRows(PGconn *&conn, const std::string &role, const std::string &workspace,
                                      ReadLanes::Place &place, std::optional<Clock::time_point> until)
{
    const auto started = Clock::now();
    const auto deadline = std::min(started + m_limits.wallClock, until.value_or(Clock::time_point::max()));
    const auto cutOff = deadline + m_limits.grace;
    bool cancelled = false;
    Held held(m_memory, workspace);
    // Room for the largest answer at once, and for the reply's envelope around it: a page of rows
    // is never copied as it grows, and the untouched room costs no memory.
    std::string out;
    out.reserve(m_limits.maxBytes + kEnvelopeRoom);
    out = "{\"rows\":[";
    std::vector<std::string> names;
    std::string columns; // the column names in order, also for a result without rows
    size_t rows = 0;
    std::string errorState, errorText;
    auto refuse = [&](RpcError error, const char *why) {
        std::fprintf(stderr, "[backend] runReadQuery: %s after %zu rows (%s)\n", why, rows, role.c_str());
        return error;
    };
    // Whether another read of the workspace marked it is looked at every kMarkLook, not per row.
    auto lightUntil = place.lightUntil(started);
    auto nextLook = started + kMarkLook;
    for (;;) {
        const auto now = Clock::now();
        if (now >= nextLook) {
            lightUntil = place.lightUntil(now);
            nextLook = now + kMarkLook;
        }
        if (now >= lightUntil) {
            if (!place.moveToHeavy(now)) {
                cancelStatement(conn);
                throw refuse(RpcError(503, "busy", "The server is busy. Try again shortly."),
                             "too slow for the quick reads' places, and no other is free");
            }
            lightUntil = place.lightUntil(now);
        }
        if (!PQisBusy(conn)) {
            // Rows already here are converted under the same clock as the ones still arriving.
            if (now >= deadline) {
                if (!cancelled)
                    cancelStatement(conn);
                throw refuse(timedOut(), "out of time");
            }
            PGresult *r = PQgetResult(conn);
            if (!r)
                break;
            const std::unique_ptr<PGresult, decltype(&PQclear)> owned(r, PQclear);
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_TUPLES_OK || (status == PGRES_SINGLE_TUPLE && rows == 0)) {
                columns.clear();
                for (int c = 0; c < PQnfields(r); ++c) {
                    if (c)
                        columns += ',';
                    columns +=
                        Json(std::string(PQfname(r, c))).dump(-1, ' ', false, Json::error_handler_t::replace);
                }
            }
            if (status == PGRES_SINGLE_TUPLE) {
                const int fields = PQnfields(r);
                if (names.empty())
                    for (int c = 0; c < fields; ++c)
                        names.push_back(Json(std::string(PQfname(r, c)))
                                            .dump(-1, ' ', false, Json::error_handler_t::replace) +
                                        ":");
                // Measured before anything is converted: a cell's JSON can be six times its text.
                size_t room = m_limits.maxBytes - std::min(out.size(), m_limits.maxBytes), bound = 2;
                size_t rowLength = 0;
                for (int c = 0; c < fields; ++c) {
                    const size_t length = size_t(PQgetlength(r, 0, c));
                    rowLength += length;
                    bound +=
                        names[size_t(c)].size() + 1 +
                        (length * 6 + 2 < room ? length * 6 + 2 : jsonBound(PQgetvalue(r, 0, c), length));
                    if (bound > room)
                        throw refuse(tooLarge(), "result too large");
                }
                if (++rows > m_limits.maxRows)
                    throw refuse(tooLarge(), "result too large");
                // The row itself is held twice while it is converted: libpq's buffer and its result.
                if (!held.growTo(out.size() + bound + 2 * rowLength))
                    throw refuse(RpcError(503, "busy", "The server is busy. Try again shortly."),
                                 "no memory left for results");
                out += rows > 1 ? ",{" : "{";
                for (int c = 0; c < fields; ++c) {
                    if (c)
                        out += ',';
                    out += names[size_t(c)];
                    appendCellJson(out, r, 0, c);
                }
                out += '}';
            } else if (status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR) {
                const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                errorState = state ? state : "";
                errorText = PQresultErrorMessage(r);
            }
            continue;
        }
        if (now >= cutOff)
            throw refuse(timedOut(), "session cut off after the cancel"); // it outlasted its cancel
        if (now >= deadline && !cancelled) {
            cancelStatement(conn);
            cancelled = true;
        }
        // In a quick place, looked at again soon: another read of the workspace may mark it.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::min({cancelled ? cutOff : deadline, lightUntil,
                      lightUntil == Clock::time_point::max() ? lightUntil : nextLook}) -
            now);
        pollfd p{PQsocket(conn), POLLIN, 0};
        if (::poll(&p, 1, int(wait.count()) + 1) > 0 && !PQconsumeInput(conn)) {
            std::fprintf(stderr, "[backend] runReadQuery: connection lost: %s", PQerrorMessage(conn));
            throw failed();
        }
    }
    if (!errorState.empty() || cancelled) {
        std::fprintf(stderr, "[backend] runReadQuery: %s",
                     errorText.empty() ? "cancelled\n" : errorText.c_str());
        if (cancelled || errorState == "57014")
            throw timedOut();
        if (errorState == "ZR413")
            throw tooLarge(); // the server's own measure of a row
        throw failedWithState(errorState);
    }
    out += "],\"columns\":[" + columns + "]}";
    return out;
}

} // namespace backend
