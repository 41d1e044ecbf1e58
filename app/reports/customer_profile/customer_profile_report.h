#pragma once
// Customers ranked by their sales, one party's dealings (the items they buy, their bills of one
// kind, their months) and the customers who bought last financial year and have gone silent. Sales
// and customers are the customer book's; every view catches its own failure.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class CustomerProfileReport
{
public:
    explicit CustomerProfileReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _customerWiseSales(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                  QString fromYmd);
    QCoro::Task<AskZuvoResult> _customerItemProfile(AskZuvoDecoded decoded, QString companyGuid,
                                                    QString toYmd, QString fromYmd);
    QCoro::Task<AskZuvoResult> _inactiveCustomers(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                  QString fromYmd);

    // The question for another view of the profile; touches no database.
    static AskZuvoDecoded _profileDecode(const AskZuvoDecoded &decoded, const QString &view,
                                         const std::optional<QString> &basis = std::nullopt);

private:
    QCoro::Task<Json> _q(QString sql, Json args);
    QCoro::Task<AskZuvoResult> profilePeriod(AskZuvoDecoded decoded, QString companyGuid, QString party,
                                             QString from, QString to);
    QCoro::Task<AskZuvoResult> profileBills(AskZuvoDecoded decoded, QString companyGuid, QString party,
                                            QString from, QString to);
    QCoro::Task<AskZuvoResult> profileItems(AskZuvoDecoded decoded, QString companyGuid, QString party,
                                            QString from, QString to);

    ReportContext &m_context;
};

} // namespace zuvo
