#pragma once
// The one door of the stock loaders to the cloud copy: a read-only statement with "?" placeholders
// and its arguments in placeholder order, answered with the rows. Tests put a recorder here.
// The movement pages read their rows as a flat page instead (StockReplyRows); a door that can
// parse the reply straight into one says so, and any other has its rows turned into one.

#include "reports/stock/stock_reply_rows.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <concepts>
#include <functional>

namespace zuvo {

class StockReadQuery
{
public:
    using Rows = std::function<QCoro::Task<Json>(QString companyGuid, QString sql, Json args)>;
    using Page = std::function<QCoro::Task<StockReplyRows>(QString companyGuid, QString sql, Json args)>;

    StockReadQuery() = default;
    // Any reader of rows (a lambda, a recorder's seam).
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, StockReadQuery> &&
             std::is_invocable_r_v<QCoro::Task<Json>, F &, QString, QString, Json>) StockReadQuery(F rows)
        : m_rows(std::move(rows))
    {
    }
    StockReadQuery(Rows rows, Page page) : m_rows(std::move(rows)), m_page(std::move(page)) {}

    QCoro::Task<Json> operator()(QString companyGuid, QString sql, Json args) const
    {
        return m_rows(std::move(companyGuid), std::move(sql), std::move(args));
    }
    // The same read as a flat page.
    QCoro::Task<StockReplyRows> page(QString companyGuid, QString sql, Json args) const;
    explicit operator bool() const { return bool(m_rows); }

private:
    Rows m_rows;
    Page m_page;
};

// AskZuvoApi::runReadQuery, its pages parsed straight off the reply.
StockReadQuery defaultStockReadQuery();

} // namespace zuvo
