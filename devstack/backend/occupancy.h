#pragma once
// Counts what runs at once per key (a caller, a company), so one key cannot take every worker.

#include <algorithm>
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

// Places shared by every key (a workspace) under one total. A key holding none gets one while any
// is free; a key holding some gets another only while more than a quarter are free and it holds
// less than an equal share among the keys holding any. A key with nothing running always finds a
// place unless the whole total is taken, and no key keeps more than its share from the others.
class FairShare
{
public:
    explicit FairShare(int total) : m_total(total) {}
    bool enter(const std::string &key)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_held.find(key);
        const int held = it == m_held.end() ? 0 : it->second;
        const int keys = int(m_held.size()) + (held == 0 ? 1 : 0);
        if (m_used >= m_total ||
            (held > 0 && (m_used >= m_total - m_total / 4 || held >= std::max(1, m_total / keys))))
            return false;
        ++m_held[key];
        ++m_used;
        return true;
    }
    void leave(const std::string &key)
    {
        std::lock_guard lock(m_mutex);
        if (--m_held[key] <= 0)
            m_held.erase(key);
        --m_used;
    }
    // Whether the key holds at least an equal share among the keys holding any.
    bool holdsShare(const std::string &key)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_held.find(key);
        return it != m_held.end() && it->second >= std::max(1, m_total / int(m_held.size()));
    }

private:
    std::mutex m_mutex;
    int m_total;
    int m_used = 0;
    std::map<std::string, int> m_held;
};

// Bytes held at once under one budget, across threads, by key (a workspace). A key holding no more
// than a small share (a quick read's result) takes from the whole budget; past it, a key takes only
// from the budget less a reserve, and no more than an equal share among the keys past the small
// share. So flooding keys exhaust their own shares, never the reserve, and a key reading small
// results finds room unless sixteen keys hold their small share each.
class ByteBudget
{
public:
    explicit ByteBudget(size_t total) : m_total(total), m_reserve(total / 4), m_small(total / 64) {}
    bool take(const std::string &key, size_t n)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_held.find(key);
        const size_t held = it == m_held.end() ? 0 : it->second;
        if (n > m_total - m_used)
            return false;
        if (held + n > m_small) {
            size_t large = held > m_small ? 0 : 1; // the keys past the small share, this one among them
            for (const auto &[other, bytes] : m_held)
                large += bytes > m_small ? 1 : 0;
            const size_t open = m_total - m_reserve;
            if (n > open - std::min(open, m_used) || held + n > open / large)
                return false;
        }
        m_held[key] = held + n;
        m_used += n;
        return true;
    }
    void give(const std::string &key, size_t n)
    {
        if (n == 0)
            return;
        std::lock_guard lock(m_mutex);
        const auto it = m_held.find(key);
        if (it == m_held.end())
            return;
        const size_t back = std::min(n, it->second);
        m_used -= back;
        if ((it->second -= back) == 0)
            m_held.erase(it);
    }

private:
    std::mutex m_mutex;
    size_t m_total, m_reserve, m_small;
    size_t m_used = 0;
    std::map<std::string, size_t> m_held;
};

} // namespace backend
