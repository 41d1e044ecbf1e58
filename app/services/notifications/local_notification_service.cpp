/*
 * Sends the requests initialize and show to the host over one plug-in channel and waits for each
 * answer. Nothing is caught here, so whatever a call throws reaches the awaiting caller.
 */
#include "services/notifications/local_notification_service.h"

#include "platform/plugin_channels.h"

#include <QVariantMap>

namespace zuvo {

QCoro::Task<> LocalNotificationService::init()
{
    // The desktop host shows banners without asking; it answers "initialize" once it is ready.
    const QString channel = QString::fromLatin1(channels::kLocalNotifications);
    const QString method = QStringLiteral("initialize");
    co_await PluginChannels::invoke(channel, method);
}

QCoro::Task<> LocalNotificationService::showNow(qint64 id, QString title, QString body,
                                                std::optional<QString> payload)
{
    QVariantMap args{
        {QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("body"), body}};
    // The payload key is sent even when there is no payload, with an invalid QVariant as its
    // value, so each banner's map has the same four keys.
    args.insert(QStringLiteral("payload"), payload ? QVariant(*payload) : QVariant());
    const QString channel = QString::fromLatin1(channels::kLocalNotifications);
    const QString method = QStringLiteral("show");
    const QVariant arguments(args);
    co_await PluginChannels::invoke(channel, method, arguments);
}

} // namespace zuvo
