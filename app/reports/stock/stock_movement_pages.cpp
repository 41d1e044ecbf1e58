#include "reports/stock/stock_movement_pages.h"

#include "reports/stock/stock_row_reader.h"

#include <deque>

namespace zuvo {

namespace {

// Counted over the company's lines alone, without the statement's filters: a count too high only
// makes a page smaller.
const char kCountsSql[] =
    "SELECT stock_item_guid AS item, COUNT(*) AS lines FROM voucher_batch_allocations WHERE company_guid = ? "
    "AND stock_item_guid > '' GROUP BY stock_item_guid ORDER BY stock_item_guid";

// The keyset of a slice past the statement's own item and date, read back from its last row.
const char kKeyColumns[] = ", v.master_id AS page_voucher, vba.id AS page_line";

Json keyOf(const StockMovementPages::Statement &statement, const StockReplyRows::Row &lastRow)
{
    const std::string item = statement.itemColumn.toStdString(), date = statement.dateColumn.toStdString();
    return Json::array({lastRow.json(item.c_str()), lastRow.json(date.c_str()), lastRow.json("page_voucher"),
                        lastRow.json("page_line")});
}

// Hands over each row as a line and an item's end when the next item starts.
class ItemRun
{
public:
    ItemRun(const QString &itemColumn, const StockMovementPages::OnLine &onLine,
            const StockMovementPages::OnItemEnd &onItemEnd)
        : m_column(itemColumn.toStdString()), m_onLine(onLine), m_onItemEnd(onItemEnd)
    {
    }
    void add(const StockReplyRows::Row &row)
    {
        const StockReplyRows::Cell *c = row.cell(m_column.c_str());
        if (!c || c->kind == StockReplyRows::Kind::null)
            return;
        if (c->kind != StockReplyRows::Kind::text)
            stock_rows::text(row, m_column.c_str(), true); // throws, naming the column
        const std::string_view item = row.bytes(*c);
        if (item.empty())
            return;
        if (item != m_item) {
            flush();
            m_item = item;
        }
        m_onLine(row);
    }
    void flush()
    {
        if (!m_item.empty())
            m_onItemEnd(QString::fromUtf8(m_item.data(), qsizetype(m_item.size())));
        m_item.clear();
    }

private:
    std::string m_column;
    const StockMovementPages::OnLine &m_onLine;
    const StockMovementPages::OnItemEnd &m_onItemEnd;
    std::string m_item;
};

} // namespace

StockMovementPages::StockMovementPages(StockReadQuery readQuery, int pageRows)
    : m_readQuery(std::move(readQuery)), m_pageRows(pageRows)
{
}

QCoro::Task<std::vector<StockMovementPages::Page>> StockMovementPages::plan(QString companyGuid)
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QString sql = QString::fromLatin1(kCountsSql);
    const Json counts = co_await m_readQuery(companyGuid, sql, args);
    std::vector<Page> pages;
    QString after, last;
    qint64 held = 0;
    for (const Json &row : counts) {
        const QString item = stock_rows::requiredText(row, "item");
        const qint64 lines = stock_rows::requiredInteger(row, "lines");
        if (held > 0 && held + lines > m_pageRows) {
            pages.push_back({after, last});
            after = last;
            held = 0;
        }
        if (lines > m_pageRows) {
            pages.push_back({after, item});
            after = item;
        } else {
            held += lines;
        }
        last = item;
    }
    pages.push_back({after, QString()}); // the rest, and any item counted after the plan
    co_return pages;
}

QCoro::Task<> StockMovementPages::read(QString companyGuid, Statement statement, OnLine onLine,
                                       OnItemEnd onItemEnd)
{
    ItemRun run(statement.itemColumn, onLine, onItemEnd);
    if (m_pageRows <= 0) {
        const QString sql =
            statement.select + statement.fromWhere + QStringLiteral(" ORDER BY ") + QLatin1String(kOrder);
        const StockReplyRows rows = co_await m_readQuery.page(companyGuid, sql, statement.args);
        for (size_t i = 0; i < rows.size(); ++i)
            run.add(rows.row(i));
        run.flush();
        co_return;
    }
    const std::vector<Page> pages = co_await plan(companyGuid);
    // Reads are asked for ahead, the next range's before this one's reply is read, so the backend
    // reads while these rows are parsed and valued; they are filed in the order asked.
    struct Asked
    {
        size_t range;
        QCoro::Task<StockReplyRows> rows;
    };
    std::deque<Asked> asked;
    size_t nextRange = 0;
    for (;;) {
        while (asked.size() < kReadsAhead && nextRange < pages.size()) {
            asked.push_back(Asked{nextRange, slice(companyGuid, statement, pages[nextRange], Json())});
            ++nextRange;
        }
        if (asked.empty())
            break;
        const StockReplyRows rows = co_await asked.front().rows;
        const size_t range = asked.front().range;
        asked.pop_front();
        const bool full = rows.size() >= size_t(m_pageRows);
        if (full) // the rest of this range comes before the next range's rows
            asked.push_front(
                Asked{range, slice(companyGuid, statement, pages[range], keyOf(statement, rows.back()))});
        for (size_t i = 0; i < rows.size(); ++i)
            run.add(rows.row(i));
        // An item never spans two ranges: the next range starts after this one's last key.
        if (!full)
            run.flush();
    }
}

QCoro::Task<StockReplyRows> StockMovementPages::slice(const QString &companyGuid, const Statement &statement,
                                                      const Page &page, const Json &after) const
{
    QString sql = statement.select + QLatin1String(kKeyColumns) + statement.fromWhere +
                  QStringLiteral(" AND vba.stock_item_guid > ?");
    Json args = statement.args;
    args.push_back(page.after.toStdString());
    if (!page.upTo.isEmpty()) {
        sql += QStringLiteral(" AND vba.stock_item_guid <= ?");
        args.push_back(page.upTo.toStdString());
    }
    if (!after.is_null()) {
        sql += QStringLiteral(" AND (vba.stock_item_guid, v.date, v.master_id, vba.id) > (?, ?, ?, ?)");
        for (const Json &k : after)
            args.push_back(k);
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(kOrder) + QStringLiteral(" LIMIT ?");
    args.push_back(m_pageRows);
    return m_readQuery.page(companyGuid, std::move(sql), std::move(args));
}

} // namespace zuvo
