/*
 * Declares three independent report coroutines that each run one query through a shared context
 * and answer a failed query with a failure result. Arguments are taken by value, so they live on
 * in the coroutine while it is suspended.
 */
#pragma once
// Returns measured apart: the summary, by item and by party.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class ReturnsReports
{
public:
    explicit ReturnsReports(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _returnsSummary(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                               QString fromYmd);
    QCoro::Task<AskZuvoResult> _returnsByItem(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                              QString fromYmd);
    QCoro::Task<AskZuvoResult> _returnsByParty(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                               QString fromYmd);

private:
    // Not owned and used after suspensions, so the context must outlive running tasks.
    ReportContext &m_context;
};

} // namespace zuvo
