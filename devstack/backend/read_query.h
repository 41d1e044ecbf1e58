#pragma once
// The assistant's read-only query. It runs on a connection that logs in as the company's own
// reading role (read rights on that one schema, made with the schema), one statement in a
// read-only transaction, bounded in wall-clock time (converting the rows included), rows and bytes
// (a cell is measured before it is converted), with a memory budget for every result the process
// holds, shared by workspace, and a share of the server's workers per caller and workspace. Callers get a
// code, never the server's text.

#include "db.h"
#include "occupancy.h"
#include "read_lanes.h"
#include "reports/stock/stock_reply_rows.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace backend {

struct ReadLimits
{
    std::chrono::milliseconds wallClock{5000}; // then the statement is cancelled
    std::chrono::milliseconds grace{3000};     // then the session is cut off
    size_t maxRows = 200000;
    size_t maxBytes = 32 * 1024 * 1024; // of the reply's rows
    // Of one row's text, measured by the server before it sends the row: libpq holds a whole row
    // before its size can be seen here, so a larger one must never leave the server.
    size_t maxRowBytes = 8 * 1024 * 1024;
    int perUser = 4; // queries at once
    int perWorkspace = 8;
    int atOnce = 16; // in the whole process; below the server's workers, so other calls find one
    size_t memoryBudget = 192 * 1024 * 1024; // of the results being read at once
    std::chrono::seconds idleClose{60};      // an unused reading connection is closed after it
    // A read ended before its statement did keeps its places until the server has stopped working
    // on it, for at most this long.
    std::chrono::seconds stopWait{60};
    // A stream of the server's own statement: its whole time, and the rows of each page it hands over.
    std::chrono::milliseconds streamWallClock{300000};
    int streamPageRows = 8192;
    // Connections that read one stream's statements at once, in one snapshot: one server process
    // sends each one's rows and one thread here reads them, so a stream of several statements reads
    // no faster on one. Each past the first takes a seat of its workspace.
    int streamReaders = 3;
    // Tests: the stream's other connections ask for a snapshot the server does not know, as a server
    // that refuses the import, so the stream reads on its first connection alone.
    bool streamSnapshotRefused = false;
};

// Room past a reply's rows, reserved with them: its column names and the reply's envelope.
constexpr size_t kEnvelopeRoom = 64 * 1024;

// The statement's first keyword after comments and blanks, upper-cased ("" when there is none).
std::string firstKeyword(const std::string &sql);
// Transaction control and session commands, which a read must never send.
bool isRefusedKeyword(const std::string &keyword);
// Whether the statement names a reader of the server's settings (current_setting, pg_settings and
// the functions behind it), anywhere in its text, literals too: no read of the books needs one.
bool readsServerSettings(const std::string &sql);
// A query (`keyword` its first) wrapped so that the server refuses, with SQLSTATE "ZR413", a row
// whose text passes `maxRowBytes` before sending it; other statements as they are.
std::string rowSizeGuarded(const std::string &sql, const std::string &keyword, size_t maxRowBytes);

class ReadQueryRunner
{
public:
    ReadQueryRunner(Db &db, ReadLimits limits);
    ~ReadQueryRunner();

    // The rows as the JSON text of {"rows":[…]}; throws RpcError. `workspace` is the caller's
    // workspace; without one the company stands for it. A read still under way at `until` is
    // cancelled then, as at its own time limit. A read `inEngineTurn` is one of an engine's run,
    // which the engines' turns bound per workspace already: unless its workspace floods the reads,
    // it takes no reading place, so a workspace's questions are never refused by its own reads'
    // places, nor does a read slowed by a busy machine mark it as flooding.
    std::string run(const std::string &user, const std::string &workspace, const std::string &schema,
                    const std::string &sql, const std::vector<Param> &args,
                    std::optional<std::chrono::steady_clock::time_point> until = std::nullopt,
                    bool inEngineTurn = false);
    std::string run(const std::string &user, const std::string &schema, const std::string &sql,
                    const std::vector<Param> &args)
    {
        return run(user, {}, schema, sql, args);
    }

    // The server's own statements (never a caller's text) as the same login reads, within the same
    // seats and places, their rows read as they come (no cursor, which never gets a parallel plan):
    // each page of rows handed over as typed cells and let go, so memory holds a few pages however
    // many rows. Several statements are read in one snapshot of the books, on up to streamReaders
    // connections at once that share it, else one after another on the first; each one's rows come
    // in its own order. onPage(statement, rows) is called for one statement at a time, the
    // statements read on different connections at once on threads of their own.
    struct Statement
    {
        std::string sql;
        std::vector<Param> args;
    };
    using OnPage = std::function<void(size_t statement, const zuvo::StockReplyRows &rows)>;
    void stream(const std::string &user, const std::string &workspace, const std::string &schema,
                const std::vector<Statement> &statements,
                std::optional<std::chrono::steady_clock::time_point> until, bool inEngineTurn,
                const OnPage &onPage);

    static std::string roleOf(const std::string &schema) { return schema + "_reader"; }
    // Whether the workspace is known to read quickly (see ReadLanes).
    bool knownQuick(const std::string &workspace) { return m_atOnce.quick(workspace); }
    // The workspace floods the reads from now on (see ReadLanes::markHeavy).
    void markFlooding(const std::string &workspace) { m_atOnce.markHeavy(workspace); }
    // What the row guard calls, made by the server's schema set-up; every reading login may call it.
    static const std::vector<std::string> &schemaStatements();

private:
    struct Idle
    {
        PGconn *conn;
        std::chrono::steady_clock::time_point since;
    };
    // What one read holds while it runs: its caller's and workspace's seats and its reading place.
    struct Reading
    {
        std::optional<Seat> userSeat, workspaceSeat;
        std::optional<ReadLanes::Place> place;
    };
    // A connection whose statement is still under way on the server after its read ended (cancelled,
    // out of time, too large): a statement the server cannot interrupt (a huge repeat(), a row's
    // text) goes on for seconds, and its places stay taken until it ends.
    struct Stopping
    {
        PGconn *conn;
        std::unique_ptr<Reading> reading;
        std::chrono::steady_clock::time_point giveUp;
    };

    std::unique_ptr<Reading> admit(const std::string &user, const std::string &space, bool inEngineTurn);
    // repeatable: one snapshot for the transaction's every statement, which others may share.
    bool begin(PGconn *conn, const std::string &schema, bool repeatable = false);
    // A stream's connection past its first, in a transaction on `snapshot`; nullptr when none can
    // be had or the server refuses the snapshot.
    PGconn *sharingReader(const std::string &role, const std::string &schema, const std::string &snapshot,
                          const std::string &settings);
    // Ends a read's transaction: the connection back to its login's idle ones, or closed.
    void end(const std::string &role, PGconn *conn);
    PGconn *connect(const std::string &role);
    PGconn *take(const std::string &role);
    void giveBack(const std::string &role, PGconn *conn);
    std::string passwordOf(const std::string &role) const;
    std::string readRows(PGconn *&conn, const std::string &role, const std::string &workspace,
                         ReadLanes::Place &place, std::optional<std::chrono::steady_clock::time_point> until);
    void closeIdle();
    // Hands a connection whose read ended early to the stopper, which keeps its places until the
    // server has answered the cancel.
    void stopLater(PGconn *conn, std::unique_ptr<Reading> reading);
    void stopRunning();

    Db &m_db;
    ReadLimits m_limits;
    std::mutex m_mutex;
    std::mutex m_passwordMutex;                      // held while a reading login is given its password
    std::map<std::string, std::vector<Idle>> m_idle; // by role
    Occupancy m_byUser, m_byWorkspace;
    ReadLanes m_atOnce;
    ByteBudget m_memory;
    std::string m_passwordKey;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::vector<Stopping> m_handed; // handed over, not yet taken by the stopper
    std::condition_variable m_handedOver;
    std::thread m_closer;  // closes connections idle past their time
    std::thread m_stopper; // waits out the statements of reads that ended early
};

} // namespace backend
