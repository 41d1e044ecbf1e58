#pragma once
// Where one call's time went, gathered on the thread that answers it for the log line that ends the
// call: the thread's own work, its wait for a core, an engine's turn and the books' reads.
#include <chrono>
#include <cstdio>
#include <ctime>

namespace backend {

inline double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

struct CallTimes
{
    double engineWaitMs = 0, engineRunMs = 0, readsMs = 0;
    int reads = 0;

    static CallTimes &here()
    {
        thread_local CallTimes t;
        return t;
    }
    static double threadCpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    // How long this thread has waited for a core while it could run.
    static double runQueueMs()
    {
        unsigned long long ran = 0, waited = 0;
        if (FILE *f = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(f, "%llu %llu", &ran, &waited) != 2)
                waited = 0;
            std::fclose(f);
        }
        return double(waited) / 1e6;
    }
};

// Adds the time it lives to a sum of CallTimes.
class Timed
{
public:
    explicit Timed(double &into) : m_into(into) {}
    ~Timed() { m_into += msSince(m_from); }
    Timed(const Timed &) = delete;
    Timed &operator=(const Timed &) = delete;

private:
    double &m_into;
    std::chrono::steady_clock::time_point m_from = std::chrono::steady_clock::now();
};

} // namespace backend
