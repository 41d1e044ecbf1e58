#pragma once
// Trends and comparisons: the monthly trend of sales or purchases, and two periods, two parties or two items
// side by side.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class TrendReports
{
public:
    explicit TrendReports(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _periodTrend(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                            bool purchase, QString fromYmd);
    QCoro::Task<AskZuvoResult> _comparePeriods(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                               bool purchase, QString fromYmd);
    QCoro::Task<AskZuvoResult> _compareParties(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                               QString fromYmd);
    QCoro::Task<AskZuvoResult> _compareItems(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                             QString fromYmd);

private:
    ReportContext &m_context;
};

} // namespace zuvo
