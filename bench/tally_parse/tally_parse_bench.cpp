// Parses one all-vouchers reply from a Tally XML server (the simulator by default) and prints the
// parser's MB/s and vouchers/s beside a bare pugixml parse of the same bytes, their ratio, and the
// peak memory of the parse beside the size of the reply. The parser reads the reply's pieces on up to
// four threads (as many as the machine has), the bare parse on one: pin it with taskset to compare.
//
//   bench_tally_parse [--tally URL --company NAME] [--vouchers N] [--sim PATH]
//
// Without --tally it starts the simulator (PATH, default next to this program) on a free port with a
// company of N vouchers (default 100000).

#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_reply_text.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <pugixml.hpp>
#include <sys/resource.h>

using namespace zuvo;

namespace {

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The process's peak resident size since the last resetPeak(), from /proc (0 where it cannot be read).
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Forgets the peak so far (the fetch's buffers, the bare parse), so the next peak is the parse's.
bool resetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QString startSimulator(QProcess &sim, const QString &path, const QString &company, int vouchers)
{
    sim.setProgram(path);
    sim.setArguments({"--port", "0", "--company", QStringLiteral("%1:1:%2").arg(company).arg(vouchers),
                      "--books-from", "20240401"});
    sim.start();
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QString output;
    QDeadlineTimer deadline(std::chrono::seconds(120));
    while (!deadline.hasExpired() && sim.state() != QProcess::NotRunning) {
        sim.waitForReadyRead(200);
        output += QString::fromUtf8(sim.readAllStandardOutput() + sim.readAllStandardError());
        const auto match = listening.match(output);
        if (match.hasMatch())
            return match.captured(1);
    }
    std::fprintf(stderr, "tally-sim did not start: %s\n", qPrintable(output));
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString url;
    QString company = QStringLiteral("Bench Co");
    int vouchers = 100000;
    QString simPath = QCoreApplication::applicationDirPath() + QStringLiteral("/tally-sim");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--help")) {
            std::puts("Usage: bench_tally_parse [--tally URL --company NAME] [--vouchers N] [--sim PATH]");
            return 0;
        } else if (a == QLatin1String("--tally") && hasValue) {
            url = args[++i];
        } else if (a == QLatin1String("--company") && hasValue) {
            company = args[++i];
        } else if (a == QLatin1String("--vouchers") && hasValue) {
            vouchers = args[++i].toInt();
        } else if (a == QLatin1String("--sim") && hasValue) {
            simPath = args[++i];
        } else {
            std::fprintf(stderr, "unknown argument %s (see --help)\n", qPrintable(a));
            return 2;
        }
    }

    QProcess sim;
    if (url.isEmpty())
        url = startSimulator(sim, simPath, company, vouchers);
    if (url.isEmpty())
        return 1;

    QElapsedTimer fetchWatch;
    fetchWatch.start();
    const TallyHttpReply reply = zuvo::waitFor(TallyHttpClient::post(
        url, TallyVoucherRequests::newVouchers(company, 0).toUtf8(),
        {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/xml; charset=utf-8")}},
        std::chrono::minutes(10)));
    const double fetchS = fetchWatch.elapsed() / 1000.0;
    if (reply.status != 200) {
        std::fprintf(stderr, "Tally error: %d\n", reply.status);
        return 1;
    }
    const QByteArray bytes = TallyReplyText::toUtf8(reply.body, reply.contentType);
    const double mb = bytes.size() / 1e6;

    QElapsedTimer bareWatch;
    bareWatch.start();
    {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(bytes.constData(), size_t(bytes.size()));
        if (!result)
            std::fprintf(stderr, "bare parse failed: %s\n", result.description());
    }
    const double bareS = bareWatch.nsecsElapsed() / 1e9;

    const bool peakReset = resetPeak();
    const long beforeKb = statusKb("VmRSS:");
    QElapsedTimer parseWatch;
    parseWatch.start();
    // As the sync reads a reply: UTF-8 bytes handed over without a copy.
    const std::vector<Voucher> parsed = TallyXmlParser::parseVouchers(TallyXmlReply(bytes));
    const double parseS = parseWatch.nsecsElapsed() / 1e9;
    const long parsePeakKb = peakReset ? statusKb("VmHWM:") : peakKb();
    const long recordsKb = statusKb("VmRSS:") - beforeKb;

    std::printf("reply: %.1f MB, %zu vouchers, fetched in %.2f s\n", mb, parsed.size(), fetchS);
    std::printf("parseVouchers: %.3f s, %.1f MB/s, %.0f vouchers/s\n", parseS, mb / parseS,
                parsed.size() / parseS);
    std::printf("bare pugixml:  %.3f s, %.1f MB/s\n", bareS, mb / bareS);
    std::printf("ratio parseVouchers / bare: %.1fx\n", parseS / bareS);
    std::printf("peak memory during the parse: %.1f MB (%.1fx the reply; %.1f MB resident before it)\n",
                parsePeakKb / 1024.0, parsePeakKb * 1024.0 / double(bytes.size()), beforeKb / 1024.0);
    std::printf("the records held after it: %.1f MB\n", recordsKb / 1024.0);
    std::printf("peak memory of the process: %.1f MB\n", peakKb() / 1024.0);

    if (sim.state() != QProcess::NotRunning) {
        sim.kill();
        sim.waitForFinished(5000);
    }
    return parsed.empty() ? 1 : 0;
}
