/*
 * Runs each SQLite call as a job on a worker and hands the result back to the awaiting coroutine.
 * open() prepares the file and connection in one job, then runs the hooks and stores the schema
 * version before the caller gets the database. The other calls copy the shared connection into
 * their job and, except for close(), pass it through checked() first.
 */
#include "database/local_database.h"

#include "database/sqlite_exception.h"
#include "database/sqlite_worker.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <sqlite3.h>

namespace zuvo {

namespace {
// Held by both accessors of g_databasesPath, so a read never meets a half-written string.
QMutex g_pathLock;
QString g_databasesPath;
} // namespace

LocalDatabase::LocalDatabase(std::shared_ptr<SqliteConnection> connection, QString path, SqliteWorker *worker)
    : m_connection(std::move(connection)), m_path(std::move(path)), m_worker(worker)
{
}

SqliteConnection &LocalDatabase::checked(const std::shared_ptr<SqliteConnection> &connection)
{
    // Tested inside the job, when the work runs: a call queued while the file was open still fails
    // if it has been closed by then.
    if (!connection->isOpen())
        throw SqliteException(SQLITE_MISUSE, QStringLiteral("database is closed"));
    return *connection;
}

QCoro::Task<std::shared_ptr<LocalDatabase>> LocalDatabase::open(QString path, int version, Hook onCreate,
                                                                Hook onOpen, SqliteWorker *worker)
{
    if (!worker)
        worker = &SqliteWorker::instance();
    auto job = worker->run([path]() {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw SqliteException(SQLITE_CANTOPEN, QStringLiteral("cannot create the folder ") + folder);
        // SQLite creates its files by the umask; the journal files take the store's own mode.
        PrivateFiles::restrictFolder(folder);
        if (!path.isEmpty() && path != QLatin1String(":memory:") && !PrivateFiles::ensureFile(path))
            throw SqliteException(SQLITE_CANTOPEN, QStringLiteral("cannot create ") + path);
        auto connection = std::make_shared<SqliteConnection>(path);
        const int found = connection->userVersion(); // also fails early on a file that is not a database
        return std::make_pair(connection, found);
    });
    auto opened = co_await job;
    auto db = std::make_shared<LocalDatabase>(opened.first, path, worker);
    std::exception_ptr error;
    try {
        // Version 0 means no schema was stored yet. The version is written only after onCreate
        // succeeds, so a failed creation leaves 0 and the next open runs onCreate again. A file at
        // 3 opened with version 5 skips onCreate and is just marked 5, so upgrade work belongs in
        // onOpen, which is not told the old number.
        if (opened.second == 0 && onCreate)
            co_await onCreate(db);
        if (opened.second != version) {
            auto connection = opened.first;
            auto versionJob =
                worker->run([connection, version]() { checked(connection).setUserVersion(version); });
            co_await versionJob;
        }
        if (onOpen)
            co_await onOpen(db);
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and rethrown
        // once close() has been awaited.
        error = std::current_exception();
    }
    if (error) {
        co_await db->close(); // a half-opened file is never handed out
        std::rethrow_exception(error);
    }
    co_return db;
}

QCoro::Task<SqlRows> LocalDatabase::query(QString sql, QVariantList params)
{
    // The job captures this copy and not the object, so the connection outlives a LocalDatabase
    // released while the job is waiting.
    auto connection = m_connection;
    auto job = m_worker->run([connection, sql, params]() { return checked(connection).query(sql, params); });
    co_return co_await job;
}

QCoro::Task<qint64> LocalDatabase::execute(QString sql, QVariantList params)
{
    auto connection = m_connection;
    auto job =
        m_worker->run([connection, sql, params]() { return checked(connection).execute(sql, params); });
    co_return co_await job;
}

QCoro::Task<Json> LocalDatabase::queryJson(QString sql, QVariantList params)
{
    auto connection = m_connection;
    // The rows come back boxed: awaiting a future copies its result, and a report's rows are large.
    auto job = m_worker->run([connection, sql, params]() {
        return std::make_shared<Json>(checked(connection).queryJson(sql, params));
    });
    const std::shared_ptr<Json> rows = co_await job;
    // Empties the box the future still shares; nothing else reads it.
    co_return std::move(*rows);
}

QCoro::Task<> LocalDatabase::batch(QList<SqlStatement> statements)
{
    auto connection = m_connection;
    auto job = m_worker->run([connection, statements]() {
        // An exception from any statement leaves the lambda at once, so later statements do not
        // run and the transaction fails as a whole.
        checked(connection).transaction([&] {
            for (const SqlStatement &s : statements)
                connection->execute(s.sql, s.params);
        });
    });
    co_await job;
}

QCoro::Task<> LocalDatabase::close()
{
    auto connection = m_connection;
    auto job = m_worker->run([connection]() { connection->close(); });
    co_await job;
}

QString LocalDatabase::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // For example, a"b becomes "a""b" once the outer quotes are added.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString LocalDatabase::databasesPath()
{
    QMutexLocker lock(&g_pathLock);
    // The default is worked out on each call and not stored, so setting an empty path brings it
    // back.
    if (g_databasesPath.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("databases"));
    return g_databasesPath;
}

void LocalDatabase::setDatabasesPath(const QString &path)
{
    QMutexLocker lock(&g_pathLock);
    g_databasesPath = path;
}

} // namespace zuvo
