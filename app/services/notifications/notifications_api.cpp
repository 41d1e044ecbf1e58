/*
 * Fetches the notification list and reports read ids through the shared API client; errors thrown
 * there pass on to the caller.
 */
#include "services/notifications/notifications_api.h"

#include "services/api/api_client.h"

namespace zuvo {

NotificationsApi &NotificationsApi::instance()
{
    static NotificationsApi api;
    return api;
}

QCoro::Task<QList<AppNotification>> NotificationsApi::list()
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listNotifications"));
    QList<AppNotification> out;
    const auto items = data.find("notifications");
    // A reply without a usable list counts as no notifications; below, a single unreadable entry
    // is dropped without losing the others.
    if (items == data.end() || !items->is_array())
        co_return out;
    for (const Json &item : *items)
        if (item.is_object())
            if (auto n = AppNotification::tryFrom(item))
                out.append(*n);
    co_return out;
}

QCoro::Task<> NotificationsApi::markRead(QList<qint64> ids)
{
    // With nothing to mark, no request is made.
    if (ids.isEmpty())
        co_return;
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(id);
    const Json params = {{"ids", list}};
    co_await ApiClient::instance().rpc(QStringLiteral("markNotificationsRead"), params);
}

} // namespace zuvo
