#pragma once
// What the Ask pickers show of a ledger: its balance as a Dr/Cr text and its row as QML reads it.

#include "rav_oze/audit_query_service.h"

#include <QVariantList>
#include <QVariantMap>

namespace zuvo {

// "₹1,23,456.50 Dr" for a debit balance, "₹2,500.00 Cr" for a credit one, "₹0.00" within half a paisa.
QString _balanceDrCr(double amount);

// {party, group, amount, detail}: detail is the row's second line, the group, " · " and the balance.
QVariantMap pickerRow(const PartyPickerItem &item);
QVariantList pickerRows(const std::vector<PartyPickerItem> &items);
PartyPickerItem pickerItemOf(const QVariantMap &row);
std::vector<PartyPickerItem> pickerItemsOf(const QVariantList &rows);

} // namespace zuvo
