#pragma once
// A loopback port that refuses every connection for as long as this object lives, for tests of a
// peer that is down. The port is bound on 127.0.0.1 (and ::1, where the machine has it, for clients
// that try "localhost" both ways) and never listened on: the kernel answers a connect with a reset,
// and no other program can take the port meanwhile. A port probed free and let go could be taken
// and answered by anything else running on the machine.

#include <QString>

namespace zuvo::test {

class ClosedPort
{
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort &) = delete;
    ClosedPort &operator=(const ClosedPort &) = delete;

    quint16 port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    // http://127.0.0.1:<port>
    QString url() const;

private:
    int m_v4 = -1;
    int m_v6 = -1;
    quint16 m_port = 0;
};

} // namespace zuvo::test
