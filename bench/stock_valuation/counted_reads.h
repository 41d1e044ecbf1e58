#pragma once
// The stock readers' reads as a bench sees them: counted by kind, their rows, and the time while any
// of them was under way.

#include "reports/stock/stock_read_query.h"

#include <QElapsedTimer>
#include <QString>

namespace zuvo::bench {

// The service's reads by kind, and the time while any of them was under way (paged reads overlap).
struct ServiceReads
{
    double ms = 0;
    size_t rows = 0;
    int families = 0, billDates = 0, items = 0, plans = 0, transactions = 0;
    int passes = 0; // the backend's valuation of every item
    int inFlight = 0;
    QElapsedTimer busy;
    int total() const { return families + billDates + items + plans + transactions + passes; }
};

// One read counted by kind, its time while it is under way; started by the caller.
template <typename Rows> QCoro::Task<Rows> counted(QCoro::Task<Rows> read, ServiceReads *reads, QString sql)
{
    if (sql.contains(QLatin1String("voucher_type_tree")))
        ++reads->families;
    else if (sql.contains(QLatin1String(" AS bd ")))
        ++reads->billDates;
    else if (sql.contains(QLatin1String("voucher_batch_allocations vba")))
        ++reads->transactions;
    else if (sql.contains(QLatin1String("COUNT(*) AS lines")) ||
             sql.contains(QLatin1String("COUNT(*) AS vouchers")))
        ++reads->plans; // the day ranges' plan: the vouchers of each day and the lines in all
    else
        ++reads->items;
    if (reads->inFlight++ == 0)
        reads->busy.start();
    Rows rows = co_await read;
    reads->rows += rows.size();
    if (--reads->inFlight == 0)
        reads->ms += reads->busy.nsecsElapsed() / 1e6;
    co_return rows;
}

// The backend's valuation of every item, counted as one read of its items.
inline QCoro::Task<std::optional<QList<AverageCostResult>>>
countedPass(StockReadQuery inner, ServiceReads *reads, QString companyGuid, QString asOnDate)
{
    ++reads->passes;
    if (reads->inFlight++ == 0)
        reads->busy.start();
    std::optional<QList<AverageCostResult>> items =
        co_await inner.allItems()(std::move(companyGuid), std::move(asOnDate));
    reads->rows += items ? size_t(items->size()) : 0;
    if (--reads->inFlight == 0)
        reads->ms += reads->busy.nsecsElapsed() / 1e6;
    co_return items;
}

// The app's own read query, each read counted (its rows and its pages alike); backendPass: every
// item valued by the backend's pass where it offers it, as the app's own service does.
inline StockReadQuery countedQuery(ServiceReads *reads, bool backendPass = false)
{
    const StockReadQuery inner = backendPass ? backendValuedStockReadQuery() : defaultStockReadQuery();
    StockReadQuery query(
        [inner, reads](QString g, QString sql, Json args) {
            QCoro::Task<Json> read = inner(std::move(g), sql, std::move(args));
            return counted(std::move(read), reads, std::move(sql));
        },
        [inner, reads](QString g, QString sql, Json args) {
            QCoro::Task<StockReplyRows> read = inner.page(std::move(g), sql, std::move(args));
            return counted(std::move(read), reads, std::move(sql));
        });
    if (backendPass)
        query.setAllItems([inner, reads](QString g, QString asOn) {
            return countedPass(inner, reads, std::move(g), std::move(asOn));
        });
    return query;
}

} // namespace zuvo::bench
