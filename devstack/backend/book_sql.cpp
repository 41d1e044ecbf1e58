/*
 * Builds the SQL fragments that decide which vouchers count and which group a ledger line falls
 * under. The larger texts are assembled from the smaller ones, so a change to the voucher
 * conditions reaches the posted lines too. The texts keep their "{s}" marks until inSchema fills
 * them in.
 */
#include "book_sql.h"

#include "database/books_copy_store.h"

namespace backend {

std::string inSchema(std::string sql, const std::string &schema)
{
    // The search resumes after the inserted schema, so inserted text is never scanned again and
    // the loop ends.
    for (size_t at = sql.find("{s}"); at != std::string::npos; at = sql.find("{s}", at + schema.size()))
        sql.replace(at, 3, schema);
    return sql;
}

const char *const kVoucherLive =
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0";

// Walks from each type up its parents and stops at the first non-blank reserved name; the depth
// limit of 32 ends a parent cycle.
std::string nonPostingTypesCte()
{
    return std::string(
               "walk AS (SELECT voucher_type_guid AS start_guid, parent_guid AS cur_guid, "
               "NULLIF(TRIM(COALESCE(reserved_name, '')), '') AS reserved, 0 AS depth FROM {s}.voucher_types "
               "UNION ALL SELECT w.start_guid, p.parent_guid, NULLIF(TRIM(COALESCE(p.reserved_name, '')), "
               "''), "
               "w.depth + 1 FROM walk w JOIN {s}.voucher_types p ON p.voucher_type_guid = w.cur_guid WHERE "
               "w.reserved IS NULL AND w.depth < 32), nonposting AS (SELECT t.voucher_type_guid AS guid, "
               "t.name "
               "FROM {s}.voucher_types t WHERE (SELECT w.reserved FROM walk w WHERE w.start_guid = "
               "t.voucher_type_guid AND w.reserved IS NOT NULL ORDER BY w.depth LIMIT 1) IN (") +
           zuvo::books_copy_store::kNonPostingRoots + ")) ";
}

// The type's name is consulted only when the voucher carries no type guid.
const char *const kVoucherPosts =
    "NOT (v.voucher_type_guid IN (SELECT guid FROM nonposting) OR (COALESCE(v.voucher_type_guid, '') = '' "
    "AND v.voucher_type IN (SELECT name FROM nonposting)))";

std::string postedVoucher()
{
    return std::string(kVoucherLive) + " AND " + kVoucherPosts;
}

// An entry whose ledger is unknown stays in, with '' as its primary group. The month is a prefix:
// '20240415' gives '202404'.
std::string postedLinesCte()
{
    return "WITH RECURSIVE " + nonPostingTypesCte() +
           ", pg AS (SELECT name, name AS primary_group FROM {s}.groups WHERE COALESCE(parent, '') IN "
           "('', 'Primary') UNION SELECT c.name, pg.primary_group FROM {s}.groups c JOIN pg ON c.parent = "
           "pg.name), lines AS (SELECT e.ledger_name, l.ledger_guid, COALESCE(pg.primary_group, l.parent, "
           "'') "
           "AS primary_group, substr(v.date, 1, 6) AS month, e.amount FROM {s}.voucher_ledger_entries e JOIN "
           "{s}.vouchers v ON v.voucher_guid = e.voucher_guid LEFT JOIN {s}.ledgers l ON l.name = "
           "e.ledger_name LEFT JOIN pg ON pg.name = l.parent WHERE " +
           postedVoucher() + " AND v.date >= $1 AND v.date <= $2) ";
}

// UNION drops repeated names, so a cycle among groups still ends.
const char *const kGroupTreeCte = "WITH RECURSIVE g AS (SELECT name FROM {s}.groups WHERE name = $1 UNION "
                                  "SELECT c.name FROM {s}.groups c JOIN "
                                  "g ON c.parent = g.name) ";

} // namespace backend
