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

} // namespace zuvo
