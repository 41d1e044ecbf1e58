#pragma once
// One open SQLite file through the C interface. Used only on the database worker's thread (through
// LocalDatabase); values are always bound, never written into statement text.

#include "database/books_page.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zuvo {

// A result row: column name to value (QString, qint64, double, QByteArray, or a null QVariant).
using SqlRow = QVariantMap;
using SqlRows = QList<SqlRow>;

struct SqlStatement
{
    QString sql;
    QVariantList params;
};

class SqliteConnection
{
public:
    // Opens (creating when missing) the file; throws SqliteException.
    explicit SqliteConnection(const QString &path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    SqlRows query(const QString &sql, const QVariantList &params = {});
    // The rows as JSON objects with the columns in the statement's order.
    Json queryJson(const QString &sql, const QVariantList &params = {});
    // The same rows handed over one at a time, for a reader that keeps less than all of them.
    void forEachJsonRow(const QString &sql, const QVariantList &params,
                        const std::function<void(Json &&)> &onRow);
    // Runs one statement; gives the number of rows it changed.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    // Runs a statement prepared once for each row of `page`, its values the row's cells at
    // `columns` in order (-1: NULL), then, when given, the row's entry of `last`; gives the rows
    // changed in all.
    qint64 executeForEachRow(const QString &sql, const BooksPage &page, const std::vector<int> &columns,
                             const std::vector<qint64> *last = nullptr);

    // Runs `work` between BEGIN IMMEDIATE and COMMIT; any exception rolls back and is rethrown.
    template <typename F> auto transaction(F work) -> decltype(work())
    {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                execute(QStringLiteral("COMMIT"));
            } else {
                auto result = work();
                execute(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    // Asked every few thousand steps of a running statement; true stops it, and it fails as
    // interrupted (a transaction it was in rolls back). Nothing is asked when it is empty.
    void setStopCheck(std::function<bool()> stop);

    int userVersion();
    void setUserVersion(int version);

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }

private:
    void rollbackQuietly();
    void forEachRow(const QString &sql, const QVariantList &params,
                    const std::function<void(sqlite3_stmt *, int)> &onRow);
    [[noreturn]] void fail(int code, const QString &context) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::function<bool()> m_stop;
};

} // namespace zuvo
