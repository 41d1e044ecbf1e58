#pragma once
// Runs a task whose waits go through the fake clock while its I/O is real: the clock moves only
// while the task sleeps, so the fake time that passes is exactly the sum of its waits.

#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <stdexcept>

namespace zuvo::test {

template <typename T>
T driveWithFakeClock(FakeClock &clock, QCoro::Task<T> task,
                     std::chrono::milliseconds step = std::chrono::milliseconds(100))
{
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.emplace(0);
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    QDeadlineTimer guard(std::chrono::seconds(120));
    while (!done) {
        if (guard.hasExpired())
            throw std::runtime_error("task did not finish");
        if (clock.pendingSleeps() > 0)
            clock.advance(step);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace zuvo::test
