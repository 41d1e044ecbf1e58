#pragma once
// Banners of the operating system, through the host's notification plug-in.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class LocalNotificationService
{
public:
    static QCoro::Task<> init();
    static QCoro::Task<> showNow(qint64 id, QString title, QString body, std::optional<QString> payload);
};

} // namespace zuvo
