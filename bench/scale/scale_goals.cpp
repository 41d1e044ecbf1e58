/*
 * Turns one size's figures into JSON and back, and prints the comparison over all sizes: a table
 * of figures, then a line per goal with its verdict. printScaleTable sorts the runs by vouchers,
 * has printFigures print the table, and sets the largest run against the smallest for the goals.
 * Figures are looked up by name, so the names here must match letter for letter those the
 * measuring code records. A figure that was not taken comes back as -1 or nan, and its goal then
 * prints "not measured" instead of a verdict.
 */
#include "scale_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace zuvo::bench {

// Returns the first figure of that name, or null. The pointer leads into the figures vector, so a
// later add() may leave it dangling: use it before adding more.
const Measure *SizeRun::find(const std::string &name) const
{
    for (const auto &[n, m] : figures)
        if (n == name)
            return &m;
    return nullptr;
}

Json SizeRun::toJson() const
{
    Json out = Json::object();
    out["vouchers"] = vouchers;
    out["movement_lines"] = movementLines;
    Json list = Json::array();
    for (const auto &[name, m] : figures)
        list.push_back(Json{{"name", name},
                            {"seconds", m.seconds},
                            {"peak_mb", m.peakMb},
                            {"process", m.process},
                            {"failure", m.failure}});
    out["figures"] = std::move(list);
    Json values = Json::object();
    // The local Json named values hides the member, hence this->.
    for (const auto &[k, v] : this->values)
        values[k] = v;
    out["values"] = std::move(values);
    return out;
}

// A field absent from the JSON takes the same default as in the structs, so a missing time reads
// back as -1, not measured, and not as a time of 0.
SizeRun SizeRun::fromJson(const Json &j)
{
    SizeRun r;
    r.vouchers = j.value("vouchers", 0);
    r.movementLines = j.value("movement_lines", 0LL);
    const Json figures = j.value("figures", Json::array());
    for (const Json &f : figures)
        r.add(f.value("name", std::string()),
              Measure{f.value("seconds", -1.0), f.value("peak_mb", -1.0), f.value("process", std::string()),
                      f.value("failure", std::string())});
    // Kept in a variable of its own because items() refers to the object it is called on, which
    // has to live as long as the loop.
    const Json values = j.value("values", Json::object());
    for (const auto &[k, v] : values.items())
        r.values[k] = v.get<double>();
    return r;
}

// Solves t2 / t1 = (n2 / n1)^k for k. 10 s at 10000 vouchers and 25 s at 20000 give log 2.5 / log
// 2 = 1.32; 20 s would give exactly 1. The callers also pass it peak memory in place of time.
double growth(double t1, int n1, double t2, int n2)
{
    // Equal sizes would divide by log 1 = 0, and the -1 of a missing figure has no logarithm.
    if (t1 <= 0 || t2 <= 0 || n1 <= 0 || n2 <= 0 || n1 == n2)
        return std::nan("");
    // The cast keeps the division from being an integer one, where 15000 / 10000 would be 1.
    return std::log(t2 / t1) / std::log(double(n2) / n1);
}

namespace {

const char *verdict(bool met)
{
    return met ? "met" : "not met";
}

// A step that failed still carries the seconds it ran until then, so the failure is tested first
// and such a time never enters a ratio.
double secondsOf(const SizeRun &r, const std::string &name)
{
    const Measure *m = r.find(name);
    return m && m->failure.empty() ? m->seconds : -1;
}

// nan and not -1, since a sum with nan stays nan and a comparison with it is false: a missing
// value cannot pass a test by accident.
double valueOf(const SizeRun &r, const std::string &name)
{
    const auto it = r.values.find(name);
    return it == r.values.end() ? std::nan("") : it->second;
}

// The callers work out `met` and the figure's text even from missing measurements, so `met` counts
// only when `measured` is true.
void goal(const char *what, const std::string &figure, bool measured, bool met)
{
    std::printf("  %-78s %-34s %s\n", what, figure.c_str(), measured ? verdict(met) : "not measured");
}

// b is passed to formats with a single conversion too; printf ignores surplus arguments. Text
// beyond 159 characters is cut off.
std::string text(const char *format, double a, double b = 0)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

void printFigures(const std::vector<SizeRun> &runs)
{
    // Names are gathered over all the runs in the order first seen, so a figure that only one size
    // has still gets its row, with a dash under the others.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const SizeRun &r : runs)
        for (const auto &[name, m] : r.figures)
            if (seen.insert(name).second)
                names.push_back(name);
    std::printf("\n%-64s", "figure");
    for (const SizeRun &r : runs)
        std::printf(" %9dv: s  peak MB", r.vouchers);
    for (size_t i = 1; i < runs.size(); ++i)
        std::printf("  k %dk-%dk", runs[i - 1].vouchers / 1000, runs[i].vouchers / 1000);
    // With two sizes the smallest-to-largest pair is already the one column above; from three on
    // it is a column of its own. The rows below repeat this condition, and the two must stay alike
    // to keep the columns in line.
    if (runs.size() > 2)
        std::printf("  k %dk-%dk", runs.front().vouchers / 1000, runs.back().vouchers / 1000);
    std::printf("\n");
    for (const std::string &name : names) {
        std::printf("%-64s", name.c_str());
        for (const SizeRun &r : runs) {
            const Measure *m = r.find(name);
            if (!m)
                std::printf(" %12s %8s", "-", "");
            else if (!m->failure.empty())
                std::printf(" %12s %8s", "FAILED", "");
            else if (m->peakMb >= 0)
                std::printf(" %12.2f %8.0f", m->seconds, m->peakMb);
            else
                std::printf(" %12.2f %8s", m->seconds, "");
        }
        // A missing or failed time arrives as -1, which growth answers with nan, shown as a dash.
        auto k = [&](const SizeRun &a, const SizeRun &b) {
            const double g = growth(secondsOf(a, name), a.vouchers, secondsOf(b, name), b.vouchers);
            if (std::isnan(g))
                std::printf("  %10s", "-");
            else
                std::printf("  %10.2f", g);
        };
        for (size_t i = 1; i < runs.size(); ++i)
            k(runs[i - 1], runs[i]);
        if (runs.size() > 2)
            k(runs.front(), runs.back());
        std::printf("\n");
    }
    // The messages come after the table, where their length cannot break its columns; the cells
    // say only FAILED.
    for (const SizeRun &r : runs)
        for (const auto &[name, m] : r.figures)
            if (!m.failure.empty())
                std::printf("  %dv %s failed: %s\n", r.vouchers, name.c_str(), m.failure.c_str());
}

} // namespace

void printScaleTable(std::vector<SizeRun> runs)
{
    if (runs.empty()) {
        std::printf("no sizes measured\n");
        return;
    }
    // printFigures pairs neighbouring runs, and the goals take the front as smallest and the back
    // as largest, so all that follows relies on this order.
    std::sort(runs.begin(), runs.end(),
              [](const SizeRun &a, const SizeRun &b) { return a.vouchers < b.vouchers; });
    printFigures(runs);
    const SizeRun &big = runs.back(), &small = runs.front();
    // With one size, big and small are the same run and no growth can be worked out; this flag
    // turns the growth goals to "not measured".
    const bool twoSizes = runs.size() > 1;
    const std::string at = std::to_string(big.vouchers) + " vouchers";
    std::printf("\ngoals (at %s, k from %d to %d vouchers)\n", at.c_str(), small.vouchers, big.vouchers);

    const double full = secondsOf(big, "full sync");
    const double slowest = valueOf(big, "full sync slowest stage s");
    // A slowest stage of 100 s allows a wall of 130 s. The division may meet a missing figure, but
    // on doubles it yields a meaningless number and no crash, and the `measured` argument keeps it
    // from a verdict.
    goal("Full sync: wall within 1.3x its slowest stage", text("%.2fx of %.1f s", full / slowest, slowest),
         full > 0 && slowest > 0, full <= 1.3 * slowest);
    const double fetchAlone = secondsOf(big, "fetching the full sync's replies alone");
    const double copyAlone = secondsOf(big, "COPY of the full sync's rows into an empty schema");
    // The wall within 1.3x the larger of a fetch and the COPY of the rows.
    const auto limitGoal = [&](const char *what, const char *fetchFormat, double fetch) {
        // The larger of the two, since work that needs both cannot end before the slower one even
        // if they overlap fully. A fetch of 40 s and a COPY of 60 s set the limit at 60 s, so a
        // wall up to 78 s is met.
        const double limit = std::max(fetch, copyAlone);
        goal(what,
             text("%.2fx of %.1f s", full / limit, limit) + text(fetchFormat, fetch) +
                 text(" COPY %.1f s)", copyAlone),
             full > 0 && fetch > 0 && copyAlone > 0, full <= 1.3 * limit);
    };
    limitGoal("Full sync: wall within 1.3x max(fetching its replies alone, COPY of its rows)",
              " (fetch %.1f s,", fetchAlone);
    // Tally must be given its pauses between batches: no sync that keeps them comes nearer than this.
    limitGoal("Full sync: wall within 1.3x max(fetching its replies with the pauses it must keep, COPY)",
              " (paced fetch %.1f s,",
              secondsOf(big, "fetching the full sync's replies with the pauses it must keep"));
    // Stays nan when the pauses were not recorded, and the line is then left out. It is
    // information only, without a verdict.
    const double paced = fetchAlone + valueOf(big, "full sync pauses the pacing requires s");
    if (full > 0 && fetchAlone > 0 && !std::isnan(paced))
        std::printf("  %-78s %s\n",
                    "full sync over (fetching its replies alone + the pauses the pacing requires)",
                    text("%.2fx of %.1f s", full / paced, paced).c_str());
    const double kFull = growth(secondsOf(small, "full sync"), small.vouchers, full, big.vouchers);
    goal("Full sync: growth exponent k <= 1.1", text("k %.2f", kFull), twoSizes && !std::isnan(kFull),
         kFull <= 1.1);
    // The pacing pauses after every tenth batch of a month: a small company's months end before
    // their tenth batch more often, so its pauses are fewer per voucher and their growth is steeper
    // than the work's.
    const char *pausesName = "full sync pauses the pacing requires s";
    const double pausesSmall = valueOf(small, pausesName), pausesBig = valueOf(big, pausesName);
    if (twoSizes && !std::isnan(pausesSmall) && !std::isnan(pausesBig)) {
        // Splits the growth in two. From 10000 to 40000 vouchers, a sync going from 100 s to 460 s
        // with pauses going from 20 s to 120 s has k 1.10 as a whole, 1.29 for the pauses and 1.04
        // for the rest (80 s to 340 s). If a full sync's time is missing, the rest is negative and
        // its k prints as nan.
        const double kPauses = growth(pausesSmall, small.vouchers, pausesBig, big.vouchers);
        const double kRest = growth(secondsOf(small, "full sync") - pausesSmall, small.vouchers,
                                    full - pausesBig, big.vouchers);
        std::printf("  %-78s %s\n", "full sync growth: of the pauses the pacing requires / of the rest",
                    (text("k %.2f / k %.2f", kPauses, kRest) +
                     text(" (pauses %.1f s and %.1f s)", pausesSmall, pausesBig))
                        .c_str());
    }
    // The peaks are read from the figures directly and not through secondsOf, so a sync that
    // failed still shows the memory it reached.
    const Measure *fullBig = big.find("full sync");
    const Measure *fullSmall = small.find("full sync");
    const double peak = fullBig ? fullBig->peakMb : -1;
    goal("Full sync: connector peak memory <= 1.5 GB", text("%.0f MB", peak), peak > 0, peak <= 1536);
    const double smallPeak = fullSmall ? fullSmall->peakMb : -1;
    goal("Full sync: connector peak not growing with the company (<= 1.25x the smallest)",
         text("%.0f MB against %.0f MB", peak, smallPeak), twoSizes && peak > 0 && smallPeak > 0,
         peak <= 1.25 * smallPeak);
    // A full sync of 600 s allows 12 s here.
    const double incremental = secondsOf(big, "incremental sync, 1000 changes");
    goal("Incremental sync after 1,000 changes: <= 2 % of the full run",
         text("%.2f %% (%.1f s)", 100 * incremental / full, incremental), incremental > 0 && full > 0,
         incremental <= 0.02 * full);
    // The incremental run's peak at each size, and how it grows (peak ∝ vouchers^k).
    const char *const incrementalName = "incremental sync, 1000 changes";
    std::printf("  incremental sync peak:");
    for (const SizeRun &r : runs)
        if (const Measure *m = r.find(incrementalName); m && m->peakMb >= 0)
            std::printf(" %dk %.0f MB", r.vouchers / 1000, m->peakMb);
    const Measure *incrementalSmall = small.find(incrementalName);
    const Measure *incrementalBig = big.find(incrementalName);
    const double incrementalPeak = incrementalBig ? incrementalBig->peakMb : -1;
    const double kPeak = incrementalSmall && incrementalBig
                             ? growth(incrementalSmall->peakMb, small.vouchers, incrementalPeak, big.vouchers)
                             : std::nan("");
    if (!std::isnan(kPeak))
        std::printf(" (k %.2f)", kPeak);
    std::printf("\n");
    goal("Incremental sync: connector peak memory <= 400 MB", text("%.0f MB", incrementalPeak),
         incrementalPeak > 0, incrementalPeak <= 400);
    // Both valuations face the same three goals; the name built here has to equal the one the
    // measuring code records.
    for (const char *who : {"screen", "service"}) {
        const std::string name = std::string("stock valuation, every item (") + who + ")";
        const std::string base = std::string("Stock valuation (") + who + ")";
        const double v = secondsOf(big, name);
        const double sql = secondsOf(big, "SQL pass over the movement lines");
        // A valuation that ran and failed has v = -1 and is "not met"; only one with no figure at
        // all is "not measured".
        goal((base + ": completes").c_str(), v > 0 ? text("%.1f s", v) : std::string("failed"),
             big.find(name) != nullptr, v > 0);
        goal((base + ": within 3x one SQL pass over the same lines").c_str(),
             text("%.2fx of %.2f s", v / sql, sql), v > 0 && sql > 0, v <= 3 * sql);
        const double k = growth(secondsOf(small, name), small.vouchers, v, big.vouchers);
        goal((base + ": growth exponent k <= 1.1").c_str(), text("k %.2f", k), twoSizes && !std::isnan(k),
             k <= 1.1);
    }
    const double fill = secondsOf(big, "books copy first fill");
    const double plain = secondsOf(big, "plain copy of the same tables");
    goal("Local books copy: first fill within 2x a plain copy of the same tables",
         text("%.2fx of %.1f s", fill / plain, plain), fill > 0 && plain > 0, fill <= 2 * plain);
    // Tested with >= 0 because a refresh quick enough to be reported as 0 ms is still a
    // measurement; -1 is the missing one.
    const double unchanged = secondsOf(big, "books copy unchanged refresh");
    goal("Local books copy: an unchanged refresh under 1 s", text("%.3f s", unchanged), unchanged >= 0,
         unchanged < 1);
    // The report engine bench's process peak (its copy's fill and every key), and how it grows.
    const Measure *engineBig = big.find("books copy first fill");
    const Measure *engineSmall = small.find("books copy first fill");
    const double enginePeak = engineBig ? engineBig->peakMb : -1;
    goal("Report engine bench: peak memory <= 1 GB", text("%.0f MB", enginePeak), enginePeak > 0,
         enginePeak <= 1024);
    const double kEngine = engineSmall && engineBig
                               ? growth(engineSmall->peakMb, small.vouchers, enginePeak, big.vouchers)
                               : std::nan("");
    // A k of 0.5 means that four times the vouchers may at most double the peak.
    goal("Report engine bench: peak growth exponent k <= 0.5",
         text("k %.2f (%.0f MB at the smallest)", kEngine, engineSmall ? engineSmall->peakMb : -1.0),
         twoSizes && !std::isnan(kEngine), kEngine <= 0.5);
    double worst = std::nan("");
    std::string worstKey;
    // rfind at position 0 tests for the prefix, and substr(6) drops it from the key. The first
    // ratio is taken through isnan, as no number compares greater than nan.
    for (const auto &[k, v] : big.values)
        if (k.rfind("ratio ", 0) == 0 && (std::isnan(worst) || v > worst)) {
            worst = v;
            worstKey = k.substr(6);
        }
    goal("Every report engine key: within its ratio goal of bench/report_engine (10)",
         text("worst %.2f", worst) + " " + worstKey, !std::isnan(worst), worst <= 10);
    // Mismatches change no verdict above; they are only pointed out here.
    const double mismatches = valueOf(big, "report mismatches");
    if (!std::isnan(mismatches) && mismatches > 0)
        std::printf("  (the report engine bench printed %.0f MISMATCH lines)\n", mismatches);
}

} // namespace zuvo::bench
