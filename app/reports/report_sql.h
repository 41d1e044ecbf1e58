#pragma once
// SQL fragments that several report families write the same way: a group tree and a voucher-type
// class, each a recursive common table expression over the company bound as ?1, and the test that
// a voucher belongs to a type class. Only fixed names and fixed texts enter them.

#include <QString>

namespace zuvo::report_sql {

// "<cte>(guid) AS (...)": the groups that pass `seed` (a condition on the groups table) and their
// descendants by parent_guid; deleted groups are left out and a cycle ends the walk.
inline QString groupTree(const char *cte, const QString &seed)
{
    return QStringLiteral("%1(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ?1 AND "
                          "COALESCE(is_deleted, 0) = 0 AND (%2) UNION SELECT g.group_guid FROM groups g "
                          "JOIN %1 t ON g.parent_guid = t.guid WHERE g.company_guid = ?1 AND "
                          "COALESCE(g.is_deleted, 0) = 0)")
        .arg(QLatin1String(cte), seed);
}

// "<cte>(guid, name) AS (...)": the voucher types whose reserved name is `reserved` and their child
// types; with `liveOnly` deleted types are left out.
inline QString typeClass(const char *cte, const char *reserved, bool liveOnly = true)
{
    const QString live = liveOnly ? QStringLiteral(" AND COALESCE(is_deleted, 0) = 0") : QString();
    const QString liveChild = liveOnly ? QStringLiteral(" AND COALESCE(t.is_deleted, 0) = 0") : QString();
    return QStringLiteral("%1(guid, name) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE "
                          "company_guid = ?1 AND reserved_name = '%2'%3 UNION SELECT t.voucher_type_guid, "
                          "t.name FROM voucher_types t JOIN %1 c ON t.parent_guid = c.guid WHERE "
                          "t.company_guid = ?1 AND t.voucher_type_guid <> c.guid%4)")
        .arg(QLatin1String(cte), QLatin1String(reserved), live, liveChild);
}

// The voucher `alias` is of a type in the class `cte`; a voucher without a type GUID is matched by
// its type's name.
inline QString inTypeClass(const char *alias, const char *cte)
{
    return QStringLiteral("(%1.voucher_type_guid IN (SELECT guid FROM %2) OR "
                          "(COALESCE(%1.voucher_type_guid, '') = '' AND %1.voucher_type IN "
                          "(SELECT name FROM %2)))")
        .arg(QLatin1String(alias), QLatin1String(cte));
}

// Seeds of groupTree.
inline QString byNameOrReserved(const char *name)
{
    return QStringLiteral("name = '%1' OR reserved_name = '%1'").arg(QLatin1String(name));
}
inline QString byReserved(const char *name)
{
    return QStringLiteral("reserved_name = '%1'").arg(QLatin1String(name));
}

} // namespace zuvo::report_sql
