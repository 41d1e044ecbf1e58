#pragma once
// The stock calculation screen's valuation: it loads a company's stock items and movements from
// the cloud copy through one read-query seam, files them into a stock directory, and values each
// item by the one stock valuer (average cost, FIFO, LIFO or by amounts alone). The loaders are asynchronous;
// the walk and the valuations are plain functions over the directory. The screen state fills the four voucher
// type lists; the valuations only read them.

#include "models/stock/average_cost_result.h"
#include "models/stock/stock_directory.h"
#include "models/stock/stock_item_info.h"
#include "reports/stock/stock_read_query.h"
#include "reports/stock/stock_valuation_service.h"
#include "screens/analysis/stock_voucher_walk.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuvo {

class StockCalculationValuation
{
public:
    // movementPageRows: the movement reads' page (StockMovementPages; 0 reads each chunk at once).
    explicit StockCalculationValuation(StockReadQuery readQuery = defaultStockReadQuery(),
                                       int movementPageRows = StockMovementPages::kPageRows);

    QStringList _purchaseTypes;
    QStringList _salesTypes;
    QStringList _debitNoteTypes;
    QStringList _creditNoteTypes;

    // Loading.
    QCoro::Task<QList<StockItemInfo>> fetchAllStockItems(QString companyGuid);
    // The voucher types of a family and every live type below them: in the rows' order, or sorted by
    // name. One statement for the valuation's exclusions and the screen's type lists.
    struct ReadStatement
    {
        QString sql;
        Json args;
    };
    static ReadStatement childVoucherTypesStatement(const QString &companyGuid, const QString &rootName,
                                                    bool sortedByName);
    QCoro::Task<QStringList> _childVoucherTypeNames(QString companyGuid, QString rootName);
    // checkpoints: item GUID -> yyyymmdd after which its lines are read; absent or empty: from the start.
    QCoro::Task<StockDirectory> buildStockDirectoryWithBatch(QString companyGuid, QString toDate,
                                                             QList<StockItemInfo> items,
                                                             QHash<QString, QString> checkpoints,
                                                             QStringList excludedTypes);
    // The lines of the given items from fromDate (exclusive) to toDate, handed over item by item as
    // the pages arrive, in item key order.
    using OnItemLines = std::function<void(const QString &itemGuid, StockBatchLines lines)>;
    QCoro::Task<> _forEachItemLines(QString companyGuid, QStringList itemGuids, QString fromDate,
                                    QString toDate, QStringList excludedTypes, OnItemLines onItem);
    // Every item's lines up to toDate in the books' day order.
    using OnDayLine = std::function<void(const QString &itemGuid, StockTransaction line)>;
    QCoro::Task<> _forEachLineByDay(QString companyGuid, QString toDate, QStringList excludedTypes,
                                    OnDayLine onLine);
    // The batch key a line is filed under before any checkpoint.
    static QString batchKeyOf(const StockTransaction &t);
    // An item's lines filed by godown and batch; after a checkpoint the batches are not kept apart.
    static void fileLines(StockDirectoryEntry &entry, StockBatchLines lines, bool afterCheckpoint);
    QCoro::Task<OrderedTextMap<StockBatchLines>> _fetchTransactionsBulk(QString companyGuid,
                                                                        QStringList itemGuids,
                                                                        QString fromDate, QString toDate,
                                                                        QStringList excludedTypes);

    // Valuations, each by the one stock valuer.
    AverageCostResult calculateAvgCost(const StockDirectoryEntry &entry, const StockItemInfo &item,
                                       const QString &asOnDate) const;
    AverageCostResult calculateFifoCost(const QString &openingDate, const StockDirectoryEntry &entry,
                                        const StockItemInfo &item, const QString &asOnDate) const;
    AverageCostResult calculateLifoCost(const QString &openingDate, const StockDirectoryEntry &entry,
                                        const StockItemInfo &item, const QString &asOnDate) const;
    AverageCostResult calculateCostWithoutUnit(const StockDirectoryEntry &entry, const StockItemInfo &item,
                                               const QString &asOnDate) const;

    // The all-items run: one result per item, in the item list's order.
    QCoro::Task<QList<AverageCostResult>> calculateAllAverageCost(QString companyGuid, QString booksStartYmd,
                                                                  QString asOnDate);
    // The run's choice of valuation for one item and its directory entry.
    AverageCostResult valueItem(const StockDirectoryEntry &entry, const StockItemInfo &item,
                                const QString &booksStartYmd, const QString &asOnDate) const;

    // A movement line's quantity text: cut at the first space, the first piece read as a number.
    static double movementQuantity(const std::optional<QString> &stock);
    // One movement row; StockDataException when a column has another type than expected. Rows with
    // an empty item key give nullopt.
    static std::optional<std::pair<QString, StockTransaction>>
    transactionFromRow(const StockReplyRows::Row &row);

    // One movement query of at most this many item GUIDs.
    static constexpr int kGuidsPerQuery = 400;

private:
    StockVoucherTypeLists typeLists() const;
    AverageCostResult valueWith(StockItemValuer::Method method, const StockDirectoryEntry &entry,
                                const StockItemInfo &item, const QString &asOnDate) const;
    static void addOpenings(StockItemValuer &valuer, const StockItemInfo &item);
    static void addWalkLine(StockItemValuer &valuer, const StockVoucherWalk::Line &l);

    StockReadQuery m_readQuery;
    int m_movementPageRows;
    StockValuationService m_itemLoader;
};

} // namespace zuvo
