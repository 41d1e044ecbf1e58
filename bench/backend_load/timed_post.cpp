/*
 * Sends one POST over a fresh non-blocking TCP socket, notes the time at each stage, and takes the
 * reply apart into status, Server-Timing entries and body. One start time and one deadline run
 * through timedPost(): where the socket would block, waitFor() polls until it is ready or the
 * deadline has passed. headerValue() is used twice, first to learn from Content-Length where the
 * reply ends, later to fetch the text that serverTimingOf() splits. A failure fills `why` and
 * returns the reply as far as it got, with status still 0.
 */
#include "timed_post.h"

#include "call_times.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msFrom(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// False once `deadline` passed without the socket ready for `events`.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    // A signal can end poll early with EINTR; the loop then works out the time left afresh, so
    // interruptions don't extend the deadline.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0)
            return false;
        pollfd p{fd, events, 0};
        // The cast cuts to whole milliseconds, so 0.4 ms left reads as 0; the added 1 makes poll
        // sleep through that rest instead of returning at once and spinning.
        const int n = ::poll(&p, 1, int(left.count()) + 1);
        // An error or hang-up also makes poll return a positive count, so true means only that the
        // next socket call will not block.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

// Owns one descriptor and closes it on every return path of timedPost(). Copying is deleted
// because two owners would close the same number twice; a negative value, from a failed socket(),
// is held but not closed.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The value of header `name` in a reply head, or "" when it has none.
std::string headerValue(const std::string &head, const char *name)
{
    const size_t length = std::strlen(name);
    // Starting at the first CRLF skips the status line. In "HTTP/1.1 200 OK\r\nContent-Length:
    // 12\r\n\r\n" the first header starts at 17, its colon is at 31, and the value "12" is cut
    // from 33 up to the next CRLF.
    for (size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
        const size_t line = at + 2;
        const size_t end = head.find("\r\n", line);
        if (end == std::string::npos)
            break;
        // The length test comes first so that the colon is looked for inside this line. Names
        // match in either case, as HTTP header names do.
        if (end - line > length && head[line + length] == ':' &&
            ::strncasecmp(head.data() + line, name, length) == 0) {
            size_t from = line + length + 1;
            while (from < end && head[from] == ' ')
                ++from;
            return head.substr(from, end - from);
        }
        at = end;
    }
    return {};
}

// "read;dur=0.1, queue;dur=12.0" into its entries.
std::vector<std::pair<std::string, double>> serverTimingOf(const std::string &text)
{
    std::vector<std::pair<std::string, double>> entries;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = text.substr(at, end - at);
        const size_t semi = entry.find(';'), dur = entry.find("dur=");
        // An entry without a duration is left out. For " queue;dur=12.0" the name runs from 1 to
        // the semicolon at 6, and strtod reads from 11.
        if (semi != std::string::npos && dur != std::string::npos) {
            size_t from = entry.find_first_not_of(' ');
            entries.emplace_back(entry.substr(from, semi - from),
                                 std::strtod(entry.c_str() + dur + 4, nullptr));
        }
        at = end + 1;
    }
    return entries;
}

} // namespace

TimedReply timedPost(const std::string &from, int port, const std::string &target,
                     const std::vector<std::pair<std::string, std::string>> &headers, const std::string &body,
                     int timeoutSeconds)
{
    TimedReply reply;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(timeoutSeconds);
    Fd sock(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    sockaddr_in source{}, server{};
    // The source port stays 0, so the kernel picks a free one on the `from` address.
    source.sin_family = server.sin_family = AF_INET;
    server.sin_port = htons(uint16_t(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (sock.get() < 0 || inet_pton(AF_INET, from.c_str(), &source.sin_addr) != 1 ||
        ::bind(sock.get(), reinterpret_cast<sockaddr *>(&source), sizeof source) != 0) {
        reply.why = std::string("bind: ") + std::strerror(errno);
        return reply;
    }
    if (::connect(sock.get(), reinterpret_cast<sockaddr *>(&server), sizeof server) != 0 &&
        errno != EINPROGRESS) {
        reply.why = std::string("connect: ") + std::strerror(errno);
        return reply;
    }
    // The handshake gets ten seconds, as a client's connect time-out would give it.
    int error = 0;
    socklen_t length = sizeof error;
    // A non-blocking connect reports its outcome later: the socket turns writable on success and
    // on failure alike, and only SO_ERROR tells which.
    if (!waitFor(sock.get(), POLLOUT, std::min(deadline, start + std::chrono::seconds(10))) ||
        ::getsockopt(sock.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        reply.why = "connect: " + std::string(error ? std::strerror(error) : "timed out");
        return reply;
    }
    reply.connected = msFrom(start);
    tcp_info info{};
    length = sizeof info;
    // Read before any data is sent, so the retransmissions counted so far can only come from the
    // handshake.
    if (::getsockopt(sock.get(), IPPROTO_TCP, TCP_INFO, &info, &length) == 0)
        reply.synRetransmits = int(info.tcpi_total_retrans);

    std::string request = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n";
    for (const auto &[name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "\r\n";
    // as_const gives both pointers the same type, which the braced list needs.
    for (const std::string *part : {&std::as_const(request), &body})
        for (size_t done = 0; done < part->size();) {
            const ssize_t n = ::send(sock.get(), part->data() + done, part->size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += size_t(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!waitFor(sock.get(), POLLOUT, deadline)) {
                    reply.why = "send: timed out";
                    return reply;
                }
            } else {
                // The server may answer before it has read everything (a refusal): read that.
                break;
            }
        }
    reply.sent = msFrom(start);
    // Taken right after the last send, so the difference at the first reply byte covers just the
    // wait between the two.
    const double queuedBefore = backend::CallTimes::runQueueMs();

    std::string in;
    size_t headEnd = std::string::npos, want = std::string::npos;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(sock.get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            if (in.empty()) {
                reply.firstByte = msFrom(start);
                reply.ownWait = backend::CallTimes::runQueueMs() - queuedBefore;
            }
            in.append(buffer, size_t(n));
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                headEnd += 4;
                const std::string declared = headerValue(in.substr(0, headEnd), "Content-Length");
                if (!declared.empty()) {
                    // `want` counts head and body together: a head of 120 bytes with
                    // Content-Length 30 ends the reading at 150. Without that header it stays npos
                    // and the server's close ends the reply, which "Connection: close" asks for.
                    want = headEnd + size_t(std::strtoull(declared.c_str(), nullptr, 10));
                    in.reserve(want);
                }
            }
            if (want != std::string::npos && in.size() >= want)
                break;
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EINTR) {
            if (!waitFor(sock.get(), POLLIN, deadline)) {
                reply.why = "reply: timed out";
                return reply;
            }
        } else {
            reply.why = std::string("reply: ") + std::strerror(errno);
            return reply;
        }
    }
    reply.ended = msFrom(start);
    if (headEnd == std::string::npos || in.compare(0, 5, "HTTP/") != 0 || in.find(' ') == std::string::npos) {
        reply.why = "reply: no HTTP head";
        return reply;
    }
    // The head is copied out and the status parsed before the erase, which leaves only the body in
    // `in`.
    const std::string head = in.substr(0, headEnd);
    reply.status = std::atoi(in.c_str() + in.find(' ') + 1);
    reply.serverTiming = serverTimingOf(headerValue(head, "Server-Timing"));
    in.erase(0, headEnd);
    reply.body = std::move(in);
    return reply;
}

} // namespace bench
