#pragma once
// The shared state behind the notification bell: the list, loading and refreshing, marking read,
// and one banner per new unread notification.

#include "services/notifications/app_notification.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

namespace zuvo {

class NotificationsService : public QObject
{
    Q_OBJECT

public:
    static NotificationsService &instance();
    static inline const QString kLastBanneredKey = QStringLiteral("notifications_last_bannered_id");

    const QList<AppNotification> &notifications() const { return m_notifications; }
    bool loading() const { return m_loading; }
    bool refreshing() const { return m_refreshing; }
    int unread() const;

    QCoro::Task<> refresh();
    QCoro::Task<> markAllRead();
    QCoro::Task<> reset();
    QCoro::Task<> _bannerNewOnes(QList<AppNotification> list);
    // Makes every sign-out reset this state (start-up calls it; instance() does too).
    static void installSignOutHook();

signals:
    void changed();

private:
    NotificationsService() = default;
    QList<AppNotification> m_notifications;
    bool m_loading = false;
    bool m_refreshing = false;
};

} // namespace zuvo
