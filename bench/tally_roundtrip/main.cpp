// Round trips from the app's Tally client to a Tally XML server, one after another as a sync sends
// them: requests per second and the median and slowest exchange for each kind of request (a small
// company list, a master list, a month's GUIDs, a batch of vouchers by GUID). Against the simulator
// the server's own work is a millisecond or two, so the figures are the transport's; a larger batch
// shows what a request body past one 16 KB write of Qt's client costs.
//
//   bench_tally_roundtrip [--tally http://127.0.0.1:9000] [--requests 200] [--batch 150]
//                         [--tally-sim PATH]
// Without --tally it starts the simulator with a company of its own.

#include "services/tally/tally_http_client.h"
#include "services/tally/tally_requests.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/wait_for.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace zuvo;

namespace {

const QString kCompany = QStringLiteral("Roundtrip Traders");

QString startSimulator(QProcess &sim, const QString &program)
{
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(program, {"--port", "0", "--company", kCompany + QStringLiteral(":11:3000"), "--books-from",
                        "20240401", "--months", "24", "--max-recorded", "100"});
    if (!sim.waitForStarted(5000))
        return {};
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QString output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        sim.waitForReadyRead(200);
        output += QString::fromUtf8(sim.readAll());
        if (const auto m = listening.match(output); m.hasMatch())
            return m.captured(1);
    }
    return {};
}

TallyHttpReply post(const QString &url, const QString &request)
{
    const TallyHttpClient::Headers headers{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/xml; charset=utf-8")}};
    return zuvo::waitFor(TallyHttpClient::post(url, request.toUtf8(), headers, std::chrono::seconds(60)));
}

void measure(const QString &url, const char *what, const QString &request, int count)
{
    std::vector<double> ms;
    ms.reserve(size_t(count));
    qint64 bytes = 0;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer one;
        one.start();
        const TallyHttpReply reply = post(url, request);
        ms.push_back(double(one.nsecsElapsed()) / 1e6);
        bytes += reply.body.size();
        if (reply.status != 200) {
            std::fprintf(stderr, "bench_tally_roundtrip: %s answered HTTP %d\n", what, reply.status);
            return;
        }
    }
    const double seconds = double(all.nsecsElapsed()) / 1e9;
    std::sort(ms.begin(), ms.end());
    std::printf("%-16s body %6lld b  reply %8lld b  %8.1f requests/s  median %7.2f ms  slowest %7.2f ms\n",
                what, static_cast<long long>(request.toUtf8().size()), static_cast<long long>(bytes / count),
                count / seconds, ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Sequential round trips from the app's Tally client"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("tally"), QStringLiteral("a Tally XML server's address (else a simulator)"),
                   QStringLiteral("url")});
    cli.addOption({QStringLiteral("requests"), QStringLiteral("round trips of each kind"),
                   QStringLiteral("n"), QStringLiteral("200")});
    cli.addOption({QStringLiteral("batch"), QStringLiteral("GUIDs in the voucher batch request"),
                   QStringLiteral("n"), QStringLiteral("150")});
    cli.addOption({QStringLiteral("tally-sim"), QStringLiteral("the simulator program"),
                   QStringLiteral("path"),
                   QCoreApplication::applicationDirPath() + QStringLiteral("/tally-sim")});
    cli.process(app);

    QProcess sim;
    QString url = cli.value(QStringLiteral("tally"));
    if (url.isEmpty())
        url = startSimulator(sim, cli.value(QStringLiteral("tally-sim")));
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_tally_roundtrip: the simulator did not start\n");
        return 1;
    }
    const int count = std::max(1, cli.value(QStringLiteral("requests")).toInt());
    const qsizetype batch = std::max(1, cli.value(QStringLiteral("batch")).toInt());
    const QString from = QStringLiteral("20240401"), to = QStringLiteral("20240430"),
                  last = QStringLiteral("20260331");

    // The books' GUIDs, and the first of them for the batch (the voucher stage asks for 150 a batch).
    const QByteArray guidReply = post(url, TallyVoucherRequests::voucherGuids(kCompany, from, last)).body;
    static const QRegularExpression guid(QStringLiteral("<GUID>([^<]+)</GUID>"));
    QStringList guids;
    for (auto it = guid.globalMatch(QString::fromUtf8(guidReply)); it.hasNext() && guids.size() < batch;)
        guids.append(it.next().captured(1));

    std::printf("Tally at %s, %d sequential round trips of each kind\n", qPrintable(url), count);
    measure(url, "company list", TallyRequests::companies(), count);
    measure(url, "groups", TallyRequests::groups(kCompany, 0), count);
    measure(url, "month GUIDs", TallyVoucherRequests::voucherGuids(kCompany, from, to), count);
    if (!guids.isEmpty())
        measure(url, "voucher batch", TallyVoucherRequests::voucherBatch(kCompany, from, last, guids), count);
    if (sim.state() != QProcess::NotRunning) {
        sim.kill();
        sim.waitForFinished(5000);
    }
    return 0;
}
