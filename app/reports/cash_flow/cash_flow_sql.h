#pragma once
// The SQL pieces the cash-flow reads share. Only fixed texts and rows of "?" marks enter them; the
// company, the dates and the scope's root names are bound, in the order each read lists them.

#include <QString>

namespace zuvo::cash_flow_sql {

// A ledger name as the books compare it: line breaks removed, blanks trimmed.
inline QString clean(const char *column)
{
    return QStringLiteral("TRIM(REPLACE(REPLACE(%1, CHAR(13), ''), CHAR(10), ''))")
        .arg(QLatin1String(column));
}

// gres(gg, nearest): the nearest reserved name at or above each live group. Binds the company 3 times.
inline QString gres()
{
    return QStringLiteral(
        "gres(gg, nearest) AS (SELECT g.group_guid, CASE WHEN TRIM(COALESCE(g.reserved_name, '')) <> '' "
        "THEN g.reserved_name ELSE '' END FROM groups g WHERE g.company_guid = ? AND COALESCE(g.is_deleted, "
        "0) = 0 AND (g.parent_guid IS NULL OR TRIM(g.parent_guid) = '' OR g.parent_guid NOT IN (SELECT "
        "p.group_guid FROM groups p WHERE p.company_guid = ? AND p.group_guid IS NOT NULL)) UNION SELECT "
        "c.group_guid, CASE WHEN TRIM(COALESCE(c.reserved_name, '')) <> '' THEN c.reserved_name ELSE "
        "r.nearest END FROM groups c JOIN gres r ON c.parent_guid = r.gg WHERE c.company_guid = ? AND "
        "COALESCE(c.is_deleted, 0) = 0)");
}

// ldim: every live ledger with its cleaned name, parent group name and nearest reserved name;
// ldg and ldn: one ldim row per GUID and per cleaned name. Binds the company once.
inline QString ldim()
{
    return QStringLiteral(
               "ldim AS MATERIALIZED (SELECT l.rowid AS rid, l.ledger_guid AS lg, %1 AS nm, "
               "COALESCE(l.parent, '') AS grp, COALESCE(gr.nearest, '') AS reserved FROM ledgers l "
               "LEFT JOIN gres gr ON gr.gg = l.parent_guid WHERE l.company_guid = ? AND "
               "COALESCE(l.is_deleted, 0) = 0), "
               "ldg AS MATERIALIZED (SELECT lg, reserved, grp, MIN(rid) FROM ldim WHERE "
               "TRIM(COALESCE(lg, '')) <> '' GROUP BY lg), "
               "ldn AS MATERIALIZED (SELECT nm, reserved, grp, MIN(rid) FROM ldim GROUP BY nm)")
        .arg(clean("l.name"));
}

// uledg(lg, nm): the ledgers of the money universe; `marks` holds one "?" per root name.
inline QString uledg(const QString &marks)
{
    return QStringLiteral("uledg AS MATERIALIZED (SELECT lg, nm FROM ldim WHERE reserved IN (%1))")
        .arg(marks);
}

// The line `alias` is on a universe ledger, by GUID or by cleaned name.
inline QString inUniverse(const char *alias)
{
    const QString a = QLatin1String(alias);
    return QStringLiteral("(%1.ledger_guid IN (SELECT lg FROM uledg) OR %2 IN (SELECT nm FROM uledg))")
        .arg(a, clean((a + QStringLiteral(".ledger_name")).toLatin1().constData()));
}

} // namespace zuvo::cash_flow_sql
