#pragma once
// `--hold-replies METHOD:N`: calls of METHOD wait until N of them have arrived (or a time-out), so a
// test can tell a client that sends its calls together from one that sends them one by one, however
// loaded the machine is.

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

namespace backend {

class ArrivalHold
{
public:
    // "METHOD:N"; false when the text is not of that form.
    bool parse(const std::string &spec)
    {
        const size_t colon = spec.rfind(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        m_method = spec.substr(0, colon);
        m_count = std::atoi(spec.c_str() + colon + 1);
        return m_count > 0;
    }
    // Counts one call of `method` and waits for the rest of its batch; other methods pass at once.
    void arrive(const std::string &method)
    {
        if (m_count <= 0 || method != m_method)
            return;
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        // A client that waits for each reply before its next call only slows down, and its log says so.
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_arrived >= m_count; });
    }

private:
    std::string m_method;
    int m_count = 0;
    int m_arrived = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace backend
