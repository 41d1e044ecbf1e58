#pragma once
// The programs the stock valuation benchmark runs against, each started on a loopback port it picks and
// names itself: the Tally simulator, the user pool and the backend stand-in.

#include "utils/json.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zuvo::bench {

class StandInProcess
{
public:
    ~StandInProcess();
    // Starts the program with "--port 0" among `arguments` and waits for its
    // "listening on http://127.0.0.1:PORT" line.
    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {});
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // A control call to the simulator's /_sim endpoints.
    Json control(const std::string &method, const std::string &path, const std::string &body = {}) const;

private:
    QProcess m_process;
    int m_port = 0;
};

// The user pool and the backend stand-in, as the local run starts them, over the database of `dsn`,
// with the app's settings pointed at them and one user signed in for real as owner of `account`.
struct SignedInStack
{
    StandInProcess pool, backend;
    QString error; // empty when signed in

    void start(const QString &binDir, const QString &dsn, const QString &email, const QString &account,
               const QString &accountName);
};

// A home of the bench's own: the local store, the reply cache and the preferences stay out of the
// user's. Call before the application object is made.
void useOwnHome(const QString &home);

// The value of one key of a libpq connection text.
QString dsnValue(const QString &dsn, const char *key);

// Peak resident memory since the last reset, in MB (the reset needs Linux 4.0 or later), of this
// process or of another one of ours.
double peakRssMb(qint64 pid = 0);
void resetPeakRss(qint64 pid = 0);

} // namespace zuvo::bench
