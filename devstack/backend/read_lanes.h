#pragma once
// runReadQuery's places, with a flooding workspace's reads counted apart: a workspace one of whose
// reads ran past kHeavyRead, or was cut off at a limit (time, size, memory), in the last kRemembered
// reads in the heavy lane, a third of the places shared by every such workspace (one alone runs
// as many at once as a caller may); the others share the rest. In each lane a workspace holding none finds a
// place while any is free (FairShare), so the honest workspaces keep their places however many reads the
// heavy ones send. A read still running at kHeavyRead in the light lane moves to the heavy one (or is
// ended when that is full): the light places only ever hold quick reads, so a workspace's first
// heavy reads, before it is known to flood, hold them for no longer than that. A workspace whose
// last read ended quickly in the last kRemembered has half as many places again kept for such
// workspaces, so workspaces new to the server, flooding or not, never take every place from it
// before they are known. A workspace is marked from the first read of it cut off, or from a call of
// it that only a flood sends, while its other reads still run: those leave the quick places at once,
// not each at its own kHeavyRead. So is a workspace that asks for another quick place while it holds
// its share of them with reads each running past kSlowRead, at least kSlowBurst of them: a burst
// starts its reads together and asks for no more before they end, so it is never marked by that.

#include "occupancy.h"

#include <chrono>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace backend {

class ReadLanes
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kHeavyRead{2000};
    static constexpr std::chrono::seconds kRemembered{30};
    static constexpr std::chrono::milliseconds kSlowRead{500};
    static constexpr int kSlowBurst = 2;

    explicit ReadLanes(int total)
        : m_heavy(std::max(1, total / 3)), m_light(std::max(1, total - total / 3)),
          m_kept(std::max(1, total / 2))
    {
    }

    // One read's place, held for as long as this lives.
    class Place
    {
    public:
        Place(ReadLanes &lanes, std::string workspace, Clock::time_point now = Clock::now())
            : m_lanes(lanes), m_workspace(std::move(workspace)), m_started(now)
        {
            m_lane = lanes.enter(m_workspace, now);
        }
        // No place at all, for a read that something else bounds: it takes none and marks nothing.
        struct Unplaced
        {
        };
        Place(ReadLanes &lanes, Unplaced) : m_lanes(lanes) {}
        ~Place()
        {
            if (m_lane)
                m_lanes.leave(m_workspace, m_lane, m_started, m_cutOff, Clock::now());
        }
        Place(const Place &) = delete;
        Place &operator=(const Place &) = delete;
        bool taken() const { return m_lane != nullptr; }
        bool heavy() const { return m_lane == &m_lanes.m_heavy; }
        // A place of those kept for the workspaces known to read quickly.
        bool kept() const { return m_lane == &m_lanes.m_kept; }
        // When a read in a quick place must leave it: at kHeavyRead, or at once when its workspace
        // has been marked meanwhile.
        Clock::time_point lightUntil(Clock::time_point now = Clock::now()) const
        {
            if (!m_lane || heavy())
                return Clock::time_point::max();
            return m_lanes.heavy(m_workspace, now) ? std::min(m_started, now) : m_started + kHeavyRead;
        }
        // Leaves the quick place for one in the heavy lane, marking the workspace; false, holding
        // the quick place still, when the heavy lane has none for it: the read must end.
        bool moveToHeavy(Clock::time_point now = Clock::now())
        {
            if (m_lane && !heavy() && m_lanes.move(m_workspace, *m_lane, now))
                m_lane = &m_lanes.m_heavy;
            return heavy();
        }
        // A limit ended the read: the workspace floods, from now on, though the statement may take
        // a while yet to stop.
        void cutOff(Clock::time_point now = Clock::now())
        {
            m_cutOff = true;
            if (m_lane)
                m_lanes.markHeavy(m_workspace, now);
        }

    private:
        ReadLanes &m_lanes;
        std::string m_workspace;
        Clock::time_point m_started;
        FairShare *m_lane = nullptr;
        bool m_cutOff = false;
    };

    bool heavy(const std::string &workspace, Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        return heavyLocked(workspace, now);
    }
    // The workspace floods from now on (see Place::cutOff), as when a read of it was cut off.
    void markHeavy(const std::string &workspace, Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(m_mutex);
        markLocked(workspace, now);
    }
    // Whether the workspace's last read in kRemembered ended quickly, and none since was heavy.
    bool quick(const std::string &workspace, Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(m_mutex);
        return !heavyLocked(workspace, now) && quickLocked(workspace, now);
    }

private:
    struct Seen
    {
        Clock::time_point heavyUntil{}, quickUntil{};
        std::multiset<Clock::time_point> running; // when each read under way started
    };

    bool heavyLocked(const std::string &workspace, Clock::time_point now) const
    {
        const auto it = m_seen.find(workspace);
        if (it == m_seen.end())
            return false;
        const Seen &s = it->second;
        return now < s.heavyUntil || (!s.running.empty() && now - *s.running.begin() >= kHeavyRead);
    }

    bool quickLocked(const std::string &workspace, Clock::time_point now) const
    {
        const auto it = m_seen.find(workspace);
        return it != m_seen.end() && now < it->second.quickUntil;
    }

    // The workspace holds its share of the quick places, and kSlowBurst or more of its reads under
    // way have run past kSlowRead.
    bool slowPastShareLocked(const std::string &workspace, Clock::time_point now)
    {
        const auto it = m_seen.find(workspace);
        if (it == m_seen.end() || !m_light.holdsShare(workspace))
            return false;
        const auto &running = it->second.running;
        return std::distance(running.begin(), running.upper_bound(now - kSlowRead)) >= kSlowBurst;
    }

    void markLocked(const std::string &workspace, Clock::time_point now)
    {
        Seen &s = m_seen[workspace];
        s.heavyUntil = std::max(s.heavyUntil, now + kRemembered);
        s.quickUntil = {};
    }

    FairShare *enter(const std::string &workspace, Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        FairShare *lane = heavyLocked(workspace, now) ? &m_heavy : &m_light;
        if (!lane->enter(workspace)) {
            if (lane == &m_light && slowPastShareLocked(workspace, now)) {
                markLocked(workspace, now);
                lane = &m_heavy;
                if (!lane->enter(workspace))
                    return nullptr;
            } else if (lane == &m_heavy || !quickLocked(workspace, now) || !m_kept.enter(workspace)) {
                return nullptr;
            } else {
                lane = &m_kept;
            }
        }
        m_seen[workspace].running.insert(now);
        return lane;
    }

    bool move(const std::string &workspace, FairShare &from, Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        Seen &s = m_seen[workspace];
        s.heavyUntil = now + kRemembered;
        s.quickUntil = {};
        if (!m_heavy.enter(workspace))
            return false;
        from.leave(workspace);
        return true;
    }

    void leave(const std::string &workspace, FairShare *lane, Clock::time_point started, bool cutOff,
               Clock::time_point now)
    {
        std::lock_guard lock(m_mutex);
        lane->leave(workspace);
        Seen &s = m_seen[workspace];
        s.running.erase(s.running.find(started));
        if (cutOff || now - started >= kHeavyRead) {
            s.heavyUntil = now + kRemembered;
            s.quickUntil = {};
        } else if (now >= s.heavyUntil) {
            s.quickUntil = now + kRemembered;
        }
        // Workspaces quiet past both their times are forgotten.
        std::erase_if(m_seen, [&](const auto &seen) {
            const Seen &q = seen.second;
            return q.running.empty() && now >= q.heavyUntil && now >= q.quickUntil;
        });
    }

    std::mutex m_mutex;
    FairShare m_heavy, m_light, m_kept;
    std::map<std::string, Seen> m_seen;
};

} // namespace backend
