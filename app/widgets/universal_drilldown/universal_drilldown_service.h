#pragma once
// The drill-down's data service: a ledger's statement for a period from the backend, and a stock
// item's movement and the pickers' option lists from the local books copy. One per dialog; it
// keeps nothing between calls.

#include "database/sqlite_connection.h"
#include "utils/json.h"
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QVariant>
#include <stdexcept>

namespace zuvo {

class LocalBooksCopy;
class LocalDatabase;
class RavOzeDb;

// A load that cannot go on with what the books hold ("Ledger not found in selected company.").
class DrilldownStateError : public std::runtime_error
{
public:
    explicit DrilldownStateError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class UniversalDrilldownService
{
public:
    UniversalDrilldownService();
    UniversalDrilldownService(RavOzeDb &books, LocalBooksCopy &copy);

    QCoro::Task<UniversalLedgerStatement> loadLedgerStatement(UniversalLedgerRequest request);
    QCoro::Task<UniversalStockItemMovement> loadStockItemMovement(UniversalStockItemRequest request);
    QCoro::Task<QList<UniversalEntityOption>> loadLedgerOptions(QString companyGuid, QString search = {});
    QCoro::Task<QList<UniversalEntityOption>> loadStockItemOptions(QString companyGuid, QString search = {});

    // The value readers shared by the loaders.
    static QString string(const Json &value);
    static QString string(const QVariant &value);
    static double toDouble(const Json &value);
    static double toDouble(const QVariant &value);
    static QString firstNonEmpty(const QStringList &texts);

    // Small rules of the stock movement, public for their tests.
    static double lineQuantity(const QVariant &actualQty, const QVariant &billedQty);
    static QString unitFromQuantity(const QString &quantityText);
    static double parseRate(const QVariant &rateText, double batchRate, double amount, double quantity);
    static QString batchLabel(const QString &batchNames, const QString &firstBatch, qint64 batchCount);
    static QString gstRateLabel(double cgst, double sgst, double igst, double cess);
    static QString formatPercent(double rate);
    static double safeRate(double value, double quantity);
    static qint64 integerOf(const QVariant &value);

    // The update time of the company's local row, else its creation time, else now.
    static QCoro::Task<QDateTime> dataAsOnSafe(QString companyGuid);
    static QDateTime dataAsOnFrom(const SqlRows &companyRows);

private:
    QCoro::Task<std::shared_ptr<LocalDatabase>> booksDatabase(QString companyGuid);
    static QCoro::Task<bool> tableExists(std::shared_ptr<LocalDatabase> db, QString name);
    static QCoro::Task<std::optional<SqlRow>>
    resolveStockItem(std::shared_ptr<LocalDatabase> db, QString companyGuid, QString guid, QString name);

    RavOzeDb &m_books;
    LocalBooksCopy &m_copy;
};

} // namespace zuvo
