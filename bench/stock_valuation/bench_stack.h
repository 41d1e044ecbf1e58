#pragma once
// The programs the stock valuation benchmark runs against, each started on a free loopback port the
// way the local run starts it: the Tally simulator, the user pool and the backend stand-in.

#include "utils/json.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zuvo::bench {

class StandInProcess
{
public:
    ~StandInProcess();
    // Starts the program and waits for its "listening on http://127.0.0.1:PORT" line, or, given the
    // port it was told, until that port takes a connection.
    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {},
               int knownPort = 0);
    static int freePort();
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    // A control call to the simulator's /_sim endpoints.
    Json control(const std::string &method, const std::string &path, const std::string &body = {}) const;

private:
    QProcess m_process;
    int m_port = 0;
};

// The value of one key of a libpq connection text.
QString dsnValue(const QString &dsn, const char *key);

// Peak resident memory since the last reset, in MB (the reset needs Linux 4.0 or later).
double peakRssMb();
void resetPeakRss();

} // namespace zuvo::bench
