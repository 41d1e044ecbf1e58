#pragma once
// Seeding of the sample companies' books. The server seeds each company in a child program of its
// own (tools/demo-seed, zuvo-demo-seed beside this program), a few at a time, so the sync pipeline
// never runs in the HTTP server. A child generates its company with the Tally simulator's model,
// serves it on a private loopback port and syncs it with the app's own sync pipeline, as a
// connector would.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace backend {

class DemoSeeder
{
public:
    // voucherCap > 0 makes every sample company that small (tests, quick local stacks); booksFrom
    // (yyyymmdd), when given, fixes the first day of their books (tests).
    DemoSeeder(std::string dsn, uint32_t voucherCap, std::string booksFrom = {})
        : m_dsn(std::move(dsn)), m_voucherCap(voucherCap), m_booksFrom(std::move(booksFrom))
    {
    }

    // Seeds the companies of the sample list named by `keys`; during a run they join its queue.
    // False when nothing is left to seed. Without force a company whose copy is complete by then is
    // left alone.
    bool start(std::vector<std::string> keys, bool force);
    bool running() const { return m_running; }

private:
    void work(bool force);
    void seedOne(const std::string &key, bool force);

    std::string m_dsn;
    uint32_t m_voucherCap;
    std::string m_booksFrom;
    std::mutex m_mutex;
    std::deque<std::string> m_queue;  // waiting for a child
    std::vector<std::string> m_taken; // queued or being seeded
    size_t m_workers = 0;
    std::atomic<bool> m_running{false};
};

} // namespace backend
