#pragma once
// A deck page's reads: the newest one started is the one the page waits for, and the last snapshot
// that arrived stays on screen while a newer read is out or after it failed.

#include "onboarding/onb_fmt.h"

#include <QString>
#include <optional>
#include <utility>

namespace zuvo {

template <typename Snapshot> class OnbLatestRead
{
public:
    // Starts a read and returns its generation; the first read of a page keeps generation 0.
    int start(bool first)
    {
        if (!first)
            ++m_generation;
        m_waitingFor = m_generation;
        m_done = false;
        m_failed = false;
        m_future.reset();
        return m_generation;
    }

    // A snapshot arrived: an older read's still replaces what is shown until the newest is done.
    void arrived(int generation, Snapshot snapshot)
    {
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
    const std::optional<Snapshot> &last() const { return m_last; }
    int generation() const { return m_generation; }
    int shownGeneration() const { return m_shownGeneration; }

    // "failed" or "loading" while nothing is shown.
    QString idlePhase() const
    {
        return m_done && m_failed ? QStringLiteral("failed") : QStringLiteral("loading");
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
    int m_waitingFor = -1;
    bool m_done = false;
    bool m_failed = false;
    std::optional<Snapshot> m_future;
    std::optional<Snapshot> m_last;
    int m_generation = 0;
    int m_shownGeneration = -1;
};

} // namespace zuvo
