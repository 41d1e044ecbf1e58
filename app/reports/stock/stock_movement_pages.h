#pragma once
// Reads the movement lines of every item (batch allocations joined to their vouchers) page by page
// through the read-only query, in the order the valuations walk them: item, date, voucher, line. The
// backend refuses a reply past its row and byte caps, so a large company cannot be read at once.
// Pages are planned from each item's line count: consecutive items share a page up to the page size
// (a range of item keys, so nothing is missed when the counts are stale), and an item of more lines
// has a range of its own. A range is read in slices of the page size by keyset, so a stale count
// never makes a reply too large. Each reply is parsed straight into a flat page (no JSON tree),
// its lines handed over one by one and each item's end as soon as its lines are all read, so the
// caller never holds more than three pages (the one being filed, the ones arriving) and one item.
//
// A page size of 0 reads every line in one statement, as the backend's caps allow for small books.

#include "reports/stock/stock_read_query.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <string_view>

namespace zuvo {

class StockMovementPages
{
public:
    // A page's rows at this size stay far under the backend's 200,000 rows and 32 MB.
    static constexpr int kPageRows = 40000;
    // Reads in flight at once, well under the backend's four per user.
    static constexpr size_t kReadsAhead = 2;

    // select: the columns, "SELECT ..." with the item key among them as itemColumn and the
    // voucher's date (v.date) as dateColumn, both read back for a slice's keyset;
    // fromWhere: " FROM vouchers v JOIN voucher_batch_allocations vba ON ... WHERE ..." (v and vba
    // named so), its "?" bound from args in order.
    struct Statement
    {
        QString select;
        QString itemColumn;
        QString dateColumn;
        QString fromWhere;
        Json args;
    };
    // Each line in walk order, as a row of the statement; then its item's end, once the item's
    // lines are all handed over.
    using OnLine = std::function<void(const StockReplyRows::Row &row)>;
    using OnItemEnd = std::function<void(const QString &itemGuid)>;

    explicit StockMovementPages(StockReadQuery readQuery, int pageRows = kPageRows);

    // Lines with no item key are left out.
    QCoro::Task<> read(QString companyGuid, Statement statement, OnLine onLine, OnItemEnd onItemEnd);

    // Every line in the books' day order (kDayOrder), whatever its item, in ranges of whole days
    // planned from the vouchers of each day; lines with no item key are left out. The statement's
    // fromWhere starts with kDayFrom.
    QCoro::Task<> readByDay(QString companyGuid, Statement statement, OnLine onLine);

    // Every line as the server stores it, in no order (one scan of the lines, their vouchers joined
    // by hash: no sort and no probe per voucher), where the statement runs beside the books
    // (StockReadQuery::streams); lines with no item key are left out. The statement's fromWhere
    // starts with kStoredFrom. onLine(statement, row, item key). Given the item keys valued, the
    // lines are read as up to kStoredReads statements of ranges of item keys, each of about as many
    // of those items, in one snapshot, which the backend reads at once: every line of any item is
    // read once, all of an item's by one statement, and onLine is called for different statements
    // at once on different threads.
    using OnStoredLine =
        std::function<void(qsizetype statement, const StockReplyRows::Row &row, std::string_view item)>;
    QCoro::Task<> readAsStored(QString companyGuid, Statement statement, OnStoredLine onLine,
                               QStringList itemKeys = {});
    static constexpr int kStoredReads = 3;
    static constexpr const char *kStoredFrom =
        " FROM voucher_batch_allocations vba JOIN vouchers v ON v.voucher_guid = vba.voucher_guid WHERE ";

    static constexpr const char *kOrder = "vba.stock_item_guid, v.date, v.master_id, vba.id";
    // The day read's FROM: each voucher's lines by their voucher key, so a range reads its days'
    // vouchers through the company-date index and probes their lines. As a plain join the planner
    // hashes the whole line table for every range and sorts the range's wide rows on disk; the
    // subquery's OFFSET 0 keeps it from being flattened back into that join. An ORDER BY there did
    // the same but sorted each voucher's lines again, a quarter of the read, under the range's own
    // order. The lines are named vba inside and out, as in the plain join.
    static constexpr const char *kDayFrom =
        " FROM vouchers v CROSS JOIN LATERAL (SELECT * FROM voucher_batch_allocations vba WHERE "
        "vba.voucher_guid = v.voucher_guid OFFSET 0) vba WHERE ";
    static constexpr const char *kDayOrder = "v.date, v.master_id, vba.id";

private:
    struct Page
    {
        QString after, upTo; // range keys: after < key <= upTo; upTo empty: no upper end
    };
    // What the ranges are of: the item key (kOrder) or the day (kDayOrder).
    enum class Ranges
    {
        items,
        days
    };
    QCoro::Task<std::vector<Page>> plan(QString companyGuid);
    QCoro::Task<std::vector<Page>> planDays(QString companyGuid);
    // Reads the ranges in order, each in slices by keyset; onRows(rows, rangeEnds) in order.
    using OnRows = std::function<void(const StockReplyRows &rows, bool rangeEnds)>;
    QCoro::Task<> readRanges(QString companyGuid, Statement statement, std::vector<Page> pages, Ranges ranges,
                             OnRows onRows);
    // One slice of a range, after the key of the slice before (null: its first); the read starts at
    // once, its arguments copied.
    QCoro::Task<StockReplyRows> slice(const QString &companyGuid, const Statement &statement,
                                      const Page &page, Ranges ranges, const Json &after) const;

    StockReadQuery m_readQuery;
    int m_pageRows;
};

} // namespace zuvo
