#pragma once
// The books copy read straight from a company's PostgreSQL schema over libpq: "?" placeholders become
// $n, values are bound as text, numbers come back as numbers and NULL as null.

#include "database/books_row_source.h"

#include <QString>

struct pg_conn;
struct pg_result;

namespace zuvo::bench {

class PgBooksSource : public BooksRowSource
{
public:
    PgBooksSource(const QString &dsn, const QString &schema);
    ~PgBooksSource() override;
    bool ok() const;
    QCoro::Task<Json> read(QString companyGuid, QString sql, Json args) override;
    QCoro::Task<BooksPage> readPage(QString companyGuid, QString sql, Json args) override;
    // The same, for a statement with $n parameters given as texts.
    Json rows(const QString &sql, const std::vector<QString> &params) const;

private:
    // The statement's result, owned by the caller (PQclear); throws as the copy expects.
    struct pg_result *run(const QString &sql, const std::vector<QString> &params) const;
    pg_conn *m_conn = nullptr;
};

// Keeps the company's cloud row in the local store, as a device does after listing its companies:
// the engine reads the company's inventory switch and books start from there.
void storeCompanyLocally(const PgBooksSource &source, const QString &guid);

} // namespace zuvo::bench
