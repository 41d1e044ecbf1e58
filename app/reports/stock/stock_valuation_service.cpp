/*
 * Reads from the database what a stock valuation works on: the voucher types of each family, the
 * bill dates of debit and credit notes, the stock items with their opening batches, and the
 * movement lines up to a date. Each read joins SQL text with a list of arguments in the same
 * order, sends it through the one read query, and turns the rows into plain structures. The type
 * lists and bill dates are kept as state for one company, so ensureLoaded has to finish before
 * familiesOf or the bill dates mean anything. Items and movement lines are not kept: they are
 * returned, or handed to a callback while the pages are read.
 */
#include "reports/stock/stock_valuation_service.h"

#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_line_texts.h"
#include "reports/stock/stock_row_reader.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace zuvo {

namespace {

// The stored opening quantity as the text the valuations read back as a number.
QString quantityText(std::optional<double> value)
{
    // The shortest form that reads back as the same double, so 12.5 becomes "12.5" and no
    // precision is lost on the way through text. A null becomes "0". There is no unit, which
    // quantityOf accepts, as it takes the whole text when there is no space.
    return QString::number(value.value_or(0), 'g', QLocale::FloatingPointShortest);
}

// Turns one row of kOpeningsSql into an opening batch. Null texts become empty and null numbers 0,
// so a sparse row still yields a complete allocation. The tracking number is a constant because
// the query selects none for an opening.
BatchAllocation openingFromRow(const Json &row)
{
    BatchAllocation a;
    a.godown_name = stock_rows::text(row, "godown_name", true).value_or(QString());
    a.batch_name = stock_rows::text(row, "batch_name", true).value_or(QString());
    a.amount = stock_rows::number(row, "amount").value_or(0);
    a.actual_qty = quantityText(stock_rows::number(row, "actual_qty"));
    a.billed_qty = quantityText(stock_rows::number(row, "billed_qty"));
    a.tracking_number = QStringLiteral("Not Applicable");
    a.batch_rate = stock_rows::number(row, "batch_rate").value_or(0);
    return a;
}

// Gives one mark per value to bind, so 3 gives "?, ?, ?". Zero gives empty text, which would leave
// "IN ()" in the statement, so both callers check for an empty list first.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The first piece of "12.5 Nos" as a number; 0 when empty or unreadable.
double quantityOf(const std::optional<QString> &stock)
{
    // A null is read as "0" and so ends as 0, the same result as empty text.
    const QString text = stock.value_or(QStringLiteral("0"));
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double v = text.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? v : 0;
}

// The aliases are the keys by which txnFromRow looks up its values, so a renamed alias must be
// changed there too. The same holds for kMovementSelect below.
const char kTransactionsSelect[] =
    "SELECT v.voucher_guid, v.voucher_key AS voucher_id, v.date AS voucher_date, v.voucher_number, "
    "vba.godown_name, v.voucher_type, vba.actual_qty AS stock, COALESCE(vba.batch_rate, 0) AS rate, "
    "vba.amount, vba.is_deemed_positive AS is_inward, COALESCE(vba.batch_name, '') AS batch_name, "
    "COALESCE(vba.destination_godown_name, '') AS destination_godown, COALESCE(vba.tracking_number, "
    "'Not Applicable') AS tracking_number";
// The columns the valuations read of each movement line, the item key among them: a pass over every
// line reads no more.
const char kMovementSelect[] =
    "SELECT v.voucher_guid, v.voucher_key AS voucher_id, v.date AS voucher_date, v.voucher_number, "
    "vba.godown_name, v.voucher_type, vba.actual_qty AS stock, vba.amount, vba.is_deemed_positive AS "
    "is_inward, COALESCE(vba.batch_name, '') AS batch_name, COALESCE(vba.tracking_number, 'Not "
    "Applicable') AS tracking_number, vba.stock_item_guid AS sig";
// Ends with an open WHERE, so a condition has to be appended directly after it.
const char kTransactionsFrom[] =
    " FROM vouchers v INNER JOIN voucher_batch_allocations vba ON vba.voucher_guid = v.voucher_guid WHERE ";
// The same for SQLite, item by item: CROSS JOIN keeps it on the items' lines, where it would walk
// every voucher up to the date through the date index (1.7 s a page at a million vouchers).
const char kTransactionsFromLinesFirst[] =
    " FROM voucher_batch_allocations vba CROSS JOIN vouchers v ON vba.voucher_guid = v.voucher_guid WHERE ";
// Binds the company first and the date second; argument lists must keep that order. The date is
// inclusive, and deleted, cancelled and optional vouchers stay out of the stock.
const char kTransactionsLive[] =
    "v.company_guid = ? AND v.date <= ? AND v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0";

// Ends inside an open "IN (": _loadNoteBillDates appends one mark per type name and the closing
// bracket. The company is bound before the names.
const char kNoteBillDatesSql[] =
    "SELECT v.voucher_guid AS vg, vle.bill_date AS bd FROM vouchers v JOIN voucher_ledger_entries vle ON "
    "vle.voucher_guid = v.voucher_guid AND vle.company_guid = v.company_guid WHERE v.company_guid = ? AND "
    "vle.is_party_ledger = 1 AND vle.bill_date IS NOT NULL AND v.voucher_type IN (";

// One movement line of a row, as the valuations read it.
template <typename Row> StockTransaction txnFromRow(const Row &row)
{
    using namespace stock_rows;
    StockTransaction t;
    t.voucherGuid = requiredText(row, "voucher_guid");
    t.voucherId = integer(row, "voucher_id").value_or(0);
    t.voucherDate = requiredText(row, "voucher_date");
    t.voucherNumber = requiredText(row, "voucher_number");
    // A null godown counts as "Primary", so such a line still belongs to a named place.
    t.godownName = text(row, "godown_name", true).value_or(QStringLiteral("Primary"));
    t.voucherType = requiredText(row, "voucher_type");
    t.quantity = quantityOf(text(row, "stock", true));
    t.amount = number(row, "amount").value_or(0);
    // Only a stored 1 makes the line inward; a null or any other number makes it outward.
    t.isInward = integer(row, "is_inward").value_or(0) == 1;
    t.batchName = text(row, "batch_name", true).value_or(QString());
    // The sync stores a batch line without a tracking number as empty text, and Tally writes an empty
    // TRACKINGNUMBER too: both mean the line tracks nothing, as "Not Applicable" does.
    t.trackingNumber = text(row, "tracking_number", true).value_or(QString()).trimmed();
    if (t.trackingNumber.isEmpty())
        t.trackingNumber = QStringLiteral("Not Applicable");
    return t;
}

// The same line off a page of typed cells, its texts shared through `texts` with the lines before.
StockTransaction txnFromRow(const StockReplyRows::Row &row, StockLineTexts &texts)
{
    using namespace stock_rows;
    using Column = StockLineTexts::Column;
    // Looks up one text cell and passes its bytes to `texts` under the given column. When textCell
    // finds no value, the default in `null` is used instead and `texts` is not touched.
    auto shared = [&](Column at, const char *column, bool nullable, const QString &null) -> QString {
        const StockReplyRows::Cell *c = textCell(row, column, nullable);
        return c ? texts.text(at, row.bytes(*c)) : null;
    };
    // The defaults here must match those of the overload above, or the same line would be valued
    // differently depending on whether it was read singly or in pages.
    StockTransaction t;
    t.voucherGuid = shared(Column::voucherGuid, "voucher_guid", false, {});
    t.voucherId = integer(row, "voucher_id").value_or(0);
    t.voucherDate = shared(Column::voucherDate, "voucher_date", false, {});
    t.voucherNumber = shared(Column::voucherNumber, "voucher_number", false, {});
    t.godownName = shared(Column::godown, "godown_name", true, QStringLiteral("Primary"));
    t.voucherType = shared(Column::voucherType, "voucher_type", false, {});
    const StockReplyRows::Cell *stock = textCell(row, "stock", true);
    // quantityOf is handed over as the parser, so both row forms follow one rule for "12.5 Nos". A
    // null cell goes through quantityOf as well and gives 0.
    t.quantity = stock ? texts.number(row.bytes(*stock), [](const QString &s) { return quantityOf(s); })
                       : quantityOf(std::nullopt);
    t.amount = number(row, "amount").value_or(0);
    t.isInward = integer(row, "is_inward").value_or(0) == 1;
    t.batchName = shared(Column::batch, "batch_name", true, {});
    // Trimming comes before the empty test, so a number made of blanks also ends as "Not
    // Applicable".
    t.trackingNumber = shared(Column::tracking, "tracking_number", true, {}).trimmed();
    if (t.trackingNumber.isEmpty())
        t.trackingNumber = QStringLiteral("Not Applicable");
    return t;
}

} // namespace

// Finds a root voucher type and everything below it, at any depth, by following parent_guid. The
// root matches on its name or its reserved name, so a renamed root is still found by the latter. A
// deleted type is left out, and the walk does not pass through it to its children. The last
// condition skips a type that is its own parent, since UNION ALL would return it again at each
// step without end.
const char *const StockValuationService::kChildTypesSql =
    "WITH RECURSIVE voucher_type_tree AS (SELECT voucher_type_guid, parent_guid, name FROM voucher_types "
    "WHERE company_guid = ? AND (name = ? OR reserved_name = ?) AND is_deleted = 0 UNION ALL SELECT "
    "vt.voucher_type_guid, vt.parent_guid, vt.name FROM voucher_types vt JOIN voucher_type_tree t ON "
    "vt.parent_guid = t.voucher_type_guid WHERE vt.company_guid = ? AND vt.is_deleted = 0 AND "
    "vt.voucher_type_guid <> vt.parent_guid) SELECT name FROM voucher_type_tree ORDER BY name";

// Lists items that have an opening batch or at least one inventory entry; an item with neither is
// left out. EXISTS is used instead of a join so that an item with many entries still gives a
// single row.
const char *const StockValuationService::kItemsSql =
    "SELECT si.name AS item_name, si.stock_item_guid, COALESCE(si.costing_method, 'Avg. Cost') AS "
    "costing_method, "
    "COALESCE(si.base_units, '') AS unit, COALESCE(si.parent, '') AS parent_name FROM stock_items si "
    "WHERE si.company_guid = ? AND si.is_deleted = 0 AND (EXISTS (SELECT 1 FROM stock_item_batch_allocation "
    "siba "
    "WHERE siba.stock_item_guid = si.stock_item_guid) OR EXISTS (SELECT 1 FROM voucher_inventory_entries vie "
    "WHERE vie.stock_item_guid = si.stock_item_guid AND vie.company_guid = si.company_guid))";

// Gives one row per stored opening batch, so an item may have several. Both quantities come from
// the same opening balance. The join to stock_items supplies the company and deleted filters.
const char *const StockValuationService::kOpeningsSql =
    "SELECT siba.stock_item_guid, COALESCE(siba.godown_name, '') AS godown_name, "
    "COALESCE(siba.batch_name, '') AS batch_name, COALESCE(siba.opening_value, 0) AS amount, "
    "COALESCE(siba.opening_balance, 0) AS actual_qty, COALESCE(siba.opening_balance, 0) AS billed_qty, "
    "COALESCE(siba.opening_rate, 0) AS batch_rate FROM stock_item_batch_allocation siba "
    "JOIN stock_items si ON si.stock_item_guid = siba.stock_item_guid WHERE si.company_guid = ? AND "
    "si.is_deleted = 0";

// Runs no query. The page size is kept for the StockMovementPages that the paged reads create.
StockValuationService::StockValuationService(StockReadQuery readQuery, int movementPageRows)
    : m_readQuery(std::move(readQuery)), m_movementPageRows(movementPageRows)
{
}

// Reduces a name to lower-case letters a to z and digits, so spelling variants compare equal:
// "Avg. Cost" becomes "avgcost". Lowering has to come first, because the pattern would drop the
// capitals and leave "vgost". A name with no such letters or digits becomes empty.
QString StockValuationService::norm(const QString &name)
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]"));
    return name.toLower().remove(other);
}

// Tests the type name against the loaded lists by exact, case-sensitive match. The flags are
// independent, so several can be set for one type, and none is set while the lists are empty.
// Sales and purchase orders share one flag.
StockValuationService::Families StockValuationService::familiesOf(const QString &type) const
{
    Families f;
    f.debitNote = debitNoteTypes.contains(type);
    f.creditNote = creditNoteTypes.contains(type);
    f.physicalStock = physicalStockTypes.contains(type);
    f.purchase = purchaseTypes.contains(type);
    f.sales = salesTypes.contains(type);
    f.order = salesOrderTypes.contains(type) || purchaseOrderTypes.contains(type);
    return f;
}

// Loads the context when none is loaded or when the company differs, so repeated calls for one
// company run no further queries. Voucher types changed in the database meanwhile are not picked
// up until loadContext runs again. The coroutines here take their strings by value, because a
// reference could outlive the caller's string across a co_await.
QCoro::Task<> StockValuationService::ensureLoaded(QString companyGuid)
{
    if (loaded && loadedCompany == companyGuid)
        co_return;
    co_await loadContext(companyGuid);
}

QCoro::Task<> StockValuationService::loadContext(QString companyGuid)
{
    debitNoteTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Debit Note"));
    creditNoteTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Credit Note"));
    physicalStockTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Physical Stock"));
    purchaseTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Purchase"));
    salesTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Sales"));
    salesOrderTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Sales Order"));
    purchaseOrderTypes = co_await getAllChildVoucherTypes(companyGuid, QStringLiteral("Purchase Order"));
    // Has to follow the debit and credit note lists, since it builds its query from them.
    co_await _loadNoteBillDates(companyGuid);
    loaded = true;
    loadedCompany = companyGuid;
}

QCoro::Task<QStringList> StockValuationService::getAllChildVoucherTypes(QString companyGuid, QString rootName)
{
    const std::string guid = companyGuid.toStdString(), root = rootName.toStdString();
    // Follows the marks in kChildTypesSql: company, name, reserved name, then the company again
    // for the recursive part.
    const Json args = Json::array({guid, root, root, guid});
    const QString sql = QString::fromLatin1(kChildTypesSql);
    const Json rows = co_await m_readQuery(companyGuid, sql, args);
    QStringList names;
    for (const Json &row : rows)
        names << stock_rows::text(row, "name", true).value_or(QString());
    co_return names;
}

QCoro::Task<> StockValuationService::_loadNoteBillDates(QString companyGuid)
{
    // Joins both note lists without repeats, so a type name found in both is bound once.
    QStringList names = debitNoteTypes;
    for (const QString &n : creditNoteTypes)
        if (!names.contains(n))
            names << n;
    QHash<QString, QString> dates;
    // With no note types the query is skipped, but the map is still replaced below by an empty
    // one, so dates of a company loaded earlier do not remain.
    if (!names.isEmpty()) {
        Json args = Json::array({companyGuid.toStdString()});
        for (const QString &n : names)
            args.push_back(n.toStdString());
        const QString sql =
            QString::fromLatin1(kNoteBillDatesSql) + placeholders(names.size()) + QLatin1Char(')');
        const Json rows = co_await m_readQuery(companyGuid, sql, std::move(args));
        for (const Json &row : rows) {
            const QString guid = stock_rows::text(row, "vg", true).value_or(QString());
            // Removes the dashes, so yyyy-mm-dd becomes yyyymmdd.
            const QString date =
                stock_rows::text(row, "bd", true).value_or(QString()).remove(QLatin1Char('-')).trimmed();
            // A voucher can have several party entries. The first one with a usable date is kept,
            // and entries whose date is empty after trimming are passed over.
            if (!guid.isEmpty() && !date.isEmpty() && !dates.contains(guid))
                dates.insert(guid, date);
        }
    }
    // The map is built aside and swapped in after the read, so noteBillDates is not seen half
    // filled while the query is awaited.
    noteBillDates = std::move(dates);
}

StockTransaction StockValuationService::_txnFromRow(const Json &row)
{
    return txnFromRow(row);
}

// Reads one item's movement lines in a single query, without paging. They come oldest first, with
// lines of the same date ordered by master_id.
QCoro::Task<std::vector<StockTransaction>>
StockValuationService::fetchTransactionsForStockItem(QString companyGuid, QString stockItemGuid,
                                                     QString asOnDate)
{
    // The item condition stands before kTransactionsLive, so the item is bound first, then the
    // company and the date.
    const QString sql = QString::fromLatin1(kTransactionsSelect) + QLatin1String(kTransactionsFrom) +
                        QStringLiteral("vba.stock_item_guid = ? AND ") + QLatin1String(kTransactionsLive) +
                        QStringLiteral(" ORDER BY v.date, v.master_id");
    const Json args =
        Json::array({stockItemGuid.toStdString(), companyGuid.toStdString(), asOnDate.toStdString()});
    const Json rows = co_await m_readQuery(companyGuid, sql, args);
    std::vector<StockTransaction> lines;
    lines.reserve(rows.size());
    for (const Json &row : rows)
        lines.push_back(_txnFromRow(row));
    co_return lines;
}

// Builds the common part of the paged reads. `from` must end where a condition can follow, as
// kTransactionsLive is appended straight to it. A null `select` means kMovementSelect. "sig" and
// "voucher_date" name the item and date columns, and no ORDER BY is added here.
StockMovementPages::Statement StockValuationService::movementStatement(const QString &companyGuid,
                                                                       const QString &asOnDate,
                                                                       const QStringList &only,
                                                                       const char *from, const char *select)
{
    StockMovementPages::Statement statement{QString::fromLatin1(select ? select : kMovementSelect),
                                            QStringLiteral("sig"), QStringLiteral("voucher_date"),
                                            QLatin1String(from) + QLatin1String(kTransactionsLive),
                                            Json::array({companyGuid.toStdString(), asOnDate.toStdString()})};
    // An empty `only` means no restriction on items. Two guids add "IN (?, ?)" and bring the
    // arguments to four: company, date, then the guids in list order, which must stay last because
    // their condition does.
    if (!only.isEmpty()) {
        statement.fromWhere +=
            QStringLiteral(" AND vba.stock_item_guid IN (") + placeholders(only.size()) + QLatin1Char(')');
        for (const QString &g : only)
            statement.args.push_back(g.toStdString());
    }
    return statement;
}

// Passes each movement line of the company to onLine along with its item's guid, in the order of
// readByDay. Lines are not collected here, so a caller that needs them later must keep them
// itself.
QCoro::Task<> StockValuationService::_forEachLineByDay(QString companyGuid, QString asOnDate,
                                                       OnDayLine onLine)
{
    StockMovementPages::Statement statement =
        movementStatement(companyGuid, asOnDate, {}, StockMovementPages::kDayFrom);
    // One text store serves the whole read, so texts can be shared across pages as well as within
    // one. The callback holds it by reference, and it lives in this coroutine until the read is
    // done.
    StockLineTexts texts;
    const StockMovementPages::OnLine line = [&onLine, &texts](const StockReplyRows::Row &row) {
        const QString item =
            texts.text(StockLineTexts::Column::item, row.bytes(*stock_rows::textCell(row, "sig", false)));
        onLine(item, txnFromRow(row, texts));
    };
    StockMovementPages pages(m_readQuery, m_movementPageRows);
    co_await pages.readByDay(companyGuid, std::move(statement), line);
}

QCoro::Task<std::vector<StockStoredLines>>
StockValuationService::_linesAsStored(QString companyGuid, QString asOnDate,
                                      QHash<QString, qsizetype> itemPlaces)
{
    StockMovementPages::Statement statement = movementStatement(
        companyGuid, asOnDate, {}, StockMovementPages::kStoredFrom, StockStoredLines::kSelect);
    std::vector<StockStoredLines> reads;
    reads.reserve(size_t(StockMovementPages::kStoredReads));
    // Each read gets its own collector, and all of them must exist before reading starts, because
    // the callback picks one by the read's number.
    for (int r = 0; r < StockMovementPages::kStoredReads; ++r)
        reads.emplace_back(itemPlaces, [](const QString &stock) { return quantityOf(stock); });
    const StockMovementPages::OnStoredLine line = [&reads](qsizetype read, const StockReplyRows::Row &row,
                                                           std::string_view item) {
        reads[size_t(read)].add(row, item);
    };
    StockMovementPages pages(m_readQuery, m_movementPageRows);
    co_await pages.readAsStored(companyGuid, std::move(statement), line, itemPlaces.keys());
    // Runs after the last row of every read, when no more lines can be added. The collectors are
    // returned unmerged, with the read's number as their index.
    for (StockStoredLines &lines : reads)
        lines.finish();
    co_return reads;
}

// Hands over the movement lines one whole item at a time, so just the current item's lines are
// held in memory. It relies on the pages delivering an item's lines together and then calling the
// end callback.
QCoro::Task<> StockValuationService::_forEachItemLines(QString companyGuid, QString asOnDate,
                                                       OnItemLines onItem, QStringList only)
{
    // The lines-first join is used just for SQLite, where CROSS JOIN fixes the join order; other
    // databases get the plain inner join.
    StockMovementPages::Statement statement =
        movementStatement(companyGuid, asOnDate, only,
                          m_readQuery.readsSqlite() ? kTransactionsFromLinesFirst : kTransactionsFrom);
    std::vector<StockTransaction> held; // the item being read
    StockLineTexts texts;
    const StockMovementPages::OnLine line = [&held, &texts](const StockReplyRows::Row &row) {
        held.push_back(txnFromRow(row, texts));
    };
    const StockMovementPages::OnItemEnd ended = [&held, &onItem](const QString &item) {
        // Gives the collected lines away and leaves `held` empty for the next item. With three
        // lines of one item followed by two of another, onItem gets three and then two; without
        // the reset the second call would include the first item's lines.
        onItem(item, std::exchange(held, {}));
    };
    StockMovementPages pages(m_readQuery, m_movementPageRows);
    co_await pages.read(companyGuid, std::move(statement), line, ended);
}

// Keeps every item's lines in memory at once, unlike _forEachItemLines, on which it is built.
QCoro::Task<QHash<QString, std::vector<StockTransaction>>>
StockValuationService::_fetchAllTransactionsByItem(QString companyGuid, QString asOnDate)
{
    QHash<QString, std::vector<StockTransaction>> byItem;
    const OnItemLines keep = [&byItem](const QString &item, std::vector<StockTransaction> lines) {
        // insert replaces an existing entry, so this depends on each item being handed over once,
        // with all its lines.
        byItem.insert(item, std::move(lines));
    };
    co_await _forEachItemLines(companyGuid, asOnDate, keep);
    co_return byItem;
}

// Uses two queries for the whole company and matches openings to items in memory, instead of
// running a query per item.
QCoro::Task<QList<StockItemInfo>> StockValuationService::fetchAllStockItems(QString companyGuid)
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QString itemsSql = QString::fromLatin1(kItemsSql);
    const Json itemRows = co_await m_readQuery(companyGuid, itemsSql, args);
    const QString openingsSql = QString::fromLatin1(kOpeningsSql);
    const Json openingRows = co_await m_readQuery(companyGuid, openingsSql, args);

    QHash<QString, QList<BatchAllocation>> openings;
    for (const Json &row : openingRows) {
        const QString guid = stock_rows::text(row, "stock_item_guid", true).value_or(QString());
        // The index operator creates an empty list at an item's first opening, and later rows add
        // to it in the order they were read.
        openings[guid].append(openingFromRow(row));
    }
    QList<StockItemInfo> items;
    items.reserve(qsizetype(itemRows.size()));
    for (const Json &row : itemRows) {
        StockItemInfo item;
        item.itemName = stock_rows::requiredText(row, "item_name");
        item.stockItemGuid = stock_rows::requiredText(row, "stock_item_guid");
        item.costingMethod =
            stock_rows::text(row, "costing_method", true).value_or(QStringLiteral("Avg. Cost"));
        item.unit = stock_rows::text(row, "unit", true).value_or(QString());
        item.parentName = stock_rows::text(row, "parent_name", true).value_or(QString());
        // An item without openings gets an empty list. Openings whose guid matches no listed item
        // are not used.
        item.openingAllocations = openings.value(item.stockItemGuid);
        items.append(std::move(item));
    }
    co_return items;
}

} // namespace zuvo
