#pragma once
// A TCP connection to a loopback server from a chosen loopback address (127.0.0.2, 127.0.0.3, …),
// for tests of limits a server keeps per sending address, and for senders no HTTP client imitates
// (a head that never ends).

#include <chrono>
#include <string>

namespace zuvo::test {

class LoopbackSocket
{
public:
    LoopbackSocket(const std::string &from, int port);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket &) = delete;
    LoopbackSocket &operator=(const LoopbackSocket &) = delete;

    bool connected() const { return m_fd >= 0; }
    bool send(const std::string &bytes);
    // What the server sent until it closed the connection or `wait` passed.
    std::string readUntilClosed(std::chrono::milliseconds wait);
    // Whether the server closed the connection (or reset it) within `wait`.
    bool closedWithin(std::chrono::milliseconds wait);

private:
    int m_fd = -1;
    bool m_closed = false;
};

// One HTTP/1.1 POST from `from`, answered with the status (0: no answer) and the body.
struct LoopbackReply
{
    int status = 0;
    std::string body;
};
LoopbackReply postFrom(const std::string &from, int port, const std::string &path, const std::string &body,
                       const std::string &headers = {});

} // namespace zuvo::test
