#include "services/notifications/local_notification_service.h"

#include "services/platform/plugin_channels.h"

#include <QVariantMap>

namespace zuvo {

QCoro::Task<> LocalNotificationService::init()
{
    // The desktop host shows banners without asking; it answers "initialize" once it is ready.
    co_await PluginChannels::invoke(QString::fromLatin1(channels::kLocalNotifications), QStringLiteral("initialize"));
}

QCoro::Task<> LocalNotificationService::showNow(qint64 id, QString title, QString body, std::optional<QString> payload)
{
    QVariantMap args{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("body"), body}};
    args.insert(QStringLiteral("payload"), payload ? QVariant(*payload) : QVariant());
    co_await PluginChannels::invoke(QString::fromLatin1(channels::kLocalNotifications), QStringLiteral("show"), args);
}

} // namespace zuvo
