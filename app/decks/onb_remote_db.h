#pragma once
// The insight decks' read-only handle on one company's cloud books: fixed SQLite-dialect statements
// with "?" placeholders, rewritten for PostgreSQL and run by the backend's "runReadQuery" as the
// company's reading login. Every value travels as a bound argument; nothing here writes.

#include "services/api/api_client.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace zuvo {

class OnbUnsupportedOperation : public std::logic_error
{
public:
    explicit OnbUnsupportedOperation(const QString &message);
};

// A row: column name to value, in the reply's order; booleans are 1 and 0.
using OnbRow = Json;

struct OnbResult
{
    QStringList columns;
    QList<OnbRow> rows;
};

class OnbRemoteDb
{
public:
    OnbRemoteDb(QString companyGuid, ApiClient::Rpc call);
    // The handle the deck screen, its warm-up and the home cards build for a company: over the
    // backend client, or over the call a test has put in its place.
    static std::shared_ptr<const OnbRemoteDb> forCompany(const QString &companyGuid);
    static void setCallForTest(ApiClient::Rpc call); // empty: the backend client again

    const QString &companyGuid() const { return m_companyGuid; }

    QCoro::Task<QList<OnbRow>> rawQuery(QString sql, Json args = Json::array()) const;
    QCoro::Task<OnbResult> rawQueryWithSchema(QString sql, Json args = Json::array()) const;
    // Completes at once; the statement is neither rewritten nor sent.
    QCoro::Task<> execute(QString sql) const;

    // The write and table members of a database handle are refused at once.
    [[noreturn]] void query(const QString &table) const;
    [[noreturn]] void insert(const QString &table, const Json &values) const;
    [[noreturn]] void update(const QString &table, const Json &values) const;
    [[noreturn]] void delete_(const QString &table) const;
    [[noreturn]] void batch() const;
    [[noreturn]] void transaction() const;

    // The SQLite-only forms the decks use, in their PostgreSQL spelling; throws
    // OnbUnsupportedOperation for a built-in PostgreSQL lacks.
    static QString _toPostgres(const QString &sql);
    static OnbRow _normalise(const Json &row);

private:
    [[noreturn]] static void refuse(const char *member);

    QString m_companyGuid;
    ApiClient::Rpc m_call;
};

} // namespace zuvo
