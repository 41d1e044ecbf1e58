#pragma once
// The eight voucher registers the account books list, in their fixed order. (Not the drill-down's
// voucher family, which is VoucherKind.)

#include <QList>
#include <QString>

namespace zuvo {

struct VoucherRegisterKind
{
    QString typeName;   // Tally's voucher type, "Debit Note"
    QString title;      // "Debit Notes"
    QString totalLabel; // "Total Debit Notes"
    QString icon;       // a MaterialIcon name
    QString colour;     // the accent: "#DC2626", "#059669", "#2563EB", "#7C3AED" or "#B45309"
    QString side;       // "D", "C" or "ALL"

    static const QList<VoucherRegisterKind> &all();
};

} // namespace zuvo
