// One item's movement up to a date with its running quantity and value, value-only notes kept to
// their bill's financial year, and the stock-in-hand ledger value of a company without inventory.
#include "reports/stock/stock_row_reader.h"
#include "reports/stock/stock_valuation_service.h"

namespace zuvo {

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

int StockValuationService::_fyOf(const QString &date)
{
    if (date.size() < 6)
        return 0;
    bool ok = false;
    int year = date.left(4).toInt(&ok);
    if (!ok)
        year = 0;
    int month = date.mid(4, 2).toInt(&ok);
    if (!ok)
        month = 1;
    return month < 4 ? year - 1 : year;
}

void StockValuationService::_adjustNewestLot(std::vector<MovementLot> &lots, bool isCredit, double amount)
{
    if (lots.empty())
        return;
    if (isCredit) {
        MovementLot &l = lots.back();
        l.rate = l.quantity != 0 ? (l.quantity * l.rate + amount) / l.quantity : 0;
        return;
    }
    for (auto it = lots.rbegin(); it != lots.rend() && amount > 1e-9; ++it) {
        const double c = it->quantity * it->rate;
        if (amount > c) {
            it->rate = 0;
            amount -= c;
        } else {
            it->rate = it->quantity != 0 ? (c - amount) / it->quantity : 0;
            break;
        }
    }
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

// The running state of one item's walk.
struct Running
{
    StockValuationService::Method method;
    double qty = 0, inQty = 0, inValue = 0, outQty = 0, value = 0;
    std::vector<StockValuationService::MovementLot> lots;

    bool lotted() const
    {
        return method == StockValuationService::Method::fifo || method == StockValuationService::Method::lifo;
    }
    Json currentValue() const
    {
        using M = StockValuationService::Method;
        if (method == M::zero)
            return nullptr;
        if (method == M::withoutUnit)
            return value;
        if (lotted()) {
            double sum = 0;
            for (const auto &l : lots)
                sum += l.quantity * l.rate;
            return sum;
        }
        const double rate = inQty != 0 ? inValue / inQty : 0;
        return rate * (inQty - outQty);
    }
    void consume(double g)
    {
        const bool fifo = method == StockValuationService::Method::fifo;
        while (g > 1e-9 && !lots.empty()) {
            auto &lot = fifo ? lots.front() : lots.back();
            if (lot.quantity > g + 1e-9) {
                lot.quantity -= g;
                return;
            }
            g -= lot.quantity;
            if (fifo)
                lots.erase(lots.begin());
            else
                lots.pop_back();
        }
    }
};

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
    if (!found) {
        Json none = Json::object();
        none["found"] = false;
        co_return none;
    }
    const StockItemInfo item = *found;
    co_await ensureLoaded(companyGuid);

    Running run{methodOf(item)};
    using M = Method;
    double openingQty = 0, openingValue = 0;
    for (const BatchAllocation &a : item.openingAllocations) {
        bool ok = false;
        const double q = a.actual_qty.toDouble(&ok);
        openingQty += ok ? q : 0;
        openingValue += a.amount;
    }
    run.qty = openingQty;
    run.inQty = openingQty;
    run.inValue = openingValue;
    run.value = openingValue;
    if (openingQty > 0)
        run.lots.push_back({openingQty, openingValue / openingQty});

    const std::vector<StockTransaction> lines =
        co_await fetchTransactionsForStockItem(companyGuid, item.stockItemGuid, asOnDate);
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

    Json txns = Json::array();
    for (const auto &voucher : vouchers) {
        const StockTransaction &first = *voucher.front();
        const Families f = familiesOf(first.voucherType);
        if (f.order || f.physicalStock)
            continue;
        double inQty = 0, outQty = 0, inValue = 0, outValue = 0;
        for (const StockTransaction *t : voucher) {
            (t->isInward ? inQty : outQty) += t->quantity;
            (t->isInward ? inValue : outValue) += std::abs(t->amount);
        }
        const bool note = f.creditNote || f.debitNote;
        Json runValue;
        // A return (a note with quantities) moves the stock as any voucher does, so that the ledger
        // closes on the books' own quantity; only value-only notes take the bill-year rule.
        if (note && inQty == 0 && outQty == 0) {
            runValue = run.currentValue();
            const QString bill = noteBillDates.value(first.voucherGuid);
            if (bill.isEmpty() || _fyOf(bill) == _fyOf(first.voucherDate)) {
                const double a = inValue + outValue;
                const double signedA = f.creditNote ? a : -a;
                if (run.method == M::withoutUnit)
                    run.value += signedA;
                else if (run.lotted())
                    _adjustNewestLot(run.lots, f.creditNote, a);
                else
                    run.inValue += signedA;
            }
        } else {
            if (run.method == M::withoutUnit) {
                run.value += inValue - outValue;
            } else if (run.lotted()) {
                if (inQty > 0)
                    run.lots.push_back({inQty, inValue / inQty});
                if (outQty > 0)
                    run.consume(outQty);
                run.qty += inQty - outQty;
            } else {
                run.inQty += inQty;
                run.inValue += inValue;
                run.outQty += outQty;
                run.qty = run.inQty - run.outQty;
            }
            runValue = run.currentValue();
        }
        txns.push_back(Json{{"date", first.voucherDate.toStdString()},
                            {"vno", first.voucherNumber.toStdString()},
                            {"type", first.voucherType.toStdString()},
                            {"godown", first.godownName.toStdString()},
                            {"isNote", note},
                            {"inQty", inQty},
                            {"outQty", outQty},
                            {"inValue", inValue},
                            {"outValue", outValue},
                            {"runQty", run.method == M::withoutUnit ? Json() : Json(run.qty)},
                            {"runValue", runValue}});
    }
    const Json closing = run.currentValue();
    Json result = Json::object();
    result["found"] = true;
    result["itemName"] = item.itemName.toStdString();
    result["method"] = methodLabel(run.method);
    result["openingQty"] = openingQty;
    result["openingValue"] = openingValue;
    result["closingQty"] = run.method == M::withoutUnit ? 0.0 : run.qty;
    result["closingValue"] = closing.is_null() ? 0.0 : closing.get<double>();
    result["txns"] = std::move(txns);
    co_return result;
}

QCoro::Task<double> StockValuationService::stockInHandLedgerValueAsOn(QString companyGuid, QString asOnDate)
{
    const std::string guid = companyGuid.toStdString();
    const Json args = Json::array({guid, guid, guid, asOnDate.toStdString(), guid});
    const QString sql = QString::fromLatin1(kStockInHandSql);
    const Json rows = co_await m_readQuery(companyGuid, sql, args);
    if (rows.empty())
        co_return 0.0;
    co_return stock_rows::number(rows[0], "total").value_or(0);
}

} // namespace zuvo
