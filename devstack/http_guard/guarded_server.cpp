#include "guarded_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;

thread_local bool t_refuse = false; // set while a connection past the queue's limit is answered

int waitFor(socket_t sock, short events, std::chrono::milliseconds wait)
{
    pollfd p{sock, events, 0};
    const int ms = int(std::max<long long>(0, wait.count()));
    int n;
    do {
        n = ::poll(&p, 1, ms);
    } while (n < 0 && errno == EINTR);
    return n;
}

std::string addressText(const sockaddr_storage &addr, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto *a = reinterpret_cast<const sockaddr_in *>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto *a = reinterpret_cast<const sockaddr_in6 *>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    return text;
}

// Reads end at the request's deadline whatever the pace of the bytes; writes at the reply's.
class DeadlineStream : public httplib::Stream
{
public:
    DeadlineStream(socket_t sock, const ServerLimits &limits)
        : m_sock(sock), m_limits(limits), m_readDeadline(Clock::now() + limits.requestDeadline)
    {
    }

    bool is_readable() const override { return waitFor(m_sock, POLLIN, readWait()) > 0; }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, writeWait()) > 0; }

    ssize_t read(char *ptr, size_t size) override
    {
        if (!is_readable())
            return -1;
        ssize_t n;
        do {
            n = ::recv(m_sock, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!m_writing) {
            m_writing = true;
            m_writeDeadline = Clock::now() + m_limits.replyDeadline;
        }
        if (!is_writable())
            return -1;
        ssize_t n;
        do {
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            ip = addressText(addr, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            ip = addressText(addr, port);
    }

    socket_t socket() const override { return m_sock; }

private:
    std::chrono::milliseconds left(Clock::time_point deadline) const
    {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return std::clamp(rest, std::chrono::milliseconds(0), m_limits.ioTimeout);
    }
    std::chrono::milliseconds readWait() const { return left(m_readDeadline); }
    std::chrono::milliseconds writeWait() const
    {
        return m_writing ? left(m_writeDeadline) : m_limits.ioTimeout;
    }

    socket_t m_sock;
    const ServerLimits &m_limits;
    Clock::time_point m_readDeadline;
    Clock::time_point m_writeDeadline;
    bool m_writing = false;
};

// A fixed set of workers and a bounded queue; a connection past the queue is answered at once on
// the accepting thread (the refusal never waits on the caller).
class BoundedPool : public httplib::TaskQueue
{
public:
    BoundedPool(int workers, size_t queued) : m_limit(queued)
    {
        for (int i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> fn) override
    {
        {
            std::unique_lock lock(m_mutex);
            if (m_jobs.size() < m_limit) {
                m_jobs.push_back(std::move(fn));
                m_wake.notify_one();
                return;
            }
        }
        t_refuse = true;
        fn();
        t_refuse = false;
    }

    void shutdown() override
    {
        {
            std::unique_lock lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                fn = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            fn();
        }
    }

    size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

void closeSocket(socket_t sock)
{
    ::shutdown(sock, SHUT_WR);
    char sink[4096];
    // Whatever the caller already sent is read off, so the close does not reset the reply away.
    while (::recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    ::close(sock);
}

} // namespace

int workersForThisMachine()
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores * 4, 8, 64);
}

GuardedServer::GuardedServer(ServerLimits limits) : m_limits(std::move(limits))
{
    if (m_limits.workers <= 0)
        m_limits.workers = workersForThisMachine();
    if (m_limits.queued == 0)
        m_limits.queued = size_t(m_limits.workers) * 4;
    new_task_queue = [this] { return new BoundedPool(m_limits.workers, m_limits.queued); };
    set_payload_max_length(m_limits.maxBody);
    // httplib's default adds SO_REUSEPORT, which lets a second server bind a port this one holds
    // and share its connections; a busy port must fail the second one instead.
    set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    if (t_refuse) {
        const std::string reply =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: " + m_limits.busyContentType +
            "\r\nContent-Length: " + std::to_string(m_limits.busyBody.size()) +
            "\r\nConnection: close\r\n\r\n" + m_limits.busyBody;
        [[maybe_unused]] const ssize_t n =
            ::send(sock, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        closeSocket(sock);
        return false;
    }
    bool ok = false;
    if (waitFor(sock, POLLIN, m_limits.requestDeadline) > 0) {
        DeadlineStream stream(sock, m_limits);
        bool closed = false;
        ok = process_request(stream, true, closed, nullptr);
    }
    closeSocket(sock);
    return ok;
}

} // namespace standin
