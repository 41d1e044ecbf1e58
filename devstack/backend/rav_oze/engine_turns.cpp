/*
 * Hands out engine turns under one mutex. A take joins the waiting list and sleeps until turnOf
 * finds its waiter within its share and near enough to the front for the engines now free; a give
 * frees the engine and turns the length of the run into the workspace's standing, flooding or
 * quick, which later takes read. A turn taken or given, a take that timed out and a workspace
 * marked each wake all the sleepers, since each has to judge its own place again. An engine taken
 * has to be given back once.
 */
#include "rav_oze/engine_turns.h"

#include <algorithm>

namespace backend {

EngineTurns::EngineTurns(int engines, int perWorkspace)
    : m_busy(size_t(std::max(1, engines))), m_perWorkspace(std::max(1, perWorkspace))
{
}

int EngineTurns::running(const std::string &workspace) const
{
    const auto it = m_running.find(workspace);
    return it == m_running.end() ? 0 : it->second;
}

bool EngineTurns::floodingLocked(const std::string &workspace, Clock::time_point now) const
{
    const auto it = m_floodingUntil.find(workspace);
    return it != m_floodingUntil.end() && now < it->second;
}

bool EngineTurns::flooding(const std::string &workspace, Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    return floodingLocked(workspace, now);
}

void EngineTurns::markLocked(const std::string &workspace, Clock::time_point now)
{
    // A new entry starts at the clock's epoch, so max gives now + kRemembered; a later mark
    // extends an earlier one and cannot shorten it.
    Clock::time_point &until = m_floodingUntil[workspace];
    until = std::max(until, now + kRemembered);
    m_quickUntil.erase(workspace);
    // Its questions already waiting go behind the others' too, not only those still to come.
    for (Waiter &w : m_waiting)
        if (w.workspace == workspace)
            w.flooding = true, w.quick = false;
}

void EngineTurns::markFlooding(const std::string &workspace, Clock::time_point now)
{
    {
        const std::lock_guard lock(m_mutex);
        markLocked(workspace, now);
    }
    m_changed.notify_all();
}

int EngineTurns::waiting()
{
    const std::lock_guard lock(m_mutex);
    return int(m_waiting.size());
}

bool EngineTurns::turnOf(const Waiter &w) const
{
    const int mine = running(w.workspace);
    if (mine >= shareOf(w))
        return false;
    const long free = std::count_if(m_busy.begin(), m_busy.end(), [](const Turn &t) { return !t.busy; });
    if (w.flooding) {
        // One engine stays for the workspaces that do not flood.
        const long flooding =
            std::count_if(m_busy.begin(), m_busy.end(), [](const Turn &t) { return t.busy && t.flooding; });
        // With 4 engines the flooding workspaces hold at most 3; with a single engine the max
        // still lets them run.
        if (flooding >= std::max(1, engines() - 1))
            return false;
    }
    long ahead = 0;
    for (const Waiter &other : m_waiting) {
        // A workspace already at its share cannot use a free engine, so its waiters must not hold
        // this one back.
        if (&other == &w || running(other.workspace) >= shareOf(other))
            continue;
        const int theirs = running(other.workspace);
        if (other.flooding != w.flooding ? !other.flooding
                                         : theirs < mine || (theirs == mine && other.arrived < w.arrived))
            ++ahead;
    }
    // With 2 engines free, the waiters with 0 or 1 ahead go and the third waits; with none free
    // nobody goes.
    return ahead < free;
}

std::optional<int> EngineTurns::take(const std::string &workspace, std::optional<Clock::time_point> until,
                                     int preferred, Clock::time_point now)
{
    std::unique_lock lock(m_mutex);
    const bool flooding = floodingLocked(workspace, now);
    const auto quick = m_quickUntil.find(workspace);
    const bool known = !flooding && quick != m_quickUntil.end() && now < quick->second;
    // A list keeps this iterator valid while other takes come and go during the wait.
    const auto me = m_waiting.insert(m_waiting.end(), Waiter{workspace, ++m_arrivals, flooding, known});
    const auto ready = [&] { return turnOf(*me); };
    const bool atOnce = ready();
    const bool got =
        atOnce || (until ? m_changed.wait_until(lock, *until, ready) : (m_changed.wait(lock, ready), true));
    const bool floods = me->flooding; // marked meanwhile, perhaps
    m_waiting.erase(me);
    if (!got) {
        m_changed.notify_all(); // those behind move up
        return std::nullopt;
    }
    int engine = preferred;
    // turnOf has just held under this same lock, so some engine is free and the search finds one.
    if (engine < 0 || engine >= engines() || m_busy[size_t(engine)].busy)
        engine = int(std::find_if(m_busy.begin(), m_busy.end(), [](const Turn &t) { return !t.busy; }) -
                     m_busy.begin());
    // A turn that had to wait starts at the present moment, so time spent in the queue does not
    // count towards kHeavyTurn.
    m_busy[size_t(engine)] = Turn{true, floods, atOnce ? now : Clock::now()};
    ++m_running[workspace];
    m_changed.notify_all();
    return engine;
}

void EngineTurns::give(const std::string &workspace, int engine, bool stopped, Clock::time_point now)
{
    {
        const std::lock_guard lock(m_mutex);
        Turn &turn = m_busy[size_t(engine)];
        // A quick turn does not lift a mark. A heavy run ending at 100 s marks the workspace until
        // 130 s; a quick one ending at 110 s changes nothing, and one ending at 130 s makes it
        // quick until 160 s.
        if (stopped || now - turn.started >= kHeavyTurn) {
            markLocked(workspace, now);
        } else if (!floodingLocked(workspace, now)) {
            m_quickUntil[workspace] = now + kRemembered;
        }
        // Expired entries go here, or the maps would keep workspaces that no longer come.
        std::erase_if(m_floodingUntil, [&](const auto &f) { return now >= f.second; });
        std::erase_if(m_quickUntil, [&](const auto &q) { return now >= q.second; });
        turn = Turn{};
        if (--m_running[workspace] <= 0)
            m_running.erase(workspace);
    }
    m_changed.notify_all();
}

} // namespace backend
