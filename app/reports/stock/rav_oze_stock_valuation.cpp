/*
 * Values a company's stock from the local books by feeding SQL rows into one StockItemValuer per
 * item. The voucher type families and the notes' bill dates are read first, because they decide
 * how a movement row is treated. Items are registered next, then their openings, and last the
 * movements are streamed in date order, each row going to its item's valuer or being dropped.
 * Closing the valuers gives the results in the items' order. Queries pass through the capture
 * callback before they run, and a numeric column of the wrong kind throws up to the caller.
 */
#include "reports/stock/rav_oze_stock_valuation.h"

#include "database/books_copy_store.h"
#include "reports/stock/stock_item_valuer.h"
#include "reports/stock/stock_valuation_service.h"
#include "utils/json.h"

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace zuvo {

namespace {

using Svc = StockValuationService;

// Starts from the types whose name or reserved name is the family and walks down through
// parent_guid, so a "Export Sales" under "Sales" is found at any depth. UNION, unlike UNION ALL,
// drops rows already found, which ends the recursion even if parents form a loop.
const char *const kEngineChildTypesSql =
    "WITH RECURSIVE fam(guid, name) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE company_guid "
    "= "
    "?1 AND COALESCE(is_deleted, 0) = 0 AND (name = ?2 OR reserved_name = ?2) UNION SELECT "
    "t.voucher_type_guid, "
    "t.name FROM voucher_types t JOIN fam f ON t.parent_guid = f.guid WHERE t.company_guid = ?1 AND "
    "COALESCE(t.is_deleted, 0) = 0 AND t.voucher_type_guid <> COALESCE(t.parent_guid, '')) SELECT name FROM "
    "fam";
// The notes lead and their lines follow by voucher (CROSS JOIN keeps SQLite to that order, and the unary
// plus keeps it from walking every line of the company in id order to spare the sort): led by the
// lines, as the books copy's statistics chose, every ledger line was read for a few notes' bill dates,
// on each valuation.
const char *const kEngineNoteBillDatesSql =
    "SELECT v.voucher_guid AS voucher_guid, e.bill_date AS bill_date FROM vouchers v CROSS JOIN "
    "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = v.voucher_guid WHERE "
    "v.company_guid = ?1 AND lower(v.voucher_type) LIKE '%note%' AND e.is_party_ledger = 1 AND e.bill_date "
    "IS NOT NULL ORDER BY v.id, +e.id";
// The two subqueries have no date test, so an item first moved after the as-on date is still
// listed. The order by id is the order of the final result.
const char *const kEngineItemsSql = "SELECT s.name AS name, s.stock_item_guid AS guid, "
                                    "COALESCE(s.costing_method, 'Avg. Cost') AS costing_method, "
                                    "COALESCE(s.base_units, '') AS unit FROM stock_items s WHERE "
                                    "s.company_guid = ?1 AND COALESCE(s.is_deleted, 0) "
                                    "= 0 AND (s.stock_item_guid IN (SELECT stock_item_guid FROM "
                                    "stock_item_batch_allocation WHERE company_guid = "
                                    "?1) OR s.stock_item_guid IN (SELECT stock_item_guid FROM "
                                    "voucher_inventory_entries WHERE company_guid = ?1)) "
                                    "ORDER BY s.id";
// Batches are summed per item and godown: batches of 10 and 5 in one godown make a single opening
// of 15.
const char *const kEngineOpeningsSql =
    "SELECT a.stock_item_guid AS guid, a.godown_name AS godown, SUM(a.opening_balance) AS qty, "
    "SUM(a.opening_value) AS value FROM stock_item_batch_allocation a JOIN stock_items s ON s.company_guid = "
    "a.company_guid AND s.stock_item_guid = a.stock_item_guid WHERE a.company_guid = ?1 AND "
    "COALESCE(s.is_deleted, 0) = 0 GROUP BY a.stock_item_guid, a.godown_name";
// The as-on date itself is included. The order matters, since the lines reach each valuer exactly
// as sorted here: by date, then by voucher, then by line within it.
const char *const kEngineMovementsSql =
    "SELECT b.voucher_guid AS voucher_guid, v.date AS date, v.voucher_type AS voucher_type, "
    "b.stock_item_guid AS "
    "item_guid, b.godown_name AS godown, b.actual_qty AS actual_qty, b.amount AS amount, "
    "b.is_deemed_positive AS inward, "
    "COALESCE(b.tracking_number, 'Not Applicable') AS tracking_number FROM voucher_batch_allocations b JOIN "
    "vouchers v ON v.company_guid = b.company_guid AND v.voucher_guid = b.voucher_guid WHERE v.company_guid "
    "= ?1 "
    "AND v.date <= ?2 AND COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND "
    "COALESCE(v.is_optional, 0) = 0 ORDER BY v.date, v.master_id, b.id";

// A missing or null column reads as empty text, and a number as its text form, so callers need
// test only for emptiness.
QString valuerText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// A numeric column: null is 0; any other kind is an error the caller reports.
double valuerNumber(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return 0;
    if (!it->is_number())
        throw std::runtime_error(std::string("the column ") + key + " holds " + it->dump() +
                                 ", not a number");
    return it->get<double>();
}

// Only a stored integer 1 counts: null, the text "1" and the real 1.0 all answer false.
bool isIntegerOne(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number_integer() && it->get<qint64>() == 1;
}

// Tally leaves the tracking number out of a line that tracks nothing, and the books copy keeps that as
// an empty text: only a named reference other than "Not Applicable" tracks another voucher.
bool tracksAnotherVoucher(const Json &row)
{
    const QString tracking = valuerText(row, "tracking_number").trimmed();
    return !tracking.isEmpty() && !tracking.toLower().contains(QLatin1String("not applicable"));
}

// A line or opening without a godown is in Tally's default one.
QString godownOf(const Json &row)
{
    const QString godown = valuerText(row, "godown").trimmed();
    return godown.isEmpty() ? QStringLiteral("Main Location") : godown;
}

Json guidArgs(const QString &g)
{
    return Json::array({json::str(g)});
}

Json guidAndText(const QString &g, const QString &text)
{
    return Json::array({json::str(g), json::str(text)});
}

struct ItemRow
{
    QString name, guid, costing, unit;
};

// Every item's valuer, fed the movement rows one at a time as the statement steps through them, so
// that a large company's lines are never held at once.
class Valuers
{
public:
    // The sets and the bill dates are held by reference, so they must outlive this object and be
    // complete before the first add().
    Valuers(const QSet<QString> &creditNotes, const QSet<QString> &debitNotes, const QSet<QString> &purchases,
            const QSet<QString> &sales, const QHash<QString, QString> &billDates)
        : m_creditNotes(creditNotes), m_debitNotes(debitNotes), m_purchases(purchases), m_sales(sales),
          m_billDates(billDates)
    {
    }
    // The index is taken before the valuer is appended, so it is the new valuer's position. Items
    // and valuers must grow together, as values() pairs them by position.
    void addItem(ItemRow item)
    {
        m_index.insert(item.guid, m_valuers.size());
        m_valuers.emplace_back(StockItemValuer::methodOf(item.unit, item.costing));
        m_items.push_back(std::move(item));
    }
    // The pointer leads into a growing vector and holds only until the next addItem(), so all
    // items are added before any opening or movement is filed. An unknown guid gives null, and
    // callers skip that row.
    StockItemValuer *valuerOf(const QString &guid)
    {
        const auto it = m_index.constFind(guid);
        return it == m_index.constEnd() ? nullptr : &m_valuers[*it];
    }
    void add(const Json &row);
    std::vector<RavOzeStockItemValue> values();

private:
    const QSet<QString> &m_creditNotes, &m_debitNotes, &m_purchases, &m_sales;
    const QHash<QString, QString> &m_billDates;
    std::vector<ItemRow> m_items;
    std::vector<StockItemValuer> m_valuers;
    QHash<QString, size_t> m_index;
    // Movement rows repeat a few type names many times, so each name is classified once. A stored
    // empty optional means "known and not counted", which differs from a name not yet met.
    QHash<QString, std::optional<StockItemValuer::VoucherKind>>
        m_kinds; // per voucher type; none: not counted
};

// Files one movement row, or drops it. The tests run from the voucher type to the row itself:
// excluded types first, then tracked lines, then unknown items, then notes that carry neither
// quantity nor value.
void Valuers::add(const Json &row)
{
    const QString type = valuerText(row, "voucher_type");
    auto kind = m_kinds.constFind(type);
    if (kind == m_kinds.constEnd()) {
        const QString lower = type.toLower();
        std::optional<StockItemValuer::VoucherKind> k = StockItemValuer::VoucherKind::ordinary;
        // The order tests ignore case and match anywhere in the name, so "Export Sales Order" is
        // excluded too, and they come before the family tests. "Physical Stock" must match
        // exactly.
        if (lower.contains(QLatin1String("purchase order")) || lower.contains(QLatin1String("sales order")) ||
            type == QLatin1String("Physical Stock"))
            k.reset();
        else if (m_creditNotes.contains(type))
            k = StockItemValuer::VoucherKind::creditNote;
        else if (m_debitNotes.contains(type))
            k = StockItemValuer::VoucherKind::debitNote;
        kind = m_kinds.insert(type, k);
    }
    if (!*kind)
        return;
    // True only for the credit and debit note families. A type outside these and the purchase and
    // sales families keeps its lines even when they name a tracking number.
    const bool note = **kind != StockItemValuer::VoucherKind::ordinary;
    // A row that tracks an order or note moved its stock with that voucher.
    if (tracksAnotherVoucher(row) && (m_purchases.contains(type) || m_sales.contains(type) || note))
        return;
    StockItemValuer *valuer = valuerOf(valuerText(row, "item_guid"));
    if (!valuer)
        return;
    const double qty = RavOzeStockValuation::_parseQty(row.value("actual_qty", Json()));
    // The amount's sign is dropped here; the direction of the line is passed separately by the
    // inward flag.
    const double amount = std::abs(valuerNumber(row, "amount"));
    const QString voucher = valuerText(row, "voucher_guid"), date = valuerText(row, "date");
    if (note && qty == 0) {
        // A note of value alone moves value only within its bill's financial year.
        const QString bill = m_billDates.value(voucher);
        // A note without quantity and with amount 500 counts when no bill date is known for its
        // voucher, or when the bill's financial year is the note's own; with amount 0 it is
        // dropped either way.
        if (amount == 0 ||
            (!bill.isEmpty() && StockValuationService::_fyOf(bill) != StockValuationService::_fyOf(date)))
            return;
    }
    valuer->addLine(voucher, date, **kind, godownOf(row), qty, amount, isIntegerOne(row, "inward"));
}

// Closes each valuer and pairs it with its item by position. An item without a unit is carried by
// value alone, so its unit is left blank.
std::vector<RavOzeStockItemValue> Valuers::values()
{
    std::vector<RavOzeStockItemValue> out;
    out.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        StockItemValuer &v = m_valuers[i];
        const StockItemValuer::Closing c = v.close();
        const bool byValue = v.method() == StockItemValuer::Method::withoutUnit;
        RavOzeStockItemValue item{m_items[i].name,
                                  RavOzeStockValuation::methodLabel(v.method()),
                                  byValue ? QString() : m_items[i].unit,
                                  c.quantity,
                                  c.value,
                                  c.rate,
                                  {}};
        for (const StockItemValuer::Closing::Godown &g : c.godowns)
            item.godowns.push_back({g.name, g.quantity, g.value});
        out.push_back(std::move(item));
    }
    return out;
}

// The array's order is the binding order: the first element becomes ?1, the second ?2.
QVariantList sqlParams(const Json &args)
{
    QVariantList params;
    for (const Json &a : args)
        params << books_copy_store::toSqlValue(a);
    return params;
}

} // namespace

RavOzeStockValuation::RavOzeStockValuation(std::shared_ptr<LocalDatabase> db, Capture capture)
    : m_db(std::move(db)), m_capture(std::move(capture))
{
}

// The text and arguments are taken by value, so they live in the coroutine's frame while the query
// is awaited, whatever the caller does with its own.
QCoro::Task<Json> RavOzeStockValuation::_q(QString sql, Json args)
{
    if (m_capture)
        m_capture(sql, args); // before it runs, so a failing query is seen too
    const QVariantList params = sqlParams(args);
    co_return co_await m_db->queryJson(sql, params);
}

QString RavOzeStockValuation::methodLabel(StockItemValuer::Method method)
{
    switch (method) {
    case StockItemValuer::Method::withoutUnit:
        return QStringLiteral("value");
    case StockItemValuer::Method::zero:
        return QStringLiteral("zero");
    case StockItemValuer::Method::fifo:
        return QStringLiteral("FIFO");
    case StockItemValuer::Method::lifo:
        return QStringLiteral("LIFO");
    case StockItemValuer::Method::average:
        // Average leaves the switch for the shared return below, which also gives every path a
        // result.
        break;
    }
    return QStringLiteral("average");
}

double RavOzeStockValuation::_parseQty(const Json &value)
{
    // A value that is not text has no unit to strip and is converted directly.
    if (!value.is_string())
        return json::numberOf(value);
    // Tally writes a quantity with its unit ("12.5 Nos"): the number is the first word.
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    return json::numberOf(Json(text.section(QLatin1Char(' '), 0, 0).toStdString()));
}

// An unknown company gives the defaults: no inventory kept and books from "00000000", which sorts
// before every real yyyymmdd date.
QCoro::Task<RavOzeStockCompanyCtx> RavOzeStockValuation::companyContext(QString companyGuid)
{
    const QString sql = QStringLiteral(
        "SELECT maintain_inventory, starting_from FROM companies WHERE company_guid = ?1 LIMIT 1");
    const Json args = guidArgs(companyGuid);
    const Json rows = co_await _q(sql, args);
    RavOzeStockCompanyCtx ctx;
    ctx.booksFrom = QStringLiteral("00000000");
    if (rows.empty())
        co_return ctx;
    ctx.maintainsInventory = isIntegerOne(rows[0], "maintain_inventory");
    QString from = valuerText(rows[0], "starting_from");
    // Dates stored with hyphens are brought to the plain form: "2024-04-01" becomes "20240401".
    from.remove(QLatin1Char('-'));
    from = from.trimmed();
    if (!from.isEmpty())
        ctx.booksFrom = from;
    co_return ctx;
}

// Returns names rather than guids because a movement row carries its voucher type by name. The
// family's own name is in the set when the company has such a type.
QCoro::Task<QSet<QString>> RavOzeStockValuation::_childVoucherTypes(QString companyGuid, QString family)
{
    const QString sql = QLatin1String(kEngineChildTypesSql);
    const Json args = guidAndText(companyGuid, family);
    const Json rows = co_await _q(sql, args);
    QSet<QString> names;
    for (const Json &row : rows)
        names.insert(valuerText(row, "name"));
    co_return names;
}

QCoro::Task<QHash<QString, QString>> RavOzeStockValuation::_noteBillDates(QString companyGuid)
{
    const QString sql = QLatin1String(kEngineNoteBillDatesSql);
    const Json args = guidArgs(companyGuid);
    const Json rows = co_await _q(sql, args);
    QHash<QString, QString> dates;
    for (const Json &row : rows) {
        const QString voucher = valuerText(row, "voucher_guid");
        QString date = valuerText(row, "bill_date");
        date.remove(QLatin1Char('-'));
        date = date.trimmed();
        // The first usable date wins: with lines dated 20240310 and 20240402 in that order, the
        // voucher keeps 20240310. An empty date is passed over, so a later line can still supply
        // one.
        if (voucher.isEmpty() || date.isEmpty() || dates.contains(voucher))
            continue;
        dates.insert(voucher, date);
    }
    co_return dates;
}

// The order of the steps is fixed: the lookups before any row is judged, the items before their
// openings, and the openings before the movements.
QCoro::Task<std::vector<RavOzeStockItemValue>> RavOzeStockValuation::valueAllAsOn(QString companyGuid,
                                                                                  QString asOnYmd)
{
    const QSet<QString> creditNotes = co_await _childVoucherTypes(companyGuid, QStringLiteral("Credit Note"));
    const QSet<QString> debitNotes = co_await _childVoucherTypes(companyGuid, QStringLiteral("Debit Note"));
    const QSet<QString> purchases = co_await _childVoucherTypes(companyGuid, QStringLiteral("Purchase"));
    const QSet<QString> sales = co_await _childVoucherTypes(companyGuid, QStringLiteral("Sales"));
    const QHash<QString, QString> billDates = co_await _noteBillDates(companyGuid);

    const Json guid = guidArgs(companyGuid);
    const QString itemsSql = QLatin1String(kEngineItemsSql);
    const Json items = co_await _q(itemsSql, guid);
    const QString openingsSql = QLatin1String(kEngineOpeningsSql);
    const Json openings = co_await _q(openingsSql, guid);
    Valuers valuers(creditNotes, debitNotes, purchases, sales, billDates);
    for (const Json &row : items)
        valuers.addItem({valuerText(row, "name"), valuerText(row, "guid"), valuerText(row, "costing_method"),
                         valuerText(row, "unit")});
    // An opening whose item is not in the list is skipped, as there is no valuer to take it.
    for (const Json &row : openings)
        if (StockItemValuer *v = valuers.valuerOf(valuerText(row, "guid")))
            v->addOpening(godownOf(row), valuerNumber(row, "qty"), valuerNumber(row, "value"));

    // The lines are filed as the statement steps through them, on the database's own thread.
    const QString movementsSql = QLatin1String(kEngineMovementsSql);
    const Json movementArgs = guidAndText(companyGuid, asOnYmd);
    // The movements are streamed and do not go through _q(), so they are reported to the capture
    // here, again before the query runs.
    if (m_capture)
        m_capture(movementsSql, movementArgs);
    const QVariantList params = sqlParams(movementArgs);
    // The lambda refers to locals of this coroutine; awaiting it below keeps them alive until the
    // last row is filed. The returned 0 only satisfies withConnection<int>.
    const std::function<int(SqliteConnection &)> walk = [&valuers, &movementsSql,
                                                         &params](SqliteConnection &c) {
        c.forEachJsonRow(movementsSql, params, [&valuers](Json &&row) { valuers.add(row); });
        return 0;
    };
    co_await m_db->withConnection<int>(walk);
    co_return valuers.values();
}

QCoro::Task<double> RavOzeStockValuation::stockInHandLedgerValueAsOn(QString companyGuid, QString asOnYmd)
{
    const QString sql = QLatin1String(Svc::kStockInHandSql);
    // The statement takes its arguments by position: the company fills the first three and the
    // fifth, the date the fourth. Changing the SQL's placeholders means changing this list with
    // it.
    const Json args = Json::array({json::str(companyGuid), json::str(companyGuid), json::str(companyGuid),
                                   json::str(asOnYmd), json::str(companyGuid)});
    const Json rows = co_await _q(sql, args);
    // No row counts as a balance of 0, and so does a null total.
    co_return rows.empty() ? 0.0 : valuerNumber(rows[0], "total");
}

} // namespace zuvo
