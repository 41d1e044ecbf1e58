// Parses one all-vouchers reply from a Tally XML server (the simulator by default) and prints the
// parser's MB/s and vouchers/s beside a bare pugixml parse of the same bytes, and peak memory.
//
//   bench_tally_parse [--tally URL --company NAME] [--vouchers N] [--sim PATH]
//
// Without --tally it starts the simulator (PATH, default next to this program) on a free port with a
// company of N vouchers (default 100000).

#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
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

QString startSimulator(QProcess &sim, const QString &path, const QString &company, int vouchers)
{
    sim.setProgram(path);
    sim.setArguments({"--port", "0", "--company", QStringLiteral("%1:1:%2").arg(company).arg(vouchers)});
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
    const QByteArray bytes = reply.body;
    const double mb = bytes.size() / 1e6;

    QElapsedTimer bareWatch;
    bareWatch.start();
    {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(bytes.constData(), bytes.size());
        if (!result)
            std::fprintf(stderr, "bare parse failed: %s\n", result.description());
    }
    const double bareS = bareWatch.nsecsElapsed() / 1e9;

    QElapsedTimer parseWatch;
    parseWatch.start();
    const QString text = QString::fromUtf8(bytes);
    const std::vector<Voucher> parsed = TallyXmlParser::parseVouchers(text);
    const double parseS = parseWatch.nsecsElapsed() / 1e9;

    std::printf("reply: %.1f MB, %zu vouchers, fetched in %.2f s\n", mb, parsed.size(), fetchS);
    std::printf("parseVouchers: %.3f s, %.1f MB/s, %.0f vouchers/s\n", parseS, mb / parseS,
                parsed.size() / parseS);
    std::printf("bare pugixml:  %.3f s, %.1f MB/s\n", bareS, mb / bareS);
    std::printf("ratio parseVouchers / bare: %.1fx\n", parseS / bareS);
    std::printf("peak memory: %.1f MB\n", peakKb() / 1024.0);

    if (sim.state() != QProcess::NotRunning) {
        sim.kill();
        sim.waitForFinished(5000);
    }
    return parsed.empty() ? 1 : 0;
}
