#pragma once
// What each report family's bench shares: a key's timed run over the books copy, the reading of a
// reference's cells, and the printing of a family's lines with its worst ratio.

#include "ageing_bench.h"
#include "models/ask/ask_zuvo_result.h"

#include <QString>
#include <vector>

namespace zuvo::bench {

class PgBooksSource;

struct KeyTimed
{
    AskZuvoResult result;
    double ms = 0;
};

// A warm-up on one engine, then the timed run on a fresh one, as each question gets.
KeyTimed timedKeyRun(const char *key, const QString &guid, const QString &from, const QString &to,
                     Json binds);

struct TimedRows
{
    Json rows;
    double ms = 0;
};

// A reference statement's rows and the faster of two runs: the first warms PostgreSQL's caches, as the
// engine's timed run follows a warm-up. A reference timed once and cold swung a few-millisecond key's
// ratio by an order of magnitude between runs.
TimedRows referenceRows(const PgBooksSource &source, const QString &sql, const std::vector<QString> &params);

// A number or a number's text (PostgreSQL sends numerics as text); anything else is 0.
double benchNumber(const Json &v);
QString benchText(const Json &v);
double benchMeta(const AskZuvoResult &r, const char *key);

// With --key-peaks each report line is followed by "  peak N MB": the process's peak memory since the
// line before, its count then started again (a warm-up and the timed run, with the reference's rows).
// The run's own peak is kept apart, as a reset peak is lost to a parent's /usr/bin/time.
void useKeyPeaks(bool on);
void printKeyPeak();
// The process's peak over the run so far, in MB.
double runPeakMb();

// "report <family> <view> …" and "MISMATCH <family> <view> …" lines, the worst ratio kept in `out`.
class FamilyLines
{
public:
    FamilyLines(const char *family, AgeingBenchResult &out) : m_family(family), m_out(out) {}
    void line(const char *view, double engineMs, double refMs, const QString &off);
    // Empty when the two agree within the tolerance, else what differs.
    static QString check(const char *what, double mine, double expected, double tolerance = 0.05);

private:
    const char *m_family;
    AgeingBenchResult &m_out;
};

} // namespace zuvo::bench
