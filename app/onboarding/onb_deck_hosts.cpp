/*
 * Installs and hands out the loaders that fetch the collections and outflow snapshots from the
 * backend. Both slots start empty, so the wire functions must run before a deck can get a loader.
 * A load builds its parameters, awaits the ApiClient call and converts the reply with the
 * snapshot's fromJson.
 */
#include "onboarding/onb_deck_hosts.h"

#include "services/api/api_client.h"
#include "utils/clock.h"

namespace zuvo {

namespace {

std::optional<OnbCollectionsLoader> &collectionsSlot()
{
    static std::optional<OnbCollectionsLoader> slot;
    return slot;
}

std::optional<OnbRunwayLoader> &runwaySlot()
{
    static std::optional<OnbRunwayLoader> slot;
    return slot;
}

// Failures of the call and of the reading pass to the deck unchanged.
QCoro::Task<OnbCollectionsSnapshot> loadCollections(QString companyGuid, int days)
{
    const Json params = onbDeckParams(companyGuid, days);
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getOnbCollections"), params);
    co_return OnbCollectionsSnapshot::fromJson(data);
}

QCoro::Task<OnbRunwaySnapshot> loadRunway(QString companyGuid, int days)
{
    // Built before the wait, so "today" is the day the load began even if the reply arrives after
    // midnight.
    const Json params = onbDeckParams(companyGuid, days);
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getOnbOutflow"), params);
    co_return OnbRunwaySnapshot::fromJson(data);
}

} // namespace

Json onbDeckParams(const QString &companyGuid, int days)
{
    const QDate today = Clock::instance().now().date();
    // Padding with zeros keeps the text at eight characters: month 4 and day 7 end it with "0407".
    const QString ymd = QStringLiteral("%1%2%3")
                            .arg(today.year(), 4, 10, QLatin1Char('0'))
                            .arg(today.month(), 2, 10, QLatin1Char('0'))
                            .arg(today.day(), 2, 10, QLatin1Char('0'));
    return Json{{"companyGuid", companyGuid.toStdString()}, {"days", days}, {"today", ymd.toStdString()}};
}

const std::optional<OnbCollectionsLoader> &onbCollectionsLoader()
{
    return collectionsSlot();
}

void wireOnbCollections()
{
    collectionsSlot() = OnbCollectionsLoader(&loadCollections);
}

std::optional<QCoro::Task<OnbRunwaySnapshot>> OnbRunwayHost::take(QString companyGuid)
{
    if (!runwaySlot())
        return std::nullopt;
    // A failed load shows up as an exception from the task, so an empty result means only that
    // nothing is wired.
    return (*runwaySlot())(std::move(companyGuid), 28);
}

void OnbRunwayHost::resetForTest()
{
    collectionsSlot().reset();
    runwaySlot().reset();
}

void wireOnbRunway()
{
    runwaySlot() = OnbRunwayLoader(&loadRunway);
}

} // namespace zuvo
