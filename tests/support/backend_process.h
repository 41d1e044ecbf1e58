#pragma once
// Starts build/bin/backend on a free loopback port for one test, over the test cluster and trusting
// the given user pool's keys, and stops it afterwards.

#include <QProcess>
#include <QString>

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
    explicit BackendProcess(const Trust &trust);
    ~BackendProcess();

    bool running() const { return m_port > 0; }
    QString url() const;
    // Points the app's backend setting at this stand-in.
    void useForApp() const;

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace zuvo::test
