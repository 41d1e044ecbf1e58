#pragma once
// Splits a sync's wall time into its kinds of work by watching what it does: the Tally request and
// reply lines, the statements sent to the cloud database and the voucher writer's lines. The time
// from one sign to the next is charged to the work the first sign began.

#include <QElapsedTimer>
#include <QString>
#include <array>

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

    void start();
    void logLine(const QString &line);
    void statement(const QString &sql);
    // Closes the open span; the totals in milliseconds.
    std::array<double, KindCount> finish();

private:
    void enter(Kind kind);

    QElapsedTimer m_clock;
    qint64 m_since = 0;
    Kind m_current = Other;
    std::array<double, KindCount + 1> m_ms{};
};
