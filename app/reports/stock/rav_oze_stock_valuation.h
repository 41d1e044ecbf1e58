#pragma once
// The report engine's stock valuation over the local books copy: every item valued as on a date by
// the one stock valuer (StockItemValuer) in one pass over the company's movement lines, each godown's
// share of the item's value beside it, and the stock-in-hand ledgers of a company without item-wise
// inventory. Every closing stock the engine shows (the stock valuation key, the Profit & Loss, the
// Balance Sheet) is valueAllAsOn's. Orders, physical stock and notes are recognised by the voucher
// type's name. Every query goes to the capture callback before it runs; nothing is caught here, so a
// missing table fails the call.

#include "database/local_database.h"
#include "reports/stock/stock_item_valuer.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zuvo {

struct RavOzeStockItemValue
{
    QString itemName;
    QString methodLabel; // "value", "zero", "average", "FIFO" or "LIFO"
    QString unit;        // empty for "value"
    double quantity = 0; // 0 for "value"
    double value = 0;
    double rate = 0; // the item's rate; every godown's share is at it
    struct Godown
    {
        QString name;
        double quantity = 0, value = 0;
    };
    std::vector<Godown> godowns; // the item's value split by quantity; they add up to the item
};

struct RavOzeStockCompanyCtx
{
    bool maintainsInventory = false;
    QString booksFrom; // yyyymmdd; "00000000" when unknown
};

class RavOzeStockValuation
{
public:
    using Capture = std::function<void(const QString &sql, const Json &args)>;

    RavOzeStockValuation(std::shared_ptr<LocalDatabase> db, Capture capture);

    QCoro::Task<RavOzeStockCompanyCtx> companyContext(QString companyGuid);
    // One value per live stock item that has an opening allocation or an inventory line.
    QCoro::Task<std::vector<RavOzeStockItemValue>> valueAllAsOn(QString companyGuid, QString asOnYmd);
    QCoro::Task<double> stockInHandLedgerValueAsOn(QString companyGuid, QString asOnYmd);

    QCoro::Task<QSet<QString>> _childVoucherTypes(QString companyGuid, QString family);
    QCoro::Task<QHash<QString, QString>> _noteBillDates(QString companyGuid);
    static QString methodLabel(StockItemValuer::Method method);
    static double _parseQty(const Json &value);
    QCoro::Task<Json> _q(QString sql, Json args);

private:
    std::shared_ptr<LocalDatabase> m_db;
    Capture m_capture;
};

} // namespace zuvo
