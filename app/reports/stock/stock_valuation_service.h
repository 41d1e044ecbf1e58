#pragma once
// The stock valuation service of the cloud copy: per-company context (voucher-type families and the
// bill dates of notes), item and movement loaders, the valuation of every item as on a date by its
// own costing method, one item's movement, and the stock-in-hand ledger value. It reads the cloud
// copy only, through the read-only query.

#include "models/stock/average_cost_result.h"
#include "models/stock/stock_directory.h"
#include "models/stock/stock_item_info.h"
#include "reports/stock/stock_item_valuer.h"
#include "reports/stock/stock_movement_pages.h"
#include "reports/stock/stock_read_query.h"
#include "reports/stock/stock_stored_lines.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuvo {

class StockValuationService
{
public:
    // movementPageRows: the all-items read's page (StockMovementPages; 0 reads it at once).
    explicit StockValuationService(StockReadQuery readQuery = defaultStockReadQuery(),
                                   int movementPageRows = StockMovementPages::kPageRows);
    static StockValuationService &instance();

    // How a valuer treats an item: by unit first, then by costing method.
    using Method = StockItemValuer::Method;
    static Method methodOf(const StockItemInfo &item);
    // The same routing from an item's unit and costing method texts.
    static Method methodOf(const QString &unit, const QString &costingMethod);
    // The starting year of a date's financial year; never fails.
    static int _fyOf(const QString &date);
    // yyyy0401 of the date's financial year; StockDataException when the date cannot be read.
    static QString getFinancialYearStartDate(const QString &date);
    // Lower case, letters and digits only.
    static QString norm(const QString &name);

    // Context.
    QCoro::Task<> ensureLoaded(QString companyGuid);
    QCoro::Task<> loadContext(QString companyGuid);
    QCoro::Task<QStringList> getAllChildVoucherTypes(QString companyGuid, QString rootName);
    QCoro::Task<> _loadNoteBillDates(QString companyGuid);

    // Every live item that has an opening allocation or an inventory line, in the backend's row order,
    // with its opening allocations; the closing figures are 0. Two reads, items first.
    QCoro::Task<QList<StockItemInfo>> fetchAllStockItems(QString companyGuid);
    QCoro::Task<std::vector<StockTransaction>>
    fetchTransactionsForStockItem(QString companyGuid, QString stockItemGuid, QString asOnDate);
    QCoro::Task<QHash<QString, std::vector<StockTransaction>>>
    _fetchAllTransactionsByItem(QString companyGuid, QString asOnDate);
    // Every item's lines up to a date (only: these items alone), handed over item by item as the
    // pages arrive.
    using OnItemLines = std::function<void(const QString &itemGuid, std::vector<StockTransaction> lines)>;
    QCoro::Task<> _forEachItemLines(QString companyGuid, QString asOnDate, OnItemLines onItem,
                                    QStringList only = {});
    // Every line up to a date in the books' day order, whatever its item.
    using OnDayLine = std::function<void(const QString &itemGuid, StockTransaction line)>;
    QCoro::Task<> _forEachLineByDay(QString companyGuid, QString asOnDate, OnDayLine onLine);
    // Every line up to a date as the server stores it, the lines of the items at these places kept
    // (where the read runs beside the books): one StockStoredLines for each statement of the read,
    // filled at once, each item's lines all in one.
    QCoro::Task<std::vector<StockStoredLines>> _linesAsStored(QString companyGuid, QString asOnDate,
                                                              QHash<QString, qsizetype> itemPlaces);
    static StockTransaction _txnFromRow(const Json &row);

    // Valuation as on a date; item names none or empty: every item.
    QCoro::Task<QList<AverageCostResult>> calculateAllAverageCost(QString companyGuid, QString openingDate,
                                                                  std::optional<QStringList> itemNames,
                                                                  QString asOnDate);
    // One item by the stock valuer (its method by methodOf), over its lines grouped by godown and batch.
    AverageCostResult valueItem(const QString &openingDate, const StockDirectoryEntry &byGodown,
                                const StockItemInfo &item, const QString &asOnDate) const;
    // Every item from its lines read as stored (finished), in the items' order.
    QList<AverageCostResult> valueStored(std::vector<StockStoredLines> &reads,
                                         const QList<StockItemInfo> &items, const QString &openingDate,
                                         const QString &asOnDate) const;
    // An item's lines by godown, then batch name, in the order given.
    static StockDirectoryEntry groupByGodown(const std::vector<StockTransaction> &lines);

    // One item's stock ledger up to a date ("found" false when no item matches).
    QCoro::Task<Json> itemMovementAsOn(QString companyGuid, QString asOnDate, QString itemName);
    // The book balance of the ledgers under "Stock-in-Hand" as on a date.
    QCoro::Task<double> stockInHandLedgerValueAsOn(QString companyGuid, QString asOnDate);

    static const char *const kItemsSql;
    static const char *const kOpeningsSql;
    static const char *const kChildTypesSql;
    static const char *const kStockInHandSql;

    // Context, public for the valuers' families and for tests.
    QStringList debitNoteTypes, creditNoteTypes, physicalStockTypes, purchaseTypes, salesTypes,
        salesOrderTypes, purchaseOrderTypes;
    QHash<QString, QString> noteBillDates;
    bool loaded = false;
    std::optional<QString> loadedCompany;

    struct Families; // a voucher type's families, worked out once per type
    Families familiesOf(const QString &type) const;
    // Whether a line of a voucher of these families moves the item's stock: a line of an invoice or
    // note that tracks another voucher moved it with that voucher, a note line without quantity or
    // amount moves nothing, and a note of value alone counts only in its bill's financial year.
    bool countsLine(const Families &f, const StockTransaction &t) const;
    // The same of a line known by its parts; tracksNothing: its tracking text tracks no voucher.
    bool countsLine(const Families &f, bool tracksNothing, double quantity, double amount,
                    const QString &voucherGuid, const QString &voucherDate) const;
    static bool tracksNothing(const QString &trackingNumber);
    static StockItemValuer::VoucherKind valuerKindOf(const Families &f);

private:
    // from: the statement's FROM up to its WHERE (kTransactionsFrom, or the day read's kDayFrom);
    // select: its columns (the movement columns unless given).
    static StockMovementPages::Statement movementStatement(const QString &companyGuid,
                                                           const QString &asOnDate, const QStringList &only,
                                                           const char *from, const char *select = nullptr);

    StockReadQuery m_readQuery;
    int m_movementPageRows;
};

struct StockValuationService::Families
{
    bool debitNote = false, creditNote = false, physicalStock = false, purchase = false, sales = false,
         order = false;
};

} // namespace zuvo
