// How the project holds as the books grow: companies of 100,000, 250,000 and 1,000,000 vouchers (the
// simulator's usual mix over three years), each built and synced over a fresh schema with the backend
// and user-pool stand-ins, then timed: the full sync (wall and each kind of work), an incremental sync
// after 1,000 changes, the local books copy's first fill and an unchanged refresh (against a plain copy
// of the same tables), every report engine key of bench/report_engine against its reference, the
// stock valuation of every item as on the last day (against one SQL pass over the same lines) and the
// backend's runReadQuery for one month's movement. Each figure has its time, the peak memory of the
// process that did the work and the growth exponent k (time ∝ vouchers^k) between sizes; then each
// goal with "met" or "not met". Each size runs in a process of its own.
//
//   bench_scale [--quick] [--sizes 100000,250000,1000000] [--months 36] [--books-from 20220401]
//               [--dsn "host=... user=... password=... sslrootcert=..."] [--bin-dir DIR]
//               [--merge FILE]... [--keep] [--sync-only] [--books-copy-of GUID] [--stock-of GUID]
// --quick runs the 100,000 size alone; --sync-only measures the syncs and the sync's limits alone;
// --books-copy-of times only the books copy's first fill of a company already synced (kept by an
// earlier --keep run), against a plain copy, with the bench_report_engine of --bin-dir; --stock-of
// times only the stock valuation of every item of such a company, against one SQL pass. --merge
// reads the "SCALE" lines of an earlier run's output (a size run there is not run again). Without a database
// (no --dsn and no ZUVO_TEST_PG_DSN) it says so and exits 0.

#include "bench_stack.h"
#include "scale_run.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <set>

using namespace zuvo;
using namespace zuvo::bench;

namespace {

const char kLineTag[] = "SCALE ";

void readScaleLines(const QString &text, std::vector<SizeRun> &runs)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String(kLineTag))) {
            const Json j = Json::parse(line.mid(int(sizeof kLineTag) - 1).toStdString(), nullptr, false);
            if (j.is_object())
                runs.push_back(SizeRun::fromJson(j));
        }
}

// Runs one size in a child process of this program, its output passed through as it comes.
bool runChild(const QStringList &arguments, const QString &dsn, std::vector<SizeRun> &runs)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_TEST_PG_DSN"), dsn); // never on a command line
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted(10000))
        return false;
    QString output;
    auto pass = [&] {
        const QByteArray chunk = child.readAllStandardOutput();
        std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stdout);
        output += QString::fromUtf8(chunk);
    };
    while (!child.waitForFinished(1000))
        pass();
    pass();
    const size_t before = runs.size();
    readScaleLines(output, runs);
    return runs.size() > before;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures show as they come, also into a log
    // A home of our own: the local store, the reply cache and the preferences stay out of the user's.
    QTemporaryDir home;
    useOwnHome(home.path());
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Sync, books copy, report engine, stock valuation and backend "
                       "reads over companies of growing size"));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("dsn"), QStringLiteral("libpq connection text of the database"),
                   QStringLiteral("dsn"), qEnvironmentVariable("ZUVO_TEST_PG_DSN")});
    cli.addOption({QStringLiteral("quick"), QStringLiteral("the 100,000-voucher size alone")});
    cli.addOption({QStringLiteral("sizes"),
                   QStringLiteral("vouchers of each company (100000,250000,1000000)"), QStringLiteral("list"),
                   QStringLiteral("100000,250000,1000000")});
    cli.addOption({QStringLiteral("months"), QStringLiteral("months of books (36)"), QStringLiteral("n"),
                   QStringLiteral("36")});
    cli.addOption({QStringLiteral("books-from"),
                   QStringLiteral("first day of the books, yyyymmdd (20220401)"), QStringLiteral("date"),
                   QStringLiteral("20220401")});
    cli.addOption({QStringLiteral("changes"),
                   QStringLiteral("vouchers altered before the incremental sync (1000)"), QStringLiteral("n"),
                   QStringLiteral("1000")});
    cli.addOption({QStringLiteral("bin-dir"),
                   QStringLiteral("where tally-sim, userpool, backend and bench_report_engine are"),
                   QStringLiteral("dir"), QCoreApplication::applicationDirPath()});
    cli.addOption({QStringLiteral("merge"),
                   QStringLiteral("an earlier run's output, whose sizes are not run again"),
                   QStringLiteral("file")});
    cli.addOption({QStringLiteral("keep"), QStringLiteral("leave the synced companies in the database")});
    cli.addOption({QStringLiteral("sync-only"),
                   QStringLiteral("the full and incremental syncs and the sync's limits alone")});
    cli.addOption(
        {QStringLiteral("books-copy-of"),
         QStringLiteral("only the books copy's first fill of this synced company, and a plain copy"),
         QStringLiteral("guid")});
    cli.addOption({QStringLiteral("stock-of"),
                   QStringLiteral("time only the stock valuation of every item of a company kept by --keep, "
                                  "against one SQL pass"),
                   QStringLiteral("guid")});
    cli.addOption({QStringLiteral("size"), QStringLiteral("run this one size here (the bench's own child)"),
                   QStringLiteral("n")});
    cli.process(app);
    const QString dsn = cli.value(QStringLiteral("dsn"));
    if (dsn.isEmpty()) {
        std::printf("bench_scale: no database (pass --dsn or set ZUVO_TEST_PG_DSN); skipped\n");
        return 0;
    }
    ScaleOptions options;
    options.dsn = dsn;
    options.binDir = cli.value(QStringLiteral("bin-dir"));
    options.months = cli.value(QStringLiteral("months")).toInt();
    options.booksFrom = cli.value(QStringLiteral("books-from"));
    options.changes = cli.value(QStringLiteral("changes")).toInt();
    options.keep = cli.isSet(QStringLiteral("keep"));
    options.syncOnly = cli.isSet(QStringLiteral("sync-only"));

    if (cli.isSet(QStringLiteral("books-copy-of"))) {
        const SizeRun run = booksCopyOf(options, cli.value(QStringLiteral("books-copy-of")));
        const Measure *fill = run.find("books copy first fill");
        return fill && fill->failure.empty() ? 0 : 1;
    }
    if (cli.isSet(QStringLiteral("stock-of"))) {
        const SizeRun run = stockOf(options, cli.value(QStringLiteral("stock-of")));
        const Measure *screen = run.find("stock valuation, every item (screen)");
        return screen && screen->failure.empty() ? 0 : 1;
    }
    if (cli.isSet(QStringLiteral("size"))) {
        options.vouchers = cli.value(QStringLiteral("size")).toInt();
        const SizeRun run = runOneSize(options);
        std::printf("%s%s\n", kLineTag, run.toJson().dump().c_str());
        return 0;
    }

    std::vector<SizeRun> runs;
    for (const QString &file : cli.values(QStringLiteral("merge"))) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            readScaleLines(QString::fromUtf8(f.readAll()), runs);
        else
            std::fprintf(stderr, "bench_scale: cannot read %s\n", qPrintable(file));
    }
    std::set<int> done;
    for (const SizeRun &r : runs)
        done.insert(r.vouchers);
    const QStringList sizes = cli.isSet(QStringLiteral("quick"))
                                  ? QStringList{QStringLiteral("100000")}
                                  : cli.value(QStringLiteral("sizes")).split(QLatin1Char(','));
    int status = 0;
    for (const QString &size : sizes) {
        if (size.toInt() <= 0 || done.count(size.toInt()))
            continue;
        QStringList arguments{"--size",       size,
                              "--months",     cli.value(QStringLiteral("months")),
                              "--books-from", options.booksFrom,
                              "--changes",    cli.value(QStringLiteral("changes")),
                              "--bin-dir",    options.binDir};
        if (options.keep)
            arguments << QStringLiteral("--keep");
        if (options.syncOnly)
            arguments << QStringLiteral("--sync-only");
        std::printf("== %s vouchers\n", qPrintable(size));
        if (!runChild(arguments, dsn, runs)) {
            std::printf("the %s-voucher run ended without its figures\n", qPrintable(size));
            status = 1;
        }
    }
    printScaleTable(runs);
    return status;
}
