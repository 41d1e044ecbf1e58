/*
 * Answers a decoded question about one company through a single public coroutine, with private
 * coroutines for the separate views that share its result type, so a view's answer can be handed
 * back unchanged. The date, percentage and drill helpers are static and need no report instance,
 * while the coroutines are members and can reach the shared context.
 */
#pragma once
// Business pulse: daily, giveaways, records, bill size and the voucher lists behind them.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class BusinessPulseReport
{
public:
    explicit BusinessPulseReport(ReportContext &context) : m_context(context) {}

    // Arguments are taken by value so the coroutine frame owns them across suspensions; the report
    // object itself is not copied and must outlive the task.
    QCoro::Task<AskZuvoResult> _businessPulse(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                              QString fromYmd);
    // The bill-size change text of a current figure against an earlier one ("+20.0%", "—").
    static QString _pulsePct(double current, double earlier);

    // The month and drill helpers the pulse's rows are written with.
    static AskZuvoDecoded _pulseDrill(const QString &from, const QString &title, const QString &to,
                                      const QString &kind = QString());
    static QString _pulseMonthStart(const QString &ymd);
    static QString _pulseMonthEnd(const QString &ymd);
    static QString _pulsePrevMonthStart(const QString &ymd);
    static QString _pulseMonthLabel(const QString &ymd);
    static qint64 _pulseDaysInclusive(const QString &from, const QString &to);

private:
    QCoro::Task<AskZuvoResult> _pulseDaily(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded decoded,
                                           QString companyGuid, QString toYmd);
    // Of the private views, this one alone receives fromYmd as well as toYmd.
    QCoro::Task<AskZuvoResult> _pulseGiveaways(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded decoded,
                                               QString companyGuid, QString toYmd, QString fromYmd);
    // Takes no dates, so the caller's range cannot narrow it.
    QCoro::Task<AskZuvoResult> _pulseRecords(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded decoded,
                                             QString companyGuid);
    QCoro::Task<AskZuvoResult> _pulseBillSize(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded decoded,
                                              QString companyGuid, QString toYmd);
    QCoro::Task<AskZuvoResult> _pulseVouchers(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded decoded,
                                              QString companyGuid, QString toYmd);
    static AskZuvoResult _pulseDetailResult(const AskZuvoDecoded &decoded, const Json &rows,
                                            const QString &title, const QString &basis);
    // Both sql and args are non-const references, so placeholders and bound values must stay in
    // step with what the caller adds.
    static void _writePulseSalesCtes(QString &sql, Json &args, const QString &companyGuid,
                                     const QString &from, const QString &to);

    // Held by reference, not owned: the context must outlive this report and its unfinished tasks.
    ReportContext &m_context;
};

} // namespace zuvo
