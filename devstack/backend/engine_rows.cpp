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

void rememberCompany(Rpc &rpc, const std::string &guid)
{
    const auto row = rpc.db.row(
        "SELECT COALESCE(company_name, '') AS name, COALESCE(maintain_inventory::text IN ('1', 'true'), "
        "false) "
        "AS item_wise, COALESCE(starting_from::text, '') AS starting_from FROM user_data.companies WHERE "
        "company_guid = $1",
        {guid});
    if (!row)
        return;
    EngineHost::instance().setCompany({guid, (*row)["name"].get<std::string>(),
                                       (*row)["starting_from"].get<std::string>(),
                                       (*row)["item_wise"] == true});
}

} // namespace backend
