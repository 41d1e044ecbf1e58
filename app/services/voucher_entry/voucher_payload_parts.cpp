/*
 * Turns draft text, dates and bill names into the form a payload carries and decides which item
 * lines count as stock, all without state of its own.
 */
#include "services/voucher_entry/voucher_payload_parts.h"

#include "services/voucher_entry/voucher_totals.h"

namespace zuvo::voucher_entry {

OptText payloadText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? OptText() : OptText(t);
}

QString payloadDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString partyBillName(const VoucherFields &draft)
{
    const QString typed = draft.billName.trimmed();
    return typed.isEmpty() ? defaultBillRefName(draft) : typed;
}

QString formBillName(const BillModel &bill)
{
    // An unnamed bill of any other type keeps its empty name; no default is filled in here.
    const QString name = bill.name.trimmed();
    return name.isEmpty() && bill.billType == QLatin1String(kOnAccount) ? QString::fromLatin1(kOnAccount)
                                                                        : name;
}

bool goesAsStock(const ItemLine &line)
{
    return VoucherTotals::isTaxableLine(line) && !line.unit.trimmed().isEmpty();
}

} // namespace zuvo::voucher_entry
