/*
 * Keeps the latest requests in a bounded queue and counts how many are in flight, in total and per
 * label. A caller gets a number from begin and hands it back to end, which fills in the result and
 * lowers the counts. The public methods that touch this state take the one mutex themselves, while
 * find takes no lock and relies on its caller holding it.
 */
#include "request_log.h"

namespace zuvo::sim {

double RequestLog::elapsedMs() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
}

uint64_t RequestLog::begin(const std::string &method, const std::string &path, const std::string &contentType,
                           const std::string &label, const std::string &body)
{
    std::lock_guard lock(m_mutex);
    Entry e;
    e.seq = m_next++;
    e.method = method;
    e.path = path;
    e.contentType = contentType;
    e.label = label;
    e.body = body;
    e.startedMs = elapsedMs();
    m_entries.push_back(std::move(e));
    // The oldest entry goes first, even if it is still unanswered: with a capacity of 3, the
    // fourth request drops the first.
    while (m_entries.size() > m_capacity) {
        m_entries.pop_front();
        ++m_dropped;
    }
    m_all.max = std::max(m_all.max, ++m_all.now);
    // Kept apart from the entries, so that end can still lower the counts once the entry itself
    // has been evicted or cleared.
    m_inFlight[m_next - 1] = label;
    Flight &f = m_byLabel[label];
    f.max = std::max(f.max, ++f.now);
    return m_next - 1;
}

const RequestLog::Entry *RequestLog::find(uint64_t seq) const
{
    for (const Entry &e : m_entries)
        if (e.seq == seq)
            return &e;
    return nullptr;
}

void RequestLog::end(uint64_t seq, int status, const std::string &outcome, uint64_t bytes)
{
    std::lock_guard lock(m_mutex);
    if (Entry *e = const_cast<Entry *>(find(seq))) {
        e->status = status;
        e->outcome = outcome;
        e->bytes = bytes;
        e->finishedMs = elapsedMs();
    }
    const auto flying = m_inFlight.find(seq);
    // A second end for the same number finds nothing here, so the counts fall once per request.
    if (flying != m_inFlight.end()) {
        --m_all.now;
        --m_byLabel[flying->second].now;
        m_inFlight.erase(flying);
    }
}

nlohmann::ordered_json RequestLog::list(uint64_t since) const
{
    std::lock_guard lock(m_mutex);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Entry &e : m_entries) {
        // `since` is exclusive: numbers start at 1, so 0 returns every entry still held.
        if (e.seq <= since)
            continue;
        out.push_back({{"seq", e.seq},
                       {"method", e.method},
                       {"path", e.path},
                       {"content_type", e.contentType},
                       {"label", e.label},
                       {"body", e.body},
                       {"status", e.status},
                       {"outcome", e.outcome},
                       {"bytes", e.bytes},
                       {"started_ms", e.startedMs},
                       {"finished_ms", e.finishedMs}});
    }
    return {{"requests", out}, {"dropped", m_dropped}};
}

std::optional<std::string> RequestLog::body(uint64_t seq) const
{
    std::lock_guard lock(m_mutex);
    const Entry *e = find(seq);
    if (!e)
        return std::nullopt;
    return e->body;
}

nlohmann::ordered_json RequestLog::stats() const
{
    std::lock_guard lock(m_mutex);
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    for (const auto &[label, f] : m_byLabel)
        labels[label] = {{"in_flight", f.now}, {"max_in_flight", f.max}};
    return {
        {"requests", m_next - 1}, {"in_flight", m_all.now}, {"max_in_flight", m_all.max}, {"labels", labels}};
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_dropped = 0;
    // Requests still running stay counted, so a peak restarts from the current number and not from
    // 0. The numbering goes on too.
    m_all.max = m_all.now;
    for (auto &[label, f] : m_byLabel)
        f.max = f.now;
}

} // namespace zuvo::sim
