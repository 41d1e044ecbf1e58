#pragma once
// TDS as the company's own books carry it: the payable ledgers' health, the TDS others deducted on
// the company, deducted against deposited by month, whom TDS was deducted from, parties billed
// again after their last deduction, the section 194Q watch and one party's deductions. TDS ledgers
// are found by name inside one side's group tree; the section is read from the ledger's name. Any
// failure after the window is settled answers "TDS check failed: …".

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class TdsCheckReport
{
public:
    explicit TdsCheckReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _tdsCheck(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                         QString fromYmd);

    // "WITH RECURSIVE sideGrp(gg) AS (...), tdsLed(lg, ln, sec) AS (...)": the side's group tree
    // ("Current Assets" when `assetSide`, else "Current Liabilities") and its TDS ledgers with their
    // sections; five arguments appended.
    static void _writeTdsLedCtes(QString &sql, Json &args, bool assetSide, const QString &companyGuid);
    // ", tLines ..., ded(dg, dn, sec, amt, dt, vg)": the deduction set of the window over tdsLed;
    // five arguments appended.
    static void _writeTdsDedCtes(QString &sql, Json &args, const QString &companyGuid, const QString &from,
                                 const QString &to);

private:
    struct Window
    {
        QString from, to, period;
    };
    QCoro::Task<AskZuvoResult> ledgerView(AskZuvoDecoded decoded, QString companyGuid, Window w, bool onUs);
    QCoro::Task<AskZuvoResult> challanView(AskZuvoDecoded decoded, QString companyGuid, Window w);
    QCoro::Task<AskZuvoResult> q194qView(AskZuvoDecoded decoded, QString companyGuid, Window w);
    QCoro::Task<AskZuvoResult> registerView(AskZuvoDecoded decoded, QString companyGuid, Window w,
                                            QString view);
    QCoro::Task<AskZuvoResult> stoppedView(AskZuvoDecoded decoded, QString companyGuid, Window w,
                                           QString view);
    QCoro::Task<AskZuvoResult> partyView(AskZuvoDecoded decoded, QString companyGuid, Window w);

    ReportContext &m_context;
};

} // namespace zuvo
