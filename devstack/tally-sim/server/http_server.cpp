/*
 * Runs a blocking HTTP/1.1 server in which each accepted connection gets a thread of its own.
 * serveConnection collects one request at a time from a buffer, hands it to the handler with an
 * HttpExchange, and loops until the connection is done. The handler can reply through respond or a
 * ReplyStream, both of which end in sendAll; the exchange's closed flag then tells the loop
 * whether the connection can carry another request. Requests on different connections can reach
 * the handler at the same time, so whatever it shares needs its own locking.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zuvo::sim {

namespace {

constexpr size_t kHoldLimit = 1 << 20;
constexpr size_t kMaxHeader = 64 * 1024;
constexpr size_t kMaxBody = 256u << 20;
constexpr int kIdleMs = 300 * 1000;

const char *reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string &s)
{
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string percentDecode(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

// Reads from the socket into buf until `until` says enough; false on close, error or idle time-out.
template <typename Enough> bool readUntil(int fd, std::string &buf, Enough enough)
{
    char chunk[65536];
    // enough is asked before the first read, since bytes left over from the last request may
    // already suffice. buf may end up with more than was asked for; the caller erases only what it
    // used.
    while (!enough()) {
        pollfd p{fd, POLLIN, 0};
        // The five minutes run anew for each wait, so a slow sender is given up only after a
        // silence of that length.
        const int ready = ::poll(&p, 1, kIdleMs);
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buf.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::string HttpRequest::header(const std::string &name) const
{
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// Splits at & and = before decoding, so an encoded %26 inside a value does not cut it short. The
// first match wins, and a missing name, a bare name and an empty value all give an empty text.
std::string HttpRequest::queryValue(const std::string &name) const
{
    size_t start = 0;
    while (start <= query.size()) {
        const size_t amp = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, amp - start);
        const size_t eq = pair.find('=');
        if (percentDecode(pair.substr(0, eq)) == name)
            return eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
        start = amp + 1;
    }
    return {};
}

bool HttpExchange::sendAll(std::string_view bytes)
{
    while (!bytes.empty() && !m_closed) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return in place of SIGPIPE.
        const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return !m_closed;
}

bool HttpExchange::respond(int status, const std::string &contentType, std::string_view body)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return sendAll(head) && sendAll(body);
}

void HttpExchange::drop()
{
    linger l{1, 0}; // reset, not an orderly close
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::shutdown(m_fd, SHUT_RDWR);
    // The descriptor itself is closed by serve, once serveConnection sees this flag and returns.
    m_closed = true;
}

bool HttpExchange::waitUntilGone(std::chrono::milliseconds bound)
{
    // Only the client's closing is waited for: new request bytes do not wake the poll, as POLLIN
    // is not asked for. A time-out gives 0 and so false.
    pollfd p{m_fd, POLLRDHUP, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(bound.count()));
    return ready > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void HttpExchange::hangUp()
{
    ::shutdown(m_fd, SHUT_RDWR);
    m_closed = true;
}

ReplyStream::ReplyStream(HttpExchange &exchange, std::string contentType)
    : m_exchange(exchange), m_contentType(std::move(contentType))
{
}

bool ReplyStream::startChunked()
{
    m_chunked = true;
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    return m_exchange.sendAll(head);
}

bool ReplyStream::sendChunk(std::string_view data)
{
    // With a trickle the body goes out in small pieces, each after a pause.
    const size_t piece = m_pauseMs > 0 ? 4096 : data.size();
    // An empty block must send nothing, because a chunk of size 0 would end the body. With a
    // trickle, a block of 10,000 bytes goes out as 4096, 4096 and 1808, announced in hex as 1000,
    // 1000 and 710.
    while (!data.empty()) {
        const std::string_view part = data.substr(0, piece);
        if (m_pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_pauseMs));
        char size[24];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        if (!m_exchange.sendAll(size) || !m_exchange.sendAll(part) || !m_exchange.sendAll("\r\n")) {
            m_failed = true;
            return false;
        }
        m_sent += part.size();
        data.remove_prefix(part.size());
    }
    return true;
}

bool ReplyStream::write(std::string_view block)
{
    if (m_failed)
        return false;
    if (m_cutAfter != UINT64_MAX) { // held whole, so that its length can be announced
        m_held.append(block);
        return true;
    }
    if (!m_chunked) {
        m_held.append(block);
        // A trickled reply goes chunked from its first block, as a held body would be sent by
        // finish in one go, without pauses.
        if (m_held.size() < kHoldLimit && m_pauseMs == 0)
            return true;
        if (!startChunked()) {
            m_failed = true;
            return false;
        }
        // Emptying m_held first keeps bodyBytes right: it adds m_sent and m_held, and the same
        // bytes would count twice once sent.
        std::string held;
        held.swap(m_held);
        return sendChunk(held);
    }
    return sendChunk(block);
}

bool ReplyStream::finish()
{
    if (m_failed)
        return false;
    if (m_cutAfter != UINT64_MAX) {
        // The whole length is announced and only the start sent: no client can take it as complete.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType +
                                 "\r\nContent-Length: " + std::to_string(m_held.size()) + "\r\n\r\n";
        m_exchange.sendAll(head);
        // A 1000-byte body with a cut at 64 is announced as 1000 and stops after 64; the min
        // covers a cut point past the end of the body.
        m_exchange.sendAll(std::string_view(m_held).substr(0, std::min<uint64_t>(m_cutAfter, m_held.size())));
        m_sent = std::min<uint64_t>(m_cutAfter, m_held.size());
        m_held.clear();
        m_exchange.hangUp();
        return false;
    }
    if (!m_chunked) {
        if (!m_exchange.respond(200, m_contentType, m_held))
            return false;
        m_sent = m_held.size();
        m_held.clear();
        return true;
    }
    return m_exchange.sendAll("0\r\n\r\n");
}

bool HttpServer::listen(int port, std::string &error)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 64) != 0) {
        // errno is read before close, which may change it.
        error = std::strerror(errno);
        ::close(m_listenFd);
        return false;
    }
    // Port 0 lets the system choose, so the real number has to be asked back.
    socklen_t len = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    return true;
}

void HttpServer::run()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // The detached thread keeps using this object, which must therefore outlive every
        // connection; run relies on never returning for that.
        std::thread([this, fd] { serve(fd); }).detach();
    }
}

// The one place where an accepted descriptor is closed; HttpExchange only borrows it. Standard
// exceptions stop here because one that left the thread's function would end the whole process.
void HttpServer::serve(int fd)
{
    try {
        serveConnection(fd);
    } catch (const std::exception &) {
        // A request we cannot read (a bad length, say) ends its connection, never the server.
    }
    ::close(fd);
}

void HttpServer::serveConnection(int fd)
{
    // Kept across requests: a client may send the next one before it has the reply to the last,
    // and its first bytes are then already in here.
    std::string buf;
    for (;;) {
        size_t headerEnd = std::string::npos;
        const bool gotHeader = readUntil(fd, buf, [&] {
            headerEnd = buf.find("\r\n\r\n");
            return headerEnd != std::string::npos || buf.size() > kMaxHeader;
        });
        if (!gotHeader || headerEnd == std::string::npos)
            return;
        HttpRequest req;
        const std::string head = buf.substr(0, headerEnd);
        buf.erase(0, headerEnd + 4);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        // The target is what lies between the first and the last space, so in "GET /a b HTTP/1.1"
        // it is "/a b".
        const size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        if (sp1 == std::string::npos || sp2 <= sp1)
            return;
        req.method = requestLine.substr(0, sp1);
        const std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        // Split before decoding, so that %3F in a path does not start a query. The query stays
        // encoded for queryValue to decode.
        const size_t q = target.find('?');
        req.path = percentDecode(target.substr(0, q));
        req.query = q == std::string::npos ? std::string() : target.substr(q + 1);
        // lineEnd stands on the line break before the next header; head has no final one, so the
        // last line runs to its end. A repeated header keeps its last value.
        while (lineEnd != std::string::npos) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                req.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
            lineEnd = next;
        }
        HttpExchange exchange(fd);
        if (lower(req.header("expect")) == "100-continue")
            exchange.sendAll("HTTP/1.1 100 Continue\r\n\r\n");
        if (lower(req.header("transfer-encoding")).find("chunked") != std::string::npos) {
            for (;;) {
                size_t sizeEnd = std::string::npos;
                if (!readUntil(fd, buf, [&] { return (sizeEnd = buf.find("\r\n")) != std::string::npos; }))
                    return;
                // Parsing in base 16 stops at the first other character, so a chunk extension is
                // ignored: "1a;x" gives 26.
                const size_t size = std::stoul(buf.substr(0, sizeEnd), nullptr, 16);
                buf.erase(0, sizeEnd + 2);
                if (!readUntil(fd, buf, [&] { return buf.size() >= size + 2; }))
                    return;
                req.body.append(buf, 0, size);
                buf.erase(0, size + 2);
                if (size == 0)
                    break;
                if (req.body.size() > kMaxBody) {
                    exchange.respond(413, "text/plain", "request too large");
                    return;
                }
            }
        } else {
            const std::string lengthText = req.header("content-length");
            const size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
            // Refusing also ends the connection, because the unread body would otherwise be taken
            // for the next request.
            if (length > kMaxBody) {
                exchange.respond(413, "text/plain", "request too large");
                return;
            }
            if (!readUntil(fd, buf, [&] { return buf.size() >= length; }))
                return;
            req.body = buf.substr(0, length);
            buf.erase(0, length);
        }
        m_handler(req, exchange);
        if (exchange.closed() || lower(req.header("connection")) == "close")
            return;
    }
}

} // namespace zuvo::sim
