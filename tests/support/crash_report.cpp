/*
 * Installing prepares the pid and heading text, looks for gdb and hooks five fatal signals. When
 * one arrives, the handler prints the heading and the signal's name, then forks a child that
 * becomes gdb and attaches back to this process by its pid. If that yields no trace, the process
 * prints its own stack; either way it ends by the same signal.
 */
#include "support/crash_report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zuvo::test {

namespace {

constexpr const char *kGdb = "/usr/bin/gdb";

// Made before any crash: the handler may only call what is safe in a signal handler.
char g_pid[24];
char g_heading[64];
bool g_haveGdb = false;

void write(const char *text)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, std::strlen(text));
}

void report(int sig)
{
    write(g_heading);
    write(sig == SIGSEGV  ? "SIGSEGV"
          : sig == SIGBUS ? "SIGBUS"
          : sig == SIGFPE ? "SIGFPE"
          : sig == SIGILL ? "SIGILL"
                          : "SIGABRT");
    write("\n");
    bool traced = false;
    // Without gdb this is -1, the same as a failed fork, so both go straight to the fallback
    // below.
    const pid_t child = g_haveGdb ? ::fork() : -1;
    if (child == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        char *const argv[] = {const_cast<char *>("gdb"),
                              const_cast<char *>("-q"),
                              const_cast<char *>("-nx"),
                              const_cast<char *>("-batch"),
                              const_cast<char *>("-p"),
                              g_pid,
                              const_cast<char *>("-ex"),
                              const_cast<char *>("thread apply all bt 40"),
                              nullptr};
        ::execv(kGdb, argv);
        ::_exit(127);
    }
    if (child > 0) {
        int status = 0;
        // A signal can interrupt the wait; going on then could end the process while gdb still
        // reads it.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // An exec that failed exits with 127, so it counts as no trace.
        traced = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!traced) {
        void *frames[64];
        ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

} // namespace

void installCrashReport()
{
    g_haveGdb = ::access(kGdb, X_OK) == 0;
    std::snprintf(g_pid, sizeof g_pid, "%d", int(::getpid()));
    std::snprintf(g_heading, sizeof g_heading, "\n*** test program %d died: ", int(::getpid()));
    // The debugger started by the handler is this process's child's, not its parent.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
    void *warm[1];
    ::backtrace(warm, 1); // loads what backtrace needs now, not inside the handler
    struct sigaction action = {};
    action.sa_handler = report;
    // Entering the handler restores that signal's default action, so the same fault inside it is
    // not reported again.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::sigaction(sig, &action, nullptr);
}

} // namespace zuvo::test
