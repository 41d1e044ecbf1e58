#pragma once
// A deck page's reads: the newest one started is the one the page waits for, and the last snapshot
// that arrived stays on screen while a newer read is out or after it failed; or, for a page whose
// reload starts afresh, nothing stays and only the newest read's snapshot is taken.

#include "decks/onb_fmt.h"

#include <QString>
#include <optional>
#include <utility>

namespace zuvo {

enum class OnbWhileReading
{
    lastFigures,
    nothing
};

template <typename Snapshot> class OnbLatestRead
{
public:
    explicit OnbLatestRead(OnbWhileReading whileReading = OnbWhileReading::lastFigures)
        : m_whileReading(whileReading)
    {
    }

    // Starts a read and returns its generation; the first read of a page keeps generation 0.
    int start(bool first)
    {
        if (!first)
            ++m_generation;
        m_waitingFor = m_generation;
        m_done = false;
        m_failed = false;
        m_future.reset();
        if (m_whileReading == OnbWhileReading::nothing)
            m_last.reset();
        return m_generation;
    }

    // Whether a read's outcome is taken: every read's while the last figures stay, else the newest's.
    bool counts(int generation) const
    {
        return m_whileReading == OnbWhileReading::lastFigures || generation == m_waitingFor;
    }

    // A snapshot arrived: an older read's still replaces what is shown until the newest is done. None
    // (the page is off) ends the newest read with nothing to show.
    void arrived(int generation, std::optional<Snapshot> snapshot)
    {
        if (!snapshot) {
            if (generation == m_waitingFor)
                m_done = true;
            return;
        }
        m_last = snapshot;
        m_shownGeneration = generation;
        if (generation == m_waitingFor) {
            m_done = true;
            m_future = std::move(snapshot);
        }
    }

    // False when the failed read is not the newest, whose failure nobody waits for.
    bool failed(int generation)
    {
        if (generation != m_waitingFor)
            return false;
        m_done = true;
        m_failed = true;
        return true;
    }

    const std::optional<Snapshot> &shown() const { return m_done && m_future ? m_future : m_last; }
    // What is shown, for a page that edits its figures in place.
    std::optional<Snapshot> &shown() { return m_done && m_future ? m_future : m_last; }
    const std::optional<Snapshot> &last() const { return m_last; }
    int generation() const { return m_generation; }
    int shownGeneration() const { return m_shownGeneration; }

    // "loading", "failed", or "off" after a read that gave nothing, while nothing is shown.
    QString idlePhase() const
    {
        if (!m_done)
            return QStringLiteral("loading");
        return m_failed ? QStringLiteral("failed") : QStringLiteral("off");
    }

    // Over the last figures after the newest read failed; empty otherwise.
    QString refreshNote() const
    {
        if (!(m_done && m_failed && m_last))
            return QString();
        return QStringLiteral("Couldn’t refresh — still showing %1.")
            .arg(OnbFmt::window(m_last->period.fromYmd, m_last->period.toYmd));
    }

private:
    OnbWhileReading m_whileReading;
    int m_waitingFor = -1;
    bool m_done = false;
    bool m_failed = false;
    std::optional<Snapshot> m_future;
    std::optional<Snapshot> m_last;
    int m_generation = 0;
    int m_shownGeneration = -1;
};

} // namespace zuvo
