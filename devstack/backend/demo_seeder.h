#pragma once
// Seeding of the sample companies' books. The server starts one seeding run at a time as a child
// program (this binary with --seed-demo), so the Qt event loop of the sync pipeline stays out of
// the HTTP server. The run generates each company with the Tally simulator's model, serves it on a
// private loopback port and syncs it with the app's own sync pipeline, as a connector would.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace backend {

class DemoSeeder
{
public:
    // voucherCap > 0 makes every sample company that small (tests, quick local stacks).
    DemoSeeder(std::string dsn, uint32_t voucherCap) : m_dsn(std::move(dsn)), m_voucherCap(voucherCap) {}

    // Starts a run unless one is under way; false when one already runs.
    bool start(bool force);
    bool running() const { return m_running; }

private:
    std::string m_dsn;
    uint32_t m_voucherCap;
    std::mutex m_mutex;
    std::atomic<bool> m_running{false};
};

// The seeding run (the program started with --seed-demo); returns the exit status.
int runDemoSeed(int argc, char **argv);

} // namespace backend
