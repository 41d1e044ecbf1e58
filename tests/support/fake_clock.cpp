#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QTimer>

namespace zuvo::test {

class Waker : public QObject
{
    Q_OBJECT
signals:
    void fired();
};

struct FakeClock::Entry
{
    QDateTime due;
    std::chrono::milliseconds interval{0}; // 0: a one-shot sleep
    std::function<void()> tick;
    Waker *waker = nullptr;
    bool cancelled = false;
};

class FakeRepeatingTimer : public RepeatingTimer
{
public:
    explicit FakeRepeatingTimer(std::weak_ptr<FakeClock::Entry> entry) : m_entry(std::move(entry)) {}
    ~FakeRepeatingTimer() override
    {
        if (auto e = m_entry.lock())
            e->cancelled = true;
    }

private:
    std::weak_ptr<FakeClock::Entry> m_entry;
};

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

FakeClock::~FakeClock()
{
    for (auto &e : m_entries)
        delete e->waker; // a sleeper still waiting is never resumed
}

QCoro::Task<> FakeClock::sleep(std::chrono::milliseconds duration)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_now.addMSecs(duration.count());
    entry->waker = new Waker;
    Waker *waker = entry->waker;
    m_entries.push_back(entry);
    co_await qCoro(waker, &Waker::fired);
}

std::unique_ptr<RepeatingTimer> FakeClock::every(std::chrono::milliseconds interval,
                                                 std::function<void()> tick)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_now.addMSecs(interval.count());
    entry->interval = interval;
    entry->tick = std::move(tick);
    m_entries.push_back(entry);
    return std::make_unique<FakeRepeatingTimer>(entry);
}

int FakeClock::pendingSleeps() const
{
    int n = 0;
    for (const auto &e : m_entries)
        n += (e->waker && !e->cancelled) ? 1 : 0;
    return n;
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const QDateTime target = m_now.addMSecs(by.count());
    for (;;) {
        QCoreApplication::processEvents();
        m_entries.remove_if([](const std::shared_ptr<Entry> &e) { return e->cancelled; });
        std::shared_ptr<Entry> next;
        for (const auto &e : m_entries)
            if (!e->cancelled && e->due <= target && (!next || e->due < next->due))
                next = e;
        if (!next)
            break;
        m_now = next->due;
        if (next->waker) {
            m_entries.remove(next);
            Waker *w = next->waker;
            next->waker = nullptr;
            emit w->fired(); // resumes the sleeping coroutine
            w->deleteLater();
        } else {
            next->due = next->due.addMSecs(next->interval.count());
            auto tick = next->tick; // the tick may stop its own timer
            tick();
        }
    }
    m_now = target;
    QCoreApplication::processEvents();
}

void pumpWithFakeClock(FakeClock &clock, const std::function<bool()> &done, std::chrono::milliseconds step)
{
    QDeadlineTimer guard(std::chrono::seconds(120));
    // The wait below wakes for each event as it comes and at least every 10 ms, to look at the guard.
    // (processEvents with a time limit never waits: it passed over the loop again at once and kept
    // a core busy for as long as the task waited on a reply.)
    QTimer look;
    look.start(10);
    while (!done()) {
        if (guard.hasExpired())
            throw std::runtime_error("task did not finish");
        if (clock.pendingSleeps() > 0)
            clock.advance(step);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

FakeClock &installFakeClock(QDateTime start)
{
    auto clock = std::make_unique<FakeClock>(std::move(start));
    FakeClock &ref = *clock;
    Clock::setInstance(std::move(clock));
    return ref;
}

} // namespace zuvo::test

#include "fake_clock.moc"
