#pragma once
// Profit and loss: the movement of the expense or income ledgers (or of the ledgers under a named
// group) over a window by one dimension, two periods of it side by side, and two ledgers side by
// side. Both comparisons are built on the movement. Every bind reaches SQL as a bound argument; the
// grouping expressions come from the fixed dimension table.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

// One row of the dimension table: what a row groups by, the same with its column label attached,
// and the label.
struct PlDimParts
{
    QString expression;
    QString selectExpression;
    QString label;
    bool isTime = false;
};

class ProfitLossReport
{
public:
    explicit ProfitLossReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _plMovement(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                           QString fromYmd);
    QCoro::Task<AskZuvoResult> _plComparePeriods(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                 QString fromYmd);
    QCoro::Task<AskZuvoResult> _plCompareEntities(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                  QString fromYmd);

    // Any key not in the table groups as "ledger".
    static PlDimParts _plDimParts(const QString &dim);
    static QString _plTitle(const QString &measure, const QString &dim, const QString &from,
                            const QString &to);

private:
    ReportContext &m_context;
};

} // namespace zuvo
