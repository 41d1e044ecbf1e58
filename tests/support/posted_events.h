#pragma once
// Runs what the last action posted (queued calls, deferred deletes, zero-time timers) and what those
// posted in turn, without waiting for a time: for checks that something did not happen.

#include <QCoreApplication>
#include <QEvent>

namespace zuvo::test {

inline void runPostedEvents(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace zuvo::test
