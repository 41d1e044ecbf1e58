#pragma once
// Flows and payments: the payment and receipt line facts of a window and the view the question
// chooses of them (totals, grouped, monthly flow, a comparison with the prior window).

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

class PaymentReceiptReport
{
public:
    explicit PaymentReceiptReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _paymentReceiptLineFact(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString toYmd, QString fromYmd);

    // Every yyyymm from the from date's month to the to date's, both included (the cash-flow months too).
    static QStringList _monthKeysBetween(const QString &from, const QString &to);

    // The filtered facts point into the fetched rows, which outlive them: the rows of a window are
    // many and wide.
    using PrFacts = std::vector<const Json *>;

private:
    QCoro::Task<Json> _paymentReceiptFactRows(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                              QString typeLabel, QString from, QString to);
    static AskZuvoPaymentReceiptSpec _paymentReceiptEffectiveSpec(const AskZuvoPaymentReceiptSpec &spec,
                                                                  const QString &ledgerName);
    static QString _paymentReceiptRole(const AskZuvoPaymentReceiptSpec &spec);
    static PrFacts _paymentReceiptFilteredRows(const Json &facts, const AskZuvoPaymentReceiptSpec &spec,
                                               const QString &ledgerName, bool forceAllLines = false);
    static QString _paymentReceiptGroupValue(const Json &fact, const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupColumn(const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupLabel(const AskZuvoPaymentReceiptSpec &spec);
    static Json _paymentReceiptGroupedRows(const PrFacts &facts, const AskZuvoPaymentReceiptSpec &spec,
                                           const QString &valueColumn);
    static Json _paymentReceiptGroupedFlowRows(const PrFacts &facts, const AskZuvoPaymentReceiptSpec &spec);
    static Json _paymentReceiptMonthlyFlowRows(const PrFacts &facts, const QString &from, const QString &to);
    static qint64 _paymentReceiptVoucherCount(const PrFacts &facts);
    static double _paymentReceiptSum(const PrFacts &facts);
    static QString _paymentReceiptBasis(const QString &typeLabel, const AskZuvoPaymentReceiptSpec &spec,
                                        const QString &ledgerName);
    static QStringList _paymentReceiptKpiMeasures();
    static QStringList _paymentReceiptChartMeasures();
    static QString _monthLabel(const QString &key);
    // The chosen view shaped from the window's line facts (and the prior window's, for a comparison).
    static AskZuvoResult _paymentReceiptView(const AskZuvoDecoded &decoded,
                                             const AskZuvoPaymentReceiptSpec &spec, const QString &ledgerName,
                                             const QString &from, const QString &to, const Json &facts,
                                             const Json &priorFacts);

    ReportContext &m_context;
};

} // namespace zuvo
