#pragma once
// A tally-sim process on a free port for one test, and its control API; stopped when destroyed.

#include "utils/json.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace zuvo::test {

// The flags that pin a test simulator's books to fixed dates (24 months from 1 April 2024), unless
// `flags` name their own: by default its books follow today.
QStringList withFixedBooks(const QStringList &flags = {});

class TallySimProcess
{
public:
    // Extra flags after "--port 0 --company NAME:7:VOUCHERS"; the books have fixed dates unless they
    // name their own (withFixedBooks).
    TallySimProcess(const QString &company, int vouchers, const QStringList &flags = {});
    ~TallySimProcess();

    bool running() const { return m_port > 0; }
    QString output() const { return m_output; }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // A control call; the reply's JSON, or null when it did not answer 200.
    Json control(const std::string &method, const std::string &path, const Json &body = nullptr) const;
    void queueImportReplies(const Json &replies) const;

private:
    QProcess m_process;
    QString m_output;
    int m_port = 0;
};

} // namespace zuvo::test
