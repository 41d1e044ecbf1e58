#pragma once
// Where the report engine reads the books: a connection on which the books tables' plain names
// resolve. The app hands in its Ask connection (the copy attached beside the local store, whose
// companies table the PDF exporters read too); the backend stand-in hands in its own copy of each
// cloud company.

#include "database/local_database.h"

#include <QCoroTask>
#include <memory>

namespace zuvo {

class ReportBooks
{
public:
    virtual ~ReportBooks() = default;
    virtual QCoro::Task<std::shared_ptr<LocalDatabase>> database() = 0;
};

} // namespace zuvo
