#pragma once
// The closing stock's value as on a date: one figure, item by item, or opening against closing.
// The figures come from the engine's stock valuer (each item by its own costing method, or the
// Stock-in-Hand ledgers of a company without item-wise inventory), whose queries the engine logs
// as its own. A failure answers the empty result with its text; nothing is thrown.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"
#include "reports/stock/rav_oze_stock_valuation.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

class StockValuationReport
{
public:
    explicit StockValuationReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _stockValuation(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                               QString fromYmd);

    // The question's date when it is eight ASCII digits, else the engine's.
    static QString _svDate(const OptionalText &spec, const QString &engine);
    // "(12 average, 3 FIFO)": the labels by count, largest first, ties in the order first met.
    static QString _svMethodCounts(const std::vector<RavOzeStockItemValue> &items);

private:
    QCoro::Task<AskZuvoResult> _svItemWise(RavOzeStockValuation &valuer, AskZuvoDecoded decoded,
                                           QString companyGuid, QString view, QString asOn, QString from,
                                           QString openingCut, QStringList notes);
    QCoro::Task<AskZuvoResult> _svLedgers(RavOzeStockValuation &valuer, AskZuvoDecoded decoded,
                                          QString companyGuid, QString view, QString asOn, QString openingCut,
                                          QStringList notes);

    ReportContext &m_context;
};

} // namespace zuvo
