#pragma once
// Reference linking: fills each still-empty GUID reference column of a company schema from the name
// it stands for, inside the database; a filled column is never changed. A name matches when it
// equals the referenced row's name as stored, or else in the cleaned form of both names.

#include "services/cloud/cloud_database.h"

#include <QCoroTask>

namespace zuvo {

class ReferenceLinker
{
public:
    // One statement per reference column, each through the retry; a failing one is logged and the
    // others still run.
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema);
    // The same, with the voucher tables' rules kept to the rows of the given vouchers: after a push
    // of some vouchers only their rows can be new. A run's last linking pass covers every row.
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema, QStringList voucherGuids);

private:
    static QCoro::Task<> resolve(CloudDatabase &db, CompanySchema schema,
                                 std::optional<QStringList> voucherGuids);
};

} // namespace zuvo
