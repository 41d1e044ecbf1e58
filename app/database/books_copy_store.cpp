#include "database/books_copy_store.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace zuvo::books_copy_store {

const char *const kNonPostingRoots =
    "'Sales Order', 'Purchase Order', 'Delivery Note', 'Receipt Note', 'Rejections In', "
    "'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material In', 'Material Out', 'Memorandum'";

namespace {

// SQLite's limit on bound values in one statement is 32766 on every build we ship.
constexpr int kMaxRowsPerInsert = 500;

QString createStatement(const BooksCopyTable &t, const QString &name)
{
    QStringList cols{QStringLiteral("id INTEGER NOT NULL"), QStringLiteral("company_guid TEXT NOT NULL")};
    for (const BooksCopyColumn &c : t.columns)
        cols << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    cols << QStringLiteral("PRIMARY KEY (company_guid, id)");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(name, cols.join(QStringLiteral(", ")));
}

// "name (columns)", as the table list writes an index.
QString indexName(const char *index)
{
    return QString::fromLatin1(index).section(QLatin1Char(' '), 0, 0);
}

// Drops the table's books indexes that the table list no longer names (an earlier layout keyed
// every index by the company first, which made each build sort by 36 equal bytes); gives how many.
int dropRetiredIndexes(SqliteConnection &db, const BooksCopyTable &table)
{
    QSet<QString> current;
    for (const char *index : table.indexes)
        current.insert(indexName(index));
    static const QRegularExpression ours(QStringLiteral("^books_[a-z0-9_]+$"));
    int dropped = 0;
    for (const SqlRow &row :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                 "tbl_name = ? AND sql IS NOT NULL"),
                  {QString::fromLatin1(table.name)})) {
        const QString name = row.value(QStringLiteral("name")).toString();
        if (current.contains(name) || !ours.match(name).hasMatch())
            continue;
        db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
        ++dropped;
    }
    return dropped;
}

} // namespace

QVariant toSqlValue(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return qint64(value.get<bool>() ? 1 : 0);
    if (value.is_number_integer())
        return qint64(value.get<std::int64_t>());
    if (value.is_number())
        return value.get<double>();
    return QString::fromUtf8(json::dump(value));
}

QString layoutSignature()
{
    QStringList parts;
    for (const BooksCopyTable &t : booksCopyTables()) {
        QStringList cols;
        for (const BooksCopyColumn &c : t.columns)
            cols << QLatin1String(c.name) + QLatin1Char(':') + QLatin1String(c.cloud ? c.cloud : c.name);
        parts << QLatin1String(t.name) + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

void ensureSchema(SqliteConnection &db)
{
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS books_copy_state (company_guid TEXT PRIMARY KEY, "
                              "stamp TEXT NOT NULL, generation TEXT NOT NULL, as_on TEXT NOT NULL)"));
    // A fill stopped by the process's end may hold the indexes' names; its tables are of no use.
    dropFillTables(db);
    int retired = 0;
    for (const BooksCopyTable &t : booksCopyTables()) {
        db.execute(createStatement(t, QLatin1String(t.name)));
        QSet<QString> present;
        for (const SqlRow &row :
             db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(t.name)}))
            present.insert(row.value(QStringLiteral("name")).toString());
        for (const BooksCopyColumn &c : t.columns)
            if (!present.contains(QLatin1String(c.name)))
                db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(QLatin1String(t.name), QLatin1String(c.name), QLatin1String(c.type)));
        retired += dropRetiredIndexes(db, t);
        createIndexes(db, t);
    }
    // The new indexes have no statistics yet, and without them the planner takes the company's
    // primary key for every read; the refresh's sampled ANALYZE takes milliseconds.
    if (retired > 0)
        analyzeSampled(db);
}

void analyzeSampled(SqliteConnection &db)
{
    db.query(QStringLiteral("PRAGMA analysis_limit = 1000"));
    db.execute(QStringLiteral("ANALYZE"));
}

namespace {

void createIndexesOn(SqliteConnection &db, const BooksCopyTable &table, const QString &on)
{
    for (const char *index : table.indexes) {
        const QString name = indexName(index);
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 %3")
                       .arg(name, on, QLatin1String(index + name.size() + 1)));
    }
}

} // namespace

void createIndexes(SqliteConnection &db, const BooksCopyTable &table)
{
    createIndexesOn(db, table, QLatin1String(table.name));
}

void dropIndexes(SqliteConnection &db, const BooksCopyTable &table)
{
    for (const char *index : table.indexes)
        db.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(indexName(index)));
}

bool clearForFill(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                  qint64 incoming)
{
    // Each row put into a table with its indexes in place updates every index at a random spot, and
    // once an index outgrows the page cache each of those costs a page read: a large fill would
    // slow down as it goes. Built once after the rows are in, an index is one sort.
    bool dropped = false;
    if (!table.indexes.empty()) {
        const SqlRows others = db.query(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE company_guid <> ?")
                                            .arg(QLatin1String(table.name)),
                                        {companyGuid});
        dropped = !others.isEmpty() && others.first().value(QStringLiteral("n")).toLongLong() <= incoming;
    }
    if (dropped)
        dropIndexes(db, table);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE company_guid = ?").arg(QLatin1String(table.name)),
               {companyGuid});
    return dropped;
}

QString fillName(const BooksCopyTable &table)
{
    return QStringLiteral("books_fill_") + QLatin1String(table.name);
}

bool holdsOtherCompanies(SqliteConnection &db, const QString &companyGuid)
{
    // Two ranges of the primary key, so the company's own rows are not read.
    for (const BooksCopyTable &t : booksCopyTables())
        if (!db.query(QStringLiteral("SELECT 1 FROM %1 WHERE company_guid < ?1 OR company_guid > ?1 LIMIT 1")
                          .arg(QLatin1String(t.name)),
                      {companyGuid})
                 .isEmpty())
            return true;
    return false;
}

void createFillTables(SqliteConnection &db)
{
    dropFillTables(db);
    for (const BooksCopyTable &t : booksCopyTables())
        db.execute(createStatement(t, fillName(t)));
}

void dropFillTables(SqliteConnection &db)
{
    for (const BooksCopyTable &t : booksCopyTables())
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(fillName(t)));
}

bool booksTablesEmpty(SqliteConnection &db)
{
    for (const BooksCopyTable &t : booksCopyTables())
        if (!db.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(t.name))).isEmpty())
            return false;
    return true;
}

namespace {

// Each index of a whole company's fill is one large sort, the largest part of the fill after the
// rows: SQLite's sorter may spread it over helper threads, with more cache to sort in. Both go
// back to what they were once the indexes are made.
class WideSorts
{
public:
    explicit WideSorts(SqliteConnection &db) : m_db(db)
    {
        m_threads = setting(QStringLiteral("threads"));
        m_cache = setting(QStringLiteral("cache_size"));
        m_db.query(QStringLiteral("PRAGMA threads = 4"));
        m_db.execute(QStringLiteral("PRAGMA cache_size = -65536"));
    }
    ~WideSorts()
    {
        try {
            m_db.query(QStringLiteral("PRAGMA threads = %1").arg(m_threads));
            m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_cache));
        } catch (...) {
            // only memory and helper threads are kept longer; the copy itself is untouched
        }
    }
    WideSorts(const WideSorts &) = delete;
    WideSorts &operator=(const WideSorts &) = delete;

private:
    qint64 setting(const QString &name)
    {
        const SqlRows rows = m_db.query(QStringLiteral("PRAGMA ") + name);
        return rows.isEmpty() ? 0 : rows.first().value(name).toLongLong();
    }
    SqliteConnection &m_db;
    qint64 m_threads = 0, m_cache = 0;
};

} // namespace

void swapInFillTables(SqliteConnection &db)
{
    for (const BooksCopyTable &t : booksCopyTables()) {
        db.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t.name)));
        db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fillName(t), QLatin1String(t.name)));
    }
    const WideSorts sorts(db);
    for (const BooksCopyTable &t : booksCopyTables())
        createIndexes(db, t);
}

void createFillIndexes(SqliteConnection &db, const BooksCopyTable &table)
{
    // SQLite's own sort settings: the sorter's threads and cache would sit beside the pages read
    // ahead, and took no less time on a busy machine.
    createIndexesOn(db, table, fillName(table));
}

std::optional<CompanyState> readState(SqliteConnection &db, const QString &companyGuid)
{
    const SqlRows rows = db.query(
        QStringLiteral("SELECT stamp, generation, as_on FROM books_copy_state WHERE company_guid = ?"),
        {companyGuid});
    if (rows.isEmpty())
        return std::nullopt;
    const SqlRow &r = rows.first();
    return CompanyState{r.value(QStringLiteral("stamp")).toString(),
                        r.value(QStringLiteral("generation")).toString(),
                        r.value(QStringLiteral("as_on")).toString()};
}

void writeState(SqliteConnection &db, const QString &companyGuid, const CompanyState &state)
{
    db.execute(
        QStringLiteral("INSERT OR REPLACE INTO books_copy_state (company_guid, stamp, generation, as_on) "
                       "VALUES (?, ?, ?, ?)"),
        {companyGuid, state.stamp, state.generation, state.asOn});
}

qint64 rowCount(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid)
{
    const SqlRows rows = db.query(
        QStringLiteral("SELECT count(*) AS n FROM %1 WHERE company_guid = ?").arg(QLatin1String(table.name)),
        {companyGuid});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("n")).toLongLong();
}

qint64 highest(SqliteConnection &db, const BooksCopyTable &table, const char *column,
               const QString &companyGuid)
{
    const SqlRows rows =
        db.query(QStringLiteral("SELECT COALESCE(max(%1), 0) AS m FROM %2 WHERE company_guid = ?")
                     .arg(QLatin1String(column), QLatin1String(table.name)),
                 {companyGuid});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("m")).toLongLong();
}

qint64 writePage(SqliteConnection &db, const BooksCopyTable &table, const BooksPage &rows,
                 const QString &into, const PostingTypes *flags)
{
    // One row's statement, prepared once for the page: its cells are bound straight from the page.
    std::vector<const char *> cols = table.copiedColumns();
    std::vector<int> from;
    for (const char *c : cols)
        from.push_back(rows.column(c));
    std::vector<qint64> posts;
    if (flags) {
        cols.push_back("posts_to_books");
        posts = flags->posts(rows);
    }
    QStringList names;
    for (const char *c : cols)
        names << QLatin1String(c);
    const QString sql =
        QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
            .arg(into.isEmpty() ? QLatin1String(table.name) : into, names.join(QStringLiteral(", ")),
                 QStringLiteral("?, ").repeated(int(cols.size()) - 1) + QLatin1Char('?'));
    db.executeForEachRow(sql, rows, from, flags ? &posts : nullptr);
    return qint64(rows.rowCount());
}

qint64 deleteOutside(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                     qint64 upToId, const Json &ranges)
{
    // Keyed by its low end, each row finds the one range that could hold it by a seek.
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS books_kept_ranges (lo INTEGER PRIMARY KEY, hi INTEGER NOT NULL)"));
    db.execute(QStringLiteral("DELETE FROM books_kept_ranges"));
    const qint64 total = qint64(ranges.size());
    for (qint64 start = 0; start < total; start += kMaxRowsPerInsert) {
        const qint64 n = std::min<qint64>(kMaxRowsPerInsert, total - start);
        QVariantList params;
        params.reserve(int(n) * 2);
        for (qint64 i = start; i < start + n; ++i) {
            const Json &r = ranges[size_t(i)];
            params << toSqlValue(r.value("lo", Json())) << toSqlValue(r.value("hi", Json()));
        }
        db.execute(QStringLiteral("INSERT OR REPLACE INTO books_kept_ranges (lo, hi) VALUES ") +
                       QStringList(int(n), QStringLiteral("(?, ?)")).join(QStringLiteral(", ")),
                   params);
    }
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE company_guid = ? AND id <= ? AND "
                                     "IFNULL((SELECT k.hi FROM books_kept_ranges k WHERE k.lo <= %1.id "
                                     "ORDER BY k.lo DESC LIMIT 1), %1.id - 1) < %1.id")
                          .arg(QLatin1String(table.name)),
                      {companyGuid, upToId});
}

qint64 deleteCompany(SqliteConnection &db, const QString &companyGuid)
{
    qint64 removed = 0;
    for (const BooksCopyTable &t : booksCopyTables())
        removed +=
            db.execute(QStringLiteral("DELETE FROM %1 WHERE company_guid = ?").arg(QLatin1String(t.name)),
                       {companyGuid});
    db.execute(QStringLiteral("DELETE FROM books_copy_state WHERE company_guid = ?"), {companyGuid});
    return removed;
}

namespace {

// Each voucher type's flag from its root: its own reserved name, or the nearest one up its parents (a
// cycle ends the walk), into books_type_posts in the types' order.
void fillTypePosts(SqliteConnection &db, const QString &companyGuid, const QString &types)
{
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS books_type_posts (voucher_type_guid TEXT, "
                              "name TEXT, posts INTEGER NOT NULL)"));
    db.execute(QStringLiteral("DELETE FROM books_type_posts"));
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS ("
            " SELECT voucher_type_guid, parent_guid, NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0"
            " FROM %2 WHERE company_guid = ?1"
            " UNION ALL"
            " SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''),"
            " w.depth + 1 FROM walk w JOIN %2 p ON p.company_guid = ?1"
            " AND p.voucher_type_guid = w.cur_guid"
            " WHERE w.reserved IS NULL AND w.depth < 32),"
            " roots AS (SELECT start_guid, (SELECT reserved FROM walk w2 WHERE w2.start_guid = w.start_guid"
            " AND w2.reserved IS NOT NULL ORDER BY w2.depth LIMIT 1) AS root FROM walk w"
            " GROUP BY start_guid)"
            " INSERT INTO books_type_posts (voucher_type_guid, name, posts)"
            " SELECT t.voucher_type_guid, t.name, CASE WHEN r.root IN (%1) THEN 0 ELSE 1 END"
            " FROM %2 t JOIN roots r ON r.start_guid = t.voucher_type_guid"
            " WHERE t.company_guid = ?1 ORDER BY t.id")
            .arg(QLatin1String(kNonPostingRoots), types),
        {companyGuid});
}

// A cell as the text SQLite compares it by; none for NULL.
std::optional<std::string> textOf(const BooksPage &page, size_t row, int column)
{
    if (column < 0)
        return std::nullopt;
    const BooksPage::Cell &cell = page.cell(row, size_t(column));
    switch (cell.kind) {
    case BooksPage::Kind::text:
        return std::string(page.text(cell));
    case BooksPage::Kind::integer:
        return std::to_string(cell.integer);
    case BooksPage::Kind::real:
        return Json(cell.real).dump();
    case BooksPage::Kind::null:
        break;
    }
    return std::nullopt;
}

} // namespace

PostingTypes PostingTypes::read(SqliteConnection &db, const QString &companyGuid, const QString &typesTable)
{
    fillTypePosts(db, companyGuid, typesTable);
    PostingTypes out;
    size_t order = 0;
    // Rows in the order markPostingVouchers scans them: the first match wins there too.
    for (const SqlRow &row : db.query(
             QStringLiteral("SELECT voucher_type_guid, name, posts FROM books_type_posts ORDER BY rowid"))) {
        const First first{order++, row.value(QStringLiteral("posts")).toLongLong()};
        const QVariant guid = row.value(QStringLiteral("voucher_type_guid"));
        const QVariant name = row.value(QStringLiteral("name"));
        if (!guid.isNull())
            out.m_byGuid.emplace(guid.toString().toStdString(), first);
        if (!name.isNull())
            out.m_byName.emplace(name.toString().toStdString(), first);
    }
    return out;
}

std::vector<qint64> PostingTypes::posts(const BooksPage &vouchers) const
{
    const int guidColumn = vouchers.column("voucher_type_guid");
    const int nameColumn = vouchers.column("voucher_type");
    std::vector<qint64> out;
    out.reserve(vouchers.rowCount());
    for (size_t row = 0; row < vouchers.rowCount(); ++row) {
        const std::optional<std::string> guid = textOf(vouchers, row, guidColumn);
        std::optional<First> found;
        if (guid)
            if (const auto it = m_byGuid.find(*guid); it != m_byGuid.end())
                found = it->second;
        if (!guid || guid->empty())
            if (const std::optional<std::string> name = textOf(vouchers, row, nameColumn))
                if (const auto it = m_byName.find(*name);
                    it != m_byName.end() && (!found || it->second.order < found->order))
                    found = it->second;
        out.push_back(found ? found->posts : 1);
    }
    return out;
}

qint64 markPostingVouchers(SqliteConnection &db, const QString &companyGuid)
{
    // The few types' flags are worked out once; each voucher then looks its type up, and only the
    // vouchers whose flag changes are written, so a refresh does not rewrite every voucher.
    fillTypePosts(db, companyGuid, QStringLiteral("voucher_types"));
    return db.execute(
        QStringLiteral(
            "UPDATE vouchers SET posts_to_books = x.posts FROM (SELECT v.rowid AS rid,"
            " COALESCE((SELECT y.posts FROM books_type_posts y WHERE y.voucher_type_guid ="
            " v.voucher_type_guid OR (COALESCE(v.voucher_type_guid, '') = '' AND y.name = v.voucher_type)"
            " LIMIT 1), 1) AS posts FROM vouchers v WHERE v.company_guid = ?1) x"
            " WHERE vouchers.rowid = x.rid AND vouchers.posts_to_books IS NOT x.posts"),
        {companyGuid});
}

} // namespace zuvo::books_copy_store
