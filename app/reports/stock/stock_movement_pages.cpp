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

// The keyset of a slice, read back from its last row.
const char kKeyColumns[] = ", vba.stock_item_guid AS page_item, v.date AS page_date, v.master_id AS "
                           "page_voucher, vba.id AS page_line";

Json cell(const Json &row, const char *column)
{
    const auto it = row.find(column);
    return it == row.end() ? Json() : *it;
}

Json keyOf(const Json &lastRow)
{
    return Json::array({cell(lastRow, "page_item"), cell(lastRow, "page_date"), cell(lastRow, "page_voucher"),
                        cell(lastRow, "page_line")});
}

// Collects rows into one item's lines and hands the item over when the next one starts.
class ItemRun
{
public:
    ItemRun(const QString &itemColumn, const StockMovementPages::OnItem &onItem)
        : m_column(itemColumn.toStdString()), m_onItem(onItem)
    {
    }
    void add(Json &row)
    {
        const QString item = stock_rows::text(row, m_column.c_str(), true).value_or(QString());
        if (item.isEmpty())
            return;
        if (item != m_item)
            flush();
        m_item = item;
        m_rows.push_back(std::move(row));
    }
    void flush()
    {
        if (!m_item.isEmpty())
            m_onItem(m_item, std::exchange(m_rows, Json::array()));
        m_item.clear();
    }

private:
    std::string m_column;
    const StockMovementPages::OnItem &m_onItem;
    QString m_item;
    Json m_rows = Json::array();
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

QCoro::Task<> StockMovementPages::read(QString companyGuid, Statement statement, OnItem onItem)
{
    if (m_pageRows <= 0) {
        const QString sql =
            statement.select + statement.fromWhere + QStringLiteral(" ORDER BY ") + QLatin1String(kOrder);
        Json rows = co_await m_readQuery(companyGuid, sql, statement.args);
        ItemRun run(statement.itemColumn, onItem);
        for (Json &row : rows)
            run.add(row);
        run.flush();
        co_return;
    }
    const std::vector<Page> pages = co_await plan(companyGuid);
    // Reads are asked for ahead, the next range's before this one's reply is read, so the backend
    // reads while these rows are parsed and valued; they are filed in the order asked.
    struct Asked
    {
        size_t range;
        QCoro::Task<Json> rows;
    };
    std::deque<Asked> asked;
    size_t nextRange = 0;
    ItemRun run(statement.itemColumn, onItem);
    for (;;) {
        while (asked.size() < kReadsAhead && nextRange < pages.size()) {
            asked.push_back(Asked{nextRange, slice(companyGuid, statement, pages[nextRange], Json())});
            ++nextRange;
        }
        if (asked.empty())
            break;
        Json rows = co_await asked.front().rows;
        const size_t range = asked.front().range;
        asked.pop_front();
        const bool full = rows.size() >= size_t(m_pageRows);
        if (full) // the rest of this range comes before the next range's rows
            asked.push_front(Asked{range, slice(companyGuid, statement, pages[range], keyOf(rows.back()))});
        for (Json &row : rows)
            run.add(row);
        // An item never spans two ranges: the next range starts after this one's last key.
        if (!full)
            run.flush();
    }
}

QCoro::Task<Json> StockMovementPages::slice(const QString &companyGuid, const Statement &statement,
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
    return m_readQuery(companyGuid, std::move(sql), std::move(args));
}

} // namespace zuvo
