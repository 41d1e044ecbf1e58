#pragma once
// Runs the event loop until a condition holds or a ceiling passes. QTest::qWaitFor sleeps 10 ms
// between its passes over the event loop, so a wait over work of many short hops (a sync's Tally
// requests and cloud statements, each reply passed from Qt's network thread) took 10 ms a hop; this
// wakes for each event as it comes, and still looks at the condition every 10 ms, as qWaitFor did,
// for what no event of this thread announces (another process, another thread's state).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace zuvo::test {

template <typename Pred>
bool waitUntil(Pred done, std::chrono::milliseconds ceiling = std::chrono::seconds(5))
{
    const QDeadlineTimer deadline(ceiling);
    // As QTest::qWaitFor: what is already posted runs before the first look.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done())
        return true;
    QTimer look;
    look.start(10);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
    }
    return done();
}

} // namespace zuvo::test
