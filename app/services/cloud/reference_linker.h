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
};

} // namespace zuvo
