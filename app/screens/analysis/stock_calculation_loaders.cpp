// Loading of the stock calculation screen's valuation: items, order-type names and movement lines,
// filed into the stock directory.
#include "reports/stock/stock_row_reader.h"
#include "screens/analysis/stock_calculation_valuation.h"

#include <cmath>

namespace zuvo {

namespace {

// Starts from the types whose name or reserved name is the root and follows parent_guid downwards.
// The last condition leaves out a type that is its own parent, which would otherwise recur without
// end under UNION ALL. A deleted type is not entered, so its children are not reached through it.
const char kChildTypesSql[] =
    "WITH RECURSIVE voucher_type_tree AS (SELECT voucher_type_guid, name FROM voucher_types WHERE "
    "company_guid = ? "
    "AND (name = ? OR reserved_name = ?) AND is_deleted = 0 UNION ALL SELECT vt.voucher_type_guid, vt.name "
    "FROM "
    "voucher_types vt JOIN voucher_type_tree t ON vt.parent_guid = t.voucher_type_guid WHERE vt.company_guid "
    "= ? "
    "AND vt.is_deleted = 0 AND vt.voucher_type_guid <> vt.parent_guid) SELECT name FROM voucher_type_tree";

// The aliases are the keys transactionFromRow reads, so the two must change together. COALESCE
// fills the batch, destination and tracking texts because that reader requires them.
const char kMovementsSelect[] =
    "SELECT vba.stock_item_guid AS stock_item_guid, v.voucher_guid AS voucher_guid, v.voucher_key AS "
    "voucher_id, "
    "v.date AS voucher_date, v.voucher_number AS voucher_number, vba.godown_name AS godown_name, "
    "v.voucher_type AS voucher_type, vba.actual_qty AS stock, COALESCE(vba.batch_rate, 0) AS rate, "
    "vba.amount AS amount, vba.is_deemed_positive AS is_inward, COALESCE(vba.batch_name, '') AS batch_name, "
    "COALESCE(vba.destination_godown_name, '') AS destination_godown, "
    "COALESCE(vba.tracking_number, 'Not Applicable') AS tracking_number";
const char kMovementsFrom[] =
    " FROM vouchers v INNER JOIN voucher_batch_allocations vba ON vba.voucher_guid = v.voucher_guid WHERE ";

// Three gives "?, ?, ?" and zero gives an empty string.
QString placeholders(qsizetype n)
{
    QString out;
    out.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return out;
}

// The chunk's statement without its order, which the pages add; no GUIDs: every item's lines.
QString movementsWhere(qsizetype guids, qsizetype excluded, const char *from = kMovementsFrom)
{
    // The placeholders run in the order company, item GUIDs, from date, to date, excluded types,
    // and callers must push their arguments in that order. Another FROM text has to offer the same
    // v and vba aliases.
    QString sql = QString::fromLatin1(from) + QStringLiteral("v.company_guid = ?");
    if (guids > 0)
        sql += QStringLiteral(" AND vba.stock_item_guid IN (") + placeholders(guids) + QLatin1Char(')');
    // The from date is exclusive and the to date inclusive, so lines dated on a checkpoint day are
    // not read again after it.
    sql += QStringLiteral(" AND v.date > ? AND v.date <= ? AND v.is_deleted = 0 AND v.is_cancelled = 0 "
                          "AND v.is_optional = 0");
    if (excluded > 0)
        sql += QStringLiteral(" AND v.voucher_type NOT IN (") + placeholders(excluded) + QLatin1Char(')');
    return sql;
}

} // namespace

QCoro::Task<QList<StockItemInfo>> StockCalculationValuation::fetchAllStockItems(QString companyGuid)
{
    co_return co_await m_itemLoader.fetchAllStockItems(companyGuid);
}

StockCalculationValuation::ReadStatement
StockCalculationValuation::childVoucherTypesStatement(const QString &companyGuid, const QString &rootName,
                                                      bool sortedByName)
{
    const std::string guid = companyGuid.toStdString(), root = rootName.toStdString();
    QString sql = QString::fromLatin1(kChildTypesSql);
    if (sortedByName)
        sql += QStringLiteral(" ORDER BY name");
    // One value for each placeholder in order: company, name, reserved name, company.
    return ReadStatement{sql, Json::array({guid, root, root, guid})};
}

// The parameters are taken by value, as in the other coroutines here, because a reference could
// dangle once the coroutine suspends.
QCoro::Task<QStringList> StockCalculationValuation::_childVoucherTypeNames(QString companyGuid,
                                                                           QString rootName)
{
    const ReadStatement statement = childVoucherTypesStatement(companyGuid, rootName, false);
    const Json rows = co_await m_readQuery(companyGuid, statement.sql, statement.args);
    QStringList names;
    for (const Json &row : rows) {
        const QString name = stock_rows::text(row, "name", true).value_or(QString());
        if (!name.isEmpty())
            names << name;
    }
    co_return names;
}

double StockCalculationValuation::movementQuantity(const std::optional<QString> &stock)
{
    if (!stock)
        return 0; // a null quantity reads as "0"
    const QStringView first = QStringView(*stock).left(stock->indexOf(QLatin1Char(' ')));
    if (first.isEmpty())
        return 0;
    bool ok = false;
    const double v = first.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

std::optional<std::pair<QString, StockTransaction>>
StockCalculationValuation::transactionFromRow(const StockReplyRows::Row &row)
{
    using namespace stock_rows;
    QString item = text(row, "stock_item_guid", true).value_or(QString());
    const std::optional<QString> stock = text(row, "stock", true);
    StockTransaction t;
    t.voucherGuid = requiredText(row, "voucher_guid");
    t.voucherId = integer(row, "voucher_id").value_or(0);
    t.voucherDate = requiredText(row, "voucher_date");
    t.voucherNumber = requiredText(row, "voucher_number");
    t.godownName = text(row, "godown_name", true).value_or(QStringLiteral("Primary"));
    t.voucherType = requiredText(row, "voucher_type");
    number(row, "rate"); // read for its type only
    t.amount = number(row, "amount").value_or(0);
    // Any value other than 1 makes the line an issue.
    t.isInward = requiredInteger(row, "is_inward") == 1;
    t.batchName = requiredText(row, "batch_name");
    requiredText(row, "destination_godown"); // read for its type only
    t.trackingNumber = requiredText(row, "tracking_number");
    t.quantity = movementQuantity(stock);
    // Tested after the fields are read, so a row without an item still passes through the same
    // type checks before it is dropped.
    if (item.isEmpty())
        return std::nullopt;
    return std::make_pair(std::move(item), std::move(t));
}

// Gathers the lines of one item in held and hands them over when the reader reports the item's
// end. The callbacks refer to locals of this coroutine, which stay alive because each read is
// awaited before it returns.
QCoro::Task<> StockCalculationValuation::_forEachItemLines(QString companyGuid, QStringList itemGuids,
                                                           QString fromDate, QString toDate,
                                                           QStringList excludedTypes, OnItemLines onItem)
{
    StockBatchLines held; // the item being read
    const StockMovementPages::OnLine line = [&held](const StockReplyRows::Row &row) {
        if (auto read = transactionFromRow(row))
            held.push_back(std::move(read->second));
    };
    const StockMovementPages::OnItemEnd ended = [&held, &onItem](const QString &item) {
        // The exchange leaves held empty, so the next item does not start with this one's lines.
        onItem(item, std::exchange(held, {}));
    };
    StockMovementPages pages(m_readQuery, m_movementPageRows);
    // Splitting the GUIDs limits the placeholders in one statement: with a limit of 100, 250 items
    // make chunks of 100, 100 and 50. An empty list runs no query at all, which matters because
    // movementsWhere takes zero GUIDs to mean every item.
    for (qsizetype start = 0; start < itemGuids.size(); start += kGuidsPerQuery) {
        const QStringList chunk = itemGuids.mid(start, kGuidsPerQuery);
        Json args = Json::array({companyGuid.toStdString()});
        for (const QString &g : chunk)
            args.push_back(g.toStdString());
        args.push_back(fromDate.toStdString());
        args.push_back(toDate.toStdString());
        for (const QString &t : excludedTypes)
            args.push_back(t.toStdString());
        StockMovementPages::Statement statement{
            QString::fromLatin1(kMovementsSelect), QStringLiteral("stock_item_guid"),
            QStringLiteral("voucher_date"), movementsWhere(chunk.size(), excludedTypes.size()),
            std::move(args)};
        co_await pages.read(companyGuid, std::move(statement), line, ended);
    }
}

// Reads the movements of all items in one pass by day. Neighbouring lines can belong to different
// items, so each is handed over at once together with its item's GUID.
QCoro::Task<> StockCalculationValuation::_forEachLineByDay(QString companyGuid, QString toDate,
                                                           QStringList excludedTypes, OnDayLine onLine)
{
    const StockMovementPages::OnLine line = [&onLine](const StockReplyRows::Row &row) {
        if (auto read = transactionFromRow(row))
            onLine(read->first, std::move(read->second));
    };
    // The three leading values are the company and the two date bounds; there are no GUIDs between
    // them because movementsWhere is called with zero.
    Json args = Json::array({companyGuid.toStdString(), std::string(), toDate.toStdString()});
    for (const QString &t : excludedTypes)
        args.push_back(t.toStdString());
    StockMovementPages::Statement statement{
        QString::fromLatin1(kMovementsSelect), QStringLiteral("stock_item_guid"),
        QStringLiteral("voucher_date"), movementsWhere(0, excludedTypes.size(), StockMovementPages::kDayFrom),
        std::move(args)};
    StockMovementPages pages(m_readQuery, m_movementPageRows);
    co_await pages.readByDay(companyGuid, std::move(statement), line);
}

QCoro::Task<OrderedTextMap<StockBatchLines>>
StockCalculationValuation::_fetchTransactionsBulk(QString companyGuid, QStringList itemGuids,
                                                  QString fromDate, QString toDate, QStringList excludedTypes)
{
    OrderedTextMap<StockBatchLines> byItem;
    const OnItemLines keep = [&byItem](const QString &item, StockBatchLines lines) {
        // Appends to what the item already holds, so an item reported more than once keeps its
        // earlier lines.
        StockBatchLines &held = byItem[item];
        for (StockTransaction &t : lines)
            held.push_back(std::move(t));
    };
    co_await _forEachItemLines(companyGuid, itemGuids, fromDate, toDate, excludedTypes, keep);
    co_return byItem;
}

// A blank or whitespace name falls under "Primary Batch". Other names are kept untrimmed, so "A"
// and "A " are separate batches.
QString StockCalculationValuation::batchKeyOf(const StockTransaction &t)
{
    return t.batchName.trimmed().isEmpty() ? QStringLiteral("Primary Batch") : t.batchName;
}

void StockCalculationValuation::fileLines(StockDirectoryEntry &entry, StockBatchLines lines,
                                          bool afterCheckpoint)
{
    for (StockTransaction &t : lines) {
        // After a checkpoint the batches of a godown are merged under one empty key. The key is
        // worked out before the line is moved from.
        const QString key = afterCheckpoint ? QString() : batchKeyOf(t);
        entry[t.godownName][key].push_back(std::move(t));
    }
}

QCoro::Task<StockDirectory> StockCalculationValuation::buildStockDirectoryWithBatch(
    QString companyGuid, QString toDate, QList<StockItemInfo> items, QHash<QString, QString> checkpoints,
    QStringList excludedTypes)
{
    StockDirectory directory;
    OrderedTextMap<QStringList> groups; // checkpoint -> item GUIDs, in first-occurrence order
    for (const StockItemInfo &item : items) {
        // The bare subscript creates the entry, so an item without movements still appears in the
        // directory.
        directory[item.stockItemGuid];
        // A statement has a single from date, so items are grouped by checkpoint; those without
        // one share the empty key. Two items closed on the same day and a third without a
        // checkpoint make two groups.
        groups[checkpoints.value(item.stockItemGuid)].append(item.stockItemGuid);
    }
    for (const auto &[checkpoint, guids] : groups) {
        const QString from = checkpoint;
        const QStringList groupGuids = guids;
        const bool afterCheckpoint = !from.isEmpty();
        const OnItemLines file = [&directory, afterCheckpoint](const QString &guid, StockBatchLines lines) {
            fileLines(directory[guid], std::move(lines), afterCheckpoint);
        };
        // Each group is awaited before the next starts, so two reads do not write to the directory
        // at the same time.
        co_await _forEachItemLines(companyGuid, groupGuids, from, toDate, excludedTypes, file);
    }
    co_return directory;
}

} // namespace zuvo
