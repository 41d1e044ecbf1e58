#pragma once
// A clock that moves only when a test says so. Sleeps and repeating timers fire in deadline order
// as advance() passes them.

#include "utils/clock.h"

#include <QObject>
#include <list>
#include <memory>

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

} // namespace zuvo::test
