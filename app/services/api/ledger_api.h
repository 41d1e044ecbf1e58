/*
 * Declares a company's ledger queries as coroutines on one shared object that holds no state, so
 * calls need no set order.
 */
#pragma once
// Ledger names and groups, a ledger's vouchers and its opening balance.

#include "utils/json.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class LedgerApi
{
public:
    static LedgerApi &instance();
    // An unset searchQuery or selectedGroup leaves that filter out of the request; an empty string
    // does not.
    QCoro::Task<Json> fetchLedgerNames(QString companyGuid, std::optional<QString> searchQuery,
                                       std::optional<QString> selectedGroup);
    QCoro::Task<QStringList> fetchDistinctGroups(QString companyGuid);
    QCoro::Task<Json> getLedgerVouchers(QString companyGuid, QString ledgerName, QString fromDate,
                                        QString toDate);
    QCoro::Task<double> getOpeningBalance(QString companyGuid, QString ledgerName, QString fromDate);

private:
    LedgerApi() = default;
};

} // namespace zuvo
