#pragma once
// Request texts in the client's layout, a plain HTTP client that reports exactly what came back on
// the socket, and a running tally-sim process.

#include <QProcess>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace zuvo::test::sim {

struct Window
{
    std::string from, to;
};

std::string collectionRequest(const std::string &id, const std::string &type, const std::string &company,
                              const std::vector<std::string> &fetch, std::optional<Window> window = {},
                              const std::string &filterName = {}, const std::string &formula = {});
std::string reportRequest(const std::string &report, const std::string &company, const Window &window);
std::string stockSummaryRequest(const std::string &company, const Window &window);
std::vector<std::string> voucherFetch(); // the fifteen voucher properties
std::string xmlEscape(const std::string &text);

struct HttpResult
{
    bool connected = false;
    bool gotHeader = false;
    bool complete = false; // the whole body arrived as announced
    int status = 0;
    std::string body;
    double elapsedMs = 0;
};

HttpResult httpCall(int port, const std::string &method, const std::string &path,
                    const std::string &body = {});
// Sends a request and leaves its reply unread: the connected socket, for the caller to close, or
// -1 when nothing listens.
int sendRequest(int port, const std::string &method, const std::string &path, const std::string &body);

// tally-sim on a free port; stopped when destroyed.
class SimProcess
{
public:
    explicit SimProcess(const QStringList &args);
    ~SimProcess();
    int port() const { return m_port; }
    HttpResult post(const std::string &body) const { return httpCall(m_port, "POST", "/", body); }
    int sendRequest(const std::string &body) const { return sim::sendRequest(m_port, "POST", "/", body); }
    std::string control(const std::string &method, const std::string &path,
                        const std::string &json = {}) const;

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace zuvo::test::sim
