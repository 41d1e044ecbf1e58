#pragma once
// Flows and payments: the payment and receipt line facts of a window and the view the question
// chooses of them (totals, grouped, monthly flow, a comparison with the prior window).

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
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

    // The chosen view's figures, folded from the window's facts as they are read.
    class PrFold;

private:
    QCoro::Task<> _paymentReceiptFold(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                      QString typeLabel, QString from, QString to,
                                      std::shared_ptr<PrFold> fold);
    // The fold that the question's view needs (the compare's prior window takes one too).
    static std::shared_ptr<PrFold> _paymentReceiptFoldFor(const AskZuvoDecoded &decoded,
                                                          const AskZuvoPaymentReceiptSpec &spec,
                                                          const QString &ledger, const QString &from,
                                                          const QString &to);
    static AskZuvoPaymentReceiptSpec _paymentReceiptEffectiveSpec(const AskZuvoPaymentReceiptSpec &spec,
                                                                  const QString &ledgerName);
    static QString _paymentReceiptRole(const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupValue(const Json &fact, const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupColumn(const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupLabel(const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptBasis(const QString &typeLabel, const AskZuvoPaymentReceiptSpec &spec,
                                        const QString &ledgerName);
    static QStringList _paymentReceiptKpiMeasures();
    static QStringList _paymentReceiptChartMeasures();
    static QString _monthLabel(const QString &key);
    // The chosen view shaped from the window's folded facts (and the prior window's, for a comparison).
    static AskZuvoResult _paymentReceiptView(const AskZuvoDecoded &decoded,
                                             const AskZuvoPaymentReceiptSpec &spec, const QString &ledgerName,
                                             const QString &from, const QString &to, const PrFold &facts,
                                             const PrFold &priorFacts);

    ReportContext &m_context;
};

} // namespace zuvo
