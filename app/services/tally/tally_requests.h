#pragma once
// Request texts for masters, the company list and the saved statements. Built from the same inputs
// they come out byte-identical, since capture files are found by a hash of the whole text.

#include <QString>

namespace zuvo {

class TallyRequests
{
public:
    static QString groups(const QString &companyName, qint64 alterId);
    // Dates as eight digits; the caller strips any "-".
    static QString ledgers(const QString &companyName, qint64 alterId, const QString &fromDate,
                           const QString &toDate);
    static QString stockItems(const QString &companyName, qint64 alterId);
    static QString stockGroups(const QString &companyName, qint64 alterId);
    static QString godowns(const QString &companyName, qint64 alterId);
    static QString voucherTypes(const QString &companyName, qint64 alterId);
    static QString companies();
    static QString reportEnvelope(const QString &reportName, const QString &companyName,
                                  const QString &fromDate, const QString &toDate);
};

} // namespace zuvo
