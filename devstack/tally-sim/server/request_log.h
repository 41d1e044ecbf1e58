#pragma once
// Every Tally request the simulator received, byte for byte, with what became of it, and how many
// requests were in flight at once (overall and per request label).

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zuvo::sim {

class RequestLog
{
public:
    explicit RequestLog(size_t capacity) : m_capacity(capacity) {}

    uint64_t begin(const std::string &method, const std::string &path, const std::string &contentType,
                   const std::string &label, const std::string &body);
    void end(uint64_t seq, int status, const std::string &outcome, uint64_t bytes);

    nlohmann::ordered_json list(uint64_t since) const; // bodies with invalid UTF-8 replaced by U+FFFD
    std::optional<std::string> body(uint64_t seq) const;
    nlohmann::ordered_json stats() const;
    void clear();

private:
    struct Entry
    {
        uint64_t seq = 0;
        std::string method, path, contentType, label, body, outcome;
        int status = 0;
        uint64_t bytes = 0;
        double startedMs = 0, finishedMs = -1;
    };
    struct Flight
    {
        int now = 0, max = 0;
    };
    double elapsedMs() const;
    const Entry *find(uint64_t seq) const;

    mutable std::mutex m_mutex;
    size_t m_capacity;
    std::deque<Entry> m_entries;
    uint64_t m_next = 1;
    uint64_t m_dropped = 0;
    Flight m_all;
    std::map<std::string, Flight> m_byLabel;
    std::map<uint64_t, std::string> m_inFlight;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace zuvo::sim
