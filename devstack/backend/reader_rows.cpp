#include "reader_rows.h"

#include "read_query.h"

namespace backend {

Json ReaderRows::rows(const std::string &sql, const std::vector<SqlParam> &params)
{
    if (!m_rpc.settings.reads)
        throw RpcError(503, "internal", "The books cannot be read on this server.");
    return Json::parse(m_rpc.settings.reads->run(m_rpc.caller.email, m_schema, sql, params))["rows"];
}

} // namespace backend
