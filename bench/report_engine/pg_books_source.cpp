#include "pg_books_source.h"

#include "database/database_helper.h"
#include "platform/preferences_store.h"
#include "read_query_placeholders.h"
#include "utils/wait_for.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <stdexcept>

namespace zuvo::bench {

namespace {

// Type oids of the numeric columns the copy reads (int2, int4, int8, float4, float8, numeric).
bool isNumeric(Oid type)
{
    return type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
}

// Integer columns are read without the JSON parser: most cells of a large copy are ids.
bool isInteger(Oid type)
{
    return type == 20 || type == 21 || type == 23;
}

} // namespace

PgBooksSource::PgBooksSource(const QString &dsn, const QString &schema)
    : m_conn(PQconnectdb(dsn.toUtf8().constData()))
{
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    if (ok())
        rows(QStringLiteral("SELECT set_config('search_path', $1, false)"), {schema});
}

PgBooksSource::~PgBooksSource()
{
    PQfinish(m_conn);
}

bool PgBooksSource::ok() const
{
    return PQstatus(m_conn) == CONNECTION_OK;
}

Json PgBooksSource::rows(const QString &sql, const std::vector<QString> &params) const
{
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &p : params)
        bytes.push_back(p.toUtf8());
    for (const QByteArray &b : bytes)
        values.push_back(b.isNull() ? nullptr : b.constData());
    PGresult *r = PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string why = PQresultErrorMessage(r);
        PQclear(r);
        // Only a lost server is "unavailable"; a statement it refuses (a schema made before the
        // stamp table, say) is an error the copy can answer, as it does over the backend.
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw BooksSourceUnavailable(why);
        throw std::runtime_error(why);
    }
    Json out = Json::array();
    const int columns = PQnfields(r);
    for (int row = 0; row < PQntuples(r); ++row) {
        Json map = Json::object();
        for (int c = 0; c < columns; ++c) {
            const char *name = PQfname(r, c);
            if (PQgetisnull(r, row, c))
                map[name] = nullptr;
            else if (isInteger(PQftype(r, c)))
                map[name] = std::strtoll(PQgetvalue(r, row, c), nullptr, 10);
            else if (isNumeric(PQftype(r, c)))
                map[name] = Json::parse(PQgetvalue(r, row, c), nullptr, false);
            else
                map[name] = std::string(PQgetvalue(r, row, c));
        }
        out.push_back(std::move(map));
    }
    PQclear(r);
    return out;
}

QCoro::Task<Json> PgBooksSource::read(QString, QString sql, Json args)
{
    const backend::PositionalStatement statement =
        backend::positionalStatement(sql.toStdString(), args.size());
    if (!statement.error.empty())
        throw std::runtime_error(statement.error);
    std::vector<QString> params;
    for (const Json &a : args)
        params.push_back(a.is_null()     ? QString()
                         : a.is_string() ? QString::fromStdString(a.get<std::string>())
                                         : QString::fromStdString(a.dump()));
    co_return rows(QString::fromStdString(statement.sql), params);
}

void storeCompanyLocally(const PgBooksSource &source, const QString &guid)
{
    const Json rows =
        source.rows(QStringLiteral("SELECT * FROM user_data.companies WHERE company_guid = $1"), {guid});
    if (rows.empty() || !rows[0].value("account_id", Json()).is_string())
        return;
    PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"),
                                          QString::fromStdString(rows[0]["account_id"].get<std::string>()));
    zuvo::waitFor(DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(rows));
}

} // namespace zuvo::bench
