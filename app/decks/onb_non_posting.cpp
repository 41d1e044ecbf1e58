/*
 * Supplies a named SQL query part that collects a company's non-posting voucher types together
 * with all their descendants.
 */
#include "decks/onb_non_posting.h"

namespace zuvo {

QString onbNonPostingTypes(const char *name)
{
    // `name` is pasted in as an identifier, also where the query refers to itself. UNION drops
    // rows already found, so the recursion ends even if parents form a loop.
    return QStringLiteral("%1(gg) AS (\n"
                          "  SELECT voucher_type_guid FROM voucher_types\n"
                          "   WHERE company_guid = ? AND reserved_name IN ('Sales Order','Purchase "
                          "Order','Quotation','Delivery Note','Receipt Note','Rejections In','Rejections "
                          "Out','Stock Journal','Physical Stock','Material In','Material Out','Job Work In "
                          "Order','Job Work Out Order','Memorandum','Reversing Journal','Attendance')\n"
                          "  UNION\n"
                          "  SELECT vt.voucher_type_guid FROM voucher_types vt\n"
                          "    JOIN %1 ON vt.parent_guid = %1.gg\n"
                          "   WHERE vt.company_guid = ?\n"
                          ")")
        .arg(QLatin1String(name));
}

} // namespace zuvo
