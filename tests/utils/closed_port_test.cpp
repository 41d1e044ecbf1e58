// The tests' stand-in for a peer that is down: every connect to it is refused, and while a test holds
// it no other socket (a Qt server, one asking for SO_REUSEADDR) can take its port and answer.

#include "support/closed_port.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using zuvo::test::ClosedPort;

namespace {

sockaddr_in ipv4(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

sockaddr_in6 ipv6(quint16 port)
{
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    a.sin6_addr = in6addr_loopback;
    return a;
}

// errno of a blocking connect, 0 when it connected.
template <typename Address> int connectError(const Address &address)
{
    const int fd = ::socket(reinterpret_cast<const sockaddr *>(&address)->sa_family, SOCK_STREAM, 0);
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// errno of a bind that asks to share the address, 0 when it bound.
template <typename Address> int reusingBindError(const Address &address)
{
    const int fd = ::socket(reinterpret_cast<const sockaddr *>(&address)->sa_family, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const int rc = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

bool machineHasIpv6Loopback()
{
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    const sockaddr_in6 any = ipv6(0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&any), sizeof any) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

TEST(ClosedPort, EveryConnectIsRefused)
{
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    EXPECT_EQ(closed.url(), QStringLiteral("http://127.0.0.1:%1").arg(closed.port()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(connectError(ipv4(closed.port())), ECONNREFUSED) << "connect " << i;
    if (machineHasIpv6Loopback())
        EXPECT_EQ(connectError(ipv6(closed.port())), ECONNREFUSED);

    // A Qt client asking for "localhost" (both address families) is refused too.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("localhost"), closed.port());
    EXPECT_FALSE(socket.waitForConnected(30000));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError) << socket.errorString().toStdString();
}

TEST(ClosedPort, NoOtherSocketTakesThePortWhileItIsHeld)
{
    const ClosedPort closed;
    const ClosedPort other;
    EXPECT_NE(closed.port(), other.port());
    EXPECT_EQ(reusingBindError(ipv4(closed.port())), EADDRINUSE);
    const bool hasIpv6 = machineHasIpv6Loopback();
    if (hasIpv6)
        EXPECT_EQ(reusingBindError(ipv6(closed.port())), EADDRINUSE);

    QList<QHostAddress> addresses{QHostAddress::LocalHost, QHostAddress::AnyIPv4};
    if (hasIpv6)
        addresses << QHostAddress::LocalHostIPv6 << QHostAddress::Any;
    for (const QHostAddress &address : addresses) {
        QTcpServer server; // asks for SO_REUSEADDR
        EXPECT_FALSE(server.listen(address, closed.port())) << address.toString().toStdString();
        EXPECT_EQ(server.serverError(), QAbstractSocket::AddressInUseError)
            << address.toString().toStdString();
    }
}
