#include "demo_seeder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace backend {

namespace {
constexpr size_t kParallelRuns = 3;

// zuvo-demo-seed is built beside this program.
std::string seedProgram()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "zuvo-demo-seed";
    std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/') + 1) + "zuvo-demo-seed";
}
} // namespace

bool DemoSeeder::start(std::vector<std::string> keys, bool force)
{
    std::lock_guard lock(m_mutex);
    // A company asked for while a run is under way joins that run's queue, so a request that comes
    // as the run ends is not dropped; a company already queued or being seeded is not taken twice.
    for (std::string &key : keys)
        if (std::find(m_taken.begin(), m_taken.end(), key) == m_taken.end()) {
            m_taken.push_back(key);
            m_queue.push_back(std::move(key));
        }
    if (m_queue.empty())
        return m_workers > 0;
    m_running = true;
    // A few children at a time, each taking the next company of the queue.
    while (m_workers < std::min(kParallelRuns, m_taken.size())) {
        ++m_workers;
        std::thread([this, force]() { work(force); }).detach();
    }
    return true;
}

void DemoSeeder::work(bool force)
{
    for (;;) {
        std::string key;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                if (--m_workers == 0)
                    m_running = false;
                return;
            }
            key = std::move(m_queue.front());
            m_queue.pop_front();
        }
        seedOne(key, force);
        std::lock_guard lock(m_mutex);
        std::erase(m_taken, key);
    }
}

// The thread that spawns a child also waits for it: the child ends itself when this thread ends.
void DemoSeeder::seedOne(const std::string &key, bool force)
{
    std::vector<std::string> args = {seedProgram(), "--company", key};
    if (force)
        args.emplace_back("--force");
    if (m_voucherCap > 0) {
        args.emplace_back("--demo-vouchers");
        args.push_back(std::to_string(m_voucherCap));
    }
    if (!m_booksFrom.empty()) {
        args.emplace_back("--demo-books-from");
        args.push_back(m_booksFrom);
    }
    // The connection string travels in the environment, not on a command line others can read.
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "ZUVO_BACKEND_DSN=", 17) != 0 &&
            std::strncmp(*e, "ZUVO_DEMO_SEED_PARENT=", 22) != 0)
            env.emplace_back(*e);
    env.push_back("ZUVO_BACKEND_DSN=" + m_dsn);
    // The child checks that this process is still its parent once it can hear of its end.
    env.push_back("ZUVO_DEMO_SEED_PARENT=" + std::to_string(getpid()));
    std::vector<char *> argv, envp;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
    if (error != 0) {
        std::fprintf(stderr, "[backend] demo seeding of %s not started: %s\n", key.c_str(),
                     std::strerror(error));
        return;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::fprintf(stderr, "[backend] demo seeding of %s ended with status %d\n", key.c_str(),
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

} // namespace backend
