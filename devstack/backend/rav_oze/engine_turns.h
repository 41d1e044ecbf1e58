#pragma once
// Turns on the engines, handed out by workspace. Each workspace's questions wait in its own queue; a
// free engine goes to the queue of the workspace that runs the fewest at that moment (its oldest
// question; the oldest of all between equals), and no workspace runs on more than its share of the
// engines at once, so one workspace's heavy questions always leave an engine to the others.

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
    // `perWorkspace`: engines one workspace may run on at once.
    EngineTurns(int engines, int perWorkspace);

    // The engine whose turn this caller got, `preferred` when that one is free (it holds the
    // company's copy); none when `until` came first.
    std::optional<int> take(const std::string &workspace, std::optional<Clock::time_point> until,
                            int preferred = -1);
    void give(const std::string &workspace, int engine);
    int engines() const { return int(m_busy.size()); }

private:
    struct Waiter
    {
        std::string workspace;
        uint64_t arrived;
    };
    // With the lock held: whether `w` is among the first as many waiters as engines are free.
    bool turnOf(const Waiter &w) const;
    int running(const std::string &workspace) const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_busy;
    std::map<std::string, int> m_running; // by workspace
    std::list<Waiter> m_waiting;
    int m_perWorkspace;
    uint64_t m_arrivals = 0;
};

} // namespace backend
