/*
 * Keeps the notification list in memory and brings it up to date from the backend, one refresh at
 * a time. Each refresh replaces the list, then shows banners for unread entries above the highest
 * id bannered so far, a mark kept in the preferences store. Marking all read changes the list
 * first and tells the backend after. Failures of those backend calls are logged, and changed()
 * tells viewers to read the state again.
 */
#include "services/notifications/notifications_service.h"

#include "platform/preferences_store.h"
#include "services/auth/auth_service.h"
#include "services/notifications/local_notification_service.h"
#include "services/notifications/notifications_api.h"
#include "utils/log.h"

#include <algorithm>

namespace zuvo {

NotificationsService &NotificationsService::instance()
{
    static NotificationsService *service = [] {
        installSignOutHook();
        return new NotificationsService();
    }();
    return *service;
}

void NotificationsService::installSignOutHook()
{
    // instance() runs only when a sign-out fires, so setting the hook while the singleton is still
    // being built does not enter its initialiser again.
    AuthService::setSignOutHook([] { instance().reset(); });
}

int NotificationsService::unread() const
{
    return int(std::count_if(m_notifications.begin(), m_notifications.end(),
                             [](const AppNotification &n) { return !n.read; }));
}

QCoro::Task<> NotificationsService::refresh()
{
    // An overlapping call returns at once, without waiting for the running refresh.
    if (m_refreshing)
        co_return;
    m_refreshing = true;
    if (m_notifications.isEmpty()) {
        m_loading = true;
        emit changed();
    }
    try {
        QList<AppNotification> list = co_await NotificationsApi::instance().list();
        m_notifications = list;
        co_await _bannerNewOnes(list);
    } catch (const std::exception &e) {
        log::line(log::kNotify,
                  QStringLiteral("refresh failed: ") + log::redact(QString::fromUtf8(e.what())));
    }
    m_loading = false;
    m_refreshing = false;
    emit changed();
}

QCoro::Task<> NotificationsService::_bannerNewOnes(QList<AppNotification> list)
{
    auto &prefs = PreferencesStore::instance();
    // With a stored mark of 40, unread 43 and 42 and read 41 give banners for 42 and 43, and the
    // mark becomes 43.
    const qint64 last = prefs.integer(kLastBanneredKey, 0);
    QList<AppNotification> fresh;
    for (const AppNotification &n : list)
        if (!n.read && n.id > last)
            fresh.append(n);
    if (fresh.isEmpty())
        co_return;
    // Ascending order makes the last entry the highest id, which the new mark below relies on.
    std::sort(fresh.begin(), fresh.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    for (const AppNotification &n : fresh) {
        try {
            const std::optional<QString> payload =
                n.companyGuid.isEmpty() ? std::nullopt : std::optional<QString>(n.companyGuid);
            co_await LocalNotificationService::showNow(n.id, n.title, n.body, payload);
        } catch (const std::exception &e) {
            log::line(log::kNotify,
                      QStringLiteral("banner failed for %1: %2").arg(n.id).arg(QString::fromUtf8(e.what())));
        }
    }
    // The mark moves past banners that failed too, so they are not tried again.
    prefs.setValue(kLastBanneredKey, fresh.last().id);
}

QCoro::Task<> NotificationsService::markAllRead()
{
    // Ids are gathered before the loop below marks the entries, as none would be unread after it.
    QList<qint64> ids;
    for (const AppNotification &n : m_notifications)
        if (!n.read)
            ids.append(n.id);
    if (ids.isEmpty())
        co_return;
    for (AppNotification &n : m_notifications)
        if (!n.read)
            n = n.markedRead();
    emit changed();
    try {
        co_await NotificationsApi::instance().markRead(ids);
    } catch (const std::exception &e) {
        log::line(log::kNotify,
                  QStringLiteral("markRead failed: ") + log::redact(QString::fromUtf8(e.what())));
    }
}

QCoro::Task<> NotificationsService::reset()
{
    m_notifications.clear();
    // With the old mark still stored, another account whose ids are lower would get no banners.
    PreferencesStore::instance().remove(kLastBanneredKey);
    emit changed();
    co_return;
}

} // namespace zuvo
