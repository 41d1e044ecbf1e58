#include "reports/stock/stock_movement_pages.h"

#include "reports/stock/stock_row_reader.h"

#include <algorithm>
#include <deque>

namespace zuvo {

namespace {

// Counted over the company's lines alone, without the statement's filters: a count too high only
// makes a page smaller.
const char kCountsSql[] =
    "SELECT stock_item_guid AS item, COUNT(*) AS lines FROM voucher_batch_allocations WHERE company_guid = ? "
    "AND stock_item_guid > '' GROUP BY stock_item_guid ORDER BY stock_item_guid";

// The books' vouchers of each day, and their lines in all: a day's lines are planned at the
// company's lines per voucher. A day busier than planned is only read in more slices.
const char kDayCountsSql[] = "SELECT date AS day, COUNT(*) AS vouchers FROM vouchers WHERE company_guid = ? "
                             "GROUP BY date ORDER BY date";
const char kLineCountSql[] = "SELECT COUNT(*) AS lines FROM voucher_batch_allocations WHERE company_guid = ?";

// The keyset of a slice past the statement's own item and date, read back from its last row.
const char kKeyColumns[] = ", v.master_id AS page_voucher, vba.id AS page_line";

Json keyOf(const StockMovementPages::Statement &statement, const StockReplyRows::Row &lastRow, bool byItem)
{
    const std::string item = statement.itemColumn.toStdString(), date = statement.dateColumn.toStdString();
    Json key = Json::array();
    if (byItem)
        key.push_back(lastRow.json(item.c_str()));
    key.push_back(lastRow.json(date.c_str()));
    key.push_back(lastRow.json("page_voucher"));
    key.push_back(lastRow.json("page_line"));
    return key;
}

// Whether a row has an item key: null or empty is none; a key that is not text fails, naming it.
bool itemKeyOf(const StockReplyRows::Row &row, const char *column, std::string_view &item)
{
    const StockReplyRows::Cell *c = row.cell(column);
    if (!c || c->kind == StockReplyRows::Kind::null)
        return false;
    if (c->kind != StockReplyRows::Kind::text)
        stock_rows::text(row, column, true); // throws, naming the column
    item = row.bytes(*c);
    return !item.empty();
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
        std::string_view item;
        if (!itemKeyOf(row, m_column.c_str(), item))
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
    std::vector<Page> pages = co_await plan(companyGuid);
    // An item never spans two ranges: the next range starts after this one's last key.
    const OnRows file = [&run](const StockReplyRows &rows, bool rangeEnds) {
        for (size_t i = 0; i < rows.size(); ++i)
            run.add(rows.row(i));
        if (rangeEnds)
            run.flush();
    };
    co_await readRanges(companyGuid, std::move(statement), std::move(pages), Ranges::items, file);
}

QCoro::Task<> StockMovementPages::readByDay(QString companyGuid, Statement statement, OnLine onLine)
{
    const std::string column = statement.itemColumn.toStdString();
    const OnRows file = [&column, &onLine](const StockReplyRows &rows, bool) {
        std::string_view item;
        for (size_t i = 0; i < rows.size(); ++i)
            if (itemKeyOf(rows.row(i), column.c_str(), item))
                onLine(rows.row(i));
    };
    if (m_readQuery.streams()) {
        // Beside the books: one statement in day order, its rows let go page by page.
        const QString sql =
            statement.select + statement.fromWhere + QStringLiteral(" ORDER BY ") + QLatin1String(kDayOrder);
        const StockReadQuery::OnRows each = [&file](qsizetype, const StockReplyRows &rows) {
            file(rows, true);
        };
        const QList<StockReadQuery::Statement> one{{sql, statement.args}};
        co_await m_readQuery.stream(companyGuid, one, each);
        co_return;
    }
    if (m_pageRows <= 0) {
        const QString sql =
            statement.select + statement.fromWhere + QStringLiteral(" ORDER BY ") + QLatin1String(kDayOrder);
        const StockReplyRows rows = co_await m_readQuery.page(companyGuid, sql, statement.args);
        file(rows, true);
        co_return;
    }
    std::vector<Page> pages = co_await planDays(companyGuid);
    co_await readRanges(companyGuid, std::move(statement), std::move(pages), Ranges::days, file);
}

QCoro::Task<> StockMovementPages::readAsStored(QString companyGuid, Statement statement, OnStoredLine onLine,
                                               QStringList itemKeys)
{
    const std::string column = statement.itemColumn.toStdString();
    const StockReadQuery::OnRows each = [&column, &onLine](qsizetype statement, const StockReplyRows &rows) {
        std::string_view item;
        for (size_t i = 0; i < rows.size(); ++i)
            if (itemKeyOf(rows.row(i), column.c_str(), item))
                onLine(statement, rows.row(i), item);
    };
    // Ranges by the keys' bytes, as the server compares them under "C": the same order on both sides,
    // so the ranges never overlap, and no index of the item key can read them instead of the scan.
    std::vector<std::string> keys;
    for (const QString &k : itemKeys)
        keys.push_back(k.toStdString());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::string> starts; // of every range past the first
    if (keys.size() >= size_t(kStoredReads))
        for (size_t part = 1; part < size_t(kStoredReads); ++part)
            starts.push_back(keys[part * keys.size() / size_t(kStoredReads)]);
    QList<StockReadQuery::Statement> statements;
    for (size_t part = 0; part <= starts.size(); ++part) {
        StockReadQuery::Statement s{statement.select + statement.fromWhere, statement.args};
        if (part > 0) {
            s.sql += QStringLiteral(" AND vba.stock_item_guid COLLATE \"C\" >= ?");
            s.args.push_back(starts[part - 1]);
        }
        if (part < starts.size()) {
            s.sql += QStringLiteral(" AND vba.stock_item_guid COLLATE \"C\" < ?");
            s.args.push_back(starts[part]);
        }
        statements.append(std::move(s));
    }
    co_await m_readQuery.stream(companyGuid, statements, each);
}

QCoro::Task<std::vector<StockMovementPages::Page>> StockMovementPages::planDays(QString companyGuid)
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QString countsSql = QString::fromLatin1(kDayCountsSql);
    const Json days = co_await m_readQuery(companyGuid, countsSql, args);
    const QString linesSql = QString::fromLatin1(kLineCountSql);
    const Json total = co_await m_readQuery(companyGuid, linesSql, args);
    qint64 vouchers = 0;
    for (const Json &row : days)
        vouchers += stock_rows::requiredInteger(row, "vouchers");
    const qint64 lines = total.empty() ? 0 : stock_rows::requiredInteger(total.at(0), "lines");
    const double perVoucher = vouchers > 0 ? double(lines) / double(vouchers) : 0;
    std::vector<Page> pages;
    QString after, last;
    double held = 0;
    for (const Json &row : days) {
        const QString day = stock_rows::requiredText(row, "day");
        const double planned = double(stock_rows::requiredInteger(row, "vouchers")) * perVoucher;
        if (held > 0 && held + planned > m_pageRows) {
            pages.push_back({after, last});
            after = last;
            held = 0;
        }
        held += planned;
        last = day;
    }
    pages.push_back({after, QString()}); // the rest, and any day written after the plan
    co_return pages;
}

QCoro::Task<> StockMovementPages::readRanges(QString companyGuid, Statement statement,
                                             std::vector<Page> pages, Ranges ranges, OnRows onRows)
{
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
            asked.push_back(
                Asked{nextRange, slice(companyGuid, statement, pages[nextRange], ranges, Json())});
            ++nextRange;
        }
        if (asked.empty())
            break;
        const StockReplyRows rows = co_await asked.front().rows;
        const size_t range = asked.front().range;
        asked.pop_front();
        const bool full = rows.size() >= size_t(m_pageRows);
        if (full) // the rest of this range comes before the next range's rows
            asked.push_front(Asked{range, slice(companyGuid, statement, pages[range], ranges,
                                                keyOf(statement, rows.back(), ranges == Ranges::items))});
        onRows(rows, !full);
    }
}

QCoro::Task<StockReplyRows> StockMovementPages::slice(const QString &companyGuid, const Statement &statement,
                                                      const Page &page, Ranges ranges,
                                                      const Json &after) const
{
    const bool byItem = ranges == Ranges::items;
    const QString key = byItem ? QStringLiteral("vba.stock_item_guid") : QStringLiteral("v.date");
    QString sql = statement.select + QLatin1String(kKeyColumns) + statement.fromWhere +
                  QStringLiteral(" AND %1 > ?").arg(key);
    Json args = statement.args;
    args.push_back(page.after.toStdString());
    if (!page.upTo.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(key);
        args.push_back(page.upTo.toStdString());
    }
    if (!after.is_null()) {
        if (byItem) {
            sql += QStringLiteral(" AND (vba.stock_item_guid, v.date, v.master_id, vba.id) > (?, ?, ?, ?)");
        } else {
            // The vouchers' half of the key on its own, so the index starts at the slice's voucher.
            sql += QStringLiteral(" AND (v.date, v.master_id) >= (?, ?) AND (v.date, v.master_id, vba.id) > "
                                  "(?, ?, ?)");
            args.push_back(after.at(0));
            args.push_back(after.at(1));
        }
        for (const Json &k : after)
            args.push_back(k);
    }
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(byItem ? kOrder : kDayOrder) +
           QStringLiteral(" LIMIT ?");
    args.push_back(m_pageRows);
    return m_readQuery.page(companyGuid, std::move(sql), std::move(args));
}

} // namespace zuvo
