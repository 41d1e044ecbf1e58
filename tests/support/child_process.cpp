#include "child_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace zuvo::test {

void endWithTest(QProcess &process)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1); // the test ended before the signal was armed
    });
}

bool waitListening(QProcess &process, quint16 port, std::chrono::milliseconds ceiling)
{
    const QDeadlineTimer deadline(ceiling);
    while (process.state() != QProcess::NotRunning) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(100))
            return true;
        // A refused connection comes back at once: the pause between tries watches for its end.
        if (deadline.hasExpired() || process.waitForFinished(50))
            return false;
    }
    return false;
}

} // namespace zuvo::test
