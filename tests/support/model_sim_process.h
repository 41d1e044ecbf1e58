#pragma once
// A model-sim process on a free port for one test, with a key file of its own, and its control API;
// stopped when destroyed.

#include "utils/json.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace zuvo::test {

class ModelSimProcess
{
public:
    explicit ModelSimProcess(const QString &key = QStringLiteral("sim-key-7f3a9c"),
                             const QString &script = {});
    ~ModelSimProcess();

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString key() const { return m_key; }
    // The base address the client appends "/chat/completions" to.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/v1beta/openai").arg(m_port); }
    // Everything it printed so far (its log).
    QString output();

    // A control call; the reply's JSON, or null when it did not answer 200.
    Json control(const std::string &method, const std::string &path, const Json &body = nullptr) const;
    void fault(const Json &fault) const { control("POST", "/_model/fault", fault); }
    Json requests() const { return control("GET", "/_model/requests")["requests"]; }
    // Makes the ask panels start afresh and ask this model through the standard ports, with no
    // telemetry wired.
    void serveAskPanels() const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_key;
    QString m_output;
    int m_port = 0;
};

} // namespace zuvo::test
