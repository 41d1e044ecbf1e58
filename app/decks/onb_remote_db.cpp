/*
 * Sends a deck's statement to the backend and shapes the reply into rows. A query passes from
 * rawQuery to rawQueryWithSchema, which rewrites it with _toPostgres, makes the "runReadQuery"
 * call and runs the reply's rows through _normalise. The handle keeps its own copy of the call, so
 * one already built goes on using it when setCallForTest puts in another. The refused members
 * throw at the call itself, while a query's failure reaches the caller when the task is awaited.
 */
#include "decks/onb_remote_db.h"

#include <QRegularExpression>

namespace zuvo {

OnbUnsupportedOperation::OnbUnsupportedOperation(const QString &message)
    : std::logic_error(message.toStdString())
{
}

OnbRemoteDb::OnbRemoteDb(QString companyGuid, ApiClient::Rpc call)
    : m_companyGuid(std::move(companyGuid)), m_call(std::move(call))
{
}

namespace {
ApiClient::Rpc &testCall()
{
    static ApiClient::Rpc call;
    return call;
}
} // namespace

std::shared_ptr<const OnbRemoteDb> OnbRemoteDb::forCompany(const QString &companyGuid)
{
    ApiClient::Rpc call = testCall() ? testCall() : ApiClient::instance().callable();
    return std::make_shared<OnbRemoteDb>(companyGuid, std::move(call));
}

void OnbRemoteDb::setCallForTest(ApiClient::Rpc call)
{
    testCall() = std::move(call);
}

QCoro::Task<QList<OnbRow>> OnbRemoteDb::rawQuery(QString sql, Json args) const
{
    OnbResult result = co_await rawQueryWithSchema(std::move(sql), std::move(args));
    // The rows are a member of a local, which co_return would copy without the explicit move.
    co_return std::move(result.rows);
}

QCoro::Task<OnbResult> OnbRemoteDb::rawQueryWithSchema(QString sql, Json args) const
{
    const QString statement = _toPostgres(sql); // a refusal fails this future before anything is sent
    Json params = Json::object();
    params["companyGuid"] = m_companyGuid.toStdString();
    params["sql"] = statement.toStdString();
    // Arguments that are no array are dropped and an empty array is sent.
    params["args"] = args.is_array() ? std::move(args) : Json::array();
    const Json data = co_await m_call(QStringLiteral("runReadQuery"), std::move(params));

    OnbResult result;
    // A reply of another shape is no error: without "columns" or "rows" arrays the result stays
    // empty, and a row that is no object is skipped.
    if (data.is_object()) {
        const auto columns = data.find("columns");
        if (columns != data.end() && columns->is_array()) {
            for (const Json &column : *columns)
                result.columns.append(column.is_string() ? QString::fromStdString(column.get<std::string>())
                                                         : QString::fromStdString(column.dump()));
        }
        const auto rows = data.find("rows");
        if (rows != data.end() && rows->is_array()) {
            for (const Json &row : *rows) {
                if (row.is_object())
                    result.rows.append(_normalise(row));
            }
        }
    }
    co_return result;
}

QCoro::Task<> OnbRemoteDb::execute(QString sql) const
{
    Q_UNUSED(sql); // an index or write has no meaning over the read path
    co_return;
}

void OnbRemoteDb::refuse(const char *member)
{
    throw OnbUnsupportedOperation(
        QStringLiteral("OnbRemoteDb is read-only; %1 is not available over the API.")
            .arg(QString::fromLatin1(member)));
}

void OnbRemoteDb::query(const QString &) const
{
    refuse("query");
}
void OnbRemoteDb::insert(const QString &, const Json &) const
{
    refuse("insert");
}
void OnbRemoteDb::update(const QString &, const Json &) const
{
    refuse("update");
}
void OnbRemoteDb::delete_(const QString &) const
{
    refuse("delete");
}
void OnbRemoteDb::batch() const
{
    refuse("batch");
}
void OnbRemoteDb::transaction() const
{
    refuse("transaction");
}

QString OnbRemoteDb::_toPostgres(const QString &sql)
{
    using RE = QRegularExpression;
    static const RE charCall(QStringLiteral(R"(\bCHAR\s*\(\s*(\d+)\s*\))"), RE::CaseInsensitiveOption);
    static const RE limitAll(QStringLiteral(R"(\bLIMIT\s+-1\b)"), RE::CaseInsensitiveOption);
    static const RE asReal(QStringLiteral(R"(\bAS\s+REAL\b)"), RE::CaseInsensitiveOption);
    static const RE lineComment(QStringLiteral(R"(--[^\n]*)"));
    // The name must be followed by a bracket or a quote, so a plain column called instr passes
    // while GLOB 'a*' is caught.
    static const RE builtIn(QStringLiteral(R"(\b(glob|printf|instr|julianday)\s*[\('])"),
                            RE::CaseInsensitiveOption);

    QString out = sql;
    // CHAR(10) becomes CHR(10). PostgreSQL refuses a negative LIMIT, so SQLite's "no limit" form
    // goes altogether, and its REAL has only four bytes against SQLite's eight. Comments must go
    // before the built-in check, or a name mentioned in one would refuse the statement.
    out.replace(charCall, QStringLiteral("CHR(\\1)"));
    out.replace(limitAll, QString());
    out.replace(asReal, QStringLiteral("AS DOUBLE PRECISION"));
    out.replace(lineComment, QString());
    const QRegularExpressionMatch match = builtIn.match(out);
    if (match.hasMatch()) {
        throw OnbUnsupportedOperation(
            QStringLiteral("This query uses the SQLite built-in \"%1\", which Aurora does not have. The "
                           "bill-reference due-date resolution has not been ported to PostgreSQL yet; the "
                           "ledger view is unaffected.")
                .arg(match.captured(1)));
    }
    return out;
}

OnbRow OnbRemoteDb::_normalise(const Json &row)
{
    OnbRow out = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        // PostgreSQL answers an IN test with a boolean where SQLite gives 1 or 0. Left as true,
        // is_cn would read as 0 in OnbSalesRepository::_i, and credit notes would count as sales.
        if (it.value().is_boolean())
            out[it.key()] = it.value().get<bool>() ? 1 : 0;
        else
            out[it.key()] = it.value();
    }
    return out;
}

} // namespace zuvo
