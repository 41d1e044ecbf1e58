#include "database/sqlite_worker.h"

#include <QThread>

namespace zuvo {

SqliteWorker &SqliteWorker::instance()
{
    static SqliteWorker worker(QStringLiteral("sqlite-worker"));
    return worker;
}

SqliteWorker::SqliteWorker(const QString &name)
{
    // One thread that never retires, so jobs run strictly one after another in submission order.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_pool.setObjectName(name);
    m_pool.start([this] { m_thread = QThread::currentThread(); });
}

bool SqliteWorker::isWorkerThread() const
{
    return QThread::currentThread() == m_thread.load();
}

} // namespace zuvo
