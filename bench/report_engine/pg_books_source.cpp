#include "pg_books_source.h"

#include "database/database_helper.h"
#include "platform/preferences_store.h"
#include "read_query_placeholders.h"
#include "utils/wait_for.h"

#include <algorithm>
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

// A numeric cell as the JSON parser reads it: plain decimals are read directly; anything else
// (exponents, NaN, Infinity, long integers) goes through the parser.
Json numberCell(const char *text)
{
    const char *p = text + (*text == '-' ? 1 : 0);
    size_t digits = 0, point = 0;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            ++digits;
        else if (*p == '.' && point == 0)
            point = 1;
        else
            return Json::parse(text, nullptr, false);
    }
    if (digits == 0 || digits > 18)
        return Json::parse(text, nullptr, false);
    if (point == 0 && *text == '-')
        return Json(std::int64_t(std::strtoll(text, nullptr, 10)));
    if (point == 0)
        return Json(std::uint64_t(std::strtoull(text, nullptr, 10)));
    return Json(std::strtod(text, nullptr));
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

PGresult *PgBooksSource::run(const QString &sql, const std::vector<QString> &params) const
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
    return r;
}

Json PgBooksSource::rows(const QString &sql, const std::vector<QString> &params) const
{
    PGresult *r = run(sql, params);
    // Each column's name and kind are read once a result, and each row's object is laid out in the
    // columns' order without a search for its keys: a page holds thousands of rows.
    enum class Kind
    {
        text,
        integer,
        number
    };
    const int columns = PQnfields(r), count = PQntuples(r);
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    bool distinct = true;
    for (int c = 0; c < columns; ++c) {
        names.emplace_back(PQfname(r, c));
        kinds.push_back(isInteger(PQftype(r, c))   ? Kind::integer
                        : isNumeric(PQftype(r, c)) ? Kind::number
                                                   : Kind::text);
        distinct = distinct && std::find(names.begin(), names.end() - 1, names.back()) == names.end() - 1;
    }
    Json out = Json::array();
    out.get_ref<Json::array_t &>().reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        Json map = Json::object();
        Json::object_t &fields = map.get_ref<Json::object_t &>();
        fields.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            Json cell;
            if (PQgetisnull(r, row, c))
                cell = nullptr;
            else if (kinds[size_t(c)] == Kind::integer)
                cell = std::strtoll(PQgetvalue(r, row, c), nullptr, 10);
            else if (kinds[size_t(c)] == Kind::number)
                cell = numberCell(PQgetvalue(r, row, c));
            else
                cell = std::string(PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
            // A result naming a column twice keeps the last, as an object does.
            if (distinct)
                fields.emplace_back(names[size_t(c)], std::move(cell));
            else
                map[names[size_t(c)]] = std::move(cell);
        }
        out.push_back(std::move(map));
    }
    PQclear(r);
    return out;
}

namespace {

// The copy's "?" statement as libpq's, its arguments as texts.
std::pair<QString, std::vector<QString>> positional(const QString &sql, const Json &args)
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
    return {QString::fromStdString(statement.sql), params};
}

} // namespace

QCoro::Task<Json> PgBooksSource::read(QString, QString sql, Json args)
{
    const auto [statement, params] = positional(sql, args);
    co_return rows(statement, params);
}

QCoro::Task<BooksPage> PgBooksSource::readPage(QString, QString sql, Json args)
{
    const auto [statement, params] = positional(sql, args);
    PGresult *r = run(statement, params);
    const int columns = PQnfields(r), count = PQntuples(r);
    std::vector<std::string> names;
    std::vector<Oid> types;
    for (int c = 0; c < columns; ++c) {
        names.emplace_back(PQfname(r, c));
        types.push_back(PQftype(r, c));
        if (std::find(names.begin(), names.end() - 1, names.back()) != names.end() - 1) {
            // A column named twice keeps the last, as the JSON rows do.
            PQclear(r);
            co_return BooksPage::fromJson(rows(statement, params));
        }
    }
    BooksPage page(std::move(names));
    page.reserve(size_t(count), size_t(count) * 64);
    for (int row = 0; row < count; ++row)
        for (int c = 0; c < columns; ++c) {
            const char *value = PQgetvalue(r, row, c);
            if (PQgetisnull(r, row, c))
                page.addNull();
            else if (isInteger(types[size_t(c)]))
                page.addInteger(std::strtoll(value, nullptr, 10));
            else if (isNumeric(types[size_t(c)]))
                page.add(numberCell(value));
            else
                page.addText({value, size_t(PQgetlength(r, row, c))});
        }
    PQclear(r);
    co_return page;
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
