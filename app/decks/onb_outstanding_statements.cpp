// The outstanding repository's fixed statements, in SQLite's dialect as the handle takes them, using
// nothing the cloud's rewrite cannot carry: the bill references' due dates and ages are worked out
// from their terms after the read (onb_outstanding_ageing.cpp), the same on either database.
// Balances and ledger lines leave out the vouchers that post nothing (orders, delivery notes …), as
// Tally's own balances do.
#include "decks/onb_non_posting.h"
#include "decks/onb_outstanding_repository.h"

namespace zuvo {

namespace {

// The eight placeholders bind by position: as-on date, company GUID, root group, GUID for the
// recursion, then one GUID each for `pl`, the voucher branch and the opening branch, and last the
// sign. `tree` carries a path and depth that differ on every pass, so UNION ALL could not stop on
// a parent loop; the depth limit of 20 does. A group Delhi under North under the root gets
// top_name North and depth 2, while ledgers directly under the root have no top_group. The
// branches of `alloc` pair columns by position, so a column added to one must be added to the
// other.
const QString kBillReferenceStored = QStringLiteral(R"sql(WITH RECURSIVE
asof(as_on_ymd) AS (VALUES (?)),
tree(gg, top_name, path, depth) AS (
  SELECT group_guid, CAST(NULL AS TEXT), name, 0 FROM groups
   WHERE company_guid = ? AND reserved_name = ? AND COALESCE(is_deleted,0) = 0
  UNION ALL
  SELECT g.group_guid,
         COALESCE(tree.top_name, g.name),
         tree.path || ' > ' || g.name,
         tree.depth + 1
  FROM groups g JOIN tree ON g.parent_guid = tree.gg
   WHERE g.company_guid = ? AND COALESCE(g.is_deleted,0) = 0
     AND g.group_guid <> tree.gg
     AND tree.depth < 20
),
pl AS (
  SELECT
    l.company_guid,
    l.ledger_guid,
    TRIM(REPLACE(REPLACE(l.name, CHAR(13),''), CHAR(10),'')) AS party,
    (SELECT g.name FROM groups g
      WHERE g.group_guid = l.parent_guid AND g.company_guid = l.company_guid
      LIMIT 1) AS party_group,
    t.top_name AS top_group,
    t.path     AS group_path,
    t.depth    AS group_depth,
    NULLIF(TRIM(COALESCE(l.bill_credit_period,'')),'') AS ledger_terms
  FROM ledgers l
  JOIN tree t ON t.gg = l.parent_guid
  WHERE l.company_guid = ? AND l.is_deleted = 0
),
alloc AS (
  SELECT
    pl.company_guid, pl.ledger_guid, pl.party, pl.party_group,
    pl.top_group, pl.group_path, pl.group_depth, pl.ledger_terms,
    TRIM(REPLACE(REPLACE(vba.bill_name, CHAR(13),''), CHAR(10),'')) AS bill_ref,
    COALESCE(NULLIF(TRIM(vba.bill_type),''),'(no ref type)') AS ref_type,
    vba.amount AS allocation_books,
    NULLIF(TRIM(COALESCE(vba.bill_date,'')),'') AS ref_bill_date,
    NULLIF(TRIM(COALESCE(vba.bill_credit_period,'')),'') AS ref_terms,
    v.date AS voucher_date_ymd,
    NULLIF(TRIM(COALESCE(v.voucher_number,'')),'') AS voucher_number,
    v.voucher_type AS voucher_type,
    v.voucher_guid AS voucher_guid,
    0 AS is_opening
  FROM voucher_bill_allocations vba
  JOIN pl
    ON ((vba.ledger_guid IS NOT NULL AND vba.ledger_guid = pl.ledger_guid)
     OR (vba.ledger_guid IS NULL
       AND TRIM(REPLACE(REPLACE(vba.ledger_name, CHAR(13),''), CHAR(10),'')) =
           pl.party))
  JOIN vouchers v
    ON v.voucher_guid = vba.voucher_guid AND v.company_guid = vba.company_guid
  WHERE vba.company_guid = ?
    AND TRIM(COALESCE(vba.bill_name,'')) <> ''
    AND v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0
    AND v.date <= (SELECT as_on_ymd FROM asof)
  UNION ALL
  SELECT
    pl.company_guid, pl.ledger_guid, pl.party, pl.party_group,
    pl.top_group, pl.group_path, pl.group_depth, pl.ledger_terms,
    TRIM(REPLACE(REPLACE(lba.bill_name, CHAR(13),''), CHAR(10),'')),
    'New Ref',
    CAST(lba.opening_amount AS REAL),
    NULLIF(TRIM(COALESCE(lba.bill_date,'')),''),
    NULL,
    NULLIF(TRIM(COALESCE(lba.bill_date,'')),''),
    NULL, 'Opening bill', NULL, 1
  FROM ledger_bill_allocations lba
  JOIN pl ON lba.ledger_guid = pl.ledger_guid
  WHERE lba.company_guid = ?
    AND TRIM(COALESCE(lba.bill_name,'')) <> ''
    AND ABS(CAST(lba.opening_amount AS REAL)) > 0.005
),
enriched AS (
  SELECT a.*,
    COALESCE(a.ref_bill_date, a.voucher_date_ymd) AS bill_date_ymd,
    COALESCE(a.ref_terms, a.ledger_terms) AS terms_effective
  FROM alloc a
)
SELECT
  e.company_guid                                   AS company_guid,
  e.ledger_guid                                    AS party_id,
  e.party                                          AS party,
  e.party_group                                    AS party_group,
  e.top_group                                      AS top_group,
  e.group_path                                     AS group_path,
  e.group_depth                                    AS group_depth,
  e.bill_ref                                       AS bill_ref,
  e.ref_type                                       AS ref_type,
  e.is_opening                                     AS is_opening,
  e.voucher_guid                                   AS voucher_guid,
  e.voucher_number                                 AS voucher_number,
  e.voucher_type                                   AS voucher_type,
  e.voucher_date_ymd                               AS voucher_date_ymd,
  e.bill_date_ymd                                  AS bill_date_ymd,
  e.terms_effective                                AS terms_raw,
  e.allocation_books                               AS allocation_books,
  ? * e.allocation_books                           AS allocation_amount,
  (SELECT as_on_ymd FROM asof)                     AS as_on_ymd
FROM enriched e
)sql");

} // namespace

// The newest date among vouchers that are not deleted, cancelled or optional. MAX without GROUP BY
// still returns one row for a company with no such voucher, with `d` null, so a reader must test
// the cell and not the row count.
const QString OnbOutstandingRepository::kBooksEnd = QStringLiteral(R"sql(SELECT MAX(date) AS d FROM vouchers
 WHERE company_guid = ?
   AND COALESCE(is_deleted,0) = 0
   AND COALESCE(is_cancelled,0) = 0
   AND COALESCE(is_optional,0) = 0
)sql");

// Entries that carry a ledger GUID are summed in `m1`, those without one are matched by cleaned
// name in `m2`, so no entry is counted in both. Each sum is grouped to one row per ledger before
// the join; joining raw entries would repeat the opening balance. The left joins keep ledgers with
// no entries at their opening balance. For a receivable with opening −1000, +400 in `m1` and −50
// in `m2`, the result is −1 × −650 = 650. Here UNION drops groups already found, which ends the
// recursion. Placeholder order is that of partyFastBinds.
const QString OnbOutstandingRepository::kPartyBalance = QStringLiteral(R"sql(WITH RECURSIVE tree(gg) AS (
  SELECT group_guid FROM groups
   WHERE company_guid = ? AND reserved_name = ? AND COALESCE(is_deleted,0) = 0
  UNION SELECT g.group_guid FROM groups g JOIN tree ON g.parent_guid = tree.gg
   WHERE g.company_guid = ? AND COALESCE(g.is_deleted,0) = 0
     AND g.group_guid <> tree.gg
),
)sql") + onbNonPostingTypes("np") + QStringLiteral(R"sql(,
lg AS (
  SELECT ledger_guid, name, COALESCE(opening_balance,0) AS ob
    FROM ledgers
   WHERE company_guid = ? AND is_deleted = 0
     AND parent_guid IN (SELECT gg FROM tree)
),
m1 AS (
  SELECT vle.ledger_guid AS lgid, SUM(vle.amount) AS amt
    FROM voucher_ledger_entries vle
    JOIN lg ON lg.ledger_guid = vle.ledger_guid
    JOIN vouchers v ON v.voucher_guid = vle.voucher_guid
                   AND v.company_guid = vle.company_guid
   WHERE vle.company_guid = ? AND vle.ledger_guid IS NOT NULL
     AND v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0
     AND v.voucher_type_guid NOT IN (SELECT gg FROM np)
     AND v.date <= ?
   GROUP BY vle.ledger_guid
),
m2 AS (
  SELECT lg.ledger_guid AS lgid, SUM(vle.amount) AS amt
    FROM voucher_ledger_entries vle
    JOIN lg ON TRIM(REPLACE(REPLACE(vle.ledger_name, CHAR(13),''), CHAR(10),''))
             = TRIM(REPLACE(REPLACE(lg.name, CHAR(13),''), CHAR(10),''))
    JOIN vouchers v ON v.voucher_guid = vle.voucher_guid
                   AND v.company_guid = vle.company_guid
   WHERE vle.company_guid = ? AND vle.ledger_guid IS NULL
     AND v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0
     AND v.voucher_type_guid NOT IN (SELECT gg FROM np)
     AND v.date <= ?
   GROUP BY lg.ledger_guid
)
SELECT lg.ledger_guid AS ledger_guid,
       lg.name        AS party,
       ? * (lg.ob + COALESCE(m1.amt,0) + COALESCE(m2.amt,0)) AS outstanding
  FROM lg
  LEFT JOIN m1 ON m1.lgid = lg.ledger_guid
  LEFT JOIN m2 ON m2.lgid = lg.ledger_guid
)sql");

// Opening bill references under the side's root group, one row per reference. Five values bind:
// GUID, root group, then the GUID three times. No as-on date or sign is among them, so amounts
// stay in the books' sign and a blank bill date comes back null. Amounts within 0.005 of zero are
// dropped, the same limit as kEps.
const QString OnbOutstandingRepository::kOpeningBills = QStringLiteral(R"sql(WITH RECURSIVE tree(gg) AS (
  SELECT group_guid FROM groups
   WHERE company_guid = ? AND reserved_name = ? AND COALESCE(is_deleted,0) = 0
  UNION SELECT g.group_guid FROM groups g JOIN tree ON g.parent_guid = tree.gg
   WHERE g.company_guid = ? AND COALESCE(g.is_deleted,0) = 0
     AND g.group_guid <> tree.gg
)
SELECT l.ledger_guid AS party_id,
       TRIM(REPLACE(REPLACE(lba.bill_name, CHAR(13),''), CHAR(10),'')) AS bill_ref,
       CAST(lba.opening_amount AS REAL) AS allocation_books,
       NULLIF(TRIM(COALESCE(lba.bill_date,'')),'') AS bill_date_ymd
FROM ledger_bill_allocations lba
JOIN ledgers l ON l.ledger_guid = lba.ledger_guid
              AND l.company_guid = lba.company_guid
JOIN tree ON tree.gg = l.parent_guid
WHERE lba.company_guid = ?
  AND l.company_guid = ?
  AND l.is_deleted = 0
  AND TRIM(COALESCE(lba.bill_name,'')) <> ''
  AND ABS(CAST(lba.opening_amount AS REAL)) > 0.005
)sql");

// Ends inside an open `IN (` that kLedgerLinesTail closes, so neither half is a statement alone.
// The non-posting types come first in the text, so their GUIDs bind first, then the company GUID,
// the as-on date and the ledger GUIDs. Lines without a ledger GUID cannot match the list. Amounts
// keep the books' sign.
const QString OnbOutstandingRepository::kLedgerLinesHead =
    QStringLiteral("WITH RECURSIVE ") + onbNonPostingTypes("np") + QStringLiteral(R"sql(
SELECT vle.ledger_guid AS lg, vle.id AS rid, v.date AS vdate,
       vle.amount AS amt, vle.bill_name AS bn, vle.bill_date AS bd,
       v.voucher_number AS vno, v.voucher_type AS vt
FROM voucher_ledger_entries vle
JOIN vouchers v ON v.voucher_guid = vle.voucher_guid
               AND v.company_guid = vle.company_guid
WHERE vle.company_guid = ?
  AND COALESCE(v.is_deleted,0) = 0
  AND COALESCE(v.is_cancelled,0) = 0
  AND COALESCE(v.is_optional,0) = 0
  AND v.voucher_type_guid NOT IN (SELECT gg FROM np)
  AND v.date <= ?
  AND vle.ledger_guid IN ()sql");

// Oldest first is the order FIFO ageing works from; the row id settles ties, so lines of one date
// come back in the same order on each read.
const QString OnbOutstandingRepository::kLedgerLinesTail = QStringLiteral(R"sql()
ORDER BY v.date ASC, vle.id ASC
)sql");

// In SQLite a negative LIMIT sets no limit, so the rows stay the same, but it keeps the planner
// from flattening `pl` into the joins that use it. No placeholder is added, so the bind order
// holds.
QString OnbOutstandingRepository::kBillReferenceFast()
{
    // Must equal the closing lines of `pl` in the stored text character for character, indent and
    // line break included; reformatting one without the other makes the search fail.
    static const QString pattern = QStringLiteral("  WHERE l.company_guid = ? AND l.is_deleted = 0\n),");
    QString text = kBillReferenceStored;
    const qsizetype at = text.indexOf(pattern);
    // Stepping back 2 from the pattern's end lands just before its `),`, so the limit becomes the
    // last line inside the brackets. When the pattern isn't found, the stored text is returned
    // unchanged.
    if (at >= 0)
        text.insert(at + pattern.size() - 2, QStringLiteral("  LIMIT -1\n"));
    return text;
}

// The text depends on the count alone: 3 gives `IN (?,?,?)`. The binds must then supply exactly
// that many GUIDs after the head's own values.
QString OnbOutstandingRepository::_ledgerLines(int guids)
{
    QStringList marks;
    marks.reserve(guids);
    for (int i = 0; i < guids; ++i)
        marks.append(QStringLiteral("?"));
    return kLedgerLinesHead + marks.join(QLatin1Char(',')) + kLedgerLinesTail;
}

} // namespace zuvo
