#pragma once
// A small HTTP/1.1 server on loopback, one thread per connection, with keep-alive. It is our own so
// that the simulator can misbehave at the socket level on purpose: drop a connection before any
// reply, cut a reply short, or trickle it out slowly.

#include "xml_writer.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace zuvo::sim {

struct HttpRequest
{
    std::string method, path, query;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    std::string header(const std::string &lowerName) const;
    std::string queryValue(const std::string &name) const;
};

// The reply side of one exchange. Either respond() once, stream through a ReplyStream, or drop().
class HttpExchange
{
public:
    explicit HttpExchange(int fd) : m_fd(fd) {}

    bool respond(int status, const std::string &contentType, std::string_view body);
    // Resets the connection without a reply.
    void drop();
    // Ends the connection in the middle of a reply (an orderly close, so what was sent arrives).
    void hangUp();
    bool sendAll(std::string_view bytes);
    // Waits up to `bound` for the client to close its side; true once it has.
    bool waitUntilGone(std::chrono::milliseconds bound);
    bool closed() const { return m_closed; }
    void markClosed() { m_closed = true; }

private:
    int m_fd;
    bool m_closed = false;
};

// Streams a reply of unknown length: held in memory up to a limit and then sent with a
// Content-Length, or sent chunked once it grows past it. Optional misbehaviour: a pause between
// blocks, and a cut: the whole length announced, only its first bytes sent, then the connection closed.
class ReplyStream : public ReplySink
{
public:
    ReplyStream(HttpExchange &exchange, std::string contentType);

    void setTrickle(int pauseMs) { m_pauseMs = pauseMs; }
    void setCutAfter(uint64_t bytes) { m_cutAfter = bytes; }

    bool write(std::string_view block) override;
    // Ends the reply; false when the connection is gone (or was cut on purpose).
    bool finish();
    uint64_t bodyBytes() const { return m_sent + m_held.size(); }

private:
    bool sendChunk(std::string_view data);
    bool startChunked();

    HttpExchange &m_exchange;
    std::string m_contentType;
    std::string m_held;
    bool m_chunked = false;
    bool m_failed = false;
    uint64_t m_sent = 0;
    int m_pauseMs = 0;
    uint64_t m_cutAfter = UINT64_MAX;
};

class HttpServer
{
public:
    using Handler = std::function<void(const HttpRequest &, HttpExchange &)>;

    explicit HttpServer(Handler handler) : m_handler(std::move(handler)) {}

    // Binds 127.0.0.1:port (0 picks a free port); false with the error text when it cannot.
    bool listen(int port, std::string &error);
    int port() const { return m_port; }
    [[noreturn]] void run();

private:
    void serve(int fd);
    void serveConnection(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
};

} // namespace zuvo::sim
