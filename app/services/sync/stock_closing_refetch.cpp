#include "services/sync/stock_closing_refetch.h"

#include "platform/preferences_store.h"

#include <algorithm>

namespace zuvo {

QString StockClosingRefetch::key(const QString &companyGuid)
{
    return QStringLiteral("stock_closing_refetch_since_") + companyGuid;
}

std::optional<QString> StockClosingRefetch::pendingSince(const QString &companyGuid)
{
    std::optional<QString> since = PreferencesStore::instance().optionalText(key(companyGuid));
    if (since && since->size() != 8)
        since.reset();
    return since;
}

void StockClosingRefetch::remember(const QString &companyGuid, const QStringList &failedMonthEnds)
{
    if (failedMonthEnds.isEmpty()) {
        PreferencesStore::instance().remove(key(companyGuid));
        return;
    }
    const QString earliest = *std::min_element(failedMonthEnds.begin(), failedMonthEnds.end());
    PreferencesStore::instance().setValue(key(companyGuid), earliest.left(6) + QStringLiteral("01"));
}

void StockClosingRefetch::rememberSince(const QString &companyGuid, const QString &ymd)
{
    if (ymd.size() < 6)
        return;
    const QString monthStart = ymd.left(6) + QStringLiteral("01");
    const std::optional<QString> pending = pendingSince(companyGuid);
    if (!pending || monthStart < *pending)
        PreferencesStore::instance().setValue(key(companyGuid), monthStart);
}

} // namespace zuvo
