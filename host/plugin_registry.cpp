/*
 * Holds the plug-in channels as QObject children of one registry and makes that registry reachable
 * through an application property. Channels are found by object name, so the names given here are
 * part of the contract with App.
 */
#include "plugin_registry.h"

#include "plugins/directories_channel.h"
#include "plugins/notifications_channel.h"
#include "plugins/preferences_channel.h"
#include "plugins/printing_channel.h"
#include "plugins/save_dialog_channel.h"
#include "plugins/share_channel.h"
#include "plugins/url_launcher_channel.h"
#include "plugins/web_auth_channel.h"
#include "plugins/window_to_front_channel.h"

#include <QCoreApplication>
#include <QWidget>

namespace zuvo::host {

PluginRegistry::PluginRegistry(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("zuvoPluginRegistry"));
}

void PluginRegistry::publish()
{
    // The property holds a plain pointer and does not keep the registry alive. The application
    // object must exist already.
    QCoreApplication::instance()->setProperty("zuvoPluginRegistry", QVariant::fromValue<QObject *>(this));
}

QStringList PluginRegistry::channelNames() const
{
    QStringList out;
    // children() lists objects in the order they were added, which gives registration order.
    for (QObject *child : children())
        out << child->objectName();
    return out;
}

void registerGeneratedPlugins(PluginRegistry *registry, QWidget *window)
{
    // Nothing keeps these pointers because MethodChannel passes the registry to QObject as parent,
    // which deletes them with it. An InertChannel answers each call with an error, so a caller
    // still gets a reply instead of waiting.
    new InertChannel(QStringLiteral("desktop_webview_window"), registry);
    new SaveDialogChannel(QStringLiteral("file_picker"), registry, window);
    new InertChannel(QStringLiteral("file_selector"), registry);
    new NotificationsChannel(QStringLiteral("local_notifications"), registry, window);
    new WebAuthChannel(QStringLiteral("web_auth"), registry);
    new InertChannel(QStringLiteral("desktop_notifier"), registry);
    new DirectoriesChannel(QStringLiteral("path_provider"), registry);
    new PrintingChannel(QStringLiteral("printing"), registry, window);
    new ShareChannel(QStringLiteral("share"), registry);
    new PreferencesChannel(QStringLiteral("shared_preferences"), registry);
    new InertChannel(QStringLiteral("sqflite"), registry);
    // Only brings the SQLite library, which this program links; nothing answers on it.
    new InertChannel(QStringLiteral("sqlite3_library"), registry);
    new UrlLauncherChannel(QStringLiteral("url_launcher"), registry);
    new WindowToFrontChannel(QStringLiteral("window_to_front"), registry, window);
}

} // namespace zuvo::host
