#pragma once
// The thread the sync's work off the UI thread runs on: the parse of Tally's replies and the
// building of the rows to write. One, and the sync's own rather than the global pool's: glibc gives
// each thread that allocates a heap arena of its own, and an arena keeps its peak, so rows made
// across the global pool's many threads held the sync's peak memory several times over (two threads
// of its own still held a fifth more than one, for a few per cent of the wall).

#include <QThreadPool>

namespace zuvo {

class SyncThreads
{
public:
    static QThreadPool &pool();
    // Work that the writer is waiting for goes before the parse of replies queued ahead of it.
    static constexpr int kWaitedFor = 1;
};

} // namespace zuvo
