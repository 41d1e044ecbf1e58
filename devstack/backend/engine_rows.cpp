#include "engine_rows.h"

#include "rav_oze/engine_host.h"
#include "reader_rows.h"

namespace backend {

Json engineRows(Rpc &rpc, const std::string &schema, const std::string &companyGuid,
                const std::string &reportKey, const Json &binds, const std::string &from,
                const std::string &to)
{
    zuvo::AskZuvoDecoded decoded;
    decoded.builtin.reportKey = QString::fromStdString(reportKey);
    decoded.builtin.fromDate = QString::fromStdString(from);
    decoded.builtin.toDate = QString::fromStdString(to);
    decoded.binds = binds;
    ReaderRows books(rpc, schema);
    const zuvo::AskZuvoResult result = EngineHost::instance().run(books, decoded, companyGuid, to, from);
    if (result.error)
        throw RpcError(500, "internal", "The server could not answer: " + result.error->toStdString());
    return result.rows;
}

} // namespace backend
