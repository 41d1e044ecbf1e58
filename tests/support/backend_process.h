#pragma once
// Starts build/bin/backend on a loopback port it picks itself for one test, over the test cluster and
// trusting the given user pool's keys, and stops it afterwards.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zuvo::test {

class BackendProcess
{
public:
    explicit BackendProcess(const QString &userPoolBaseUrl);
    // Whose tokens it trusts, for tests that sign tokens themselves.
    struct Trust
    {
        QString jwksUrl, issuer, clientId;
    };
    // `recordCalls`: its log is read here instead of forwarded, for servedCalls. `extraArgs` go on
    // its command line (--log-arrivals, --hold-replies).
    explicit BackendProcess(const Trust &trust, bool recordCalls = false, const QStringList &extraArgs = {});
    ~BackendProcess();

    bool running() const { return m_port > 0; }
    QString url() const;
    // Points the app's backend setting at this stand-in.
    void useForApp() const;
    // With `recordCalls`: the methods it answered so far, in order, as "<email> <method> <outcome>"
    // (and "<email> <method> received" as each arrived, with --log-arrivals).
    QStringList servedCalls();

private:
    QProcess m_process;
    int m_port = 0;
    QByteArray m_log;
};

} // namespace zuvo::test
