// One item's movement up to a date with its running quantity and value by the stock valuer, and the
// stock-in-hand ledger value of a company without inventory.
#include "reports/stock/stock_row_reader.h"
#include "reports/stock/stock_valuation_service.h"

namespace zuvo {

// Sums the ledgers of the stock-in-hand group and the groups below it, matched by group name. A
// ledger counts once (rn = 1), by its latest closing balance up to the date, or its opening
// balance when it has none; the date test sits in the join because in WHERE it would drop those
// ledgers. The sign is turned, so a stored -500 adds 500.
const char *const StockValuationService::kStockInHandSql =
    "WITH RECURSIVE stock_groups AS (SELECT g.group_guid, g.name FROM groups g WHERE g.company_guid = ? AND "
    "(g.reserved_name = 'Stock-in-Hand' OR g.name = 'Stock-in-Hand') AND g.is_deleted = 0 UNION ALL SELECT "
    "c.group_guid, c.name FROM groups c JOIN stock_groups sg ON c.parent_guid = sg.group_guid WHERE "
    "c.company_guid = ? AND c.is_deleted = 0), latest_balances AS (SELECT COALESCE(lcb.amount, "
    "l.opening_balance) * -1 AS amount, ROW_NUMBER() OVER (PARTITION BY l.ledger_guid ORDER BY "
    "lcb.closing_date DESC NULLS LAST) AS rn FROM ledgers l LEFT JOIN ledger_closing_balances lcb ON "
    "lcb.ledger_guid = l.ledger_guid AND lcb.company_guid = ? AND lcb.closing_date <= ? WHERE "
    "l.company_guid = ? AND l.is_deleted = 0 AND l.parent IN (SELECT name FROM stock_groups)) SELECT "
    "COALESCE(SUM(amount), 0) AS total FROM latest_balances WHERE rn = 1";

// The year runs April to March and is named by its start: 20240331 gives 2023, 20240401 gives
// 2024. A text too short to hold a month gives 0.
int StockValuationService::_fyOf(const QString &date)
{
    if (date.size() < 6)
        return 0;
    bool ok = false;
    int year = QStringView(date).left(4).toInt(&ok);
    if (!ok)
        year = 0;
    int month = QStringView(date).mid(4, 2).toInt(&ok);
    if (!ok)
        month = 1;
    return month < 4 ? year - 1 : year;
}

namespace {

const char *methodLabel(StockValuationService::Method m)
{
    switch (m) {
    case StockValuationService::Method::withoutUnit:
        return "value";
    case StockValuationService::Method::zero:
        return "zero";
    case StockValuationService::Method::fifo:
        return "FIFO";
    case StockValuationService::Method::lifo:
        return "LIFO";
    case StockValuationService::Method::average:
        break;
    }
    return "average";
}

} // namespace

QCoro::Task<Json> StockValuationService::itemMovementAsOn(QString companyGuid, QString asOnDate,
                                                          QString itemName)
{
    const QList<StockItemInfo> items = co_await fetchAllStockItems(companyGuid);
    const QString wanted = norm(itemName);
    const StockItemInfo *found = nullptr;
    for (const StockItemInfo &item : items)
        if (norm(item.itemName) == wanted) {
            found = &item;
            break;
        }
    // An unknown name is an answer, not an error: the reply holds found alone, so test it before
    // reading another key.
    if (!found) {
        Json none = Json::object();
        none["found"] = false;
        co_return none;
    }
    const StockItemInfo item = *found;
    co_await ensureLoaded(companyGuid);

    const Method method = methodOf(item);
    StockItemValuer valuer(method);
    double openingQty = 0, openingValue = 0;
    for (const BatchAllocation &a : item.openingAllocations) {
        bool ok = false;
        // A quantity that does not parse counts as 0, but its amount still enters the opening
        // value.
        const double q = a.actual_qty.toDouble(&ok);
        openingQty += ok ? q : 0;
        openingValue += a.amount;
        valuer.addOpening(a.godown_name, ok ? q : 0, a.amount);
    }

    const std::vector<StockTransaction> lines =
        co_await fetchTransactionsForStockItem(companyGuid, item.stockItemGuid, asOnDate);
    // Lines are gathered by voucher, in the order the vouchers are first met, because the valuer
    // settles a voucher once another GUID arrives: a transfer whose lines came apart would be
    // valued as an issue and a receipt. The pointers lead into lines, which must not change while
    // they are used.
    std::vector<std::vector<const StockTransaction *>> vouchers;
    QHash<QString, size_t> index;
    for (const StockTransaction &t : lines) {
        const auto it = index.constFind(t.voucherGuid);
        if (it == index.constEnd()) {
            index.insert(t.voucherGuid, vouchers.size());
            vouchers.push_back({&t});
        } else {
            vouchers[*it].push_back(&t);
        }
    }

    // Each voucher's running figures are the valuer's after it, so the ledger closes on the
    // valuation's own figure.
    Json txns = Json::array();
    // Taken before the loop, so an item with no listed voucher closes on its opening figures.
    StockItemValuer::Closing run = valuer.close();
    for (const auto &voucher : vouchers) {
        const StockTransaction &first = *voucher.front();
        const Families f = familiesOf(first.voucherType);
        // Orders and physical stock are neither listed nor valued; the first line's type decides
        // for the whole voucher.
        if (f.order || f.physicalStock)
            continue;
        double inQty = 0, outQty = 0, inValue = 0, outValue = 0;
        for (const StockTransaction *t : voucher) {
            (t->isInward ? inQty : outQty) += t->quantity;
            (t->isInward ? inValue : outValue) += std::abs(t->amount);
            // The row's totals take in every line but the valuer only the counted ones, so a
            // voucher can show a movement that leaves the running figures unchanged.
            if (countsLine(f, *t))
                valuer.addLine(t->voucherGuid, t->voucherDate, valuerKindOf(f), t->godownName, t->quantity,
                               std::abs(t->amount), t->isInward);
        }
        // Settles the voucher just fed. At average cost, an opening of 10 for 100 and a receipt of
        // 10 for 200 run to 20 worth 300; issuing 5 then leaves 15 worth 225, whatever the sale
        // price.
        run = valuer.close();
        const bool note = f.creditNote || f.debitNote;
        txns.push_back(Json{{"date", first.voucherDate.toStdString()},
                            {"vno", first.voucherNumber.toStdString()},
                            {"type", first.voucherType.toStdString()},
                            {"godown", first.godownName.toStdString()},
                            {"isNote", note},
                            {"inQty", inQty},
                            {"outQty", outQty},
                            {"inValue", inValue},
                            {"outValue", outValue},
                            {"runQty", method == Method::withoutUnit ? Json() : Json(run.quantity)},
                            {"runValue", method == Method::zero ? Json() : Json(run.value)}});
    }
    Json result = Json::object();
    result["found"] = true;
    result["itemName"] = item.itemName.toStdString();
    result["method"] = methodLabel(method);
    result["openingQty"] = openingQty;
    result["openingValue"] = openingValue;
    // The closing figures are always numbers, 0 where the rows above carry null.
    result["closingQty"] = method == Method::withoutUnit ? 0.0 : run.quantity;
    result["closingValue"] = run.value;
    result["txns"] = std::move(txns);
    co_return result;
}

QCoro::Task<double> StockValuationService::stockInHandLedgerValueAsOn(QString companyGuid, QString asOnDate)
{
    const std::string guid = companyGuid.toStdString();
    // One value for each ? in order: group seed, recursion, balance company and date, ledgers.
    const Json args = Json::array({guid, guid, guid, asOnDate.toStdString(), guid});
    const QString sql = QString::fromLatin1(kStockInHandSql);
    const Json rows = co_await m_readQuery(companyGuid, sql, args);
    if (rows.empty())
        co_return 0.0;
    co_return stock_rows::number(rows[0], "total").value_or(0);
}

} // namespace zuvo
