#pragma once
// The local books copy's file as the worker thread sees it: its schema, the pages written into it,
// the rows that left the cloud taken out, the per-voucher posting flag and the stored stamps.
// Statement texts are fixed; names come only from the table list, values are always bound.

#include "database/books_copy_tables.h"
#include "database/sqlite_connection.h"
#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo::books_copy_store {

struct CompanyState
{
    QString stamp;
    QString generation;
    QString asOn;
};

// Creates the tables, indexes and columns that are missing; idempotent.
void ensureSchema(SqliteConnection &db);
// Creates the table's indexes that are missing.
void createIndexes(SqliteConnection &db, const BooksCopyTable &table);
// Deletes the company's rows before the table is filled again with `incoming` rows. When those
// outnumber the other companies' rows it drops the table's indexes first and gives true: the caller
// creates them again once the rows are in, in the same transaction.
bool clearForFill(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                  qint64 incoming);
// A text that changes whenever the table list's columns change.
QString layoutSignature();

std::optional<CompanyState> readState(SqliteConnection &db, const QString &companyGuid);
void writeState(SqliteConnection &db, const QString &companyGuid, const CompanyState &state);

// Rows of the company in one table, and its highest id and alter_id (0 when none).
qint64 rowCount(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid);
qint64 highest(SqliteConnection &db, const BooksCopyTable &table, const char *column,
               const QString &companyGuid);

// Inserts or replaces the page's rows (JSON objects holding the copied columns); gives the count.
qint64 writePage(SqliteConnection &db, const BooksCopyTable &table, const Json &rows);
// Deletes the company's rows up to `upToId` whose ids lie in none of the ranges ({"lo", "hi"}).
qint64 deleteOutside(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                     qint64 upToId, const Json &ranges);
// Deletes every row of the company, its state included; gives the count of rows.
qint64 deleteCompany(SqliteConnection &db, const QString &companyGuid);
// Reserved-name roots of the voucher types whose lines Tally keeps out of every balance (orders,
// notes, stock and memoranda), as a quoted SQL list; the backend stand-in applies the same rule.
extern const char *const kNonPostingRoots;
// Sets vouchers.posts_to_books from each voucher type's reserved-name root.
void markPostingVouchers(SqliteConnection &db, const QString &companyGuid);

QVariant toSqlValue(const Json &value);

} // namespace zuvo::books_copy_store
