#pragma once
// The backend's notification list of the signed-in user.

#include "services/notifications/app_notification.h"

#include <QCoroTask>
#include <QList>

namespace zuvo {

class NotificationsApi
{
public:
    static NotificationsApi &instance();
    QCoro::Task<QList<AppNotification>> list();
    QCoro::Task<> markRead(QList<qint64> ids);

private:
    NotificationsApi() = default;
};

} // namespace zuvo
