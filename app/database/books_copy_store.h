#pragma once
// The local books copy's file as the worker thread sees it: its schema, the pages written into it,
// the rows that left the cloud taken out, the per-voucher posting flag and the stored stamps.
// Statement texts are fixed; names come only from the table list, values are always bound.

#include "database/books_copy_tables.h"
#include "database/sqlite_connection.h"
#include "utils/json.h"

#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zuvo::books_copy_store {

struct CompanyState
{
    QString stamp;
    QString generation;
    QString asOn;
};

// Creates the tables, indexes and columns that are missing and drops the indexes of an earlier
// layout, rows untouched; idempotent.
void ensureSchema(SqliteConnection &db);
// Table statistics from a sample of each index, so a large copy's reads get the plans they need.
void analyzeSampled(SqliteConnection &db);
// Creates the table's indexes that are missing.
void createIndexes(SqliteConnection &db, const BooksCopyTable &table);
// Deletes the company's rows before the table is filled again with `incoming` rows. When those
// outnumber the other companies' rows it drops the table's indexes first and gives true: the caller
// creates them again once the rows are in, in the same transaction.
bool clearForFill(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                  qint64 incoming);
// A full copy of a file that holds no other company's rows goes into tables of its own
// ("books_fill_" and the table's name), committed piece by piece while readers keep the old copy,
// and is swapped in by one short transaction at its end.
QString fillName(const BooksCopyTable &table);
// Whether any books table holds rows of a company other than this one.
bool holdsOtherCompanies(SqliteConnection &db, const QString &companyGuid);
// Makes the fill tables afresh (a copy that stopped half-way leaves its own behind) or drops them.
void createFillTables(SqliteConnection &db);
void dropFillTables(SqliteConnection &db);
// Whether every books table is empty: a fill over them has no readers' copy to keep.
bool booksTablesEmpty(SqliteConnection &db);
// Over empty books tables the fill tables take the indexes' names, each made as soon as its rows
// are in, while the next tables are read: the empty tables give them up first, and get them back
// when the fill is dropped.
void dropIndexes(SqliteConnection &db, const BooksCopyTable &table);
void createFillIndexes(SqliteConnection &db, const BooksCopyTable &table);
// Replaces each books table by its fill table and makes the indexes it lacks; in the caller's
// transaction.
void swapInFillTables(SqliteConnection &db);
// A text that changes whenever the table list's columns change.
QString layoutSignature();

std::optional<CompanyState> readState(SqliteConnection &db, const QString &companyGuid);
void writeState(SqliteConnection &db, const QString &companyGuid, const CompanyState &state);

// Rows of the company in one table, and its highest id and alter_id (0 when none).
qint64 rowCount(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid);
qint64 highest(SqliteConnection &db, const BooksCopyTable &table, const char *column,
               const QString &companyGuid);

// The posting flag of each of the company's voucher types in the copy, worked out once before a full
// copy's vouchers go in: each voucher is then written with its flag, not rewritten after.
class PostingTypes
{
public:
    // From the company's types in `typesTable` (voucher_types or its fill table).
    static PostingTypes read(SqliteConnection &db, const QString &companyGuid, const QString &typesTable);
    // The flag markPostingVouchers gives each of the page's vouchers: its type's by GUID, by name
    // when it has no GUID, 1 when no type matches.
    std::vector<qint64> posts(const BooksPage &vouchers) const;

private:
    struct First
    {
        size_t order;
        qint64 posts;
    };
    std::unordered_map<std::string, First> m_byGuid, m_byName;
};

// Inserts or replaces the page's rows (a column it lacks is NULL); gives the count. Into `into`
// when given (a fill table); with `flags`, each voucher is given its posting flag.
qint64 writePage(SqliteConnection &db, const BooksCopyTable &table, const BooksPage &rows,
                 const QString &into = {}, const PostingTypes *flags = nullptr);
// Deletes the company's rows up to `upToId` whose ids lie in none of the ranges ({"lo", "hi"}).
qint64 deleteOutside(SqliteConnection &db, const BooksCopyTable &table, const QString &companyGuid,
                     qint64 upToId, const Json &ranges);
// Deletes every row of the company, its state included; gives the count of rows.
qint64 deleteCompany(SqliteConnection &db, const QString &companyGuid);
// Reserved-name roots of the voucher types whose lines Tally keeps out of every balance (orders,
// notes, stock and memoranda), as a quoted SQL list; the backend stand-in applies the same rule.
extern const char *const kNonPostingRoots;
// Sets vouchers.posts_to_books from each voucher type's reserved-name root; gives the vouchers
// whose flag it changed.
qint64 markPostingVouchers(SqliteConnection &db, const QString &companyGuid);

QVariant toSqlValue(const Json &value);

} // namespace zuvo::books_copy_store
