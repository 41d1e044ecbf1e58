/*
 * Runs a browser sign-in as a single pending request that is answered at most once: by its
 * callback, a timeout, a newer request or a browser that does not open. handle stores the id and
 * scheme and starts the timer. The callback comes in through receiveCallback, either called
 * directly or fed by one line on the local socket, which deliverCallback writes from another
 * process.
 */
#include "plugins/web_auth_channel.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QLocalSocket>

namespace zuvo::host {

WebAuthChannel::WebAuthChannel(const QString &name, QObject *registry) : MethodChannel(name, registry)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(10 * 60 * 1000);
    connect(&m_timeout, &QTimer::timeout, this, [this] { cancelPending(QStringLiteral("CANCELED")); });

    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // On Unix a socket file left behind by a crashed process makes listen() fail, so it is removed
    // first.
    QLocalServer::removeServer(serverName());
    m_server.listen(serverName());
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // readyRead can fire on part of a line; returning leaves the data buffered until
                // the newline arrives.
                if (!socket->canReadLine())
                    return;
                const QUrl url(QString::fromUtf8(socket->readLine().trimmed()));
                receiveCallback(url);
                socket->disconnectFromServer();
            });
        }
    });
}

// The listening and the delivering process must derive the same name. Hashing gives 12 hex digits
// whatever characters the user name holds.
QString WebAuthChannel::serverName()
{
    const QByteArray user = qEnvironmentVariable("USER", QStringLiteral("user")).toUtf8();
    return QStringLiteral("zuvo-web-auth-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(12));
}

bool WebAuthChannel::deliverCallback(const QUrl &callback)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(callback.toEncoded() + '\n');
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(2000);
    return true;
}

void WebAuthChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    if (method != QLatin1String("authenticate")) {
        unknownMethod(id, method);
        return;
    }
    const QUrl url(arguments.value(QStringLiteral("url")).toString());
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        fail(id, QStringLiteral("The sign-in address is not a web address"));
        return;
    }
    // This has to run before m_pending is set, or it would cancel the new request instead of the
    // old one.
    cancelPending(QStringLiteral("CANCELED"));
    m_pending = id;
    m_scheme = arguments.value(QStringLiteral("callbackUrlScheme"), QStringLiteral("zuvolink")).toString();
    m_timeout.start();
    if (!QDesktopServices::openUrl(url))
        cancelPending(QStringLiteral("The browser could not be opened"));
}

void WebAuthChannel::receiveCallback(const QUrl &callback)
{
    if (!m_pending || callback.scheme() != m_scheme)
        return;
    // The id is copied and the state cleared before answering, so a reply that leads back into
    // this object finds no request pending.
    const quint64 id = *m_pending;
    m_pending.reset();
    m_timeout.stop();
    respond(id, callback.toString(QUrl::FullyEncoded));
}

void WebAuthChannel::cancelPending(const QString &reason)
{
    if (!m_pending)
        return;
    const quint64 id = *m_pending;
    m_pending.reset();
    m_timeout.stop();
    fail(id, reason);
}

} // namespace zuvo::host
