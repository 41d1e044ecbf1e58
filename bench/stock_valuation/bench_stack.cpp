#include "bench_stack.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <httplib.h>
#include <malloc.h>

namespace zuvo::bench {

StandInProcess::~StandInProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
}

int StandInProcess::freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool StandInProcess::start(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &env, int knownPort)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        m_process.setProcessEnvironment(env);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QString output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && m_port == 0 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        output += QString::fromUtf8(m_process.readAll());
        if (knownPort > 0) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(knownPort));
            if (probe.waitForConnected(200))
                m_port = knownPort;
        } else if (const auto m = listening.match(output); m.hasMatch()) {
            m_port = m.captured(1).toInt();
        }
    }
    if (m_port == 0)
        std::fprintf(stderr, "%s did not start: %s\n", qPrintable(program), qPrintable(output.right(2000)));
    // Keep reading its log so a full pipe never blocks it.
    QObject::connect(&m_process, &QProcess::readyRead, &m_process, [this] { m_process.readAll(); });
    return m_port > 0;
}

Json StandInProcess::control(const std::string &method, const std::string &path,
                             const std::string &body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(600);
    auto res =
        method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), body, "application/json");
    return res && res->status == 200 ? Json::parse(res->body, nullptr, false) : Json();
}

QString dsnValue(const QString &dsn, const char *key)
{
    const QRegularExpression re(QStringLiteral(R"((?:^|\s)%1=('[^']*'|\S+))").arg(QLatin1String(key)));
    QString v = re.match(dsn).captured(1);
    return v.startsWith(QLatin1Char('\'')) ? v.mid(1, v.size() - 2) : v;
}

double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakRss()
{
    malloc_trim(0); // what an earlier step freed goes back first, so the peak is this step's own
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace zuvo::bench
