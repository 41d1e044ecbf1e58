#include "reports/stock/rav_oze_stock_valuation.h"

#include "database/books_copy_store.h"
#include "reports/stock/stock_valuation_service.h"
#include "utils/json.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace zuvo {

namespace {

using Svc = StockValuationService;

const char *const kEngineChildTypesSql =
    "WITH RECURSIVE fam(guid, name) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE company_guid "
    "= "
    "?1 AND COALESCE(is_deleted, 0) = 0 AND (name = ?2 OR reserved_name = ?2) UNION SELECT "
    "t.voucher_type_guid, "
    "t.name FROM voucher_types t JOIN fam f ON t.parent_guid = f.guid WHERE t.company_guid = ?1 AND "
    "COALESCE(t.is_deleted, 0) = 0 AND t.voucher_type_guid <> COALESCE(t.parent_guid, '')) SELECT name FROM "
    "fam";
const char *const kEngineNoteBillDatesSql =
    "SELECT v.voucher_guid AS voucher_guid, e.bill_date AS bill_date FROM vouchers v JOIN "
    "voucher_ledger_entries "
    "e ON e.company_guid = v.company_guid AND e.voucher_guid = v.voucher_guid WHERE v.company_guid = ?1 AND "
    "lower(v.voucher_type) LIKE '%note%' AND e.is_party_ledger = 1 AND e.bill_date IS NOT NULL ORDER BY "
    "v.id, "
    "e.id";
const char *const kEngineItemsSql = "SELECT s.name AS name, s.stock_item_guid AS guid, "
                                    "COALESCE(s.costing_method, 'Avg. Cost') AS costing_method, "
                                    "COALESCE(s.base_units, '') AS unit FROM stock_items s WHERE "
                                    "s.company_guid = ?1 AND COALESCE(s.is_deleted, 0) "
                                    "= 0 AND (s.stock_item_guid IN (SELECT stock_item_guid FROM "
                                    "stock_item_batch_allocation WHERE company_guid = "
                                    "?1) OR s.stock_item_guid IN (SELECT stock_item_guid FROM "
                                    "voucher_inventory_entries WHERE company_guid = ?1)) "
                                    "ORDER BY s.id";
const char *const kEngineOpeningsSql =
    "SELECT a.stock_item_guid AS guid, a.godown_name AS godown, SUM(a.opening_balance) AS qty, "
    "SUM(a.opening_value) AS value FROM stock_item_batch_allocation a JOIN stock_items s ON s.company_guid = "
    "a.company_guid AND s.stock_item_guid = a.stock_item_guid WHERE a.company_guid = ?1 AND "
    "COALESCE(s.is_deleted, 0) = 0 GROUP BY a.stock_item_guid, a.godown_name";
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

// Each godown of an item is valued on its own, as the cloud valuer values it: a transfer between
// godowns carries cost from one to the other, and no godown's rate leaks into another's. A line or
// opening without a godown is in Tally's default one.
QString poolOf(const Json &row)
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

// One godown of an item: its records in movement order, and where each voucher's stands.
struct Pool
{
    std::vector<RavOzeStockValuation::_VRec> records;
    QHash<QString, size_t> byVoucher;
    double openingQty = 0, openingValue = 0;
};
using ItemPools = std::map<QString, Pool>;

// The items in query order, with their pools.
struct Movements
{
    std::vector<ItemRow> items;
    QHash<QString, ItemPools> pools;
};

// Files movement rows one at a time into each item's per-voucher records, so that a large company's
// lines are never held at once.
class MovementFiler
{
public:
    MovementFiler(Movements &m, const QSet<QString> &creditNotes, const QSet<QString> &debitNotes,
                  const QSet<QString> &purchases, const QSet<QString> &sales)
        : m_m(m), m_creditNotes(creditNotes), m_debitNotes(debitNotes), m_purchases(purchases), m_sales(sales)
    {
    }
    void add(const Json &row);

private:
    Movements &m_m;
    const QSet<QString> &m_creditNotes, &m_debitNotes, &m_purchases, &m_sales;
};

void MovementFiler::add(const Json &row)
{
    const QString type = valuerText(row, "voucher_type");
    const QString lower = type.toLower();
    if (lower.contains(QLatin1String("purchase order")) || lower.contains(QLatin1String("sales order")) ||
        type == QLatin1String("Physical Stock"))
        return;
    // A row that tracks an order or note moved its stock with that voucher.
    if (tracksAnotherVoucher(row) && (m_purchases.contains(type) || m_sales.contains(type) ||
                                      m_debitNotes.contains(type) || m_creditNotes.contains(type)))
        return;
    const QString item = valuerText(row, "item_guid");
    if (item.isEmpty())
        return;
    const QString voucher = valuerText(row, "voucher_guid");
    Pool &pool = m_m.pools[item][poolOf(row)];
    auto &records = pool.records;
    auto &positions = pool.byVoucher;
    auto at = positions.find(voucher);
    if (at == positions.end()) {
        RavOzeStockValuation::_VRec rec;
        rec.voucherGuid = voucher;
        rec.date = valuerText(row, "date");
        rec.note = lower.contains(QLatin1String("note"));
        rec.credit = m_creditNotes.contains(type);
        records.push_back(rec);
        at = positions.insert(voucher, records.size() - 1);
    }
    RavOzeStockValuation::_VRec &rec = records[*at];
    const double qty = RavOzeStockValuation::_parseQty(row.value("actual_qty", Json()));
    const double amount = std::abs(valuerNumber(row, "amount"));
    if (isIntegerOne(row, "inward")) {
        rec.inQty += qty;
        rec.inValue += amount;
    } else {
        rec.outQty += qty;
        rec.outValue += amount;
    }
}

QVariantList sqlParams(const Json &args)
{
    QVariantList params;
    for (const Json &a : args)
        params << books_copy_store::toSqlValue(a);
    return params;
}

void addOpenings(Movements &m, const Json &openings)
{
    for (const Json &row : openings) {
        Pool &pool = m.pools[valuerText(row, "guid")][poolOf(row)];
        pool.openingQty += valuerNumber(row, "qty");
        pool.openingValue += valuerNumber(row, "value");
    }
}

// An item's figure is the sum of its pools'; an item with neither openings nor lines is valued as one
// empty pool, so that its method label still says how it would be valued.
std::vector<RavOzeStockItemValue> valueItems(Movements &m, const QHash<QString, QString> &billDates)
{
    std::vector<RavOzeStockItemValue> out;
    for (const ItemRow &item : m.items) {
        ItemPools &pools = m.pools[item.guid];
        if (pools.empty())
            pools.emplace();
        RavOzeStockValuation::_ItemVal sum;
        for (const auto &[key, pool] : pools) {
            const RavOzeStockValuation::_ItemVal v = RavOzeStockValuation::_valueItemContinuous(
                item.costing, billDates, item.unit, pool.records, pool.openingQty, pool.openingValue);
            sum.quantity += v.quantity;
            sum.value += v.value;
            sum.method = v.method;
        }
        out.push_back({item.name, sum.method, sum.method == QLatin1String("value") ? QString() : item.unit,
                       sum.quantity, sum.value});
    }
    return out;
}

} // namespace

RavOzeStockValuation::RavOzeStockValuation(std::shared_ptr<LocalDatabase> db, Capture capture)
    : m_db(std::move(db)), m_capture(std::move(capture))
{
}

QCoro::Task<Json> RavOzeStockValuation::_q(QString sql, Json args)
{
    if (m_capture)
        m_capture(sql, args); // before it runs, so a failing query is seen too
    const QVariantList params = sqlParams(args);
    co_return co_await m_db->queryJson(sql, params);
}

int RavOzeStockValuation::_fyOf(const QString &date)
{
    return Svc::_fyOf(date);
}

double RavOzeStockValuation::_parseQty(const Json &value)
{
    if (!value.is_string())
        return json::numberOf(value);
    // Tally writes a quantity with its unit ("12.5 Nos"): the number is the first word.
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    return json::numberOf(Json(text.section(QLatin1Char(' '), 0, 0).toStdString()));
}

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
    from.remove(QLatin1Char('-'));
    from = from.trimmed();
    if (!from.isEmpty())
        ctx.booksFrom = from;
    co_return ctx;
}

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
        if (voucher.isEmpty() || date.isEmpty() || dates.contains(voucher))
            continue;
        dates.insert(voucher, date);
    }
    co_return dates;
}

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
    Movements m;
    addOpenings(m, openings);
    for (const Json &row : items)
        m.items.push_back({valuerText(row, "name"), valuerText(row, "guid"),
                           valuerText(row, "costing_method"), valuerText(row, "unit")});

    // The lines are filed as the statement steps through them, on the database's own thread.
    const QString movementsSql = QLatin1String(kEngineMovementsSql);
    const Json movementArgs = guidAndText(companyGuid, asOnYmd);
    if (m_capture)
        m_capture(movementsSql, movementArgs);
    const QVariantList params = sqlParams(movementArgs);
    MovementFiler filer(m, creditNotes, debitNotes, purchases, sales);
    const std::function<int(SqliteConnection &)> walk = [&filer, &movementsSql,
                                                         &params](SqliteConnection &c) {
        c.forEachJsonRow(movementsSql, params, [&filer](Json &&row) { filer.add(row); });
        return 0;
    };
    co_await m_db->withConnection<int>(walk);
    co_return valueItems(m, billDates);
}

QCoro::Task<double> RavOzeStockValuation::stockInHandLedgerValueAsOn(QString companyGuid, QString asOnYmd)
{
    const QString sql = QLatin1String(Svc::kStockInHandSql);
    const Json args = Json::array({json::str(companyGuid), json::str(companyGuid), json::str(companyGuid),
                                   json::str(asOnYmd), json::str(companyGuid)});
    const Json rows = co_await _q(sql, args);
    co_return rows.empty() ? 0.0 : valuerNumber(rows[0], "total");
}

RavOzeStockValuation::_ItemVal RavOzeStockValuation::_valueItemContinuous(
    const QString &costingMethod, const QHash<QString, QString> &billDates, const QString &unit,
    const std::vector<_VRec> &records, double openingQty, double openingValue)
{
    // A note without quantities moves value only, and only within its bill's financial year.
    const auto valueOnly = [](const _VRec &r) { return r.note && r.inQty == 0 && r.outQty == 0; };
    const auto counts = [&billDates](const _VRec &r) {
        const QString bill = billDates.value(r.voucherGuid);
        return bill.isEmpty() || _fyOf(bill) == _fyOf(r.date);
    };
    const auto noteAmount = [](const _VRec &r) { return (r.credit ? 1.0 : -1.0) * (r.inValue + r.outValue); };

    const Svc::Method method = Svc::methodOf(unit, costingMethod);
    if (method == Svc::Method::withoutUnit) {
        double value = openingValue;
        for (const _VRec &r : records) {
            if (!valueOnly(r))
                value += r.inValue - r.outValue;
            else if (counts(r))
                value += noteAmount(r);
        }
        return {0, value, QStringLiteral("value")};
    }
    if (method == Svc::Method::zero)
        return {0, 0, QStringLiteral("zero")};
    // A sales return's inward line takes back an issue: its amount is the sale price, which is no cost.
    if (method == Svc::Method::average) {
        double inQty = openingQty, inValue = openingValue, outQty = 0;
        for (const _VRec &r : records) {
            if (!valueOnly(r)) {
                if (r.credit) {
                    outQty += r.outQty - r.inQty; // a return, not a purchase
                    continue;
                }
                inQty += r.inQty;
                inValue += r.inValue;
                outQty += r.outQty;
            } else if (counts(r)) {
                inValue += noteAmount(r);
            }
        }
        const double rate = inQty != 0 ? inValue / inQty : 0;
        const double qty = inQty - outQty;
        return {qty, rate * qty, QStringLiteral("average")};
    }

    const bool fifo = method == Svc::Method::fifo;
    std::vector<Svc::MovementLot> lots;
    if (openingQty > 0)
        lots.push_back({openingQty, openingValue / openingQty});
    double shortfall = 0, inQtyTotal = openingQty, inValueTotal = openingValue;
    for (const _VRec &r : records) {
        if (valueOnly(r)) {
            if (counts(r))
                Svc::_adjustNewestLot(lots, r.credit, r.inValue + r.outValue);
            continue;
        }
        if (r.inQty > 0) {
            double part = r.inQty;
            if (shortfall > 1e-9) {
                const double fill = std::min(shortfall, part);
                shortfall -= fill;
                part -= fill;
            }
            // Returned goods come back at what they cost, not at the price they were sold for.
            const double rate = !r.credit        ? r.inValue / r.inQty
                                : inQtyTotal > 0 ? inValueTotal / inQtyTotal
                                                 : 0;
            if (part > 1e-9)
                lots.push_back({part, rate});
            if (!r.credit) {
                inQtyTotal += r.inQty;
                inValueTotal += r.inValue;
            }
        }
        if (r.outQty > 0) {
            double remain = r.outQty;
            while (remain > 1e-9 && !lots.empty()) {
                Svc::MovementLot &lot = fifo ? lots.front() : lots.back();
                if (lot.quantity > remain + 1e-9) {
                    lot.quantity -= remain;
                    remain = 0;
                    break;
                }
                remain -= lot.quantity;
                if (fifo)
                    lots.erase(lots.begin());
                else
                    lots.pop_back();
            }
            if (remain > 1e-9)
                shortfall += remain;
        }
    }
    double quantity = -shortfall, value = 0;
    for (const Svc::MovementLot &lot : lots) {
        quantity += lot.quantity;
        value += lot.quantity * lot.rate;
    }
    if (quantity < -1e-9)
        value = quantity * (inQtyTotal > 0 ? inValueTotal / inQtyTotal : 0);
    return {quantity, value, fifo ? QStringLiteral("FIFO") : QStringLiteral("LIFO")};
}

} // namespace zuvo
