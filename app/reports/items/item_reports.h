/*
 * Declares four coroutine reports that take a decoded request, a company and a date window and
 * give an AskZuvoResult. Their arguments come by value, so each coroutine keeps its own copies
 * while suspended.
 */
#pragma once
// Item analyses over the inventory lines of sales and purchase vouchers.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class ItemReports
{
public:
    explicit ItemReports(ReportContext &context) : m_context(context) {}

    // The window's end comes before its start, and both are QString, so swapped dates still
    // compile.
    QCoro::Task<AskZuvoResult> _itemFactAnalysis(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                 QString mode, bool purchase, QString fromYmd);
    QCoro::Task<AskZuvoResult> _itemQtyRate(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                            bool purchase, QString fromYmd);
    QCoro::Task<AskZuvoResult> _itemsForTopCustomers(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd);
    QCoro::Task<AskZuvoResult> _itemBills(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                          QString fromYmd);

private:
    // Not owned: the context must outlive this object and its running reports.
    ReportContext &m_context;
};

} // namespace zuvo
