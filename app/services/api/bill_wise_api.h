#pragma once
// Bill-wise outstanding: the ledgers of a group with open bills, and one ledger's bills.

#include "utils/json.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class BillWiseApi
{
public:
    static BillWiseApi &instance();
    QCoro::Task<Json> getBillWiseOutstandingLedgers(QString companyGuid, QString groupName, QString fromDate,
                                                    QString toDate);
    QCoro::Task<Json> getBillWiseDetail(QString companyGuid, QString ledgerName, QString fromDate,
                                        QString toDate, QString ledgerType);

private:
    BillWiseApi() = default;
};

} // namespace zuvo
