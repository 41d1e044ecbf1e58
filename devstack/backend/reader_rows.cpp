#include "reader_rows.h"

#include "call_times.h"
#include "read_query.h"

namespace backend {

Json ReaderRows::rows(const std::string &sql, const std::vector<SqlParam> &params)
{
    if (!m_rpc.settings.reads)
        throw RpcError(503, "internal", "The books cannot be read on this server.");
    if (m_deadline)
        m_deadline->check();
    // A books method's reads count against a seat of their own per caller, so they never take the
    // seats of the caller's own reads (a deck sends several at once beside its books methods);
    // inside an engine turn, which the engines' queues bound per workspace, they take no reading
    // place either unless the workspace floods the reads.
    const std::string reader = m_rpc.caller.email + " (books)";
    ++CallTimes::here().reads;
    const Timed reading(CallTimes::here().readsMs);
    try {
        return Json::parse(m_rpc.settings.reads->run(reader, m_rpc.accountId, m_schema, sql, params,
                                                     deadline(), inEngineTurn))["rows"];
    } catch (const RpcError &) {
        // A read cut off by the question's deadline is the question's time running out.
        if (m_deadline)
            m_deadline->check();
        throw;
    }
}

bool ReaderRows::stream(const std::vector<Statement> &statements, const OnPage &onPage)
{
    if (!m_rpc.settings.reads)
        throw RpcError(503, "internal", "The books cannot be read on this server.");
    if (m_deadline)
        m_deadline->check();
    ++CallTimes::here().reads;
    const Timed reading(CallTimes::here().readsMs);
    try {
        std::vector<ReadQueryRunner::Statement> reads;
        for (const Statement &s : statements)
            reads.push_back({s.sql, s.params});
        m_rpc.settings.reads->stream(m_rpc.caller.email + " (books)", m_rpc.accountId, m_schema, reads,
                                     deadline(), inEngineTurn, onPage);
    } catch (const RpcError &) {
        if (m_deadline)
            m_deadline->check();
        throw;
    }
    return true;
}

std::optional<std::chrono::steady_clock::time_point> ReaderRows::deadline() const
{
    return m_deadline ? std::optional(m_deadline->at()) : std::nullopt;
}

} // namespace backend
