#include "rav_oze/engine_turns.h"

#include <algorithm>

namespace backend {

EngineTurns::EngineTurns(int engines, int perWorkspace)
    : m_busy(size_t(std::max(1, engines)), false), m_perWorkspace(std::max(1, perWorkspace))
{
}

int EngineTurns::running(const std::string &workspace) const
{
    const auto it = m_running.find(workspace);
    return it == m_running.end() ? 0 : it->second;
}

bool EngineTurns::turnOf(const Waiter &w) const
{
    const int mine = running(w.workspace);
    if (mine >= m_perWorkspace)
        return false;
    const long free = std::count(m_busy.begin(), m_busy.end(), false);
    long ahead = 0;
    for (const Waiter &other : m_waiting) {
        if (&other == &w)
            continue;
        const int theirs = running(other.workspace);
        if (theirs < m_perWorkspace && (theirs < mine || (theirs == mine && other.arrived < w.arrived)))
            ++ahead;
    }
    return ahead < free;
}

std::optional<int> EngineTurns::take(const std::string &workspace, std::optional<Clock::time_point> until,
                                     int preferred)
{
    std::unique_lock lock(m_mutex);
    const auto me = m_waiting.insert(m_waiting.end(), Waiter{workspace, ++m_arrivals});
    const auto ready = [&] { return turnOf(*me); };
    const bool got = until ? m_changed.wait_until(lock, *until, ready) : (m_changed.wait(lock, ready), true);
    m_waiting.erase(me);
    if (!got) {
        m_changed.notify_all(); // those behind move up
        return std::nullopt;
    }
    int engine = preferred >= 0 && preferred < engines() && !m_busy[size_t(preferred)]
                     ? preferred
                     : int(std::find(m_busy.begin(), m_busy.end(), false) - m_busy.begin());
    m_busy[size_t(engine)] = true;
    ++m_running[workspace];
    m_changed.notify_all();
    return engine;
}

void EngineTurns::give(const std::string &workspace, int engine)
{
    {
        const std::lock_guard lock(m_mutex);
        m_busy[size_t(engine)] = false;
        if (--m_running[workspace] <= 0)
            m_running.erase(workspace);
    }
    m_changed.notify_all();
}

} // namespace backend
