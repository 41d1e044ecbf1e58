#include "demo_seeder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace backend {

bool DemoSeeder::start(bool force)
{
    std::lock_guard lock(m_mutex);
    if (m_running)
        return false;
    m_running = true;
    std::vector<std::string> args = {"/proc/self/exe", "--seed-demo"};
    if (force)
        args.emplace_back("--force");
    if (m_voucherCap > 0) {
        args.emplace_back("--demo-vouchers");
        args.push_back(std::to_string(m_voucherCap));
    }
    // The connection string travels in the environment, not on a command line others can read.
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "ZUVO_BACKEND_DSN=", 17) != 0)
            env.emplace_back(*e);
    env.push_back("ZUVO_BACKEND_DSN=" + m_dsn);
    // The thread that spawns the run also waits for it: the run ends itself when this thread ends.
    std::thread([this, args = std::move(args), env = std::move(env)]() {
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
            std::fprintf(stderr, "[backend] demo seeding not started: %s\n", std::strerror(error));
        } else {
            std::fprintf(stderr, "[backend] demo seeding started (pid %d)\n", int(pid));
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            std::fprintf(stderr, "[backend] demo seeding ended with status %d\n",
                         WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        m_running = false;
    }).detach();
    return true;
}

} // namespace backend
