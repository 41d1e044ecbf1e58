/*
 * Starts a child process, takes its port from its output and talks to it over HTTP with the key as
 * bearer token. If the key file cannot be opened nothing is started and the port stays 0, so check
 * running() first. The constructor keeps the output it read while looking for the port, and
 * output() appends what came later.
 */
#include "support/model_sim_process.h"

#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "support/build_paths.h"
#include "support/child_process.h"

#include <QFile>
#include <httplib.h>

namespace zuvo::test {

ModelSimProcess::ModelSimProcess(const QString &key, const QString &script) : m_key(key)
{
    const QString keyFile = m_dir.filePath(QStringLiteral("key"));
    QFile file(keyFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(key.toUtf8() + '\n');
    // Closing flushes the key to disk before the child is told to read it.
    file.close();
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--key-file"), keyFile};
    if (!script.isEmpty())
        args << QStringLiteral("--script") << script;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    test::endWithTest(m_process);
    m_process.start(test::binPath("model-sim"), args);
    QByteArray seen;
    m_port = announcedPort(m_process, seen);
    m_output = QString::fromUtf8(seen);
}

ModelSimProcess::~ModelSimProcess()
{
    // The child is gone before the members are destroyed, and m_process goes before m_dir, so the
    // key folder outlasts it.
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString ModelSimProcess::output()
{
    m_process.waitForReadyRead(100);
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

Json ModelSimProcess::control(const std::string &method, const std::string &path, const Json &body) const
{
    httplib::Client client("127.0.0.1", m_port);
    const std::string text = body.is_null() ? std::string("{}") : body.dump();
    const httplib::Headers headers{{"Authorization", "Bearer " + m_key.toStdString()}};
    const auto res =
        method == "GET" ? client.Get(path, headers) : client.Post(path, headers, text, "application/json");
    if (!res || res->status != 200)
        return nullptr;
    // With exceptions off, a 200 reply that is not JSON gives a discarded value, not null.
    return Json::parse(res->body, nullptr, false);
}

void ModelSimProcess::serveAskPanels() const
{
    // These settings are process-wide and stay in place after this object is destroyed. The key is
    // the one written to the child's key file.
    AskSessions::resetForTest();
    AskPanelPorts::current() = AskPanelPorts::standard();
    AskZuvoSettings::setProviderApiKey(m_key);
    DeploymentSettings::setOverride(settings::kModelBaseUrl, baseUrl());
    AskTelemetryWiring::current() = AskTelemetryWiring{};
}

} // namespace zuvo::test
