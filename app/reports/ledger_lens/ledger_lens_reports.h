#pragma once
// Ledger lens: one ledger's summary, statement, movement by voucher type and by counter ledger, and its open
// bills. The ledger is found by the binds "_ledger_guid" and "_ledger_name".

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class LedgerLensReports
{
public:
    explicit LedgerLensReports(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _ledgerSummary(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                              QString fromYmd);
    QCoro::Task<AskZuvoResult> _ledgerStatement(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                QString fromYmd);
    QCoro::Task<AskZuvoResult> _ledgerMovementByType(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd);
    QCoro::Task<AskZuvoResult> _ledgerMovementPivot(AskZuvoDecoded decoded, QString companyGuid,
                                                    QString toYmd, QString fromYmd);
    QCoro::Task<AskZuvoResult> _billwiseOutstandingDetail(AskZuvoDecoded decoded, QString companyGuid,
                                                          QString toYmd);

private:
    QCoro::Task<QString> _llResolveLedger(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                          QString name);

    ReportContext &m_context;
};

} // namespace zuvo
