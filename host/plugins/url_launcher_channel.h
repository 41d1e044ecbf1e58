#pragma once
#include "method_channel.h"

#include <QUrl>

namespace zuvo::host {

// "launch" {url}: opens web and mail addresses in the desktop's handler; other schemes are refused
// so a text from outside can never start a local program.
class UrlLauncherChannel : public MethodChannel
{
    Q_OBJECT
public:
    using MethodChannel::MethodChannel;
    static bool isLaunchable(const QUrl &url);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;
};

} // namespace zuvo::host
