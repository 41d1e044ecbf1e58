#include "rav_oze/rav_oze_db.h"

#include "database/database_helper.h"
#include "database/local_books_copy.h"

#include <QCoroFuture>
#include <QPromise>

namespace zuvo {

RavOzeDb &RavOzeDb::instance()
{
    static RavOzeDb db;
    return db;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> RavOzeDb::open()
{
    co_await DatabaseHelper::instance().database(); // the store's clean-up runs before we look at the file
    const QString storePath = co_await DatabaseHelper::databaseFilePath();
    LocalBooksCopy &copy = m_copy ? *m_copy : LocalBooksCopy::instance();
    co_await copy.database(); // creates the copy's file and tables when missing
    const QString booksPath = co_await copy.filePath();
    auto job = SqliteWorker::instance().run([storePath, booksPath]() {
        auto connection = std::make_shared<SqliteConnection>(storePath);
        connection->execute(QStringLiteral("ATTACH DATABASE ? AS books"), {booksPath});
        return connection;
    });
    auto connection = co_await job;
    co_return std::make_shared<LocalDatabase>(connection, storePath);
}

QCoro::Task<std::shared_ptr<LocalDatabase>> RavOzeDb::database()
{
    if (m_db)
        co_return m_db;
    if (!m_opening) {
        // Two first calls that overlap share one open.
        auto promise = std::make_shared<QPromise<std::shared_ptr<LocalDatabase>>>();
        promise->start();
        m_opening = promise->future();
        std::exception_ptr failure;
        try {
            auto db = co_await open();
            m_db = db;
            promise->addResult(db);
        } catch (...) {
            failure = std::current_exception();
            promise->setException(failure);
        }
        promise->finish();
        m_opening.reset();
        if (failure)
            std::rethrow_exception(failure);
        co_return m_db;
    }
    const auto opening = *m_opening;
    co_return co_await opening;
}

QCoro::Task<> RavOzeDb::close()
{
    if (!m_db)
        co_return;
    auto db = m_db;
    m_db.reset();
    co_await db->close();
}

QCoro::Task<> RavOzeDb::resetForTest()
{
    co_await close();
    m_copy = nullptr;
}

} // namespace zuvo
