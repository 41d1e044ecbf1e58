/*
 * Holds the timing, cell reading and line printing that the report benches share. Two file-level
 * variables carry the memory peaks: each reset wipes the process's own count, so its value is
 * first folded into a running maximum, from which runPeakMb answers. useKeyPeaks should come
 * before the first report line, or that line gets no peak.
 */
#include "family_bench.h"

#include "bench_stack.h"
#include "pg_books_source.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "utils/wait_for.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zuvo::bench {

namespace {

bool keyPeaks = false;
// The highest peak seen before any reset, in MB; it stays 0 while key peaks are off.
double peakBeforeReset = 0;

} // namespace

void useKeyPeaks(bool on)
{
    keyPeaks = on;
    if (on) {
        peakBeforeReset = peakRssMb();
        resetPeakRss();
    }
}

// With earlier peaks of 800 and 450 MB and 600 MB since the last reset, this gives 800.
double runPeakMb()
{
    return std::max(peakBeforeReset, peakRssMb());
}

void printKeyPeak()
{
    if (!keyPeaks)
        return;
    const double peak = peakRssMb();
    peakBeforeReset = std::max(peakBeforeReset, peak);
    std::printf("  peak %.0f MB\n", peak);
    resetPeakRss();
}

KeyTimed timedKeyRun(const char *key, const QString &guid, const QString &from, const QString &to, Json binds)
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(key);
    d.builtin.fromDate = from;
    d.builtin.toDate = to;
    d.binds = std::move(binds);
    {
        AskZuvoBuiltinReports warm(RavOzeDb::instance());
        zuvo::waitFor(warm.run(d, guid, to, from));
    }
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    QElapsedTimer t;
    t.start();
    KeyTimed out{zuvo::waitFor(engine.run(d, guid, to, from)), 0};
    out.ms = t.nsecsElapsed() / 1e6;
    return out;
}

TimedRows referenceRows(const PgBooksSource &source, const QString &sql, const std::vector<QString> &params)
{
    TimedRows best;
    for (int run = 0; run < 2; ++run) {
        QElapsedTimer t;
        t.start();
        Json rows = source.rows(sql, params);
        const double ms = t.nsecsElapsed() / 1e6;
        // The first run is taken unconditionally because best.ms starts at 0, which no time could
        // beat.
        if (run == 0 || ms < best.ms)
            best = {std::move(rows), ms};
    }
    return best;
}

double benchNumber(const Json &v)
{
    if (v.is_number())
        return v.get<double>();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
}

// Unlike dayText, a value that is not a string gives an empty text.
QString benchText(const Json &v)
{
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

double benchMeta(const AskZuvoResult &r, const char *key)
{
    return benchNumber(r.meta.value(key, Json()));
}

void FamilyLines::line(const char *view, double engineMs, double refMs, const QString &off)
{
    const double ratio = refMs > 0 ? engineMs / refMs : 0;
    std::printf("report %s %s %.1f ms reference %.1f ms ratio %.2f\n", m_family, view, engineMs, refMs,
                ratio);
    printKeyPeak();
    if (!off.isEmpty()) {
        std::printf("MISMATCH %s %s %s\n", m_family, view, qPrintable(off));
        m_out.mismatch = true;
    }
    if (ratio > m_out.worstRatio) {
        m_out.worstRatio = ratio;
        m_out.worstLine = QLatin1String(m_family) + QLatin1Char(' ') + QLatin1String(view);
    }
}

// A difference exactly equal to the tolerance still passes.
QString FamilyLines::check(const char *what, double mine, double expected, double tolerance)
{
    return std::abs(mine - expected) > tolerance ? QStringLiteral("%1 engine %2 reference %3")
                                                       .arg(QLatin1String(what))
                                                       .arg(mine, 0, 'f', 2)
                                                       .arg(expected, 0, 'f', 2)
                                                 : QString();
}

} // namespace zuvo::bench
