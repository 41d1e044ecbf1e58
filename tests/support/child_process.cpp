#include "child_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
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

quint16 announcedPort(QProcess &process, QByteArray &seen, std::chrono::milliseconds ceiling)
{
    // Up to the line's end: a read may stop inside the number.
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)\\r?\\n"));
    const QDeadlineTimer deadline(ceiling);
    const qsizetype from = seen.size();
    for (;;) {
        seen += process.readAll();
        if (const auto match = listening.match(QString::fromUtf8(seen.mid(from))); match.hasMatch())
            return quint16(match.captured(1).toUInt());
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return 0;
        process.waitForReadyRead(200);
    }
}

} // namespace zuvo::test
