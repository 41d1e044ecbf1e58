/*
 * Resolves the application-support path from the host's plug-in or from Qt, and makes the folder
 * before handing the path back.
 */
#include "platform/app_directories.h"

#include "platform/plugin_channels.h"
#include "platform/private_files.h"

#include <QDir>
#include <QStandardPaths>

namespace zuvo {

QCoro::Task<QString> AppDirectories::applicationSupport()
{
    QString dir;
    if (PluginChannels::has(QString::fromLatin1(channels::kDirectories))) {
        const QVariant reply = co_await PluginChannels::invoke(
            QString::fromLatin1(channels::kDirectories), QStringLiteral("getApplicationSupportDirectory"));
        dir = reply.toString();
    }
    // Reached when the channel is not registered and also when its reply is null or not text, as
    // toString() then gives an empty string.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    PrivateFiles::makeFolder(dir);
    co_return dir;
}

} // namespace zuvo
