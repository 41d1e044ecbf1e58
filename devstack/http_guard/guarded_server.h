#pragma once
// An httplib server whose workers no caller can hold: every connection's request, head and body, is
// read by a few reading threads (the head under a short deadline, the body under one that grows with
// its length at a least rate), so a slow sender never holds a worker; a fixed pool sized from the
// machine serves the requests that are in, one address's after another's, with a bounded queue
// past which a connection is answered "busy" at once; a cap on the connections one address holds
// open and on the body bytes held while they arrive, and time-outs on every write. No thread that
// others wait on (the accepting one, the request readers) ever waits on one connection. A new
// connection goes to the reader with the fewest under way, so one reader kept from a core, or busy
// with large bodies, holds up only its own share of the requests arriving.

#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>

namespace standin {

struct ServerLimits
{
    int workers = 0;                                // 0: sized from the machine
    int readers = 0;                                // threads reading requests in; 0: sized from the machine
    size_t queued = 0;                              // connections waiting for a worker; 0: four per worker
    std::chrono::milliseconds headerDeadline{5000}; // to read the request line and headers
    std::chrono::milliseconds bodyDeadline{5000};   // to read a body, plus a second per bodyRate bytes
    size_t bodyRate = 64 * 1024;                    // bytes a second a body must keep up
    std::chrono::milliseconds requestDeadline{10000}; // the most any body gets
    size_t bodiesHeld = 128 * 1024 * 1024;            // body bytes read and not yet served, all together
    int perAddress = 64;                              // connections open at once from one address
    size_t headsAtOnce = 4096;                        // connections whose heads are still arriving
    size_t maxHead = 64 * 1024;
    std::chrono::milliseconds ioTimeout{5000};      // for one read or write to make progress
    std::chrono::milliseconds replyDeadline{60000}; // to write one whole reply
    size_t maxBody = 1024 * 1024;
    std::string busyBody =
        R"({"ok":false,"error":{"code":"busy","message":"The server is busy. Try again shortly."}})";
    std::string busyContentType = "application/json; charset=utf-8";
    // Nice steps above the workers for the threads that take requests in (the accepting one and
    // the readers), where the system lets the program raise them. None by default: on a shared
    // machine five steps took little from the door's wait and slowed the workers' replies.
    int readerBoost = 0;
    // Each reader logs what it read, its time on a core and its wait for one, this often; 0: never.
    std::chrono::seconds readerReport{0};
};

// Workers for blocking handlers (database, network) on this machine.
int workersForThisMachine();
// Threads reading requests in on this machine.
int readersForThisMachine();

class BoundedPool;

class GuardedServer : public httplib::Server
{
public:
    explicit GuardedServer(ServerLimits limits = {});
    const ServerLimits &limits() const { return m_limits; }

private:
    friend class BoundedPool;
    bool process_and_close_socket(socket_t sock) override;
    // On the accepting thread: counted against its address and handed to the request reader, or refused.
    void admit(socket_t sock);
    // On a worker: the request, already read whole.
    void serve(socket_t sock, const std::string &address, std::string request);
    void refuse(socket_t sock, const std::string &address);
    // After an answer: closed, or drained by the request reader while the caller is still sending.
    void answered(socket_t sock, const std::string &address);
    // At once, answered or not, and the address's count given back.
    void close(socket_t sock, const std::string &address);

    ServerLimits m_limits;
    BoundedPool *m_pool = nullptr; // while listening
    socket_t m_listening = -1;
    std::mutex m_mutex;
    std::map<std::string, int> m_open; // connections by address
};

} // namespace standin
