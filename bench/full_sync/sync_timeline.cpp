#include "sync_timeline.h"

const char *SyncTimeline::name(Kind kind)
{
    static const char *const kNames[] = {"Tally fetch", "parse", "cloud write", "linking", "other"};
    return kNames[kind];
}

void SyncTimeline::start()
{
    m_ms.fill(0);
    m_current = Other;
    m_clock.start();
    m_since = 0;
}

void SyncTimeline::enter(Kind kind)
{
    const qint64 now = m_clock.nsecsElapsed();
    Kind charged = m_current;
    if (charged == AfterReply)
        charged = kind == TallyFetch ? TallyFetch : Parse;
    m_ms[charged] += double(now - m_since) / 1e6;
    m_since = now;
    m_current = kind;
}

void SyncTimeline::logLine(const QString &line)
{
    if (line.startsWith(QLatin1String("[TALLY] ->")))
        enter(TallyFetch);
    else if (line.startsWith(QLatin1String("[TALLY] <-")) || line.startsWith(QLatin1String("[TALLY] x")))
        enter(AfterReply);
    else if (line.startsWith(QLatin1String("[cloud vouchers] counts:")))
        enter(CloudWrite); // the rows are built; the writer starts
}

void SyncTimeline::statement(const QString &sql)
{
    if (sql == QLatin1String("SELECT 1"))
        return; // a probe belongs to whatever comes next
    if (sql.startsWith(QLatin1String("UPDATE ")) && sql.contains(QLatin1String(" AS t SET ")))
        enter(Linking);
    else
        enter(CloudWrite);
}

std::array<double, SyncTimeline::KindCount> SyncTimeline::finish()
{
    enter(Other);
    std::array<double, KindCount> out{};
    for (int k = 0; k < KindCount; ++k)
        out[k] = m_ms[k];
    return out;
}
