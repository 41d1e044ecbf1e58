/*
 * Creates a one-thread pool on first use and shares it, so its jobs never overlap.
 */
#include "utils/sync_threads.h"

namespace zuvo {

QThreadPool &SyncThreads::pool()
{
    struct One : QThreadPool
    {
        One()
        {
            setMaxThreadCount(1);
            setObjectName(QStringLiteral("sync"));
        }
    };
    static One pool;
    return pool;
}

} // namespace zuvo
