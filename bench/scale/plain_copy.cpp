/*
 * Copies one company's rows, table by table, from a PostgreSQL schema into a throwaway SQLite
 * file, and returns the seconds, rows and megabytes that took. plainCopy holds both connections
 * and the clock; for each table it calls copyTable, which creates the table, reads the whole
 * result into memory and inserts it within one transaction. The first table that fails ends the
 * loop, with its message in the result's error. The SQLite file is removed before and after, so
 * only the figures outlive the call.
 */
#include "plain_copy.h"

#include "database/books_copy_tables.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace zuvo::bench {

namespace {

// Copies one table; the rows copied, or -1 with `error` set.
long long copyTable(PGconn *pg, sqlite3 *db, const QString &schema, const QString &guid,
                    const BooksCopyTable &table, QString &error)
{
    const std::vector<const char *> columns = table.copiedColumns();
    // Each column with the copy's own type, so the texts read are stored as the copy stores them
    // (numbers as numbers): a file of the same kind, without its keys and indexes.
    QStringList names, marks;
    for (const char *c : columns) {
        const char *type = "TEXT";
        // A column with no declaration in table.columns stays TEXT, and id becomes INTEGER below
        // whatever was declared.
        for (const BooksCopyColumn &declared : table.columns)
            if (qstrcmp(declared.name, c) == 0)
                type = declared.type;
        if (qstrcmp(c, "id") == 0)
            type = "INTEGER";
        names << QLatin1String(c) + QLatin1Char(' ') + QLatin1String(type);
        marks << QStringLiteral("?");
    }
    const QString create = QStringLiteral("CREATE TABLE %1 (%2)")
                               .arg(QLatin1String(table.name), names.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                               .arg(QLatin1String(table.name), marks.join(QStringLiteral(", ")));
    if (sqlite3_exec(db, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return -1;
    }
    // Schema and table names go into the text because a parameter can only stand for a value; the
    // company is bound as $1.
    const QByteArray select = QStringLiteral("SELECT %1 FROM %2.%3 WHERE company_guid = $1")
                                  .arg(table.cloudSelectList(), schema, QLatin1String(table.name))
                                  .toUtf8();
    const QByteArray company = guid.toUtf8();
    const char *values[] = {company.constData()};
    PGresult *r = PQexecParams(pg, select.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return -1;
    }
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &stmt, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < cols; ++c) {
            // PQgetvalue gives an empty string for a null, so nulls are told apart first. libpq
            // counts columns from 0 and SQLite parameters from 1, hence c + 1. SQLITE_STATIC makes
            // SQLite read the bytes in place, so r must stay uncleared until the rows are stepped.
            if (PQgetisnull(r, i, c))
                sqlite3_bind_null(stmt, c + 1);
            else
                sqlite3_bind_text(stmt, c + 1, PQgetvalue(r, i, c), PQgetlength(r, i, c), SQLITE_STATIC);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(stmt);
    PQclear(r);
    return rows;
}

} // namespace

PlainCopy plainCopy(const QString &dsn, const QString &schema, const QString &companyGuid,
                    const QString &sqlitePath)
{
    PlainCopy out;
    QFile::remove(sqlitePath);
    PGconn *pg = PQconnectdb(dsn.toUtf8().constData());
    sqlite3 *db = nullptr;
    QElapsedTimer t;
    // The clock starts after the connection is made, so connecting is not in the seconds, while
    // opening the SQLite file is.
    t.start();
    if (PQstatus(pg) != CONNECTION_OK) {
        out.error = QStringLiteral("cannot connect to the database");
    } else if (sqlite3_open(sqlitePath.toUtf8().constData(), &db) != SQLITE_OK) {
        out.error = QStringLiteral("cannot open ") + sqlitePath;
    } else {
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        for (const BooksCopyTable &table : booksCopyTables()) {
            const long long n = copyTable(pg, db, schema, companyGuid, table, out.error);
            if (n < 0)
                break;
            out.rows += n;
        }
    }
    // Its log is folded into the file before the clock stops, as the copy's is by the time it is read.
    sqlite3_close(db);
    out.seconds = t.elapsed() / 1000.0;
    // Must be read before the file is removed below.
    out.fileMb = QFileInfo(sqlitePath).size() / 1048576.0;
    PQfinish(pg);
    QFile::remove(sqlitePath);
    return out;
}

} // namespace zuvo::bench
