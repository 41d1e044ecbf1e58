/*
 * Turns party picker items into the maps QML reads and back again; party, group and amount survive
 * the round trip, while detail is text built from them and ignored on the way back.
 */
#include "screens/ask/picker_rows.h"

#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

QString _balanceDrCr(double amount)
{
    // Tested before the sign, so a residue of -0.004 gives the plain zero text instead of a Dr
    // balance.
    if (std::fabs(amount) <= 0.005)
        return QStringLiteral("₹0.00");
    return SqlFmt::moneyFixed(amount) + (amount < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

QVariantMap pickerRow(const PartyPickerItem &item)
{
    return {{QStringLiteral("party"), item.party},
            {QStringLiteral("group"), item.group},
            {QStringLiteral("amount"), item.amount},
            {QStringLiteral("detail"), item.group + QStringLiteral(" · ") + _balanceDrCr(item.amount)}};
}

QVariantList pickerRows(const std::vector<PartyPickerItem> &items)
{
    QVariantList rows;
    rows.reserve(qsizetype(items.size()));
    for (const PartyPickerItem &item : items)
        rows.append(pickerRow(item));
    return rows;
}

PartyPickerItem pickerItemOf(const QVariantMap &row)
{
    // A key the row lacks reads as an empty text or 0.
    return {row.value(QStringLiteral("party")).toString(), row.value(QStringLiteral("group")).toString(),
            row.value(QStringLiteral("amount")).toDouble()};
}

std::vector<PartyPickerItem> pickerItemsOf(const QVariantList &rows)
{
    std::vector<PartyPickerItem> items;
    items.reserve(size_t(rows.size()));
    for (const QVariant &row : rows)
        items.push_back(pickerItemOf(row.toMap()));
    return items;
}

} // namespace zuvo
