#pragma once
// A tiny HTTP server on 127.0.0.1 standing in for Tally in transport tests: answers every POST with
// the configured status and body (or what a handler returns) and records what it was sent.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace zuvo::test {

struct FakeTallyRequest
{
    QString path;
    QByteArray body;
    QByteArray contentType;
    QByteArray allowOrigin;
};

class FakeTallyServer
{
public:
    FakeTallyServer();
    ~FakeTallyServer();

    QString url() const;
    void reply(int status, QByteArray body);
    // Replies wait until the server goes: a client's time limit ends the request first, however slow
    // the machine.
    void holdReplies();
    // Answers by request body; replaces reply().
    void setHandler(std::function<std::pair<int, QByteArray>(const QByteArray &)> handler);

    QList<FakeTallyRequest> requests() const;
    int requestCount() const { return requests().size(); }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace zuvo::test
