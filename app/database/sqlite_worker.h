#pragma once
// The database layer's one background worker. Every SQLite call of both local files runs on its
// single thread, started at first use; callers on the UI thread co_await the QFuture it hands back.
// An exception thrown by the job is carried to the awaiting caller. A program that reads files of
// its own apart from the app's (the backend stand-in's engines) makes a worker for each.
//
// In a coroutine, build the future in its own statement and then co_await it: g++ 12 releases the
// captures of a lambda temporary twice when the lambda is written inside the co_await expression.
//     auto job = SqliteWorker::instance().run([connection] { ... });
//     co_return co_await job;

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>

namespace zuvo {

class SqliteWorker
{
public:
    static SqliteWorker &instance();
    // A worker with a thread of its own, named `name`.
    explicit SqliteWorker(const QString &name);
    SqliteWorker(const SqliteWorker &) = delete;
    SqliteWorker &operator=(const SqliteWorker &) = delete;

    // `job` must be copyable; it runs on the worker thread, in order of submission.
    template <typename F> auto run(F job) -> QFuture<std::invoke_result_t<F>>
    {
        using R = std::invoke_result_t<F>;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        m_pool.start([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<R>)
                    job();
                else
                    promise->addResult(job());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // True on the worker thread itself; connections assert it.
    bool isWorkerThread() const;

private:
    QThreadPool m_pool;
    std::atomic<QThread *> m_thread{nullptr};
};

} // namespace zuvo
