#pragma once
// Counts what runs at once per key (a caller, a company), so one key cannot take every worker.

#include <map>
#include <mutex>
#include <string>

namespace backend {

class Occupancy
{
public:
    // False, taking nothing, when the key already holds `limit` places; `held` gets how many it
    // held before.
    bool enter(const std::string &key, int limit, int *held = nullptr)
    {
        std::lock_guard lock(m_mutex);
        int &n = m_counts[key];
        if (held)
            *held = n;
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
        : m_occupancy(occupancy), m_key(std::move(key)), m_taken(occupancy.enter(m_key, limit, &m_held))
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
    // Places the key held before this one.
    int held() const { return m_held; }

private:
    Occupancy &m_occupancy;
    std::string m_key;
    int m_held = 0;
    bool m_taken;
};

// Places shared by every caller under one total. A caller's first place is given while any is
// free, a further one only while half of them are, so a caller with nothing running always finds
// room unless the whole server is taken by first places.
class FairShare
{
public:
    explicit FairShare(int total) : m_total(total) {}
    bool enter(bool first)
    {
        std::lock_guard lock(m_mutex);
        if (m_used >= (first ? m_total : m_total / 2))
            return false;
        ++m_used;
        return true;
    }
    void leave()
    {
        std::lock_guard lock(m_mutex);
        --m_used;
    }

private:
    std::mutex m_mutex;
    int m_total;
    int m_used = 0;
};

// Bytes held at once under one budget, across threads.
class ByteBudget
{
public:
    explicit ByteBudget(size_t total) : m_total(total) {}
    bool take(size_t n)
    {
        std::lock_guard lock(m_mutex);
        if (n > m_total - m_used)
            return false;
        m_used += n;
        return true;
    }
    void give(size_t n)
    {
        std::lock_guard lock(m_mutex);
        m_used -= n;
    }

private:
    std::mutex m_mutex;
    size_t m_total;
    size_t m_used = 0;
};

} // namespace backend
