#pragma once
// The one source of "now", delays and repeating timers, so time rules (2 s, 3 s, 300 s, five minutes)
// are tested by moving a fake clock instead of waiting.

#include <QCoroTask>
#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>

namespace zuvo {

class RepeatingTimer
{
public:
    virtual ~RepeatingTimer() = default; // destroying the handle stops the timer
};

class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    virtual std::unique_ptr<RepeatingTimer> every(std::chrono::milliseconds interval,
                                                  std::function<void()> tick) = 0;

    static Clock &instance();
    static void setInstance(std::unique_ptr<Clock> clock); // nullptr restores the system clock
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::unique_ptr<RepeatingTimer> every(std::chrono::milliseconds interval,
                                          std::function<void()> tick) override;
};

} // namespace zuvo
