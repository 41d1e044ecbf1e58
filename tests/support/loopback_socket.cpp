/*
 * Opens a TCP stream, sends raw bytes and reads until the peer closes. If the constructor fails,
 * the descriptor stays at -1, and sending or reading then returns at once with false or nothing. A
 * close is noticed only by reading, so closedWithin() reads and drops whatever arrives. postFrom()
 * joins these steps into one HTTP exchange.
 */
#include "support/loopback_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuvo::test {

LoopbackSocket::LoopbackSocket(const std::string &from, int port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0)
        return;
    sockaddr_in source{}, target{};
    source.sin_family = target.sin_family = AF_INET;
    target.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    // The source port is 0, so the system picks a free one. Binding must come before connect,
    // which would otherwise choose the source address itself.
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&source), sizeof source) != 0 ||
        ::connect(m_fd, reinterpret_cast<sockaddr *>(&target), sizeof target) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

LoopbackSocket::~LoopbackSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LoopbackSocket::send(const std::string &bytes)
{
    size_t sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
        // peer an error here instead of a SIGPIPE that would end the test.
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return m_fd >= 0;
}

std::string LoopbackSocket::readUntilClosed(std::chrono::milliseconds wait)
{
    std::string out;
    const auto until = std::chrono::steady_clock::now() + wait;
    while (m_fd >= 0 && !m_closed) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            m_closed = true;
        else
            out.append(buffer, size_t(n));
    }
    return out;
}

bool LoopbackSocket::closedWithin(std::chrono::milliseconds wait)
{
    readUntilClosed(wait);
    return m_closed;
}

LoopbackReply postFrom(const std::string &from, int port, const std::string &path, const std::string &body,
                       const std::string &headers)
{
    LoopbackSocket socket(from, port);
    // Each line in headers must end with \r\n, as Content-Length follows directly. Connection:
    // close asks the server to hang up after replying, so the read below need not last its 30
    // seconds.
    if (!socket.send("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                     "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body))
        return {};
    const std::string reply = socket.readUntilClosed(std::chrono::seconds(30));
    LoopbackReply out;
    // The prefix is 9 characters long, so "HTTP/1.1 404 Not Found" gives 404.
    if (reply.rfind("HTTP/1.1 ", 0) == 0)
        out.status = std::atoi(reply.c_str() + 9);
    const size_t split = reply.find("\r\n\r\n");
    if (split != std::string::npos)
        out.body = reply.substr(split + 4);
    return out;
}

} // namespace zuvo::test
