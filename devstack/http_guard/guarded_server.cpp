#include "guarded_server.h"

#include "request_frame.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;

// The most of a body too large to take that is read off and dropped before the refusal.
constexpr size_t kMostDiscarded = size_t(64) << 20;
// What a caller still sending after its answer may send, and for how long, read off and dropped
// before the close, so that it reads the answer instead of a reset.
constexpr size_t kMostDrained = size_t(64) << 20;
constexpr std::chrono::seconds kDrainTime{1};
constexpr size_t kSmallReply = 64 * 1024;

thread_local bool t_accepting = false; // set while the accepting thread hands a connection on

// The request a worker serves: when the accepting thread took its connection, when the reader had
// the whole request, when the worker took it up; told to its caller in the reply's Server-Timing.
struct Arrival
{
    Clock::time_point admitted, read, started;
    Clock::time_point stamped{}; // when the reply's Server-Timing was written
    double waitedAtStamp = 0;    // the worker's wait for a core until then, in ms
};
thread_local Arrival t_arrival;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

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
    // `request`: the whole request as the reader took it in; past it the stream reads nothing more.
    DeadlineStream(socket_t sock, const ServerLimits &limits, std::string request)
        : m_sock(sock), m_limits(limits), m_readDeadline(Clock::now() + limits.requestDeadline),
          m_head(std::move(request)), m_sealed(!m_head.empty())
    {
    }

    bool is_readable() const override
    {
        return m_headRead < m_head.size() || (!m_sealed && waitFor(m_sock, POLLIN, readWait()) > 0);
    }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, writeWait()) > 0; }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_headRead < m_head.size()) {
            const size_t n = std::min(size, m_head.size() - m_headRead);
            std::memcpy(ptr, m_head.data() + m_headRead, n);
            m_headRead += n;
            if (m_headRead == m_head.size()) {
                // Read into the request by now: a large body is not held twice while it is served.
                std::string().swap(m_head);
                m_headRead = 0;
            }
            return ssize_t(n);
        }
        if (m_sealed)
            return 0; // a body declared longer than the server takes: what is in is all it reads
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
    std::string m_head; // read before a worker took the connection
    size_t m_headRead = 0;
    bool m_sealed;
};

// What the readers share: the connections whose requests are arriving, and the body bytes they hold,
// each under one cap for the whole server.
struct ReaderCounts
{
    std::atomic<size_t> heads{0}, held{0};
};

// This thread's time on a core and its wait for one while it could run, in ms.
void threadTimes(double &cpuMs, double &waitedMs)
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    cpuMs = double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    unsigned long long ran = 0, waited = 0;
    if (FILE *f = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(f, "%llu %llu", &ran, &waited) != 2)
            waited = 0;
        std::fclose(f);
    }
    waitedMs = double(waited) / 1e6;
}

// A thread's time on a core and its wait for one, period by period, for its log lines.
struct ThreadPeriod
{
    Clock::time_point since = Clock::now();
    double cpuAt = -1, waitedAt = 0;
    // Whether `every` has passed since the period began; then `ms`, `cpu` and `waited` are the
    // period's, and the next one begins.
    bool ended(std::chrono::seconds every, double &ms, double &cpu, double &waited)
    {
        if (cpuAt < 0)
            threadTimes(cpuAt, waitedAt);
        const auto now = Clock::now();
        if (now - since < every)
            return false;
        double cpuNow = 0, waitedNow = 0;
        threadTimes(cpuNow, waitedNow);
        ms = msBetween(since, now);
        cpu = cpuNow - cpuAt;
        waited = waitedNow - waitedAt;
        since = now;
        cpuAt = cpuNow;
        waitedAt = waitedNow;
        return true;
    }
};

// How long the workers took from a small reply's Server-Timing to its last byte handed to the kernel, and
// their wait for a core meanwhile: the reply's part of the wait a caller sees and the server names
// nowhere. Logged with the readers' reports.
class ReplyTimes
{
public:
    void add(double ms, double waitedMs, std::chrono::seconds every)
    {
        std::lock_guard lock(m_mutex);
        m_ms.push_back(ms);
        m_waited.push_back(waitedMs);
        const auto now = Clock::now();
        if (now - m_since < every)
            return;
        std::fprintf(
            stderr,
            "[door] small replies in %.0f ms: %zu written, after their timing p99 %.1f ms, max %.1f ms "
            "(the worker waiting for a core p99 %.1f ms)\n",
            msBetween(m_since, now), m_ms.size(), p99(m_ms), *std::max_element(m_ms.begin(), m_ms.end()),
            p99(m_waited));
        m_ms.clear();
        m_waited.clear();
        m_since = now;
    }

private:
    static double p99(std::vector<double> &v)
    {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(0.99 * double(v.size())))];
    }
    std::mutex m_mutex;
    Clock::time_point m_since = Clock::now();
    std::vector<double> m_ms, m_waited;
};

ReplyTimes &replyTimes()
{
    static ReplyTimes times;
    return times;
}

// Raises the calling thread `steps` nice steps above where it stands, where the system allows it;
// says once when it does not.
void raiseThisThread(int steps)
{
    if (steps <= 0)
        return;
    const auto self = id_t(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0 && ::setpriority(PRIO_PROCESS, self, std::max(-20, nice - steps)) == 0)
        return;
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        std::fprintf(stderr, "[door] the reading threads keep the workers' priority: %s\n",
                     std::strerror(errno));
}

// A thread that reads its connections' requests, head and body, at once, and hands each
// connection on once the request is in. A head that is not in by its deadline or grows past its
// size, a body slower than its deadline allows, or a sender that hangs up is closed here, without a
// worker ever seeing it; a body that would take the reader past the bytes it may hold is told "busy".
// An answered connection whose caller is still sending is read off here too until it stops (within
// a bound), never by the thread that answered: a wait there held every connection behind it.
class RequestReader
{
public:
    using Ready = std::function<void(socket_t, const std::string &address, std::string request,
                                     Clock::time_point admitted)>;
    using Drop = std::function<void(socket_t, const std::string &address)>;

    RequestReader(const ServerLimits &limits, ReaderCounts &counts, int number, Ready ready, Drop drop,
                  Drop busy)
        : m_limits(limits), m_counts(counts), m_number(number), m_ready(std::move(ready)),
          m_drop(std::move(drop)), m_busy(std::move(busy)), m_buffer(64 * 1024)
    {
        if (::pipe(m_wake) != 0)
            m_wake[0] = m_wake[1] = -1;
        m_thread = std::thread([this] { run(); });
    }
    ~RequestReader()
    {
        stop();
        // What another reader refused and handed here for draining after this one stopped.
        for (Pending &p : m_arrived)
            m_drop(p.sock, p.address);
        for (int fd : m_wake)
            if (fd >= 0)
                ::close(fd);
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_stopping = true;
        }
        wake();
        m_thread.join();
    }

    // False, taking nothing, when too many requests are arriving already. What the caller sent
    // already is read here, without waiting: a request that is in whole by now (most are) goes on
    // at once, without waiting for this reader's thread to get a core.
    bool add(socket_t sock, const std::string &address)
    {
        if (m_counts.heads.fetch_add(1) >= m_limits.headsAtOnce) {
            m_counts.heads.fetch_sub(1);
            return false;
        }
        Pending p;
        p.sock = sock;
        p.address = address;
        p.admitted = Clock::now();
        p.deadline = p.admitted + m_limits.headerDeadline;
        thread_local std::vector<char> buffer(64 * 1024);
        if (const Outcome first = readSome(p, buffer); first != waiting) {
            m_counts.heads.fetch_sub(1);
            handOn(p, first);
            return true;
        }
        {
            std::lock_guard lock(m_mutex);
            ++m_count;
            m_arrived.push_back(std::move(p));
        }
        wake();
        return true;
    }

    // An answered connection, its writing side shut, whose caller is still sending: what arrives is
    // dropped until the caller stops or the drain's bound, then it is closed. Always taken.
    void drain(socket_t sock, const std::string &address)
    {
        m_counts.heads.fetch_add(1);
        {
            std::lock_guard lock(m_mutex);
            ++m_count;
            Pending p;
            p.sock = sock;
            p.address = address;
            p.admitted = Clock::now();
            p.deadline = p.admitted + kDrainTime;
            p.draining = true;
            p.discardLeft = kMostDrained;
            m_arrived.push_back(std::move(p));
        }
        wake();
    }

    // The connections this reader has under way, for the pool to hand a new one to the least busy.
    size_t load()
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    enum Outcome
    {
        waiting,
        complete,
        closed,
        refused
    };

    struct Pending
    {
        socket_t sock = -1;
        std::string address, bytes;
        Clock::time_point admitted, deadline;
        size_t headEnd = 0; // past the head's blank line, once it is in
        size_t counted = 0; // bytes received, as counted against the reader's cap
        BodyFrame frame;
        ChunkScan chunks;
        size_t discardLeft = 0; // of a body too large to take, still to be read off and dropped
        bool draining = false;  // answered already: only read off until the caller stops
    };

    void wake()
    {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &byte, 1);
    }

    void run()
    {
        raiseThisThread(m_limits.readerBoost);
        std::vector<Pending> pending;
        std::vector<pollfd> fds;
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping)
                    break;
                for (Pending &p : m_arrived)
                    pending.push_back(std::move(p));
                m_arrived.clear();
            }
            auto next = Clock::now() + std::chrono::seconds(1);
            fds.assign(1, pollfd{m_wake[0], POLLIN, 0});
            for (const Pending &p : pending) {
                fds.push_back({p.sock, POLLIN, 0});
                next = std::min(next, p.deadline);
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
            ::poll(fds.data(), nfds_t(fds.size()), int(std::max<long long>(0, wait.count())) + 1);
            if (fds[0].revents & POLLIN) {
                char sink[256];
                [[maybe_unused]] const ssize_t n = ::read(m_wake[0], sink, sizeof sink);
            }
            const auto now = Clock::now();
            size_t kept = 0;
            for (size_t i = 0; i < pending.size(); ++i) {
                Pending &p = pending[i];
                const size_t before = p.counted;
                const Outcome outcome = fds[i + 1].revents ? readSome(p, m_buffer) : waiting;
                m_report.bytes += p.counted > before ? p.counted - before : 0;
                if (outcome == waiting && now < p.deadline) {
                    if (kept != i)
                        pending[kept] = std::move(p);
                    ++kept;
                    continue;
                }
                {
                    std::lock_guard lock(m_mutex);
                    --m_count;
                }
                m_counts.heads.fetch_sub(1);
                m_report.handedOn += outcome == complete && !p.draining ? 1 : 0;
                handOn(p, outcome);
            }
            pending.resize(kept);
            m_report.round(Clock::now() - now, pending.size(), m_limits.readerReport, m_number);
        }
        for (Pending &p : pending)
            m_drop(p.sock, p.address);
        std::lock_guard lock(m_mutex);
        for (Pending &p : m_arrived)
            m_drop(p.sock, p.address);
        m_arrived.clear();
    }

    // A connection done with here: its request to a worker, or the connection refused or closed.
    void handOn(Pending &p, Outcome outcome)
    {
        m_counts.held.fetch_sub(p.counted);
        if (p.draining)
            m_drop(p.sock, p.address);
        else if (outcome == complete)
            m_ready(p.sock, p.address, std::move(p.bytes), p.admitted);
        else if (outcome == refused)
            m_busy(p.sock, p.address);
        else
            m_drop(p.sock, p.address);
    }

    // Never waits: what the socket holds now, through `buffer`.
    Outcome readSome(Pending &p, std::vector<char> &buffer)
    {
        const ssize_t n = ::recv(p.sock, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? waiting : closed;
        if (n == 0)
            return closed;
        if (p.draining) {
            p.discardLeft -= std::min(p.discardLeft, size_t(n));
            return p.discardLeft == 0 ? closed : waiting;
        }
        if (p.discardLeft > 0) {
            p.discardLeft -= std::min(p.discardLeft, size_t(n));
            return p.discardLeft == 0 ? complete : waiting;
        }
        if (!takeHeld(size_t(n)))
            return refused;
        const size_t from = p.bytes.size() < 3 ? 0 : p.bytes.size() - 3;
        p.bytes.append(buffer.data(), size_t(n));
        p.counted += size_t(n);
        if (p.headEnd == 0) {
            const size_t blank = p.bytes.find("\r\n\r\n", from);
            if (blank == std::string::npos)
                return p.bytes.size() > m_limits.maxHead ? closed : waiting;
            p.headEnd = blank + 4;
            if (p.headEnd > m_limits.maxHead)
                return closed;
            headIn(p);
            if (p.discardLeft > 0)
                return waiting;
        }
        return bodyIn(p);
    }

    // The body's deadline, from the head's arrival; a client that waits for "100 Continue" gets it
    // here, and the worker sees no Expect line to answer again.
    void headIn(Pending &p)
    {
        p.frame = frameOf(std::string_view(p.bytes).substr(0, p.headEnd), m_limits.maxBody);
        if (p.frame.kind == BodyFrame::served && p.frame.bytes != std::string::npos &&
            p.frame.bytes <= kMostDiscarded && p.frame.expectLine == std::string::npos) {
            // A body past the limit is read off and dropped here, without a worker, so that its
            // sender, done sending, reads the refusal instead of a reset. Only the head goes on.
            const size_t in = p.bytes.size() - p.headEnd;
            p.discardLeft = in >= p.frame.bytes ? 0 : p.frame.bytes - in;
            m_counts.held.fetch_sub(in);
            p.counted -= in;
            p.bytes.resize(p.headEnd);
            p.deadline = Clock::now() + m_limits.requestDeadline;
            return;
        }
        if (p.frame.kind != BodyFrame::length && p.frame.kind != BodyFrame::chunked)
            return;
        const auto now = Clock::now();
        const auto paced =
            m_limits.bodyDeadline +
            std::chrono::milliseconds(p.frame.kind == BodyFrame::length
                                          ? (p.frame.bytes / std::max<size_t>(1, m_limits.bodyRate)) * 1000
                                          : m_limits.requestDeadline.count());
        p.deadline = now + std::min<std::chrono::milliseconds>(paced, m_limits.requestDeadline);
        if (p.frame.expectLine != std::string::npos) {
            p.bytes.erase(p.frame.expectLine, p.frame.expectEnd - p.frame.expectLine);
            p.headEnd -= p.frame.expectEnd - p.frame.expectLine;
            const char *proceed = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const ssize_t sent =
                ::send(p.sock, proceed, std::strlen(proceed), MSG_DONTWAIT | MSG_NOSIGNAL);
        }
    }

    Outcome bodyIn(Pending &p)
    {
        switch (p.frame.kind) {
        case BodyFrame::length:
            return p.bytes.size() >= p.headEnd + p.frame.bytes ? complete : waiting;
        case BodyFrame::chunked: {
            size_t end = 0;
            const ChunkScan::Result r = p.chunks.scan(p.bytes, p.headEnd, m_limits.maxBody, end);
            // A malformed or oversized one goes on as it is: httplib answers it.
            return r == ChunkScan::more ? waiting : complete;
        }
        default:
            return complete;
        }
    }

    // The body bytes of every reader's pending requests under the server's one cap; false, taking
    // nothing, past it.
    bool takeHeld(size_t n)
    {
        size_t held = m_counts.held.load();
        do {
            if (held + n > m_limits.bodiesHeld)
                return false;
        } while (!m_counts.held.compare_exchange_weak(held, held + n));
        return true;
    }

    // What the reader did since its last report: where a request's wait at the door goes when the
    // reader is busy (its time on a core) or kept from a core (its wait for one).
    struct Report
    {
        ThreadPeriod period;
        double longestMs = 0;
        size_t bytes = 0, handedOn = 0, mostPending = 0;
        void round(Clock::duration took, size_t pending, std::chrono::seconds every, int number)
        {
            if (every.count() <= 0)
                return;
            longestMs = std::max(longestMs, msBetween(Clock::time_point(), Clock::time_point(took)));
            mostPending = std::max(mostPending, pending);
            double ms = 0, cpu = 0, waited = 0;
            if (!period.ended(every, ms, cpu, waited))
                return;
            std::fprintf(stderr,
                         "[door] reader %d in %.0f ms: %zu requests in, %.1f MB read, on a core %.1f ms, "
                         "waiting for one %.1f ms, longest round %.1f ms, at most %zu connections\n",
                         number, ms, handedOn, double(bytes) / 1e6, cpu, waited, longestMs, mostPending);
            longestMs = 0;
            bytes = handedOn = mostPending = 0;
        }
    } m_report;

    const ServerLimits &m_limits;
    ReaderCounts &m_counts;
    const int m_number;
    Ready m_ready;
    Drop m_drop, m_busy;
    std::vector<char> m_buffer;
    int m_wake[2] = {-1, -1};
    std::mutex m_mutex;
    std::vector<Pending> m_arrived;
    size_t m_count = 0; // this reader's connections
    bool m_stopping = false;
    std::thread m_thread;
};

// Shuts the writing side of an answered connection and reads off what its caller already sent, so
// the close does not reset the answer away; false when the caller is still sending, for the reader
// to drain.
bool shutAfterAnswer(socket_t sock)
{
    ::shutdown(sock, SHUT_WR);
    char sink[16384];
    ssize_t n;
    do {
        n = ::recv(sock, sink, sizeof sink, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    return n <= 0;
}

} // namespace

// A fixed set of workers and a bounded queue, fed by the request readers; the accepting thread only
// hands each new connection to a reader.
class BoundedPool : public httplib::TaskQueue
{
public:
    BoundedPool(GuardedServer &server) : m_server(server), m_limit(server.m_limits.queued)
    {
        for (int i = 0; i < server.m_limits.workers; ++i)
            m_threads.emplace_back([this] { work(); });
        for (int i = 0; i < server.m_limits.readers; ++i)
            m_readers.push_back(std::make_unique<RequestReader>(
                server.m_limits, m_counts, i,
                [this](socket_t sock, const std::string &address, std::string request,
                       Clock::time_point admitted) {
                    const Clock::time_point read = Clock::now();
                    if (!submit(address, [this, sock, address, request = std::move(request), admitted,
                                          read]() mutable {
                            t_arrival = {admitted, read, Clock::now()};
                            m_server.serve(sock, address, std::move(request));
                        }))
                        m_server.refuse(sock, address);
                },
                [this](socket_t sock, const std::string &address) { m_server.close(sock, address); },
                [this](socket_t sock, const std::string &address) { m_server.refuse(sock, address); }));
    }

    void enqueue(std::function<void()> fn) override
    {
        t_accepting = true;
        fn(); // GuardedServer::process_and_close_socket, which admits the connection
        t_accepting = false;
        m_accepted.round(m_server.m_limits.readerReport);
    }

    bool addHead(socket_t sock, const std::string &address) { return leastBusy().add(sock, address); }
    void drain(socket_t sock, const std::string &address) { leastBusy().drain(sock, address); }

    ~BoundedPool() override
    {
        // Every reader stopped before any goes: one stopping may hand another a connection to drain.
        for (const auto &reader : m_readers)
            reader->stop();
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
    // What the accepting thread did since its last report: a connection waits in the kernel's
    // queue while this thread is kept from a core.
    struct AcceptReport
    {
        ThreadPeriod period;
        size_t accepted = 0;
        void round(std::chrono::seconds every)
        {
            if (every.count() <= 0)
                return;
            ++accepted;
            double ms = 0, cpu = 0, waited = 0;
            if (!period.ended(every, ms, cpu, waited))
                return;
            std::fprintf(stderr,
                         "[door] accepting in %.0f ms: %zu connections, on a core %.1f ms, waiting for one "
                         "%.1f ms\n",
                         ms, accepted, cpu, waited);
            accepted = 0;
        }
    } m_accepted;

    RequestReader &leastBusy()
    {
        RequestReader *least = m_readers.front().get();
        size_t fewest = least->load();
        for (const auto &reader : m_readers)
            if (const size_t n = reader->load(); n < fewest)
                least = reader.get(), fewest = n;
        return *least;
    }

    bool submit(const std::string &address, std::function<void()> fn)
    {
        std::unique_lock lock(m_mutex);
        if (m_stopping || m_queued >= m_limit)
            return false;
        auto &waiting = m_jobs[address];
        if (waiting.empty())
            m_turns.push_back(address);
        waiting.push_back(std::move(fn));
        ++m_queued;
        m_wake.notify_one();
        return true;
    }

    void work()
    {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || m_queued > 0; });
                if (m_queued == 0)
                    return;
                const std::string address = std::move(m_turns.front());
                m_turns.pop_front();
                const auto waiting = m_jobs.find(address);
                fn = std::move(waiting->second.front());
                waiting->second.pop_front();
                --m_queued;
                if (waiting->second.empty())
                    m_jobs.erase(waiting);
                else
                    m_turns.push_back(address);
            }
            fn();
        }
    }

    GuardedServer &m_server;
    size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Requests waiting for a worker, by the address they came from, served in turn: a worker takes
    // the oldest request of the next address, so one address's many calls never queue every other
    // address's behind them.
    std::map<std::string, std::deque<std::function<void()>>> m_jobs;
    std::deque<std::string> m_turns; // the addresses with requests waiting, in the order served
    size_t m_queued = 0;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
    ReaderCounts m_counts;
    std::vector<std::unique_ptr<RequestReader>> m_readers;
};

int workersForThisMachine()
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores * 4, 8, 64);
}

int readersForThisMachine()
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores / 4, 2, 8);
}

GuardedServer::GuardedServer(ServerLimits limits) : m_limits(std::move(limits))
{
    if (m_limits.workers <= 0)
        m_limits.workers = workersForThisMachine();
    if (m_limits.readers <= 0)
        m_limits.readers = readersForThisMachine();
    if (m_limits.queued == 0)
        m_limits.queued = size_t(m_limits.workers) * 4;
    new_task_queue = [this] {
        // httplib listens with a backlog of 5: connections past it wait for the kernel to retry
        // their handshake, seconds later and out of order. The reader takes them at once anyway.
        if (m_listening >= 0)
            ::listen(m_listening, SOMAXCONN);
        m_pool = new BoundedPool(*this);
        // The accepting thread, after the workers it made took its priority.
        raiseThisThread(m_limits.readerBoost);
        return m_pool;
    };
    set_payload_max_length(m_limits.maxBody);
    // Where a reply's time went before it was written, for a caller that times its calls.
    set_post_routing_handler([this](const httplib::Request &, httplib::Response &res) {
        Arrival &a = t_arrival;
        // A large reply may wait on its caller's reading: only the small ones are told.
        if (m_limits.readerReport.count() > 0 && res.body.size() <= kSmallReply) {
            double cpu = 0;
            threadTimes(cpu, a.waitedAtStamp);
            a.stamped = Clock::now();
        }
        char timing[160];
        std::snprintf(timing, sizeof timing, "read;dur=%.1f, queue;dur=%.1f, serve;dur=%.1f",
                      msBetween(a.admitted, a.read), msBetween(a.read, a.started),
                      msBetween(a.started, Clock::now()));
        res.set_header("Server-Timing", timing);
    });
    // httplib's default adds SO_REUSEPORT, which lets a second server bind a port this one holds
    // and share its connections; a busy port must fail the second one instead.
    set_socket_options([this](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listening = sock;
    });
}

bool GuardedServer::process_and_close_socket(socket_t sock)
{
    if (t_accepting) {
        admit(sock);
        return true;
    }
    const Clock::time_point now = Clock::now();
    t_arrival = {now, now, now};
    serve(sock, {}, {}); // only when httplib serves a socket on its own
    return true;
}

void GuardedServer::admit(socket_t sock)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int port = 0;
    const std::string address =
        ::getpeername(sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0 ? addressText(addr, port) : "";
    bool room;
    {
        std::lock_guard lock(m_mutex);
        int &open = m_open[address];
        room = open < m_limits.perAddress;
        ++open; // given back by the close, whichever way the connection ends
    }
    if (!room || !m_pool->addHead(sock, address))
        refuse(sock, address);
}

void GuardedServer::serve(socket_t sock, const std::string &address, std::string request)
{
    {
        DeadlineStream stream(sock, m_limits, std::move(request));
        bool closed = false;
        process_request(stream, true, closed, nullptr);
    }
    if (m_limits.readerReport.count() > 0 && t_arrival.stamped != Clock::time_point{}) {
        double cpu = 0, waited = 0;
        threadTimes(cpu, waited);
        replyTimes().add(msBetween(t_arrival.stamped, Clock::now()), waited - t_arrival.waitedAtStamp,
                         m_limits.readerReport);
        t_arrival.stamped = {};
    }
    answered(sock, address);
}

void GuardedServer::refuse(socket_t sock, const std::string &address)
{
    const std::string reply =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: " + m_limits.busyContentType +
        "\r\nContent-Length: " + std::to_string(m_limits.busyBody.size()) + "\r\nConnection: close\r\n\r\n" +
        m_limits.busyBody;
    [[maybe_unused]] const ssize_t n = ::send(sock, reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    answered(sock, address);
}

void GuardedServer::answered(socket_t sock, const std::string &address)
{
    if (shutAfterAnswer(sock) || !m_pool)
        close(sock, address);
    else
        m_pool->drain(sock, address);
}

void GuardedServer::close(socket_t sock, const std::string &address)
{
    ::close(sock);
    std::lock_guard lock(m_mutex);
    if (const auto it = m_open.find(address); it != m_open.end() && --it->second <= 0)
        m_open.erase(it);
}

} // namespace standin
