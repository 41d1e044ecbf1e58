#pragma once
// Where the local books copy reads a company's cloud rows: one read-only statement with "?"
// placeholders and its arguments, answered with the rows as JSON objects, or the copy's pages as a
// BooksPage. The app reads through the backend's read-only query; the benchmark and the backend
// stand-in read PostgreSQL directly.

#include "database/books_page.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <stdexcept>

namespace zuvo {

class BooksRowSource
{
public:
    virtual ~BooksRowSource() = default;
    virtual QCoro::Task<Json> read(QString companyGuid, QString sql, Json args) = 0;
    // The same rows as a page; a source that holds them in another form first builds it directly.
    virtual QCoro::Task<BooksPage> readPage(QString companyGuid, QString sql, Json args);
};

// The caller may not read this company's books (401, 403, "forbidden", "role_restricted").
class BooksSourceRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The source could not be reached or did not answer in time (connection, time-out, 5xx).
class BooksSourceUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zuvo
