#pragma once
// The assistant's read-only query. It runs on a connection that logs in as the company's own
// reading role (read rights on that one schema, made with the schema), one statement in a
// read-only transaction, bounded in wall-clock time, rows and bytes. Callers get a code, never the
// server's text.

#include "db.h"
#include "occupancy.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace backend {

struct ReadLimits
{
    std::chrono::milliseconds wallClock{5000}; // then the statement is cancelled
    std::chrono::milliseconds grace{3000};     // then the session is cut off
    size_t maxRows = 200000;
    size_t maxBytes = 32 * 1024 * 1024; // of the reply's rows
    int perUser = 4;                    // queries at once
    int perCompany = 8;
};

// The statement's first keyword after comments and blanks, upper-cased ("" when there is none).
std::string firstKeyword(const std::string &sql);
// Transaction control and session commands, which a read must never send.
bool isRefusedKeyword(const std::string &keyword);

class ReadQueryRunner
{
public:
    ReadQueryRunner(Db &db, ReadLimits limits);
    ~ReadQueryRunner();

    // The rows as the JSON text of {"rows":[…]}; throws RpcError.
    std::string run(const std::string &user, const std::string &schema, const std::string &sql,
                    const std::vector<Param> &args);

    static std::string roleOf(const std::string &schema) { return schema + "_reader"; }

private:
    PGconn *connect(const std::string &role);
    PGconn *take(const std::string &role);
    void giveBack(const std::string &role, PGconn *conn);
    std::string passwordOf(const std::string &role) const;

    Db &m_db;
    ReadLimits m_limits;
    std::mutex m_mutex;
    std::map<std::string, std::vector<PGconn *>> m_idle; // by role
    Occupancy m_byUser, m_byCompany;
    std::string m_passwordKey;
};

} // namespace backend
