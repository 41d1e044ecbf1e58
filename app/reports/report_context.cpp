/*
 * Runs a report's SQL on the books database, either gathering the whole result as Json or
 * streaming its rows to a callback. Both paths log the statement with its original JSON arguments
 * before converting those to SQL values in placeholder order.
 */
#include "reports/report_context.h"

#include "database/books_copy_store.h"

namespace zuvo {

QCoro::Task<Json> ReportContext::query(std::shared_ptr<LocalDatabase> db, QString sql, Json args)
{
    m_queries.push_back({sql, args});
    QVariantList params;
    for (const Json &arg : args)
        params << books_copy_store::toSqlValue(arg);
    co_return co_await db->queryJson(sql, params);
}

QCoro::Task<> ReportContext::forEachRow(std::shared_ptr<LocalDatabase> db, QString sql, Json args,
                                        std::function<void(Json &&row)> onRow)
{
    m_queries.push_back({sql, args});
    QVariantList params;
    for (const Json &arg : args)
        params << books_copy_store::toSqlValue(arg);
    // The captured references point into this coroutine's own frame, which stays alive while the
    // co_await below is suspended.
    const std::function<int(SqliteConnection &)> walk = [&sql, &params, &onRow](SqliteConnection &c) {
        c.forEachJsonRow(sql, params, onRow);
        return 0;
    };
    co_await db->withConnection<int>(walk);
}

} // namespace zuvo
