#pragma once
// An open local SQLite file as the UI thread sees it: every call is a job on the one database
// worker, and its result comes back as a task. Values are bound parameters; the only names that
// reach statement text are fixed ones or ones passed through quoteIdentifier.

#include "database/sqlite_connection.h"
#include "database/sqlite_worker.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <functional>
#include <memory>

namespace zuvo {

// Bound values without an initializer list (GCC 12 miscompiles those inside co_await expressions).
template <typename... Values> QVariantList sqlValues(const Values &...values)
{
    QVariantList list;
    list.reserve(sizeof...(values));
    (list.append(QVariant::fromValue(values)), ...);
    return list;
}

class LocalDatabase
{
public:
    using Hook = std::function<QCoro::Task<>(std::shared_ptr<LocalDatabase>)>;

    // Opens the file (creating it and its folder when missing). `onCreate` runs when the file has no
    // schema version yet, then the version is stored; `onOpen` runs on every open. A failing hook
    // closes the file and fails the open.
    // Every call of the file runs on `worker`, the process's own when none is given.
    static QCoro::Task<std::shared_ptr<LocalDatabase>> open(QString path, int version, Hook onCreate = {},
                                                            Hook onOpen = {}, SqliteWorker *worker = nullptr);

    QCoro::Task<SqlRows> query(QString sql, QVariantList params = {});
    QCoro::Task<qint64> execute(QString sql, QVariantList params = {});
    // The rows as JSON objects, columns in the statement's order.
    QCoro::Task<Json> queryJson(QString sql, QVariantList params = {});
    // Runs `work` on the worker thread against the connection, outside any transaction.
    template <typename R> QCoro::Task<R> withConnection(std::function<R(SqliteConnection &)> work)
    {
        auto connection = m_connection;
        auto job = m_worker->run([connection, work]() -> R { return work(checked(connection)); });
        co_return co_await job;
    }
    // Runs the statements in order inside one transaction: all of them or none.
    QCoro::Task<> batch(QList<SqlStatement> statements);

    // Runs `work` on the worker thread against the connection, inside one transaction.
    template <typename R> QCoro::Task<R> transaction(std::function<R(SqliteConnection &)> work)
    {
        auto connection = m_connection;
        auto job = m_worker->run([connection, work]() -> R {
            return checked(connection).transaction([&] { return work(*connection); });
        });
        co_return co_await job;
    }

    // Closes the file on the worker; later calls fail with "database is closed".
    QCoro::Task<> close();
    const QString &path() const { return m_path; }

    // "name" with inner quotes doubled: for names read from the file's own catalogue.
    static QString quoteIdentifier(const QString &name);

    // The folder in which the database layer keeps its files unless told otherwise; the local
    // store moves it to the application-support folder.
    static QString databasesPath();
    static void setDatabasesPath(const QString &path);

    LocalDatabase(std::shared_ptr<SqliteConnection> connection, QString path,
                  SqliteWorker *worker = &SqliteWorker::instance());

private:
    static SqliteConnection &checked(const std::shared_ptr<SqliteConnection> &connection);

    std::shared_ptr<SqliteConnection> m_connection;
    QString m_path;
    SqliteWorker *m_worker;
};

} // namespace zuvo
