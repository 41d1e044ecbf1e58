// The question bank's search and the question router as a user types: the first catalogue build,
// the router's and the search's index builds (each inside its first call), then the mean time per
// AskRouter::route and per ravOzeSearch over questions typed one character at a time. The search runs
// on every keystroke, so one search must stay under 1 ms.
//
//   bench_ask_search [--rounds 20]

#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/router/ask_router.h"
#include "rav_oze/search/rav_oze_search.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace zuvo;

namespace {

const QStringList kTyped = {
    "who owes me money",
    "top customers by sales",
    "gst payable this month",
    "cash flow last month",
    "closing stock value as on today",
    "salary paid to staff last year",
    "debtors above 5 lakh",
    "balance sheet as on last quarter end",
    "which bank holds the most funds",
    "tds deducted vs deposited",
    "sales returns by party",
    "daybook yesterday",
};

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times the catalogue search and the question router per keystroke.");
    parser.addHelpOption();
    QCommandLineOption roundsOption("rounds", "How often the typed questions are replayed.", "n", "20");
    parser.addOption(roundsOption);
    parser.process(app);
    const int rounds = std::max(1, parser.value(roundsOption).toInt());

    QElapsedTimer t;
    t.start();
    const size_t capabilities = kRavOzeCatalog().size();
    std::printf("catalogue build: %.2f ms (%zu capabilities)\n", msSince(t), capabilities);
    t.restart();
    AskRouter::route("warm up");
    std::printf("router index build (first route): %.2f ms\n", msSince(t));
    t.restart();
    ravOzeSearch("warm up");
    std::printf("search index build (first search): %.2f ms\n", msSince(t));

    QStringList prefixes;
    for (const QString &q : kTyped)
        for (qsizetype n = 1; n <= q.size(); ++n)
            prefixes << q.left(n);

    size_t hits = 0;
    t.restart();
    for (int r = 0; r < rounds; ++r)
        for (const QString &p : prefixes)
            hits += AskRouter::route(p).candidates.size();
    const double routeUs = msSince(t) * 1000.0 / double(rounds * prefixes.size());
    t.restart();
    for (int r = 0; r < rounds; ++r)
        for (const QString &p : prefixes)
            hits += ravOzeSearch(p).questions.size();
    const double searchUs = msSince(t) * 1000.0 / double(rounds * prefixes.size());

    std::printf("keystrokes: %lld x %d rounds (%zu hits)\n", static_cast<long long>(prefixes.size()), rounds,
                hits);
    std::printf("route %.1f us per keystroke\n", routeUs);
    std::printf("reference: one search under 1000 us\n");
    std::printf("search %.0f us per keystroke\n", searchUs);
    return 0;
}
