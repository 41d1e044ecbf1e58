/*
 * Opens one extra connection to the local store's file on first use and shares it from then on.
 * Callers of database() get the cached connection, or wait on the future of an open in progress
 * that openInto fulfils. The selected company's row is read through that same connection.
 */
#include "rav_oze/rav_oze_db.h"

#include "database/database_helper.h"
#include "services/session/secure_storage.h"

#include <QCoroFuture>
#include <QPromise>

namespace zuvo {

RavOzeDb &RavOzeDb::instance()
{
    static RavOzeDb db;
    return db;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> RavOzeDb::database()
{
    if (m_db)
        co_return m_db;
    // This copy keeps the future usable even if openInto finishes at once and clears m_opening.
    std::optional<QFuture<std::shared_ptr<LocalDatabase>>> opening = m_opening;
    if (!opening) {
        auto promise = std::make_shared<QPromise<std::shared_ptr<LocalDatabase>>>();
        promise->start();
        // Must be set before openInto starts, because openInto resets it at the end; set later, a
        // finished open would look like one still running.
        m_opening = promise->future();
        opening = m_opening;
        openInto(promise); // runs on; its outcome arrives through the future
    }
    const auto future = *opening;
    co_return co_await future;
}

QCoro::Task<> RavOzeDb::openInto(std::shared_ptr<QPromise<std::shared_ptr<LocalDatabase>>> promise)
{
    try {
        co_await DatabaseHelper::instance().database();
        const QString path = co_await DatabaseHelper::databaseFilePath();
        auto job =
            SqliteWorker::instance().run([path]() { return std::make_shared<SqliteConnection>(path); });
        auto connection = co_await job;
        m_db = std::make_shared<LocalDatabase>(connection, path);
        promise->addResult(m_db);
    } catch (...) {
        // Everyone waiting on the shared future receives this exception.
        promise->setException(std::current_exception());
    }
    // Cleared before finish, so that a caller resumed by the failure starts a new open instead of
    // finding the old future.
    m_opening.reset(); // a failed open is tried again by the next call
    promise->finish();
}

QCoro::Task<std::optional<SqlRow>> RavOzeDb::getSelectedCompanyByGuid()
{
    const std::optional<QString> guid = co_await SecureStorage::getSelectedCompanyGuid();
    if (!guid || guid->isEmpty())
        co_return std::nullopt;
    auto db = co_await database();
    const SqlRows rows = co_await db->query(
        QStringLiteral("SELECT * FROM companies WHERE company_guid = ? LIMIT 1"), sqlValues(*guid));
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return rows.first();
}

QCoro::Task<> RavOzeDb::resetForTest()
{
    // Waits for an open in progress, which would otherwise set m_db again after the reset.
    if (m_opening) {
        const auto future = *m_opening;
        try {
            co_await future;
        } catch (const std::exception &) {
            // A failed open leaves nothing to close.
        }
    }
    // The member is emptied before the close is awaited, so a call arriving meanwhile opens a new
    // connection rather than getting the closing one.
    auto db = std::move(m_db);
    m_db.reset();
    if (db)
        co_await db->close();
}

} // namespace zuvo
