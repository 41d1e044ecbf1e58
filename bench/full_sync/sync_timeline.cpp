/*
 * Turns a stream of signs (log lines, SQL statements, spans of voucher work, pauses) into time
 * totals per kind of work. Outside the voucher stage one kind is current, and enter() charges it
 * everything since the last sign; inside the stage m_active counts the open spans, and
 * chargeOverlap() charges each kind that has one. Both work from m_since, the moment up to which
 * time is already charged, and voucherWork() switches between them. The calls that take signs lock
 * m_lock, and the private helpers expect it held. Call start() first, and finish() before reading
 * totals, or the open span is missing from them.
 */
#include "sync_timeline.h"

#include <QRegularExpression>

using zuvo::SyncService;

const char *SyncTimeline::name(Kind kind)
{
    // Follows the order of Kind. KindCount and AfterReply have no entry, so neither may be passed.
    static const char *const kNames[] = {"Tally fetch", "parse", "cloud write", "linking", "other"};
    return kNames[kind];
}

QCoro::Task<> SyncTimeline::PauseClock::sleep(std::chrono::milliseconds duration)
{
    m_timeline.pauseAsked(duration);
    // The measured pause runs until the coroutine resumes, so it can exceed the length asked for,
    // which pauseAsked() sums separately.
    m_timeline.pause(true);
    co_await m_system.sleep(duration);
    m_timeline.pause(false);
}

void SyncTimeline::start()
{
    m_ms.fill(0);
    m_outside.fill(0);
    m_active.fill(0);
    m_split.fill(0);
    m_pausing = 0;
    m_paused = m_pausedAlone = m_asked = 0;
    m_overlap = false;
    m_current = Other;
    m_writes.clear();
    m_writing.clear();
    m_outsideWrites.clear();
    m_statement.clear();
    m_clock.start();
    m_since = 0;
}

namespace {

// "COPY voucher_ledger_entries", "CREATE INDEX vouchers", "ANALYZE": what a statement does and the
// first table it names.
std::string statementLabel(const QString &sql)
{
    QString verb = sql.section(QLatin1Char(' '), 0, 0);
    if (verb == QLatin1String("CREATE") || verb == QLatin1String("ALTER") || verb == QLatin1String("DROP"))
        verb = sql.section(QLatin1Char(' '), 0, 1);
    // Needs a qualified name: CREATE INDEX i ON s.vouchers gives "CREATE INDEX vouchers", while a
    // statement without a dotted name keeps only its verb.
    static const QRegularExpression table(QStringLiteral("\\b\\w+\\.(\\w+)\\b"));
    const QRegularExpressionMatch m = table.match(sql);
    return (m.hasMatch() ? verb + QLatin1Char(' ') + m.captured(1) : verb).toStdString();
}

} // namespace

void SyncTimeline::enter(Kind kind)
{
    const qint64 now = m_clock.nsecsElapsed();
    if (!m_statement.empty())
        m_outsideWrites[m_statement] += double(now - m_since) / 1e9;
    m_statement.clear();
    Kind charged = m_current;
    // What followed a reply is known only now: another request makes the gap fetching, any other
    // sign makes it parsing. A reply at 100 ms and the counts line at 340 ms charge 240 ms to
    // Parse.
    if (charged == AfterReply)
        charged = kind == TallyFetch ? TallyFetch : Parse;
    m_ms[charged] += double(now - m_since) / 1e6;
    if (charged < KindCount)
        m_outside[charged] += double(now - m_since) / 1e6;
    m_since = now;
    m_current = kind;
}

// Must run before m_active, m_pausing or m_overlap changes, since these describe the stretch being
// charged.
void SyncTimeline::chargeOverlap()
{
    const qint64 now = m_clock.nsecsElapsed();
    const double ms = double(now - m_since) / 1e6;
    bool busy = false;
    for (int k = 0; k < KindCount; ++k)
        if (m_active[k] > 0) {
            m_ms[k] += ms;
            busy = true;
        }
    if (!busy)
        m_ms[Other] += ms;
    const bool writing = m_active[CloudWrite] > 0;
    // Exactly one slot takes the stretch, so the eight add up to the stage's wall: 10 ms of fetch
    // and write together go once to slot 5 (1 + 4), but to two kinds in m_ms.
    m_split[size_t((m_active[TallyFetch] > 0 ? 1 : 0) | (m_active[Parse] > 0 ? 2 : 0) | (writing ? 4 : 0))] +=
        ms;
    if (m_pausing > 0) {
        m_paused += ms;
        if (!writing)
            m_pausedAlone += ms;
    }
    m_since = now;
}

void SyncTimeline::pause(bool begins)
{
    const std::lock_guard lock(m_lock);
    if (!m_overlap)
        return;
    chargeOverlap();
    m_pausing += begins ? 1 : -1;
}

void SyncTimeline::pauseAsked(std::chrono::milliseconds duration)
{
    const std::lock_guard lock(m_lock);
    m_asked += double(duration.count());
}

void SyncTimeline::logLine(const QString &line)
{
    const std::lock_guard lock(m_lock);
    if (m_overlap)
        return; // the spans tell
    if (line.startsWith(QLatin1String("[TALLY] ->")))
        enter(TallyFetch);
    else if (line.startsWith(QLatin1String("[TALLY] <-")) || line.startsWith(QLatin1String("[TALLY] x")))
        enter(AfterReply);
    else if (line.startsWith(QLatin1String("[cloud vouchers] counts:")))
        enter(CloudWrite); // the rows are built; the writer starts
}

void SyncTimeline::closeWrite()
{
    const qint64 now = m_clock.nsecsElapsed();
    // The time between a write's begin and its first statement has no label and enters no entry of
    // m_writes.
    if (!m_writing.empty())
        m_writes[m_writing] += double(now - m_writeSince) / 1e9;
    m_writing.clear();
    m_writeSince = now;
}

void SyncTimeline::statement(const QString &sql)
{
    const std::lock_guard lock(m_lock);
    if (m_overlap) {
        if (m_active[CloudWrite] <= 0)
            return;
        closeWrite();
        m_writing = statementLabel(sql);
        return;
    }
    if (sql == QLatin1String("SELECT 1"))
        return; // a probe belongs to whatever comes next
    if (sql.startsWith(QLatin1String("UPDATE ")) && sql.contains(QLatin1String(" AS t SET ")))
        enter(Linking);
    else
        enter(CloudWrite);
    // Set after enter(), which charges the previous label and clears it.
    m_statement = statementLabel(sql);
}

void SyncTimeline::voucherWork(SyncService::VoucherWork work, bool begins)
{
    const std::lock_guard lock(m_lock);
    if (work == SyncService::VoucherWork::stage) {
        if (begins) {
            enter(Other);
            m_active.fill(0);
        } else {
            // The last stretch is charged while the counters still hold; only then does the
            // one-kind rule take over.
            chargeOverlap();
            m_current = Other;
        }
        m_overlap = begins;
        return;
    }
    if (!m_overlap)
        return;
    chargeOverlap();
    const Kind kind = work == SyncService::VoucherWork::fetch   ? TallyFetch
                      : work == SyncService::VoucherWork::parse ? Parse
                                                                : CloudWrite;
    // A count, not a flag, because parses can run on several threads; two at once still charge the
    // stretch to Parse once.
    m_active[kind] += begins ? 1 : -1;
    if (kind == CloudWrite)
        closeWrite();
}

std::array<double, SyncTimeline::KindCount> SyncTimeline::finish()
{
    const std::lock_guard lock(m_lock);
    if (m_overlap)
        chargeOverlap();
    else
        enter(Other);
    std::array<double, KindCount> out{};
    for (int k = 0; k < KindCount; ++k)
        out[k] = m_ms[k];
    return out;
}

// Takes no lock, so read it after finish(), once no more signs arrive.
std::vector<std::pair<std::string, double>> SyncTimeline::disjoint() const
{
    std::vector<std::pair<std::string, double>> parts;
    for (int k = 0; k < KindCount; ++k)
        parts.emplace_back(std::string("outside the voucher stage: ") + name(Kind(k)), m_outside[k] / 1000.0);
    const auto split = [this](std::initializer_list<int> which) {
        double ms = 0;
        for (int p : which)
            ms += m_split[size_t(p)];
        return ms / 1000.0;
    };
    // A write alone waits for nothing of Tally's; a fetch or parse alone is the next month not yet in
    // when the month before is written.
    parts.emplace_back("voucher stage: writing, nothing fetched or parsed", split({4}));
    parts.emplace_back("voucher stage: writing and fetching or parsing", split({5, 6, 7}));
    parts.emplace_back("voucher stage: fetching or parsing, no write", split({1, 2, 3}));
    parts.emplace_back("  of it parsing, no write", split({2, 3}));
    parts.emplace_back("  of it pausing between batches, no write", m_pausedAlone / 1000.0);
    parts.emplace_back("voucher stage: none of them", split({0}));
    parts.emplace_back("  pauses between batches, all", m_paused / 1000.0);
    return parts;
}
