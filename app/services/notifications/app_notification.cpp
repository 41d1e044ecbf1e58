/*
 * Builds a notification from one JSON map and turns the map down only when its id cannot be read.
 */
#include "services/notifications/app_notification.h"

#include "models/api/api_reading.h"

namespace zuvo {

std::optional<AppNotification> AppNotification::tryFrom(const Json &map)
{
    AppNotification n;
    const auto id = map.find("id");
    if (id != map.end() && id->is_number_integer()) {
        n.id = id->get<qint64>();
    } else {
        bool ok = false;
        // A missing id becomes an empty text, which does not convert, so it is rejected like a
        // malformed one.
        n.id = (id == map.end() ? QString() : api::textOf(*id)).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    n.kind = api::text(map, "kind");
    n.title = api::text(map, "title");
    n.body = api::text(map, "body");
    n.companyGuid = api::text(map, "company_guid");
    const auto read = map.find("read");
    // Only a JSON true counts as read; 1 or "true" leaves the notification unread.
    n.read = read != map.end() && read->is_boolean() && read->get<bool>();
    const QDateTime created = QDateTime::fromString(api::text(map, "created_at"), Qt::ISODateWithMs);
    if (created.isValid())
        n.createdAt = created;
    return n;
}

} // namespace zuvo
