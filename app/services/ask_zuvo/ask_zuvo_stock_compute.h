#pragma once
// The free-form assistant's stock lane: a decoded stock request valued through the backend's closing
// stock per godown, the stock valuation service, or, for a company without item-wise inventory, its
// Stock-in-Hand ledgers. Every failure becomes the result's error text.

#include "models/stock/average_cost_result.h"
#include "services/ask_zuvo/ask_zuvo_records.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace zuvo {
class StockValuationService;
}

namespace zuvo::free_form {

// What the lane asks of the backend and of the valuation service; tests put fakes in.
struct AskZuvoStockPorts
{
    std::function<QCoro::Task<Json>(QString companyGuid)> companyMeta;
    std::function<QCoro::Task<Json>(QString companyGuid, QString asOnDate)> stockClosing;
    std::function<QCoro::Task<>(QString companyGuid)> ensureLoaded;
    std::function<QCoro::Task<QList<AverageCostResult>>(QString companyGuid, QString asOnDate,
                                                        std::optional<QStringList> itemNames)>
        averageCost;
    std::function<QCoro::Task<Json>(QString companyGuid, QString asOnDate, QString itemName)> itemMovement;
    std::function<QCoro::Task<double>(QString companyGuid, QString asOnDate)> stockInHand;

    // AskZuvoApi, StockApi and the given valuation service.
    static AskZuvoStockPorts over(StockValuationService &valuation);
};

class AskZuvoStockCompute
{
public:
    AskZuvoStockCompute(); // a valuation service of its own
    explicit AskZuvoStockCompute(AskZuvoStockPorts ports);
    ~AskZuvoStockCompute();
    AskZuvoStockCompute(const AskZuvoStockCompute &) = delete;
    AskZuvoStockCompute &operator=(const AskZuvoStockCompute &) = delete;

    QCoro::Task<AskZuvoResult> run(AskZuvoDecoded decoded, QString companyGuid);

    struct _CompanyCtx
    {
        bool maintainInventory = false;
        QString startingDate = QStringLiteral("00000000");
        std::optional<QString> endingDate;
    };
    using Results = QList<AverageCostResult>;

    static QStringList _resolveNames(const QStringList &bindNames, const Json &binds);
    static QString _norm(const QString &name);
    static QString _pretty(const QString &date);
    static _CompanyCtx companyOf(const Json &meta);
    // The reply of getStockClosing as valuations, items and godowns filtered by their keys.
    static Results _closingFromReply(const Json &reply, const QSet<QString> &godownKeys,
                                     const QStringList &itemNames);
    static Results _filterGodowns(const Results &results, const QSet<QString> &godownKeys);

private:
    QCoro::Task<AskZuvoResult> compute(AskZuvoDecoded decoded, QString companyGuid);
    QCoro::Task<std::optional<_CompanyCtx>> _loadCompany(QString companyGuid);

    std::unique_ptr<StockValuationService> m_valuation;
    AskZuvoStockPorts m_ports;
};

} // namespace zuvo::free_form
