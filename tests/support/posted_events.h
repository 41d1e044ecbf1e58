#pragma once
// Runs what the last action posted (queued calls, deferred deletes, zero-time timers) and what those
// posted in turn, without waiting for a time: for checks that something did not happen.

#include "database/sqlite_worker.h"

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

// As runPostedEvents, and each round lets the local store's worker finish what it was given, so that
// its replies and what they start run too: for work that reads or writes the local store.
inline void runPendingWork(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        runPostedEvents(1);
        SqliteWorker::instance().run([] {}).waitForFinished();
    }
    runPostedEvents(1);
}

} // namespace zuvo::test
