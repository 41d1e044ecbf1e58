// The stock item movement of the drill-down, read from the local books copy.
#include "database/local_database.h"
#include "widgets/universal_drilldown/universal_drilldown_service.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {

using S = UniversalDrilldownService;

const QString kNotFound = QStringLiteral("Stock item not found in selected company.");
// Added when one voucher holds the item on several lines. The batch join knows only voucher and
// item, so each of those lines shows the same batch details.
const QString kRepeatedLines =
    QStringLiteral("Some vouchers contain repeated lines for this item; batch details are grouped by voucher "
                   "+ stock item because batch rows do not store inventory_entry_id.");
const QString kNoGroupTree =
    QStringLiteral("Stock hierarchy is limited to stock_items.parent/category in the local schema; no "
                   "separate stock-group tree table is available.");
const QString kNoValuation =
    QStringLiteral("Valuation method is not declared in stock_items. Closing value is shown from available "
                   "Tally movement amounts, not a substituted method.");

// Matches the first number anywhere in a text: "-1,250.50 Nos" yields -1,250.50, commas included,
// so callers strip them before converting. The static keeps the pattern from being compiled for
// each line.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression re(QStringLiteral("-?[\\d,]+(?:\\.\\d+)?"));
    return re;
}

double firstNumber(const QString &text)
{
    // "1,200 Nos" gives 1200. Text without a number gives 0, and so does a match that fails to
    // convert, such as a lone comma.
    const QRegularExpressionMatch m = numberPattern().match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double d = m.captured(0).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? d : 0;
}

// Takes apart the lists that group_concat returns. Blank pieces are dropped, so an empty text
// gives an empty list and not one empty name.
QStringList commaParts(const QString &text)
{
    QStringList out;
    for (const QString &p : text.split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out;
}

// A list used as a set, which keeps the order in which texts were first seen.
void addOnce(QStringList &set, const QString &text)
{
    if (!set.contains(text))
        set << text;
}

// Rows of vouchers and batches that belong to the item: by GUID (?2) or by name (?3).
QString itemMatch(const char *alias)
{
    // The tests for blank keep an empty GUID or name from matching the lines where that column is
    // empty. A statement using this must bind the GUID as ?2 and the name as ?3.
    return QStringLiteral(
               "((?2 <> '' AND %1.stock_item_guid = ?2) OR (?3 <> '' AND %1.stock_item_name = ?3))")
        .arg(QLatin1String(alias));
}

// One key per item: the GUID where the row has one, else the name. Both sides of a join must use
// this same expression, or a line would not meet its batches and its repeat count.
QString itemKey(const char *alias)
{
    return QStringLiteral("CASE WHEN COALESCE(%1.stock_item_guid, '') <> '' THEN %1.stock_item_guid ELSE "
                          "%1.stock_item_name END")
        .arg(QLatin1String(alias));
}

// Orders never move stock in Tally: the types whose reserved-name root (the own type first, then up
// parent_guid) is Sales Order or Purchase Order, as cte "orders(guid, name)".
const QString kOrdersCte = QStringLiteral(
    "walk(start_guid, cur_guid, reserved, depth) AS (SELECT voucher_type_guid, parent_guid, "
    "NULLIF(TRIM(COALESCE(reserved_name, '')), ''), 0 FROM books.voucher_types WHERE company_guid = ?1 "
    "UNION ALL SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), ''), "
    "w.depth + 1 FROM walk w JOIN books.voucher_types p ON p.company_guid = ?1 AND p.voucher_type_guid = "
    "w.cur_guid WHERE w.reserved IS NULL AND w.depth < 32), orders(guid, name) AS (SELECT "
    "t.voucher_type_guid, t.name FROM books.voucher_types t WHERE t.company_guid = ?1 AND (SELECT w.reserved "
    "FROM walk w WHERE w.start_guid = t.voucher_type_guid AND w.reserved IS NOT NULL ORDER BY w.depth LIMIT "
    "1) IN ('Sales Order', 'Purchase Order'))");

// Keeps deleted, cancelled and optional vouchers out of the stock figures. With withOrders set the
// text also refers to the cte "orders", so the statement must begin with withClause(true).
QString liveVoucher(bool withOrders)
{
    QString live = QStringLiteral("COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
                                  "COALESCE(v.is_optional, 0) = 0");
    if (withOrders)
        live += QStringLiteral(" AND NOT (v.voucher_type_guid IN (SELECT guid FROM orders) OR "
                               "(COALESCE(v.voucher_type_guid, '') = '' AND v.voucher_type IN (SELECT name "
                               "FROM orders)))");
    return live;
}

// RECURSIVE is needed because walk reads itself. It climbs from each voucher type until a reserved
// name turns up: a type without one whose parent is reserved as Sales Order ends up in orders. The
// depth limit of 32 stops the climb if parent links form a circle.
QString withClause(bool withOrders)
{
    return withOrders ? QStringLiteral("WITH RECURSIVE ") + kOrdersCte + QLatin1Char(' ') : QString();
}

// Gives one row per inventory line of the period. Batches and repeat counts are joined as
// subqueries already reduced to one row per voucher and item; joining raw batch rows would
// multiply the line, and a quantity of 10 with three batches would count as 30.
QString linesSql(bool withOrders, bool withBatches)
{
    // first_batch and first_godown are minimums, so they are first in sort order and not in order
    // of entry. The left join keeps lines that have no batch rows.
    const QString batch =
        withBatches
            ? QStringLiteral(
                  " LEFT JOIN (SELECT a.company_guid, a.voucher_guid, %1 AS ikey, COUNT(*) AS "
                  "batch_count, group_concat(DISTINCT NULLIF(TRIM(a.batch_name), '')) AS "
                  "batch_names, group_concat(DISTINCT NULLIF(TRIM(a.godown_name), '')) AS "
                  "godown_names, MIN(NULLIF(TRIM(a.batch_name), '')) AS first_batch, "
                  "MIN(NULLIF(TRIM(a.godown_name), '')) AS first_godown, MAX(COALESCE(a.batch_rate, "
                  "0)) AS batch_rate FROM books.voucher_batch_allocations a WHERE a.company_guid = ?1 "
                  "AND %2 GROUP BY a.company_guid, a.voucher_guid, ikey) b ON b.company_guid = "
                  "e.company_guid AND b.voucher_guid = e.voucher_guid AND b.ikey = %3")
                  .arg(itemKey("a"), itemMatch("a"), itemKey("e"))
            : QString();
    // Without the batch table, constants stand under the same column names, so the code that reads
    // the rows needs no second form.
    const QString batchColumns =
        withBatches ? QStringLiteral("b.batch_count, b.batch_names, b.godown_names, b.first_batch, "
                                     "b.first_godown, b.batch_rate")
                    : QStringLiteral("0 AS batch_count, '' AS batch_names, '' AS godown_names, '' AS "
                                     "first_batch, '' AS first_godown, 0 AS batch_rate");
    // Both period dates are inclusive. The sort order matters because the caller builds running
    // balances from it; the line id at the end settles ties within a voucher.
    return withClause(withOrders) +
           QStringLiteral(
               "SELECT e.id, v.voucher_guid, v.date, v.voucher_type, v.voucher_number, e.actual_qty, "
               "e.billed_qty, e.rate, e.amount, e.is_deemed_positive, %1, COALESCE(r.n, 1) AS repeated FROM "
               "books.voucher_inventory_entries e JOIN books.vouchers v ON v.company_guid = e.company_guid "
               "AND v.voucher_guid = e.voucher_guid%2 LEFT JOIN (SELECT x.company_guid, x.voucher_guid, %3 "
               "AS "
               "ikey, COUNT(*) AS n FROM books.voucher_inventory_entries x WHERE x.company_guid = ?1 AND %4 "
               "GROUP BY x.company_guid, x.voucher_guid, ikey) r ON r.company_guid = e.company_guid AND "
               "r.voucher_guid = e.voucher_guid AND r.ikey = %5 WHERE e.company_guid = ?1 AND %6 AND %7 AND "
               "v.date >= ?4 AND v.date <= ?5 ORDER BY v.date, COALESCE(v.master_id, 0), v.voucher_number, "
               "e.id")
               .arg(batchColumns, batch, itemKey("x"), itemMatch("x"), itemKey("e"), itemMatch("e"),
                    liveVoucher(withOrders));
}

// Uses the item and voucher conditions of linesSql but stops strictly before ?4, so a voucher
// dated on the first day counts in the period and not in the opening as well. There is no sort
// order because the rows are only summed.
QString beforeSql(bool withOrders)
{
    return withClause(withOrders) +
           QStringLiteral("SELECT e.actual_qty, e.billed_qty, e.amount, e.is_deemed_positive FROM "
                          "books.voucher_inventory_entries e JOIN books.vouchers v ON v.company_guid = "
                          "e.company_guid AND v.voucher_guid = e.voucher_guid WHERE e.company_guid = ?1 AND "
                          "%1 AND %2 AND v.date < ?4")
               .arg(itemMatch("e"), liveVoucher(withOrders));
}

// Drops the stored sign, since the direction of a line is taken from is_deemed_positive alone.
double magnitudeAmount(const QVariant &amount)
{
    return std::fabs(S::toDouble(amount));
}

} // namespace

// The billed quantity is used only when the actual one is blank; an actual text of "0 Nos" gives 0
// without looking further. A minus sign survives here, and the callers in the movement remove it.
double UniversalDrilldownService::lineQuantity(const QVariant &actualQty, const QVariant &billedQty)
{
    return firstNumber(firstNonEmpty({string(actualQty), string(billedQty)}));
}

QString UniversalDrilldownService::unitFromQuantity(const QString &quantityText)
{
    // Captures what follows the leading number: "1,200.50 Nos" gives "Nos", "12" gives an empty
    // text, and text that does not start with a number gives an empty text too.
    static const QRegularExpression re(QStringLiteral("^-?[\\d,]+(?:\\.\\d+)?\\s*(.*)$"));
    const QRegularExpressionMatch m = re.match(quantityText.trimmed());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

double UniversalDrilldownService::safeRate(double value, double quantity)
{
    // Compares with a small threshold because sums of doubles can leave a tiny remainder where
    // zero is meant, and dividing by that would give a huge rate. Signs are dropped: -500 over -10
    // gives 50.
    return std::fabs(quantity) > 0.000001 ? std::fabs(value) / std::fabs(quantity) : 0;
}

double UniversalDrilldownService::parseRate(const QVariant &rateText, double batchRate, double amount,
                                            double quantity)
{
    // The rate text comes first, then the batch rate, then amount over quantity. "125.50/Nos"
    // gives 125.5; blank text with no batch rate, amount 500 and quantity 4 gives 125. A written 0
    // counts as a rate and ends the search.
    const QRegularExpressionMatch m = numberPattern().match(string(rateText));
    if (m.hasMatch()) {
        bool ok = false;
        const double d = m.captured(0).remove(QLatin1Char(',')).toDouble(&ok);
        if (ok)
            return d;
    }
    if (batchRate > 0)
        return batchRate;
    return safeRate(amount, quantity);
}

// Reads flags and counts whether they were stored as integer, real or text. Reals are cut toward
// zero, and null or text that is not a whole number gives 0.
qint64 UniversalDrilldownService::integerOf(const QVariant &value)
{
    const auto type = value.typeId();
    if (value.isNull())
        return 0;
    if (type == QMetaType::LongLong || type == QMetaType::Int)
        return value.toLongLong();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return qint64(value.toDouble());
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString UniversalDrilldownService::batchLabel(const QString &batchNames, const QString &firstBatch,
                                              qint64 batchCount)
{
    const QStringList names = commaParts(batchNames);
    const QString first = firstBatch.trimmed();
    if (names.isEmpty() && first.isEmpty())
        return QStringLiteral("—");
    // When first is empty the names cannot be, because of the return above, so names.first() has
    // an element.
    const QString head = first.isEmpty() ? names.first() : first;
    // A row count of two or more decides; otherwise the number of distinct names does. Names
    // "B1,B2,B3" with count 3 give "B1 + 2 more". With no names and a count of 1 the result is -1,
    // which the next line treats like 0.
    const qint64 extra = batchCount >= 2 ? batchCount - 1 : qint64(names.size()) - 1;
    return extra < 1 ? head : QStringLiteral("%1 + %2 more").arg(head).arg(extra);
}

QString UniversalDrilldownService::formatPercent(double rate)
{
    // A rate within 0.0001 of a whole number prints without decimals, so 18.00001 gives 18%.
    const double whole = std::round(rate);
    if (std::fabs(rate - whole) <= 0.0001)
        return QString::number(qint64(whole)) + QLatin1Char('%');
    QString text = QString::number(rate, 'f', 2);
    // Removes padding zeros: 2.50 becomes 2.5. The loop stops at the point, which protects the
    // digits before it: 10.001 prints as 10.00, shrinks to "10." and ends as 10%.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QLatin1Char('%');
}

QString UniversalDrilldownService::gstRateLabel(double cgst, double sgst, double igst, double cess)
{
    // IGST takes the place of CGST plus SGST and is not added to them. Rates of 9 and 9 give "18%
    // GST", and with a cess of 12 "18% GST + 12% cess". With all rates zero the label is empty.
    const double gst = igst > 0 ? igst : cgst + sgst;
    QStringList parts;
    if (gst > 0)
        parts << formatPercent(gst) + QStringLiteral(" GST");
    if (cess > 0)
        parts << formatPercent(cess) + QStringLiteral(" cess");
    return parts.join(QStringLiteral(" + "));
}

// Finds the item's row by GUID or name. Where the item master exists its answer is final, even if
// voucher lines mention the item; only without that table is a row put together from the latest
// line.
QCoro::Task<std::optional<SqlRow>>
UniversalDrilldownService::resolveStockItem(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                            QString guid, QString name)
{
    // Trimmed before binding, because the SQL compares with '' and a text of spaces would pass as
    // a real value.
    guid = guid.trimmed();
    name = name.trimmed();
    if (guid.isEmpty() && name.isEmpty())
        co_return std::nullopt;
    const QVariantList args = sqlValues(companyGuid, guid, name);
    const bool items = co_await tableExists(db, QStringLiteral("stock_items"));
    if (items) {
        const SqlRows rows = co_await db->query(
            QStringLiteral(
                "SELECT * FROM books.stock_items s WHERE s.company_guid = ?1 AND "
                "COALESCE(s.is_deleted, 0) = 0 AND ((?2 <> '' AND s.stock_item_guid = ?2) OR (?3 <> "
                "'' AND s.name = ?3)) LIMIT 1"),
            args);
        if (rows.isEmpty())
            co_return std::nullopt;
        co_return rows.first();
    }
    const bool lines = co_await tableExists(db, QStringLiteral("voucher_inventory_entries"));
    if (!lines)
        co_return std::nullopt;
    // Latest means the highest rowid, so insertion order decides and not the voucher date.
    const QString latestLine =
        QStringLiteral("SELECT * FROM books.voucher_inventory_entries e WHERE e.company_guid = ?1 AND "
                       "COALESCE(e.stock_item_name, '') <> '' AND %1 ORDER BY e.rowid DESC LIMIT 1")
            .arg(itemMatch("e"));
    const SqlRows rows = co_await db->query(latestLine, args);
    if (rows.isEmpty())
        co_return std::nullopt;
    const SqlRow &line = rows.first();
    // Filled under the column names of stock_items, so loadStockItemMovement can read it like a
    // real master row. Columns not set here, such as the group and tax rate ones, come out empty.
    SqlRow master;
    master[QStringLiteral("stock_item_guid")] =
        firstNonEmpty({string(line.value(QStringLiteral("stock_item_guid"))), guid});
    master[QStringLiteral("name")] =
        firstNonEmpty({string(line.value(QStringLiteral("stock_item_name"))), name});
    QString unit = string(line.value(QStringLiteral("unit")));
    // A line without a unit column value still shows its unit in the quantity text, so "12 Nos"
    // supplies Nos.
    if (unit.isEmpty())
        unit = unitFromQuantity(firstNonEmpty({string(line.value(QStringLiteral("actual_qty"))),
                                               string(line.value(QStringLiteral("billed_qty")))}));
    master[QStringLiteral("base_units")] = unit;
    master[QStringLiteral("latest_hsn_code")] = string(line.value(QStringLiteral("hsn_code")));
    co_return master;
}

// Builds the opening from the masters and the earlier lines, runs through the period's lines to a
// computed closing, then lets recorded month-end figures replace the closing rate and value.
// Optional tables are tested first, so a books copy with fewer tables still gives a movement.
QCoro::Task<UniversalStockItemMovement>
UniversalDrilldownService::loadStockItemMovement(UniversalStockItemRequest request)
{
    auto db = co_await booksDatabase(request.companyGuid);
    const UniversalDrilldownPeriodRef period = request.period;
    const std::optional<SqlRow> found = co_await resolveStockItem(
        db, request.companyGuid, request.stockItemGuid.value_or(QString()), request.stockItemName);
    if (!found)
        throw DrilldownStateError(kNotFound);
    const SqlRow item = *found;
    auto col = [&item](const char *name) { return string(item.value(QLatin1String(name))); };

    UniversalStockItemMovement m;
    // From here on the GUID and name of the row found are used, not the requested ones. A request
    // by name alone therefore also matches lines by GUID when the row has one.
    const QString itemGuid = col("stock_item_guid");
    m.stockItemName = col("name");
    m.unit = firstNonEmpty({col("base_units"), col("additional_units")});
    m.costingMethod = col("costing_method");
    m.valuationMethod = firstNonEmpty({col("valuation_method"), m.costingMethod});
    // Each statement binds exactly the values it numbers: ?1 company, ?2 GUID, ?3 name, ?4 from, ?5 to.
    const QVariantList masterArgs = sqlValues(request.companyGuid, itemGuid);
    const QVariantList beforeArgs =
        sqlValues(request.companyGuid, itemGuid, m.stockItemName, period->fromDate);
    const QVariantList args =
        sqlValues(request.companyGuid, itemGuid, m.stockItemName, period->fromDate, period->toDate);
    const QVariantList closingArgs = sqlValues(request.companyGuid, itemGuid, period->toDate);

    // Opening from the masters.
    double masterQty = 0, masterValue = 0;
    QString openingGodowns;
    const bool openings = co_await tableExists(db, QStringLiteral("stock_item_batch_allocation"));
    // Allocations are keyed by GUID alone, so an item without one has a master opening of 0.
    if (!itemGuid.isEmpty() && openings) {
        // An aggregate without GROUP BY returns one row even when nothing matches, and COALESCE
        // turns its null sums into 0.
        const SqlRows rows = co_await db->query(
            QStringLiteral(
                "SELECT COALESCE(SUM(opening_balance), 0) AS qty, COALESCE(SUM(opening_value), 0) AS "
                "value, (SELECT group_concat(DISTINCT NULLIF(TRIM(g.godown_name), '')) FROM "
                "books.stock_item_batch_allocation g WHERE g.company_guid = ?1 AND g.stock_item_guid "
                "= ?2) AS godowns FROM books.stock_item_batch_allocation WHERE company_guid = ?1 AND "
                "stock_item_guid = ?2"),
            masterArgs);
        if (!rows.isEmpty()) {
            masterQty = toDouble(rows.first().value(QStringLiteral("qty")));
            masterValue = toDouble(rows.first().value(QStringLiteral("value")));
            openingGodowns = string(rows.first().value(QStringLiteral("godowns")));
        }
    }

    // Without lines or vouchers the movement is just an opening and a closing row. Missing batch
    // or type tables only change the text of the queries.
    const bool lines = co_await tableExists(db, QStringLiteral("voucher_inventory_entries"));
    const bool vouchers = co_await tableExists(db, QStringLiteral("vouchers"));
    const bool batches = co_await tableExists(db, QStringLiteral("voucher_batch_allocations"));
    const bool types = co_await tableExists(db, QStringLiteral("voucher_types"));
    double beforeQty = 0, beforeValue = 0;
    SqlRows periodLines;
    if (lines && vouchers) {
        const QString beforeText = beforeSql(types);
        const SqlRows before = co_await db->query(beforeText, beforeArgs);
        for (const SqlRow &r : before) {
            // A flag of 1 adds to stock and any other value, null included, takes away. The sizes
            // are made positive first, so a minus sign in the stored text cannot turn a line
            // around.
            const double sign = integerOf(r.value(QStringLiteral("is_deemed_positive"))) == 1 ? 1 : -1;
            beforeQty += sign * std::fabs(lineQuantity(r.value(QStringLiteral("actual_qty")),
                                                       r.value(QStringLiteral("billed_qty"))));
            beforeValue += sign * magnitudeAmount(r.value(QStringLiteral("amount")));
        }
        const QString linesText = linesSql(types, batches);
        periodLines = co_await db->query(linesText, args);
    }
    // A master quantity of 100 with earlier lines of 20 in and 5 out opens the period at 115.
    m.openingQty = masterQty + beforeQty;
    m.openingValue = masterValue + beforeValue;
    m.openingRate = safeRate(m.openingValue, m.openingQty);

    // Collects the distinct godowns of the opening and of the period's lines; its size becomes
    // godownCount after the loop.
    QStringList godowns = commaParts(openingGodowns);
    QStringList caveats;
    const QStringList openingParts = commaParts(openingGodowns);
    m.rows.append({std::nullopt,
                   period->fromDate,
                   {},
                   QStringLiteral("Opening"),
                   openingParts.isEmpty() ? QStringLiteral("Main") : openingParts.first(),
                   {},
                   true,
                   0,
                   0,
                   m.openingRate,
                   std::fabs(m.openingValue),
                   m.openingQty,
                   m.openingValue,
                   UniversalBalanceRowKind::opening});
    // Opening at 115 worth 1150, an inward line of 10 worth 120 gives 125 and 1270, and an outward
    // line of 5 worth 60 then gives 120 and 1210. The computed closing rate is 1210 / 120, about
    // 10.08.
    double runQty = m.openingQty, runValue = m.openingValue;
    for (const SqlRow &r : periodLines) {
        auto v = [&r](const char *name) { return r.value(QLatin1String(name)); };
        const double q = std::fabs(lineQuantity(v("actual_qty"), v("billed_qty")));
        const double a = magnitudeAmount(v("amount"));
        const bool inward = integerOf(v("is_deemed_positive")) == 1;
        // Quantity and amount are passed as magnitudes; the direction shows in the inward flag and
        // not in the rate.
        const double rate = parseRate(v("rate"), toDouble(v("batch_rate")), a, q);
        if (inward) {
            m.inwardQty += q;
            m.inwardValue += a;
        } else {
            m.outwardQty += q;
            m.outwardValue += a;
        }
        const QString godownNames = string(v("godown_names"));
        const QString firstGodown = string(v("first_godown"));
        const QStringList godownParts = commaParts(godownNames);
        const QString godown = !firstGodown.isEmpty()   ? firstGodown
                               : !godownParts.isEmpty() ? godownParts.first()
                                                        : QStringLiteral("Main");
        for (const QString &g : godownParts)
            addOnce(godowns, g);
        // Needed for the fallback "Main", which is not among the parts added above. A line without
        // a godown thus counts toward one named Main.
        addOnce(godowns, godown);
        if (integerOf(v("repeated")) > 1)
            addOnce(caveats, kRepeatedLines);
        const QString batch =
            batchLabel(string(v("batch_names")), string(v("first_batch")), integerOf(v("batch_count")));
        // Updated before the row is appended, so the row shows the stock after its own line.
        runQty += inward ? q : -q;
        runValue += inward ? a : -a;
        m.rows.append({string(v("voucher_guid")), string(v("date")), string(v("voucher_number")),
                       string(v("voucher_type")), godown, batch, inward, inward ? q : 0, inward ? 0 : q, rate,
                       a, runQty, runValue, UniversalBalanceRowKind::none});
    }
    m.closingQty = runQty;
    m.closingValue = runValue;
    m.closingRate = safeRate(runValue, runQty);
    m.rows.append({std::nullopt,
                   period->toDate,
                   {},
                   QStringLiteral("Closing"),
                   {},
                   {},
                   true,
                   0,
                   0,
                   m.closingRate,
                   std::fabs(runValue),
                   runQty,
                   runValue,
                   UniversalBalanceRowKind::closing});

    // This table is read without an existence test beforehand, so a query that throws must not
    // lose the movement already built.
    try {
        const SqlRows closings = co_await db->query(
            QStringLiteral(
                "SELECT closing_date, closing_rate, closing_value FROM books.stock_item_closing_balance "
                "WHERE company_guid = ?1 AND stock_item_guid = ?2 AND closing_date <= ?3 AND "
                "COALESCE(closing_value, 0) <> 0 ORDER BY closing_date"),
            closingArgs);
        // Rows arrive in date order, so the last usable one on or before the period's end sets the
        // closing rate and value. The closing quantity stays as computed.
        for (const SqlRow &r : closings) {
            const QString date = string(r.value(QStringLiteral("closing_date")));
            // The key is the first six characters, so 20240430 is filed under 202404; a shorter
            // date has no month to file it by.
            if (date.size() < 6)
                continue;
            const UniversalMonthEndClosing c{toDouble(r.value(QStringLiteral("closing_rate"))),
                                             toDouble(r.value(QStringLiteral("closing_value")))};
            m.monthEndClosing.insert(date.left(6), c);
            m.closingRate = c.rate;
            m.closingValue = c.value;
        }
    } catch (const std::exception &) {
        // Without Tally's month-end figures the computed closing stands.
    }

    // Category comes before parent in the path, and equal names are kept once.
    for (const char *name : {"category", "parent"}) {
        const QString g = col(name);
        if (!g.isEmpty() && !m.groupPath.contains(g))
            m.groupPath << g;
    }
    // A category and parent both named Hardware give one entry and so bring the caveat. The note
    // on valuation is considered only in this case as well.
    if (m.groupPath.size() < 2) {
        addOnce(caveats, kNoGroupTree);
        if (m.valuationMethod.isEmpty())
            addOnce(caveats, kNoValuation);
    }
    m.hsnCode = col("latest_hsn_code");
    m.gstRateLabel = gstRateLabel(toDouble(item.value(QStringLiteral("latest_cgst_rate"))),
                                  toDouble(item.value(QStringLiteral("latest_sgst_rate"))),
                                  toDouble(item.value(QStringLiteral("latest_igst_rate"))),
                                  toDouble(item.value(QStringLiteral("latest_cess_rate"))));
    m.godownCount = godowns.size();
    m.companyLabel = request.companyLabel;
    m.period = period;
    m.caveats = caveats;
    // Read last; an ordinary failure here gives the current time and leaves the movement intact.
    m.dataAsOn = co_await dataAsOnSafe(request.companyGuid);
    co_return m;
}

} // namespace zuvo
