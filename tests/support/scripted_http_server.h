#pragma once
// A loopback HTTP server on the test's own event loop: records each request as it arrived (raw
// header lines in order, body) and answers from a script of replies, the last one repeating.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

namespace zuvo::test {

struct RecordedRequest
{
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased, in arrival order
    QByteArray body;
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct ScriptedReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
};

class ScriptedHttpServer : public QObject
{
public:
    ScriptedHttpServer();
    QString origin() const;
    void script(QList<ScriptedReply> replies)
    {
        m_replies = std::move(replies);
        m_next = 0;
    }
    void reply(ScriptedReply r) { script({std::move(r)}); }
    void replyOk(const QByteArray &dataJson) { reply({200, "{\"ok\":true,\"data\":" + dataJson + "}"}); }
    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Accepts connections but never answers (time-out cases).
    void setSilent(bool silent) { m_silent = silent; }

private:
    void onConnection();
    QTcpServer m_server;
    QList<ScriptedReply> m_replies;
    int m_next = 0;
    QList<RecordedRequest> m_requests;
    bool m_silent = false;
};

} // namespace zuvo::test
