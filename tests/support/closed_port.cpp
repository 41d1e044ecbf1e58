#include "support/closed_port.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace zuvo::test {

namespace {

// No SO_REUSEADDR: with it on both sides, Linux lets a second socket bind the same port while ours
// does not listen, and that one could then listen and answer.
int boundSocket(int family, const sockaddr *address, socklen_t size)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, address, size) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string("closed port: ") + what + ": " + std::strerror(errno));
}

} // namespace

ClosedPort::ClosedPort()
{
    // The kernel picks a free IPv4 port; ::1 may hold that number already, so pick again then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_v4 = boundSocket(AF_INET, reinterpret_cast<sockaddr *>(&v4), sizeof v4);
        socklen_t size = sizeof v4;
        if (m_v4 < 0 || ::getsockname(m_v4, reinterpret_cast<sockaddr *>(&v4), &size) != 0)
            fail("127.0.0.1");
        m_port = ntohs(v4.sin_port);

        sockaddr_in6 v6{};
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        v6.sin6_port = v4.sin_port;
        m_v6 = boundSocket(AF_INET6, reinterpret_cast<sockaddr *>(&v6), sizeof v6);
        if (m_v6 >= 0 || errno == EADDRNOTAVAIL || errno == EAFNOSUPPORT)
            return; // held on both, or this machine has no ::1 to hold
        if (errno != EADDRINUSE)
            fail("::1");
        ::close(m_v4);
        m_v4 = -1;
    }
    fail("no port free on both loopback addresses");
}

ClosedPort::~ClosedPort()
{
    if (m_v6 >= 0)
        ::close(m_v6);
    if (m_v4 >= 0)
        ::close(m_v4);
}

QString ClosedPort::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

} // namespace zuvo::test
