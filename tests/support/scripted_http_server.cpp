/*
 * Gathers each connection's bytes until a whole request is there, records it, then answers from
 * the script. All connections share one reply position, so replies follow the order in which
 * requests complete, whichever socket brought them. Nothing is served unless the test's event loop
 * runs.
 */
#include "support/scripted_http_server.h"

#include <QTcpSocket>
#include <memory>

namespace zuvo::test {

// Matches exact bytes against lower-cased names, so ask in lower case. The first of repeated
// headers wins; an absent one reads like an empty one, which hasHeader tells apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n == name)
            return v;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first == name)
            return true;
    return false;
}

ScriptedHttpServer::ScriptedHttpServer()
{
    // Port 0 has the system pick a free one, so servers running side by side don't collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onConnection);
}

QString ScriptedHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void ScriptedHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Lives as long as the connection's handler, since one request may arrive over several
        // reads.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            RecordedRequest req;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.path = first.value(1);
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                req.headers.append({name, value});
                if (name == "content-length")
                    length = value.toLongLong();
            }
            // With the blank line at 50 and a length of 10, waits for 64 bytes; the headers are
            // parsed afresh on the next read.
            if (buffer->size() < end + 4 + length)
                return;
            req.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            m_requests.append(req);
            // The request is already recorded, and the script does not advance.
            if (m_silent)
                return;
            // With two replies, a third request has m_next 2, capped to index 1.
            const ScriptedReply r = m_replies.isEmpty()
                                        ? ScriptedReply{200, "{\"ok\":true}"}
                                        : m_replies.value(qMin(m_next, int(m_replies.size()) - 1));
            ++m_next;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) +
                             " X\r\nContent-Type: " + r.contentType +
                             "\r\nContent-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n" + r.body;
            socket->write(out);
        });
    }
}

} // namespace zuvo::test
