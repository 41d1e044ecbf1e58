#pragma once
// Turns on the engines, handed out by workspace. Each workspace's questions wait in its own queue; a
// free engine goes to the queue of the workspace that runs the fewest at that moment (its oldest
// question; the oldest of all between equals), and no workspace runs on more than its share of the
// engines at once, so one workspace's heavy questions always leave an engine to the others. A
// workspace one of whose turns lasted kHeavyTurn, or was stopped at its question's deadline, in the
// last kRemembered floods: the flooding workspaces together run on all engines but one, which stays
// for the others, and their questions wait behind the others', so many flooding workspaces never
// make a quick question wait for their turns. A workspace whose last turn in kRemembered was quick,
// and none since flooded, may run on every engine while no other workspace's question waits for one:
// its own many quick questions need not queue behind each other beside an idle engine. A workspace
// may also be marked from a call that only a flood sends, before any turn of it was heavy; its
// questions already waiting move behind the others' at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class EngineTurns
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kHeavyTurn{2000};
    static constexpr std::chrono::seconds kRemembered{30};
    // `perWorkspace`: engines one workspace may run on at once.
    EngineTurns(int engines, int perWorkspace);

    // The engine whose turn this caller got, `preferred` when that one is free (it holds the
    // company's copy); none when `until` came first. `now` is when the turn is asked for.
    std::optional<int> take(const std::string &workspace, std::optional<Clock::time_point> until,
                            int preferred = -1, Clock::time_point now = Clock::now());
    // `stopped`: the run was stopped at its question's deadline.
    void give(const std::string &workspace, int engine, bool stopped = false,
              Clock::time_point now = Clock::now());
    int engines() const { return int(m_busy.size()); }
    // The takes waiting for their turn.
    int waiting();
    bool flooding(const std::string &workspace, Clock::time_point now);
    void markFlooding(const std::string &workspace, Clock::time_point now = Clock::now());

private:
    struct Waiter
    {
        std::string workspace;
        uint64_t arrived;
        bool flooding, quick;
    };
    struct Turn
    {
        bool busy = false, flooding = false;
        Clock::time_point started;
    };
    // With the lock held: whether `w` is among the first as many waiters as engines are free.
    bool turnOf(const Waiter &w) const;
    int running(const std::string &workspace) const;
    // The engines a waiter's workspace may run on at once.
    int shareOf(const Waiter &w) const { return w.quick ? engines() : m_perWorkspace; }
    bool floodingLocked(const std::string &workspace, Clock::time_point now) const;
    void markLocked(const std::string &workspace, Clock::time_point now);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Turn> m_busy;             // by engine
    std::map<std::string, int> m_running; // by workspace
    std::map<std::string, Clock::time_point> m_floodingUntil, m_quickUntil;
    std::list<Waiter> m_waiting;
    int m_perWorkspace;
    uint64_t m_arrivals = 0;
};

} // namespace backend
