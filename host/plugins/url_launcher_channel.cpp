/*
 * Opens an address in the desktop's handler after checking its scheme against a fixed list. The
 * same isLaunchable test answers canLaunch and guards launch, so the two agree on every address.
 */
#include "plugins/url_launcher_channel.h"

#include <QDesktopServices>

namespace zuvo::host {

bool UrlLauncherChannel::isLaunchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                             scheme == QLatin1String("mailto"));
}

void UrlLauncherChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    const QUrl url(arguments.value(QStringLiteral("url")).toString());
    if (method == QLatin1String("canLaunch")) {
        respond(id, isLaunchable(url));
    } else if (method == QLatin1String("launch")) {
        if (!isLaunchable(url)) {
            fail(id, QStringLiteral("Only web and mail addresses can be opened"));
            return;
        }
        // A refused scheme is a failure reply, whereas an openUrl that does not succeed is
        // answered as false.
        respond(id, QDesktopServices::openUrl(url));
    } else {
        unknownMethod(id, method);
    }
}

} // namespace zuvo::host
