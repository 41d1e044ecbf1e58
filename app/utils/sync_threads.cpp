#include "utils/sync_threads.h"

namespace zuvo {

QThreadPool &SyncThreads::pool()
{
    struct Two : QThreadPool
    {
        Two()
        {
            setMaxThreadCount(2);
            setObjectName(QStringLiteral("sync"));
        }
    };
    static Two pool;
    return pool;
}

} // namespace zuvo
