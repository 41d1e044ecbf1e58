#pragma once
// App's side of the native plug-ins. The host registers one QObject per channel under a registry
// object that it publishes as the application property "zuvoPluginRegistry"; channels are found by
// name and called through Qt's meta-object system, so App never links the host's code.
//
// A channel object has the slot   invoke(quint64 id, QString method, QVariant arguments)
// and the signal                  reply(quint64 id, QVariant result, QString error)
// An empty error means success.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace zuvo {

class PluginException : public std::runtime_error
{
public:
    PluginException(const QString &channel, const QString &method, const QString &message);
    QString channel;
    QString method;
    QString error; // the channel's own error text (a platform code such as "CANCELED")
};

namespace channels {
inline constexpr const char *kWebViewWindow = "desktop_webview_window";
inline constexpr const char *kFilePicker = "file_picker";
inline constexpr const char *kFileSelector = "file_selector";
inline constexpr const char *kLocalNotifications = "local_notifications";
inline constexpr const char *kWebAuth = "web_auth";
inline constexpr const char *kDesktopNotifier = "desktop_notifier";
inline constexpr const char *kDirectories = "path_provider";
inline constexpr const char *kPrinting = "printing";
inline constexpr const char *kShare = "share";
inline constexpr const char *kPreferences = "shared_preferences";
inline constexpr const char *kSqliteChannel = "sqflite";
inline constexpr const char *kSqliteLibrary = "sqlite3_library";
inline constexpr const char *kUrlLauncher = "url_launcher";
inline constexpr const char *kWindowToFront = "window_to_front";
} // namespace channels

class PluginChannels
{
public:
    // The registry the host published, or the one a test installed.
    static QObject *registry();
    static void setRegistry(QObject *registry);

    static bool has(const QString &channel);
    static QStringList registeredChannels(); // in registration order

    // Calls a method and waits for its reply; throws PluginException on a missing channel or an error.
    static QCoro::Task<QVariant> invoke(QString channel, QString method, QVariant arguments = {});
};

// The host's save dialog with the bytes to write: the chosen path, or none when it was cancelled.
QCoro::Task<std::optional<QString>> saveThroughHost(QString title, QString fileName, QStringList extensions,
                                                    QByteArray bytes);

// The host's share sheet with a text (on a Linux desktop: the clipboard).
QCoro::Task<> shareTextThroughHost(QString text, QString subject = {});

} // namespace zuvo
