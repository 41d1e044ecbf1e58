#include "database/sqlite_worker.h"

#include <QThread>
#include <atomic>

namespace zuvo {

namespace {
std::atomic<QThread *> g_workerThread{nullptr};
}

SqliteWorker &SqliteWorker::instance()
{
    static SqliteWorker worker;
    return worker;
}

SqliteWorker::SqliteWorker()
{
    // One thread that never retires, so jobs run strictly one after another in submission order.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_pool.setObjectName(QStringLiteral("sqlite-worker"));
    m_pool.start([] { g_workerThread = QThread::currentThread(); });
}

bool SqliteWorker::isWorkerThread() const
{
    return QThread::currentThread() == g_workerThread.load();
}

} // namespace zuvo
