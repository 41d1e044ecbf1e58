#pragma once
// One HTTP/1.1 POST on a connection of its own from a given loopback address, timed the way its
// caller lives it: the connect (with the SYNs the kernel had to send again), the request's last
// byte out, the reply's first byte in, its last byte in; and the server's own split of its part
// (its Server-Timing header). Blocking, no library between: what it times is the server and the
// kernel, not a client's own machinery.

#include <string>
#include <vector>

namespace bench {

struct TimedReply
{
    int status = 0;  // 0: no reply (connect failed, timed out or cut off)
    std::string why; // why there is none
    std::string body;
    // From the call's start, in ms; -1 where the call never got there.
    double connected = -1, sent = -1, firstByte = -1, ended = -1;
    int synRetransmits = 0;
    // This thread's own wait for a core between the request's last byte out and the reply's first
    // byte in, in ms (the kernel's schedstat): the share of that wait that is the caller's.
    double ownWait = 0;
    // The server's "name;dur=ms" entries, in its order.
    std::vector<std::pair<std::string, double>> serverTiming;
};

TimedReply timedPost(const std::string &from, int port, const std::string &target,
                     const std::vector<std::pair<std::string, std::string>> &headers, const std::string &body,
                     int timeoutSeconds);

} // namespace bench
