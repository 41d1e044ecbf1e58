#pragma once
// Splits a sync's wall time into its kinds of work by watching what it does: the Tally request and
// reply lines, the statements sent to the cloud database and the voucher writer's lines. The time
// from one sign to the next is charged to the work the first sign began. The full sync's voucher
// stage fetches, parses and writes at the same time; there the sync tells each span of work itself
// (the parses from their own threads), and a moment goes to every kind of work under way in it, so
// the kinds add up to more than the wall.

#include "services/sync/sync_service.h"
#include "utils/clock.h"

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class SyncTimeline
{
public:
    enum Kind
    {
        TallyFetch,
        Parse, // the replies read into records and the records into rows
        CloudWrite,
        Linking,
        Other,
        KindCount,
        AfterReply // until the next sign: another request (a pause between batches) or parsing
    };
    static const char *name(Kind kind);

    // The system's clock, telling the timeline each pause between voucher batches.
    class PauseClock : public zuvo::Clock
    {
    public:
        explicit PauseClock(SyncTimeline &timeline) : m_timeline(timeline) {}
        QDateTime now() const override { return m_system.now(); }
        QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
        std::unique_ptr<zuvo::RepeatingTimer> every(std::chrono::milliseconds interval,
                                                    std::function<void()> tick) override
        {
            return m_system.every(interval, std::move(tick));
        }

    private:
        SyncTimeline &m_timeline;
        zuvo::SystemClock m_system;
    };

    void start();
    void logLine(const QString &line);
    void statement(const QString &sql);
    void voucherWork(zuvo::SyncService::VoucherWork work, bool begins);
    // A pause between voucher batches begins or ends (it lies inside a fetch span).
    void pause(bool begins);
    void pauseAsked(std::chrono::milliseconds duration);
    // Closes the open span; the totals in milliseconds.
    std::array<double, KindCount> finish();

    // The voucher stage's wall split by what was under way at each moment, in milliseconds: index
    // bit 0 a fetch, bit 1 a parse, bit 2 a write (0: none of them).
    const std::array<double, 8> &stageSplit() const { return m_split; }
    // Pauses between batches in the voucher stage: all, and those with no write under way.
    double pausedMs() const { return m_paused; }
    double pausedWithoutWriteMs() const { return m_pausedAlone; }
    // The pauses the sync asked for, as asked (the pacing between batches Tally must be given),
    // whatever ran meanwhile.
    double pausesAskedMs() const { return m_asked; }

    // The wall in parts that do not overlap, in seconds, adding up to it: each kind of work outside
    // the voucher stage, then the voucher stage by what was under way. Indented names are parts of
    // the line above them, not added again.
    std::vector<std::pair<std::string, double>> disjoint() const;

    // The voucher stage's writes by statement and table ("COPY voucher_ledger_entries"), in seconds:
    // from each statement sent to the writer's next one or the write's end, so the server's answer
    // and whatever the writer did before its next statement.
    const std::map<std::string, double> &writesByStatement() const { return m_writes; }
    // The same outside the voucher stage: from each statement to the next sign of any work.
    const std::map<std::string, double> &outsideWritesByStatement() const { return m_outsideWrites; }

private:
    void enter(Kind kind);
    void chargeOverlap();
    void closeWrite();

    std::mutex m_lock; // the parse spans come from the parsing threads
    QElapsedTimer m_clock;
    qint64 m_since = 0;
    Kind m_current = Other;
    std::array<double, KindCount + 1> m_ms{};
    std::array<double, KindCount> m_outside{}; // outside the voucher stage, one kind at a time
    bool m_overlap = false;                    // inside the voucher stage
    std::array<int, KindCount> m_active{};     // spans under way there, per kind
    std::array<double, 8> m_split{};
    int m_pausing = 0;
    double m_paused = 0, m_pausedAlone = 0;
    double m_asked = 0;
    std::map<std::string, double> m_writes;
    std::string m_writing; // the statement the writer sent last, while a write is under way
    qint64 m_writeSince = 0;
    std::map<std::string, double> m_outsideWrites;
    std::string m_statement; // the last statement outside the voucher stage, until the next sign
};
