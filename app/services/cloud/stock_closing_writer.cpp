/*
 * Writes stock closing figures to two tables of a company's schema, by deleting the stored rows in
 * range and then inserting the new ones. The item path turns typed records into row maps and
 * clears only items that have rows; the godown path clears across the whole company and fills in
 * GUIDs by looking names up in the company's own tables. In both, the since date and the kept
 * dates narrow the delete, not the insert. Dates are compared as yyyymmdd texts, whose
 * alphabetical order is also their date order.
 */
#include "services/cloud/stock_closing_writer.h"

#include "services/cloud/company_schema_ddl.h"

#include <map>

namespace zuvo {

namespace {

CloudInsertSpec makeClosingSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("stock_item_closing_balance");
    s.batchSize = 200;
    // A row that meets an existing unique key is skipped and does not fail the statement.
    s.conflict = QStringLiteral("ON CONFLICT DO NOTHING");
    for (const char *c : {"company_guid", "stock_item_guid", "closing_balance", "closing_value",
                          "closing_rate", "closing_date"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    // Positions 2 to 4 are closing_balance, closing_value and closing_rate. The fallback goes by
    // position, so a column added before them would shift it.
    for (int i = 2; i <= 4; ++i)
        s.columns[size_t(i)].fallback = 0.0;
    return s;
}

CloudInsertSpec makeGodownSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("godown_stock_closing");
    s.batchSize = 500;
    for (const char *c : {"company_guid", "stock_item_name", "stock_item_guid", "godown_name", "godown_guid",
                          "batch_name", "quantity", "rate", "amount", "as_on_date"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    return s;
}

// " AND NOT (column IN (kept dates))", with the kept dates bound after the other values.
QString keepCondition(const QString &column, const QStringList &keep, int firstParam)
{
    // An empty list must add nothing, since NOT IN () is a syntax error in PostgreSQL.
    if (keep.isEmpty())
        return QString();
    QStringList marks;
    // With firstParam 3 and two dates the marks are $3 and $4.
    for (int i = 0; i < keep.size(); ++i)
        marks << QLatin1Char('$') + QString::number(firstParam + i);
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

// Keeps count and order, since placeholders are numbered by position in this list.
QStringList normalised(const QStringList &dates)
{
    QStringList out;
    for (const QString &d : dates)
        out << CloudText::normaliseYmd(d);
    return out;
}

// Maps the first column of the query to the second. Rows with an empty name are left out, and of
// two rows with the same name the one read last stays.
QCoro::Task<std::map<QString, QString>> nameMap(CloudDatabase &db, QString sql)
{
    std::map<QString, QString> out;
    try {
        const PgResult r = co_await db.exec(sql);
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (const QString name = r.text(i, 0); !name.isEmpty())
                out[name] = r.text(i, 1);
    } catch (...) {
        // a failed read leaves names unresolved, which the row keeps as empty text
    }
    co_return out;
}

} // namespace

const CloudInsertSpec &StockClosingWriter::itemClosingSpec()
{
    static const CloudInsertSpec s = makeClosingSpec();
    return s;
}

const CloudInsertSpec &StockClosingWriter::godownClosingSpec()
{
    static const CloudInsertSpec s = makeGodownSpec();
    return s;
}

QCoro::Task<CloudWriteResult>
StockClosingWriter::syncStockItemClosingModels(CloudDatabase &db, QStringList itemGuids,
                                               std::vector<StockItemClosingData> records, QString companyGuid,
                                               std::optional<QString> deleteSinceYmd, QStringList keepDates)
{
    if (itemGuids.isEmpty())
        co_return CloudWriteResult();
    // The pointers refer into records, which the coroutine holds by value, so records must not be
    // moved or resized while byItem is in use.
    std::map<QString, std::vector<const StockItemClosingData *>> byItem;
    for (const auto &r : records)
        byItem[r.stock_item_guid].push_back(&r);
    std::vector<CloudRow> rows;
    QSet<QString> done;
    // itemGuids decides what is written: records of an item not in it are dropped, and a GUID
    // given twice adds its records once.
    for (const QString &guid : itemGuids) {
        if (guid.isEmpty() || done.contains(guid))
            continue;
        done.insert(guid);
        for (const StockItemClosingData *r : byItem[guid])
            rows.push_back({{QStringLiteral("company_guid"), companyGuid},
                            {QStringLiteral("stock_item_guid"), guid},
                            {QStringLiteral("closing_balance"), r->closing_balance},
                            {QStringLiteral("closing_value"), r->closing_value},
                            {QStringLiteral("closing_rate"), r->closing_rate},
                            {QStringLiteral("closing_date"), r->closing_date}});
    }
    // Without rows the method ends before the delete, so the stored figures stay.
    if (rows.empty())
        co_return CloudWriteResult();
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_return co_await syncStockItemClosingBalance(db, std::move(rows), schema, deleteSinceYmd, keepDates);
}

QCoro::Task<CloudWriteResult> StockClosingWriter::syncStockItemClosingBalance(CloudDatabase &db,
                                                                              std::vector<CloudRow> rows,
                                                                              CompanySchema schema,
                                                                              std::optional<QString> sinceYmd,
                                                                              QStringList keepDates)
{
    if (rows.empty())
        co_return CloudWriteResult();
    // The delete covers just the items found in rows; an item without a row keeps its stored
    // lines.
    const QStringList guids = CloudBatchWriter::distinct(rows, QStringLiteral("stock_item_guid"));
    const QStringList keep = normalised(keepDates);
    std::vector<CloudValue> extra;
    QString condition;
    if (sinceYmd) {
        // A books start read from the company list is hyphenated; dates compare as yyyymmdd texts.
        condition = QStringLiteral("closing_date >= $X1");
        extra.emplace_back(CloudText::normaliseYmd(*sinceYmd));
    }
    // The number in $Xn is a position in extra, counted from 1. Since 2024-04-01 with kept date
    // 20240531 gives closing_date >= $X1 AND COALESCE(closing_date, '') NOT IN ($X2); without a
    // since date the kept one is $X1. COALESCE matters in that second case: for a null date a bare
    // NOT IN would be null and the row would not be deleted.
    if (!keep.isEmpty()) {
        QStringList marks;
        for (const QString &k : keep) {
            extra.emplace_back(k);
            marks << QStringLiteral("$X%1").arg(extra.size());
        }
        condition +=
            (condition.isEmpty() ? QString() : QStringLiteral(" AND ")) +
            QStringLiteral("COALESCE(closing_date, '') NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    // The delete has to finish before the insert, or it could remove the new rows too.
    co_await CloudBatchWriter::deleteWhereIn(db, schema, QStringLiteral("stock_item_closing_balance"),
                                             QStringLiteral("stock_item_guid"), guids, condition, extra);
    co_return co_await CloudBatchWriter::insert(db, schema, itemClosingSpec(), std::move(rows));
}

QCoro::Task<CloudWriteResult>
StockClosingWriter::saveGodownStockClosing(CloudDatabase &db, std::vector<CloudRow> rows, QString companyGuid,
                                           std::optional<QString> sinceYmd, QStringList keepDates)
{
    // Unlike in the item path, empty rows do not end the method: the delete still runs and clears
    // the range.
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    const QStringList table = CompanySchemaDdl::godownStockClosing(schema.name());
    for (const QString &statement : table)
        co_await db.exec(statement);
    const auto items = co_await nameMap(db, QStringLiteral("SELECT name, stock_item_guid FROM %1")
                                                .arg(schema.table(QStringLiteral("stock_items"))));
    const auto godowns = co_await nameMap(
        db, QStringLiteral("SELECT name, godown_guid FROM %1").arg(schema.table(QStringLiteral("godowns"))));

    std::vector<CloudValue> params(1, CloudValue(companyGuid));
    QString sql = QStringLiteral("DELETE FROM %1 WHERE company_guid = $1")
                      .arg(schema.table(QStringLiteral("godown_stock_closing")));
    if (sinceYmd) {
        params.emplace_back(CloudText::normaliseYmd(*sinceYmd));
        sql += QStringLiteral(" AND as_on_date >= $2");
    }
    const QStringList keep = normalised(keepDates);
    // The first free number is 3 with a since date and 2 without. It is taken from params before
    // the kept dates are added; adding them first would number the marks too high.
    sql += keepCondition(QStringLiteral("COALESCE(as_on_date, '')"), keep, int(params.size()) + 1);
    for (const QString &k : keep)
        params.emplace_back(k);
    co_await db.exec(sql, params);

    auto text = [](const CloudRow &row, const char *key, const QString &fallback = QString()) {
        const CloudValue v = row.value(QString::fromLatin1(key));
        return v.isNull() ? fallback : v.toText();
    };
    std::vector<CloudRow> out;
    out.reserve(rows.size());
    // Names match exactly, case included; one that is not found gives an empty GUID and the row is
    // still written. as_on_date is copied as given, so it has to come as yyyymmdd to compare
    // correctly in the next delete.
    for (const CloudRow &row : rows) {
        const QString item = text(row, "stock_item_name");
        const QString godown = text(row, "godown_name");
        const auto itemGuid = items.find(item);
        const auto godownGuid = godowns.find(godown);
        out.push_back(
            {{QStringLiteral("company_guid"), companyGuid},
             {QStringLiteral("stock_item_name"), item},
             {QStringLiteral("stock_item_guid"), itemGuid == items.end() ? QString() : itemGuid->second},
             {QStringLiteral("godown_name"), godown},
             {QStringLiteral("godown_guid"), godownGuid == godowns.end() ? QString() : godownGuid->second},
             {QStringLiteral("batch_name"), text(row, "batch_name", QStringLiteral("Primary Batch"))},
             {QStringLiteral("quantity"), row.value(QStringLiteral("quantity"))},
             {QStringLiteral("rate"), row.value(QStringLiteral("rate"))},
             {QStringLiteral("amount"), row.value(QStringLiteral("amount"))},
             {QStringLiteral("as_on_date"), text(row, "as_on_date")}});
    }
    co_return co_await CloudBatchWriter::insert(db, schema, godownClosingSpec(), std::move(out));
}

} // namespace zuvo
