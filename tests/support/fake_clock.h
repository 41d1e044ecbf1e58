#pragma once
// A clock that moves only when a test says so. Sleeps and repeating timers fire in deadline order
// as advance() passes them.

#include "utils/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zuvo::test {

class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::unique_ptr<RepeatingTimer> every(std::chrono::milliseconds interval,
                                          std::function<void()> tick) override;

    void setNow(QDateTime now) { m_now = std::move(now); }
    // Moves time forward, firing everything that falls due on the way.
    void advance(std::chrono::milliseconds by);
    int pendingSleeps() const;

    struct Entry;

private:
    QDateTime m_now;
    std::list<std::shared_ptr<Entry>> m_entries;
    friend class FakeRepeatingTimer;
};

// Installs a FakeClock as Clock::instance() for one test.
FakeClock &installFakeClock(QDateTime start = QDateTime(QDate(2025, 6, 15), QTime(10, 0)));

// Until done() holds: while something sleeps on the fake clock, time moves in `step`s; otherwise the
// event loop runs so answers from other threads and sockets arrive. Throws after two minutes of real
// time instead of hanging the test.
void pumpWithFakeClock(FakeClock &clock, const std::function<bool()> &done,
                       std::chrono::milliseconds step = std::chrono::milliseconds(100));

// Drives a task to its end with pumpWithFakeClock.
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
    pumpWithFakeClock(
        clock, [&done] { return done; }, step);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace zuvo::test
