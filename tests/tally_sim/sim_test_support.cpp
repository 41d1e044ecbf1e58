/*
 * Builds the XML requests, sends them over plain loopback sockets and runs the simulator as a
 * child process. The request builders share a header that leaves STATICVARIABLES open, so each
 * adds its own variables and closes that element before calling the footer. httpCall sends through
 * sendRequest, reads until the connection ends and fills its result stage by stage, which lets a
 * test tell where a reply broke. SimProcess learns its port from the simulator's log file, and its
 * control calls go through httpCall with that port.
 */
#include "sim_test_support.h"

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/tally_sim_process.h"
#include "support/test_env.h"
#include "xml_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuvo::test::sim {

namespace {

// Indents by two spaces a level, so depth 3 gives six. The text is written as it stands; callers
// escape what needs it.
void line(std::string &out, int depth, const std::string &text)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += text;
    out += '\n';
}

// Leaves ENVELOPE, BODY, DESC and STATICVARIABLES open. The caller closes STATICVARIABLES and
// footer() closes the rest.
void header(std::string &out, const std::string &type, const std::string &id)
{
    line(out, 0, "<ENVELOPE>");
    line(out, 1, "<HEADER>");
    line(out, 2, "<VERSION>1</VERSION>");
    line(out, 2, "<TALLYREQUEST>Export</TALLYREQUEST>");
    line(out, 2, "<TYPE>" + type + "</TYPE>");
    line(out, 2, "<ID>" + id + "</ID>");
    line(out, 1, "</HEADER>");
    line(out, 1, "<BODY>");
    line(out, 2, "<DESC>");
    line(out, 3, "<STATICVARIABLES>");
    line(out, 4, "<SVEXPORTFORMAT>$$SysName:XML</SVEXPORTFORMAT>");
}

void footer(std::string &out)
{
    line(out, 2, "</DESC>");
    line(out, 1, "</BODY>");
    line(out, 0, "</ENVELOPE>");
}

// Decodes a chunked body; false when the terminating chunk never came.
bool unchunk(const std::string &raw, std::string &body)
{
    size_t at = 0;
    for (;;) {
        const size_t end = raw.find("\r\n", at);
        if (end == std::string::npos)
            return false;
        // The size is hexadecimal: "1000" means 4096 bytes. Parsing stops at the first character
        // that is not a hex digit.
        const size_t size = std::stoul(raw.substr(at, end - at), nullptr, 16);
        // A chunk counts only when its data and the line break after it have arrived. A partial
        // last chunk is not added, so a cut body ends at a chunk boundary.
        if (raw.size() < end + 2 + size + 2)
            return false;
        body.append(raw, end + 2, size);
        at = end + 2 + size + 2;
        if (size == 0)
            return true;
    }
}

} // namespace

// Uses the simulator's own writer, so requests and replies escape names by the same rules.
std::string xmlEscape(const std::string &text)
{
    std::string out;
    zuvo::sim::XmlWriter::appendEscaped(out, text);
    return out;
}

// Each string becomes one FETCH element, and a string may hold several names separated by commas.
// Dotted names ask for lists nested inside an entry.
std::vector<std::string> voucherFetch()
{
    return {"GUID, DATE, EFFECTIVEDATE, VOUCHERTYPENAME, VOUCHERNUMBER",
            "PARTYLEDGERNAME, PARTYGSTIN, NARRATION, REFERENCE",
            "MASTERID, ALTERID, VOUCHERKEY, VOUCHERRETAINKEY",
            "PERSISTEDVIEW, VOUCHERNUMBERSERIES",
            "ISDELETED, ISCANCELLED, ISINVOICE, ISOPTIONAL, ISDEEMEDPOSITIVE",
            "HASDISCOUNTS",
            "GSTREGISTRATIONTYPE, PLACEOFSUPPLY, STATENAME, COUNTRYOFRESIDENCE",
            "EWAYBILLDETAILS",
            "ALLLEDGERENTRIES",
            "ALLLEDGERENTRIES.BILLALLOCATIONS",
            "ALLLEDGERENTRIES.BANKALLOCATIONS",
            "ALLINVENTORYENTRIES",
            "ALLINVENTORYENTRIES.BATCHALLOCATIONS",
            "ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERNO",
            "ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERDUEDATE"};
}

// The id is used both in the header and as the collection's name, which have to agree. Without a
// window no dates are sent. Only the company and the formula are escaped, so the other arguments
// must already be valid XML text.
std::string collectionRequest(const std::string &id, const std::string &type, const std::string &company,
                              const std::vector<std::string> &fetch, std::optional<Window> window,
                              const std::string &filterName, const std::string &formula)
{
    std::string out;
    header(out, "Collection", id);
    line(out, 4, "<SVCURRENTCOMPANY>" + xmlEscape(company) + "</SVCURRENTCOMPANY>");
    if (window) {
        line(out, 4, "<SVFROMDATE TYPE=\"Date\">" + window->from + "</SVFROMDATE>");
        line(out, 4, "<SVTODATE TYPE=\"Date\">" + window->to + "</SVTODATE>");
    }
    line(out, 3, "</STATICVARIABLES>");
    line(out, 3, "<TDL>");
    line(out, 4, "<TDLMESSAGE>");
    line(out, 5, "<COLLECTION NAME=\"" + id + "\">");
    line(out, 6, "<TYPE>" + type + "</TYPE>");
    if (!filterName.empty())
        line(out, 6, "<FILTER>" + filterName + "</FILTER>");
    for (const std::string &f : fetch)
        line(out, 6, "<FETCH>" + f + "</FETCH>");
    line(out, 5, "</COLLECTION>");
    // The formula is defined under the name that FILTER refers to. With an empty filterName both
    // elements are left out and the formula is ignored.
    if (!filterName.empty())
        line(out, 5,
             "<SYSTEM TYPE=\"Formulae\" NAME=\"" + filterName + "\">" + xmlEscape(formula) + "</SYSTEM>");
    line(out, 4, "</TDLMESSAGE>");
    line(out, 3, "</TDL>");
    footer(out);
    return out;
}

// Needs no TDL part, as the report is asked for by name. Its date elements carry no TYPE
// attribute, unlike those of the stock summary.
std::string reportRequest(const std::string &report, const std::string &company, const Window &window)
{
    std::string out;
    header(out, "Data", report);
    line(out, 4, "<SVFROMDATE>" + window.from + "</SVFROMDATE>");
    line(out, 4, "<SVTODATE>" + window.to + "</SVTODATE>");
    line(out, 4, "<SVCURRENTCOMPANY>" + xmlEscape(company) + "</SVCURRENTCOMPANY>");
    line(out, 3, "</STATICVARIABLES>");
    footer(out);
    return out;
}

std::string stockSummaryRequest(const std::string &company, const Window &window)
{
    std::string out;
    header(out, "Data", "Stock Summary");
    line(out, 4, "<SVCURRENTCOMPANY>" + xmlEscape(company) + "</SVCURRENTCOMPANY>");
    line(out, 4, "<SVFROMDATE TYPE=\"Date\">" + window.from + "</SVFROMDATE>");
    line(out, 4, "<SVTODATE TYPE=\"Date\">" + window.to + "</SVTODATE>");
    for (const char *flag : {"ISITEMWISE", "SHOWGODOWN", "SHOWBATCHWISE", "EXPLODEFLAG", "SHOWOPENING",
                             "SHOWGOODSINWARDS", "SHOWGOODSOUTWARDS"})
        line(out, 4, std::string("<") + flag + ">Yes</" + flag + ">");
    line(out, 3, "</STATICVARIABLES>");
    footer(out);
    return out;
}

// Returns an open socket that the caller must close, or -1 when the connection fails. It does not
// read the reply, so a test can hang up while one is pending.
int sendRequest(int port, const std::string &method, const std::string &path, const std::string &body)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    // "Connection: close" makes the server end the connection after its reply, which httpCall's
    // read loop waits for. MSG_NOSIGNAL below keeps a server that closes early from killing the
    // test with SIGPIPE.
    std::string request = method + " " + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/xml; charset=utf-8\r\nConnection: close\r\n"
                          "Content-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

HttpResult httpCall(int port, const std::string &method, const std::string &path, const std::string &body)
{
    HttpResult result;
    const auto started = std::chrono::steady_clock::now();
    const int fd = sendRequest(port, method, path, body);
    if (fd < 0)
        return result;
    result.connected = true;
    std::string raw;
    char buf[65536];
    // Ends when the server closes, on an error, or after 30 seconds without data. The limit
    // applies to each wait, so a reply that trickles in may take longer in total.
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0)
            break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        raw.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    result.elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const size_t headerEnd = raw.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return result;
    result.gotHeader = true;
    const std::string head = raw.substr(0, headerEnd);
    // In "HTTP/1.1 200 OK" the code starts at offset 9 and has three digits.
    result.status = std::stoi(head.substr(9, 3));
    const std::string rest = raw.substr(headerEnd + 4);
    const size_t lengthAt = head.find("Content-Length: ");
    if (head.find("Transfer-Encoding: chunked") != std::string::npos) {
        result.complete = unchunk(rest, result.body);
    } else if (lengthAt != std::string::npos) {
        const size_t length = std::stoul(head.substr(lengthAt + 16));
        // substr takes at most what has arrived, so a cut reply keeps its partial body while
        // complete becomes false.
        result.body = rest.substr(0, length);
        result.complete = rest.size() >= length;
    }
    return result;
}

SimProcess::SimProcess(const QStringList &args)
{
    // The log goes to a file: a pipe nobody reads would fill and stall the simulator.
    static int started = 0;
    // The counter gives each simulator started by this test program a log of its own, so a test
    // running two does not read the wrong port.
    const QString log = QDir(test::home()).filePath(QStringLiteral("tally-sim-%1.log").arg(++started));
    m_process.setStandardOutputFile(log);
    m_process.setStandardErrorFile(log, QIODevice::Append);
    test::endWithTest(m_process);
    // Port 0 lets the system choose a free port, so simulators can run side by side; the real
    // number is known only from the log.
    m_process.start(test::binPath("tally-sim"), QStringList{"--port", "0"} + test::withFixedBooks(args));
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    while (m_port == 0 && timer.elapsed() < test::kStartCeiling.count() &&
           m_process.state() != QProcess::NotRunning) {
        // Serves as a pause of up to 50 ms that ends early if the simulator exits, for example
        // over a bad argument.
        m_process.waitForFinished(50);
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            out = file.readAll();
        const int at = out.indexOf("listening on http://127.0.0.1:");
        // The number is read only once its line is complete. The 30 is the length of the text
        // searched for above.
        if (at >= 0 && out.indexOf('\n', at) > at)
            m_port = out.mid(at + 30, out.indexOf('\n', at) - at - 30).toInt();
    }
    // Marks the test as failed but does not stop it, because a constructor cannot return early
    // from the test body. The log is printed to show the reason.
    if (m_port == 0)
        ADD_FAILURE() << "tally-sim did not start: " << out.toStdString();
}

SimProcess::~SimProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

// Gives back only the body; a test that has to check the status calls httpCall itself.
std::string SimProcess::control(const std::string &method, const std::string &path,
                                const std::string &json) const
{
    return httpCall(m_port, method, path, json).body;
}

} // namespace zuvo::test::sim
