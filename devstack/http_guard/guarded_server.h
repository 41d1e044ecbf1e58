#pragma once
// An httplib server whose workers no caller can hold: a fixed pool sized from the machine, a
// bounded queue past which a connection is answered "busy" at once, a deadline for reading the
// whole request (request line, headers and body), and time-outs on every read and write.

#include <chrono>
#include <httplib.h>
#include <string>

namespace standin {

struct ServerLimits
{
    int workers = 0;                                  // 0: sized from the machine
    size_t queued = 0;                                // connections waiting for a worker; 0: four per worker
    std::chrono::milliseconds requestDeadline{10000}; // to read one whole request
    std::chrono::milliseconds ioTimeout{5000};        // for one read or write to make progress
    std::chrono::milliseconds replyDeadline{60000};   // to write one whole reply
    size_t maxBody = 1024 * 1024;
    std::string busyBody =
        R"({"ok":false,"error":{"code":"busy","message":"The server is busy. Try again shortly."}})";
    std::string busyContentType = "application/json; charset=utf-8";
};

// Workers for blocking handlers (database, network) on this machine.
int workersForThisMachine();

class GuardedServer : public httplib::Server
{
public:
    explicit GuardedServer(ServerLimits limits = {});
    const ServerLimits &limits() const { return m_limits; }

private:
    bool process_and_close_socket(socket_t sock) override;
    ServerLimits m_limits;
};

} // namespace standin
