#pragma once
// The report engine's own stock valuer over the local books copy: every item valued as on a date in
// one continuous pass over its whole history, each godown on its own (its batches merged) and the
// item's figure their sum, and the stock-in-hand ledgers of a company without item-wise inventory.
// It shares the cloud valuer's costing-method routing, financial-year key and newest-lot adjustment;
// orders, physical stock and notes are recognised by the voucher type's name. Every query goes to
// the capture callback before it runs; nothing is caught here, so a missing table fails the call.

#include "database/local_database.h"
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
    double quantity = 0; // 0 for "value" and "zero"
    double value = 0;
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

    // All batch rows of one voucher for one godown of an item, added up.
    struct _VRec
    {
        QString voucherGuid;
        QString date;
        bool note = false;
        bool credit = false;
        double inQty = 0, inValue = 0, outQty = 0, outValue = 0;
    };
    struct _ItemVal
    {
        double quantity = 0;
        double value = 0;
        QString method;
    };

    QCoro::Task<QSet<QString>> _childVoucherTypes(QString companyGuid, QString family);
    QCoro::Task<QHash<QString, QString>> _noteBillDates(QString companyGuid);
    static _ItemVal _valueItemContinuous(const QString &costingMethod,
                                         const QHash<QString, QString> &billDates, const QString &unit,
                                         const std::vector<_VRec> &records, double openingQty,
                                         double openingValue);
    static int _fyOf(const QString &date);
    static double _parseQty(const Json &value);
    QCoro::Task<Json> _q(QString sql, Json args);

private:
    std::shared_ptr<LocalDatabase> m_db;
    Capture m_capture;
};

} // namespace zuvo
