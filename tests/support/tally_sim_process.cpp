/*
 * Runs the simulator as a child process and talks to it over loopback HTTP. The constructor blocks
 * until the child's output names its port; control calls go to that port.
 */
#include "support/tally_sim_process.h"

#include "support/build_paths.h"
#include "support/child_process.h"

#include <httplib.h>

namespace zuvo::test {

QStringList withFixedBooks(const QStringList &flags)
{
    if (flags.contains(QStringLiteral("--books-from")))
        return flags;
    return QStringList{QStringLiteral("--books-from"), QStringLiteral("20240401")} + flags;
}

TallySimProcess::TallySimProcess(const QString &company, int vouchers, const QStringList &flags)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    test::endWithTest(m_process);
    // Port 0 leaves the choice of port to the child. Company "Acme" with 24 vouchers becomes
    // "Acme:7:24".
    m_process.start(test::binPath("tally-sim"),
                    QStringList{"--port", "0", "--company", company + QStringLiteral(":7:%1").arg(vouchers)} +
                        withFixedBooks(flags));
    QByteArray seen;
    m_port = announcedPort(m_process, seen);
    // Holds only what was read while looking for the port, error output included because the
    // channels are merged; later output is not added.
    m_output = QString::fromUtf8(seen);
}

TallySimProcess::~TallySimProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

Json TallySimProcess::control(const std::string &method, const std::string &path, const Json &body) const
{
    httplib::Client client("127.0.0.1", m_port);
    const std::string text = body.is_null() ? std::string() : body.dump();
    const auto res = method == "GET"      ? client.Get(path)
                     : method == "DELETE" ? client.Delete(path)
                                          : client.Post(path, text, "application/json");
    if (!res || res->status != 200)
        return nullptr;
    // Exceptions are off, so a malformed 200 body yields a discarded value, not null.
    return Json::parse(res->body, nullptr, false);
}

void TallySimProcess::queueImportReplies(const Json &replies) const
{
    control("POST", "/_sim/import-replies", Json{{"replies", replies}});
}

} // namespace zuvo::test
