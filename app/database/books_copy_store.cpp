#include "database/books_copy_store.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>

namespace zuvo::books_copy_store {

const char *const kNonPostingRoots =
    "'Sales Order', 'Purchase Order', 'Delivery Note', 'Receipt Note', 'Rejections In', "
    "'Rejections Out', 'Stock Journal', 'Physical Stock', 'Material In', 'Material Out', 'Memorandum'";

namespace {

// SQLite's limit on bound values in one statement is 32766 on every build we ship.
constexpr int kMaxBoundValues = 32000;
constexpr int kMaxRowsPerInsert = 500;

QString createStatement(const BooksCopyTable &t)
{
    QStringList cols{QStringLiteral("id INTEGER NOT NULL"), QStringLiteral("company_guid TEXT NOT NULL")};
    for (const BooksCopyColumn &c : t.columns)
        cols << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    cols << QStringLiteral("PRIMARY KEY (company_guid, id)");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(QLatin1String(t.name), cols.join(QStringLiteral(", ")));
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
    for (const BooksCopyTable &t : booksCopyTables()) {
        db.execute(createStatement(t));
        QSet<QString> present;
        for (const SqlRow &row :
             db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QString::fromLatin1(t.name)}))
            present.insert(row.value(QStringLiteral("name")).toString());
        for (const BooksCopyColumn &c : t.columns)
            if (!present.contains(QLatin1String(c.name)))
                db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(QLatin1String(t.name), QLatin1String(c.name), QLatin1String(c.type)));
        for (const char *index : t.indexes) {
            const QString spec = QString::fromLatin1(index);
            const qsizetype space = spec.indexOf(QLatin1Char(' '));
            db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 %3")
                           .arg(spec.left(space), QLatin1String(t.name), spec.mid(space + 1)));
        }
    }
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

qint64 writePage(SqliteConnection &db, const BooksCopyTable &table, const Json &rows)
{
    const std::vector<const char *> cols = table.copiedColumns();
    const int width = int(cols.size());
    const int perStatement = std::max(1, std::min(kMaxRowsPerInsert, kMaxBoundValues / width));
    QStringList names;
    for (const char *c : cols)
        names << QLatin1String(c);
    const QString head = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES ")
                             .arg(QLatin1String(table.name), names.join(QStringLiteral(", ")));
    const QString one = QLatin1Char('(') + QStringLiteral("?, ").repeated(width - 1) + QStringLiteral("?)");
    QString fullSql;
    qint64 written = 0;
    const qint64 total = qint64(rows.size());
    for (qint64 start = 0; start < total; start += perStatement) {
        const qint64 n = std::min<qint64>(perStatement, total - start);
        QVariantList params;
        params.reserve(int(n) * width);
        for (qint64 i = start; i < start + n; ++i) {
            const Json &row = rows[size_t(i)];
            for (const char *c : cols) {
                const auto it = row.find(c);
                params << (it == row.end() ? QVariant() : toSqlValue(*it));
            }
        }
        if (n == perStatement && fullSql.isEmpty())
            fullSql = head + QStringList(int(n), one).join(QStringLiteral(", "));
        const QString sql =
            n == perStatement ? fullSql : head + QStringList(int(n), one).join(QStringLiteral(", "));
        db.execute(sql, params);
        written += n;
    }
    return written;
}

qint64 deleteOutside(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                     qint64 upToId, const Json &ranges)
{
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS books_keep (lo INTEGER, hi INTEGER)"));
    db.execute(QStringLiteral("DELETE FROM books_keep"));
    for (const Json &r : ranges)
        db.execute(QStringLiteral("INSERT INTO books_keep (lo, hi) VALUES (?, ?)"),
                   {toSqlValue(r.value("lo", Json())), toSqlValue(r.value("hi", Json()))});
    return db.execute(QStringLiteral("DELETE FROM %1 WHERE company_guid = ? AND id <= ? AND NOT EXISTS "
                                     "(SELECT 1 FROM books_keep k WHERE %1.id BETWEEN k.lo AND k.hi)")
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

void markPostingVouchers(SqliteConnection &db, const QString &companyGuid)
{
    // Each type's root: its own reserved name, or the nearest one up its parents (a cycle ends the walk).
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE walk(start_guid, cur_guid, reserved, depth) AS ("
            " SELECT voucher_type_guid, parent_guid, NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0"
            " FROM voucher_types WHERE company_guid = ?1"
            " UNION ALL"
            " SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''),"
            " w.depth + 1 FROM walk w JOIN voucher_types p ON p.company_guid = ?1"
            " AND p.voucher_type_guid = w.cur_guid"
            " WHERE w.reserved IS NULL AND w.depth < 32),"
            " roots AS (SELECT start_guid, (SELECT reserved FROM walk w2 WHERE w2.start_guid = w.start_guid"
            " AND w2.reserved IS NOT NULL ORDER BY w2.depth LIMIT 1) AS root FROM walk w"
            " GROUP BY start_guid),"
            " typed AS (SELECT t.voucher_type_guid, t.name, r.root FROM voucher_types t"
            " JOIN roots r ON r.start_guid = t.voucher_type_guid WHERE t.company_guid = ?1)"
            " UPDATE vouchers SET posts_to_books = COALESCE((SELECT CASE WHEN y.root IN (%1)"
            " THEN 0 ELSE 1 END FROM typed y WHERE y.voucher_type_guid = vouchers.voucher_type_guid"
            " OR (COALESCE(vouchers.voucher_type_guid, '') = '' AND y.name = vouchers.voucher_type)"
            " LIMIT 1), 1) WHERE company_guid = ?1")
            .arg(QLatin1String(kNonPostingRoots));
    db.execute(sql, {companyGuid});
}

} // namespace zuvo::books_copy_store
