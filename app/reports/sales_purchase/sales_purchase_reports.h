/*
 * Declares coroutine reports that each hand back an AskZuvoResult and share one ReportContext,
 * held by reference and not owned. That context must outlive the object, and both must outlive a
 * task still running, since a suspended method may read m_context when it resumes. Request,
 * company and dates are passed by value, so callers needn't keep theirs alive.
 */
#pragma once
// Sales and purchase: the value breakdown, the rankings by ledger, GSTIN and area, the voucher and vendor
// lists.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class SalesPurchaseReports
{
public:
    explicit SalesPurchaseReports(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _salesPurchaseValue(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                   QString fromYmd);
    QCoro::Task<AskZuvoResult> _dimensionRanking(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                 QString dimension, bool purchase, QString fromYmd,
                                                 QString grain = QStringLiteral("pincode"));
    QCoro::Task<AskZuvoResult> _voucherWise(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                            bool purchase, QString fromYmd);
    QCoro::Task<AskZuvoResult> _vendorWisePurchase(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                   QString fromYmd);

private:
    ReportContext &m_context;
};

} // namespace zuvo
