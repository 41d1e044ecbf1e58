/*
 * Keeps one loader slot per deck and fills it with a coroutine that asks the backend and parses
 * the reply. The wire functions must run before a deck asks for its loader, as an unwired slot
 * reads as none. Wiring again simply replaces the loader.
 */
#include "decks/onb_deck_hosts.h"

#include "services/api/api_client.h"
#include "utils/clock.h"

namespace zuvo {

namespace {

// The function-local static is built on first use, so wiring does not depend on the order in which
// globals are set up. The returned reference is what lets callers fill or empty the slot.
std::optional<OnbCollectionsLoader> &collectionsSlot()
{
    static std::optional<OnbCollectionsLoader> slot;
    return slot;
}

std::optional<OnbOutflowLoader> &outflowSlot()
{
    static std::optional<OnbOutflowLoader> slot;
    return slot;
}

// Failures of the call and of the reading pass to the deck unchanged.
QCoro::Task<OnbCollectionsSnapshot> loadCollections(QString companyGuid, int days)
{
    const Json params = onbDeckParams(companyGuid, days);
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getOnbCollections"), params);
    co_return OnbCollectionsSnapshot::fromJson(data);
}

QCoro::Task<OnbOutflowSnapshot> loadRunway(QString companyGuid, int days)
{
    const Json params = onbDeckParams(companyGuid, days);
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getOnbOutflow"), params);
    co_return OnbOutflowSnapshot::fromJson(data);
}

} // namespace

Json onbDeckParams(const QString &companyGuid, int days)
{
    // Read once, so year, month and day belong to the same date even around midnight. 6 August
    // 2026 becomes "20260806".
    const QDate today = Clock::instance().now().date();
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

std::optional<QCoro::Task<OnbOutflowSnapshot>> OnbOutflowHost::take(QString companyGuid)
{
    if (!outflowSlot())
        return std::nullopt;
    return (*outflowSlot())(std::move(companyGuid), 28);
}

void OnbOutflowHost::resetForTest()
{
    collectionsSlot().reset();
    outflowSlot().reset();
}

void wireOnbOutflow()
{
    outflowSlot() = OnbOutflowLoader(&loadRunway);
}

} // namespace zuvo
