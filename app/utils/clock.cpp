/*
 * Holds one replaceable process-wide clock and implements it with Qt's system time, coroutine
 * sleep and QTimer.
 */
#include "utils/clock.h"

#include <QCoroTimer>
#include <QTimer>

namespace zuvo {

namespace {
// A function-local static is built on first use, so it doesn't depend on the initialization order
// of other files.
std::unique_ptr<Clock> &slot()
{
    static std::unique_ptr<Clock> clock;
    return clock;
}

class QtRepeatingTimer : public RepeatingTimer
{
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(tick));
        m_timer.start();
    }

private:
    QTimer m_timer;
};
} // namespace

Clock &Clock::instance()
{
    auto &c = slot();
    // Also runs after setInstance(nullptr), which is how the system clock comes back.
    if (!c)
        c = std::make_unique<SystemClock>();
    return *c;
}

void Clock::setInstance(std::unique_ptr<Clock> clock)
{
    // Destroys the previous clock, so references obtained earlier from instance() become invalid.
    slot() = std::move(clock);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

std::unique_ptr<RepeatingTimer> SystemClock::every(std::chrono::milliseconds interval,
                                                   std::function<void()> tick)
{
    return std::make_unique<QtRepeatingTimer>(interval, std::move(tick));
}

} // namespace zuvo
