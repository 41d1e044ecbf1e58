/*
 * Asks the backend for a company's profit and loss in one RPC call and passes the line lists of
 * the reply through api::listOfMaps before returning it.
 */
#include "services/api/pnl_api.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"

namespace zuvo {

PnlApi &PnlApi::instance()
{
    static PnlApi api;
    return api;
}

QCoro::Task<Json> PnlApi::getProfitLossDetailed(QString companyGuid, QString fromDate, QString toDate)
{
    const Json params = Json{{"companyGuid", companyGuid.toStdString()},
                             {"fromDate", fromDate.toStdString()},
                             {"toDate", toDate.toStdString()}};
    Json data = co_await ApiClient::instance().rpc(QStringLiteral("getProfitLossDetailed"), params);
    for (const char *key :
         {"direct_expenses", "indirect_expenses", "direct_incomes", "indirect_incomes",
          "extra_direct_expenses", "extra_direct_incomes", "extra_expenses", "extra_incomes"}) {
        // A key that is absent or holds no array stays as it came, so callers can't count on
        // finding all eight lists.
        const auto it = data.find(key);
        if (it != data.end() && it->is_array())
            *it = api::listOfMaps(data, key);
    }
    co_return data;
}

} // namespace zuvo
