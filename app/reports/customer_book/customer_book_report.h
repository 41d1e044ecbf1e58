#pragma once
// The customer book: who is new, how long customers take to pay, who is past the credit limit set
// in Tally, how much of the sales comes from repeat buyers and who is buying less than a year ago.
// Two binds pick the view through one fixed table; every view catches its own failure and answers
// the family's failure result, so a broken store never fails the engine's run.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <vector>

namespace zuvo {

class CustomerBookReport
{
public:
    explicit CustomerBookReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _customerBook(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                             QString fromYmd);

    // One row of the dispatch: the bind it tests, the values that pass, the method reached.
    struct Route
    {
        const char *bind;
        std::vector<const char *> values; // empty: every value passes (the default view)
        const char *method;
    };
    static const std::vector<Route> &routes();
    // The method the question's binds reach, by the table's first row that passes.
    static const Route &_cbRouteFor(const AskZuvoDecoded &decoded);

    // The follow-up question of a related chip; touches no database.
    static AskZuvoDecoded _cbDetailDecode(const AskZuvoDecoded &decoded, const QString &detail,
                                          const QString &from, const QString &party, const QString &title,
                                          const QString &to, const Json &extra = Json::object());

    QCoro::Task<AskZuvoResult> _cbNewCustomers(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                               QString to);
    QCoro::Task<AskZuvoResult> _cbDaysToPay(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                            QString to);
    QCoro::Task<AskZuvoResult> _cbCreditLimit(AskZuvoDecoded decoded, QString companyGuid, QString to);
    QCoro::Task<AskZuvoResult> _cbRepeatShare(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                              QString to);
    QCoro::Task<AskZuvoResult> _cbDeclining(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                            QString to);

    // The drills a related chip opens: one customer's bills with what was received against each, their
    // bill-to-receipt settlements, the repeat or one-time buyers, and one customer's year by month
    // against the same window a year earlier (the balance as on `asOn`, the run's own date).
    QCoro::Task<AskZuvoResult> _cbDetailVouchers(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                                 QString to);
    QCoro::Task<AskZuvoResult> _cbDetailSettlements(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                                    QString to);
    QCoro::Task<AskZuvoResult> _cbDetailSectionParties(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString from, QString to);
    QCoro::Task<AskZuvoResult> _cbDetailMonths(AskZuvoDecoded decoded, QString asOn, QString companyGuid,
                                               QString from, bool quarters, QString to);

    // Halfway from `from` to `to` in whole days; the from text when either is no date.
    static QString _cbMidpointYmd(const QString &from, const QString &to);
    // The same day `years` later; 29 February becomes 28 February.
    static QString _cbShiftYear(const QString &ymd, int years);

    // Every view's failure: the debug line and the notice, nothing else.
    static AskZuvoResult _cbFailure(std::exception_ptr error);

private:
    QCoro::Task<Json> _q(QString sql, Json args);

    ReportContext &m_context;
};

} // namespace zuvo
