#include "services/ask_zuvo/ask_zuvo_sql_runner.h"

#include "services/api/ask_zuvo_api.h"
#include "utils/log.h"

namespace zuvo::free_form {

namespace {

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// "$tag$" or "$$" at `at`: the whole opening tag, else empty.
QString dollarTag(const QString &sql, qsizetype at)
{
    if (sql[at] != QLatin1Char('$'))
        return {};
    qsizetype i = at + 1;
    if (i < sql.size() && isNameStart(sql[i]))
        while (i < sql.size() && isNameChar(sql[i]))
            ++i;
    if (i < sql.size() && sql[i] == QLatin1Char('$'))
        return sql.mid(at, i - at + 1);
    return {};
}

void line(const QString &text)
{
    log::line(QStringLiteral("[ASK ZUVO]") + text);
}

QString compact(const Json &value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

AskZuvoResult failure(const AskZuvoDecoded &decoded, const QString &error)
{
    AskZuvoResult result;
    result.ui = decoded.ui;
    result.error = error;
    return result;
}

} // namespace

AskZuvoReadQuery defaultAskZuvoReadQuery()
{
    return [](QString companyGuid, QString sql, Json args) {
        return AskZuvoApi::instance().runReadQuery(std::move(companyGuid), std::move(sql), std::move(args));
    };
}

qsizetype quotedSpanEnd(const QString &sql, qsizetype at)
{
    const QChar c = sql[at];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype i = at + 1;
        while (i < sql.size()) {
            if (sql[i] == c) {
                if (i + 1 < sql.size() && sql[i + 1] == c) {
                    i += 2; // a doubled quote goes on
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return sql.size();
    }
    const QString tag = dollarTag(sql, at);
    if (tag.isEmpty())
        return -1;
    const qsizetype close = sql.indexOf(tag, at + tag.size());
    return close < 0 ? sql.size() : close + tag.size();
}

QString AskZuvoSqlRunner::_stripSqlComments(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        if (const qsizetype end = quotedSpanEnd(sql, i); end >= 0) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (sql[i] == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype lineBreak = sql.indexOf(QLatin1Char('\n'), i);
            i = lineBreak < 0 ? sql.size() : lineBreak;
        } else if (sql[i] == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            out += QLatin1Char(' ');
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? sql.size() : close + 2;
        } else {
            out += sql[i++];
        }
    }
    return out;
}

_PreparedSql AskZuvoSqlRunner::_bindNamedParams(const QString &sql, const Json &binds)
{
    _PreparedSql prepared;
    prepared.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        if (const qsizetype end = quotedSpanEnd(sql, i); end >= 0) {
            prepared.sql += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (sql[i] != QLatin1Char(':')) {
            prepared.sql += sql[i++];
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
            prepared.sql += QStringLiteral("::"); // a cast such as ::numeric
            i += 2;
            while (i < sql.size() && isNameChar(sql[i]))
                prepared.sql += sql[i++];
            continue;
        }
        if (i + 1 >= sql.size() || !isNameStart(sql[i + 1])) {
            prepared.sql += sql[i++];
            continue;
        }
        qsizetype j = i + 1;
        while (j < sql.size() && isNameChar(sql[j]))
            ++j;
        const std::string name = sql.mid(i + 1, j - i - 1).toStdString();
        const auto value = binds.is_object() ? binds.find(name) : binds.end();
        prepared.args.push_back(value == binds.end() ? Json() : *value);
        prepared.sql += QLatin1Char('?');
        i = j;
    }
    return prepared;
}

QString AskZuvoSqlRunner::firstWord(const QString &sql)
{
    const QString rest = sql.trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace())
        ++end;
    return rest.left(end).toLower();
}

QStringList AskZuvoSqlRunner::unfilledBinds(const Json &binds)
{
    QStringList names;
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (it.key() != "company_guid" && textOfValue(it.value()) == kPlaceholder)
            names << QStringLiteral(":") + QString::fromStdString(it.key());
    return names;
}

AskZuvoSqlRunner::AskZuvoSqlRunner(AskZuvoReadQuery readQuery) : m_readQuery(std::move(readQuery)) {}

QCoro::Task<AskZuvoResult> AskZuvoSqlRunner::run(AskZuvoDecoded decoded, QString companyGuid) const
{
    if (decoded.kind != AskZuvoKind::query) {
        line(QStringLiteral("[SQL SKIP] no query to run; kind=") + kindName(decoded.kind));
        co_return failure(decoded, QStringLiteral("No query to run."));
    }
    const QString stripped = _stripSqlComments(decoded.sql);
    const QString word = firstWord(stripped);
    if (word != QLatin1String("select") && word != QLatin1String("with")) {
        line(QStringLiteral("[SQL SKIP] non-read-only firstWord=\"") + word + QLatin1Char('"'));
        line(QStringLiteral("[SQL SKIP] modelSql=") + decoded.sql);
        co_return failure(decoded, QStringLiteral("Only read-only queries are allowed."));
    }
    Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    binds["company_guid"] = companyGuid.toStdString();
    if (const QStringList unfilled = unfilledBinds(binds); !unfilled.isEmpty()) {
        line(QStringLiteral("[SQL SKIP] unfilled binds=") + unfilled.join(QStringLiteral(", ")));
        line(QStringLiteral("[SQL SKIP] modelSql=") + decoded.sql);
        line(QStringLiteral("[SQL SKIP] binds=") + compact(binds));
        co_return failure(decoded, QStringLiteral("The query needed values that were not provided (") +
                                       unfilled.join(QStringLiteral(", ")) +
                                       QStringLiteral("). Try rephrasing with a clearer period."));
    }
    auto sending = send(m_readQuery, std::move(decoded), std::move(companyGuid), stripped, std::move(binds));
    AskZuvoResult result = co_await std::move(sending);
    co_return result;
}

QCoro::Task<AskZuvoResult> AskZuvoSqlRunner::send(AskZuvoReadQuery readQuery, AskZuvoDecoded decoded,
                                                  QString companyGuid, QString stripped, Json binds)
{
    const _PreparedSql prepared = _bindNamedParams(stripped, binds);
    QString error;
    try {
        auto reading = readQuery(companyGuid, prepared.sql, prepared.args);
        Json rows = co_await std::move(reading);
        AskZuvoResult result;
        result.rows = rows.is_array() ? std::move(rows) : Json::array();
        result.ui = decoded.ui;
        co_return result;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    line(QStringLiteral("[SQL FAIL] DB error: ") + error);
    line(QStringLiteral("[SQL FAIL] preparedSql=") + prepared.sql);
    line(QStringLiteral("[SQL FAIL] args=") + compact(prepared.args));
    line(QStringLiteral("[SQL FAIL] modelSql=") + decoded.sql);
    line(QStringLiteral("[SQL FAIL] binds=") + compact(binds));
    co_return failure(decoded, QStringLiteral("Query failed: ") + error);
}

} // namespace zuvo::free_form
