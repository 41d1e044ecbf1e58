#pragma once
#include "method_channel.h"

#include <QLocalServer>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace zuvo::host {

// "authenticate" {url, callbackUrlScheme}: opens the sign-in page in the browser and answers the
// callback address ("zuvolink://callback?...") once the desktop hands it back. The desktop's
// URL-scheme handler starts a second Zuvo with the address, which passes it here over a local socket
// that only this user can open. A new sign-in, or ten minutes without a callback, cancels the old one.
class WebAuthChannel : public MethodChannel
{
    Q_OBJECT
public:
    WebAuthChannel(const QString &name, QObject *registry);

    static QString serverName();
    // Called by a second instance; true when a running Zuvo took the address.
    static bool deliverCallback(const QUrl &callback);

    // Tests and the URL handler feed the callback directly.
    void receiveCallback(const QUrl &callback);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;

private:
    void cancelPending(const QString &reason);

    QLocalServer m_server;
    QTimer m_timeout;
    std::optional<quint64> m_pending;
    QString m_scheme;
};

} // namespace zuvo::host
