#pragma once
// The app's books copy reads the cloud through the backend's read-only query, which checks the
// caller's rights on every page; a device needs no database credentials. Refusals and transport
// failures are told apart here, where the backend's errors are known.

#include "database/books_row_source.h"

namespace zuvo {

class BooksCopyApiSource : public BooksRowSource
{
public:
    QCoro::Task<Json> read(QString companyGuid, QString sql, Json args) override;

    // Runs `call`, turning its failures into the books copy's refusal and transport kinds.
    static QCoro::Task<Json> classified(QCoro::Task<Json> call);
};

} // namespace zuvo
