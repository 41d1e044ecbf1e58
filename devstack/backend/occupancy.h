#pragma once
// Counts what runs at once per key (a caller, a company), so one key cannot take every worker.

#include <map>
#include <mutex>
#include <string>

namespace backend {

class Occupancy
{
public:
    // False, taking nothing, when the key already holds `limit` places.
    bool enter(const std::string &key, int limit)
    {
        std::lock_guard lock(m_mutex);
        int &n = m_counts[key];
        if (n >= limit) {
            if (n == 0)
                m_counts.erase(key);
            return false;
        }
        ++n;
        return true;
    }
    void leave(const std::string &key)
    {
        std::lock_guard lock(m_mutex);
        if (--m_counts[key] <= 0)
            m_counts.erase(key);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_counts;
};

// One place held for as long as this lives.
class Seat
{
public:
    Seat(Occupancy &occupancy, std::string key, int limit)
        : m_occupancy(occupancy), m_key(std::move(key)), m_taken(occupancy.enter(m_key, limit))
    {
    }
    ~Seat()
    {
        if (m_taken)
            m_occupancy.leave(m_key);
    }
    Seat(const Seat &) = delete;
    Seat &operator=(const Seat &) = delete;
    bool taken() const { return m_taken; }

private:
    Occupancy &m_occupancy;
    std::string m_key;
    bool m_taken;
};

} // namespace backend
