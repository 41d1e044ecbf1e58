/*
 * Each POST is recorded and given its status and body on an httplib thread, while the test
 * configures and reads the same state under one mutex. The constructor returns once the server is
 * running, so url() can be used at once. After holdReplies(), requests wait on a condition
 * variable until the destructor sets stopping.
 */
#include "support/fake_tally_server.h"

#include <algorithm>
#include <condition_variable>
#include <httplib.h>
#include <thread>

namespace zuvo::test {

struct FakeTallyServer::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable closing;
    bool held = false;
    bool stopping = false;
    int status = 200;
    QByteArray body;
    std::function<std::pair<int, QByteArray>(const QByteArray &)> handler;
    QList<FakeTallyRequest> requests;
};

FakeTallyServer::FakeTallyServer() : m(std::make_unique<Impl>())
{
    m->server.Post(".*", [this](const httplib::Request &req, httplib::Response &res) {
        int status;
        QByteArray body;
        const QByteArray requestBody = QByteArray::fromStdString(req.body);
        {
            std::lock_guard lock(m->mutex);
            m->requests.append(
                {QString::fromStdString(req.path), requestBody,
                 QByteArray::fromStdString(req.get_header_value("Content-Type")),
                 QByteArray::fromStdString(req.get_header_value("Access-Control-Allow-Origin"))});
            // Status and body are settled before the wait below, so a reply() made while this
            // request is held affects later requests only.
            status = m->status;
            body = m->body;
            // The handler runs with the mutex held, so it must not call reply(), requests() or
            // another method that locks it, which would deadlock. Its pair replaces the values
            // copied above.
            if (m->handler)
                std::tie(status, body) = m->handler(requestBody);
        }
        {
            std::unique_lock lock(m->mutex);
            m->closing.wait(lock, [this] { return !m->held || m->stopping; });
        }
        res.status = status;
        res.set_header("Connection", "close"); // lets the server stop without waiting on keep-alive
        // Sent with its length and never compressed, as Tally sends it: a body set whole is
        // compressed by httplib whenever the client accepts it, at brotli's slowest quality, which
        // took seconds a reply of a few hundred kilobytes.
        auto text = std::make_shared<std::string>(body.toStdString());
        if (text->empty()) { // a provider of no length would be read until the connection closes
            res.set_content(std::string(), "text/xml; charset=utf-8");
            return;
        }
        // The provider runs after this handler has returned, possibly several times, so the lambda
        // shares ownership of the text. With 10 bytes, offset 8 and length 4, it writes the last
        // 2.
        res.set_content_provider(text->size(), "text/xml; charset=utf-8",
                                 [text](size_t offset, size_t length, httplib::DataSink &out) {
                                     return out.write(text->data() + offset,
                                                      std::min(length, text->size() - offset));
                                 });
    });
    // The system picks a free port, and it is stored before the thread starts, so url() never
    // needs the lock.
    m->port = m->server.bind_to_any_port("127.0.0.1");
    m->thread = std::thread([this] { m->server.listen_after_bind(); });
    while (!m->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeTallyServer::~FakeTallyServer()
{
    {
        std::lock_guard lock(m->mutex);
        // Set before stop() and join(): a held request would otherwise keep its worker waiting,
        // and join() would not return.
        m->stopping = true;
    }
    m->closing.notify_all();
    m->server.stop();
    m->thread.join();
}

QString FakeTallyServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m->port);
}

void FakeTallyServer::reply(int status, QByteArray body)
{
    std::lock_guard lock(m->mutex);
    m->status = status;
    m->body = std::move(body);
}

void FakeTallyServer::holdReplies()
{
    std::lock_guard lock(m->mutex);
    m->held = true;
}

void FakeTallyServer::setHandler(std::function<std::pair<int, QByteArray>(const QByteArray &)> handler)
{
    std::lock_guard lock(m->mutex);
    m->handler = std::move(handler);
}

QList<FakeTallyRequest> FakeTallyServer::requests() const
{
    std::lock_guard lock(m->mutex);
    return m->requests;
}

} // namespace zuvo::test
