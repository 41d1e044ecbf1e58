#pragma once
// The one door of the stock loaders to the cloud copy: a read-only statement with "?" placeholders
// and its arguments in placeholder order, answered with the rows. Tests put a recorder here.
// The movement pages read their rows as a flat page instead (StockReplyRows); a door that can
// parse the reply straight into one says so, and any other has its rows turned into one.

#include "models/stock/average_cost_result.h"
#include "reports/stock/stock_reply_rows.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <concepts>
#include <functional>
#include <optional>

namespace zuvo {

class StockReadQuery
{
public:
    using Rows = std::function<QCoro::Task<Json>(QString companyGuid, QString sql, Json args)>;
    using Page = std::function<QCoro::Task<StockReplyRows>(QString companyGuid, QString sql, Json args)>;
    // Statements read in one snapshot of the books, each one's rows in its own order, handed over a
    // page at a time as they are read; only where the statements run beside the books (the
    // backend), never across the wire. onRows(statement, rows) is called for one statement at a
    // time, and for different statements at once on different threads.
    struct Statement
    {
        QString sql;
        Json args;
    };
    using OnRows = std::function<void(qsizetype statement, const StockReplyRows &rows)>;
    using Stream =
        std::function<QCoro::Task<>(QString companyGuid, QList<Statement> statements, OnRows onRows)>;
    // Every item valued as on a date by the one valuer where the books are (the backend's pass),
    // in the items' order; nullopt where that side does not offer it.
    using AllItems = std::function<QCoro::Task<std::optional<QList<AverageCostResult>>>(QString companyGuid,
                                                                                        QString asOnDate)>;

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

    void setStream(Stream stream) { m_stream = std::move(stream); }
    bool streams() const { return bool(m_stream); }
    QCoro::Task<> stream(QString companyGuid, QList<Statement> statements, OnRows onRows) const
    {
        return m_stream(std::move(companyGuid), std::move(statements), std::move(onRows));
    }
    void setAllItems(AllItems allItems) { m_allItems = std::move(allItems); }
    const AllItems &allItems() const { return m_allItems; }
    // The door reads a books copy in SQLite, whose dialect its statements may then use.
    void setReadsSqlite(bool sqlite) { m_sqlite = sqlite; }
    bool readsSqlite() const { return m_sqlite; }

private:
    Rows m_rows;
    Page m_page;
    Stream m_stream;
    AllItems m_allItems;
    bool m_sqlite = false;
};

// AskZuvoApi::runReadQuery, its pages parsed straight off the reply.
StockReadQuery defaultStockReadQuery();
// The same, with every item valued by the backend's own pass where the backend offers it.
StockReadQuery backendValuedStockReadQuery();

} // namespace zuvo
