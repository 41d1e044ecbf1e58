#pragma once
// Months of stock closing that a sync could not fetch, remembered per company until a later sync
// fetches them again. The key carries the company GUID, so purging the company's keys forgets it.

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

class StockClosingRefetch
{
public:
    StockClosingRefetch() = delete;

    // The first day (yyyymmdd) of the earliest month still to fetch again, if any.
    static std::optional<QString> pendingSince(const QString &companyGuid);
    // After a closing step: the month ends (yyyymmdd) that failed, or none, which clears the memory.
    static void remember(const QString &companyGuid, const QStringList &failedMonthEnds);
    // Adds a day (yyyymmdd) whose month on must be fetched again, keeping the earlier of it and what
    // is already remembered.
    static void rememberSince(const QString &companyGuid, const QString &ymd);

private:
    static QString key(const QString &companyGuid);
};

} // namespace zuvo
