#pragma once
// ApiClient.rpc behind the reply cache: a fresh cached reply is answered without a request; a miss
// goes to the backend and is stored. The selected workspace is part of the key.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class CachedApiClient
{
public:
    static CachedApiClient &instance();

    QCoro::Task<Json> rpc(QString method, Json params);
    QCoro::Task<qint64> invalidateForCompany(QString companyGuid);
    QCoro::Task<qint64> invalidateAll();

private:
    CachedApiClient() = default;
};

} // namespace zuvo
