#pragma once
// The SQL that every item query of the rate lens starts with: the side scope (the vouchers posting
// to a ledger under the side's reserved group) and the priced-line test. Only fixed texts enter it:
// the side's sign is "" or "-"; the company, the group name, the item, the month and the dates are
// bound, in the order each query lists them.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_helpers.h"

#include <QString>

namespace zuvo::rate_lens_sql {

inline QString reservedGroup(const QString &side)
{
    return side == QLatin1String("purchase") ? QStringLiteral("Purchase Accounts")
                                             : QStringLiteral("Sales Accounts");
}

inline QString sign(const QString &side)
{
    return side == QLatin1String("purchase") ? QStringLiteral("-") : QString();
}

// grp(gg) and scope(voucher_guid). Binds the company, the reserved group name, the company twice.
inline QString sideCtes()
{
    return QStringLiteral(
        "WITH RECURSIVE grp(gg) AS (SELECT group_guid FROM groups WHERE company_guid = ? AND reserved_name = "
        "? "
        "AND COALESCE(is_deleted, 0) = 0 UNION SELECT x.group_guid FROM groups x JOIN grp ON x.parent_guid = "
        "grp.gg WHERE x.company_guid = ? AND COALESCE(x.is_deleted, 0) = 0 AND x.group_guid <> grp.gg), "
        "scope AS (SELECT DISTINCT vle.voucher_guid FROM voucher_ledger_entries vle JOIN ledgers l ON l.name "
        "= "
        "vle.ledger_name AND l.company_guid = vle.company_guid WHERE vle.company_guid = ? AND l.parent_guid "
        "IN "
        "(SELECT gg FROM grp)) ");
}

// The join of a line to its live voucher. Orders and notes do not post to the books, so a sales order
// or a receipt note entered with values is no sale or purchase.
inline QString lineJoin()
{
    return QStringLiteral("FROM voucher_inventory_entries vie JOIN vouchers v ON v.voucher_guid = "
                          "vie.voucher_guid AND v.company_guid = vie.company_guid WHERE vie.company_guid = ? "
                          "AND ") +
           reports::liveVoucherSql() + QStringLiteral(" AND ABS(vie.amount) > 0.5");
}

// The side's priced lines of the period; `extra` is a fixed condition (with its own marks) placed
// before the dates. Binds the company, what `extra` binds, from, to.
inline QString pricedLines(const QString &extra = QString())
{
    return lineJoin() + QStringLiteral(" AND vie.voucher_guid IN (SELECT voucher_guid FROM scope)") + extra +
           QStringLiteral(" AND v.date BETWEEN ? AND ?");
}

// The quantity text without its leading blanks (Tally writes " 12 Nos").
inline QString qtyText()
{
    return QStringLiteral("LTRIM(COALESCE(vie.actual_qty, ''))");
}

inline QString hasUnit()
{
    return QStringLiteral("instr(%1, ' ') > 0").arg(qtyText());
}

// The text after the first space of the quantity text. Group by this expression, not by its alias:
// the lines table has a column of its own named unit.
inline QString unit()
{
    return QStringLiteral("substr(%1, instr(%1, ' ') + 1)").arg(qtyText());
}

// The quantity, made positive, with the sign of the line's amount.
inline QString signedQty()
{
    return QStringLiteral("(ABS(CAST(%1 AS REAL)) * (CASE WHEN vie.amount < 0 THEN -1 ELSE 1 END))")
        .arg(qtyText());
}

// Lines with a unit and a non-zero quantity.
inline QString withUnitAndQty()
{
    return QStringLiteral(" AND %1 AND ABS(CAST(%2 AS REAL)) > 0").arg(hasUnit(), qtyText());
}

// The sign ("" or "-") applied to `expr`, rounded.
inline QString signedRound(const QString &signText, const QString &expr, int decimals)
{
    return QStringLiteral("ROUND(%1(%2), %3)").arg(signText, expr, QString::number(decimals));
}

// The basis of the views that list lines.
inline QString linesBasis()
{
    return QStringLiteral("latest transactions first \u00B7 rate as entered on the line (value \u00F7 qty) "
                          "\u00B7 Delivery/Receipt Notes (qty, no value) excluded");
}

inline Json sideArgs(const QString &companyGuid, const QString &reserved)
{
    return Json::array({json::str(companyGuid), json::str(reserved), json::str(companyGuid),
                        json::str(companyGuid), json::str(companyGuid)});
}

} // namespace zuvo::rate_lens_sql
