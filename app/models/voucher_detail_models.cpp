/*
 * Supplies the fixed wording and colours of a voucher view, and printable names for its two enums.
 * The members of VoucherDetail pass their own kind to the shared lookups, so a caller holding only
 * a kind gets the same label and accent as one holding a whole voucher. No lookup fails on a value
 * outside its enum: each has a fallback result.
 */
#include "models/voucher_detail_models.h"

#include <iterator>

namespace zuvo {

const QString VoucherDetail::kFootnote = QStringLiteral(
    "Every figure above is read straight from the synced Tally books — nothing is computed or filled in. "
    "Details Tally does not export (e-invoice, e-way, bank balances) are not shown.");

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a label. A value that matches no case falls through to the plain "Voucher" at the end.
QString VoucherDetail::labelOf(VoucherKind kind)
{
    switch (kind) {
    case VoucherKind::salesInvoice:
        return QStringLiteral("Sales Invoice");
    case VoucherKind::purchaseInvoice:
        return QStringLiteral("Purchase Invoice");
    case VoucherKind::debitNote:
        return QStringLiteral("Debit Note");
    case VoucherKind::creditNote:
        return QStringLiteral("Credit Note");
    case VoucherKind::stockJournal:
        return QStringLiteral("Stock Journal");
    case VoucherKind::receipt:
        return QStringLiteral("Receipt");
    case VoucherKind::payment:
        return QStringLiteral("Payment");
    case VoucherKind::contra:
        return QStringLiteral("Contra");
    case VoucherKind::salesOrder:
        return QStringLiteral("Sales Order");
    case VoucherKind::purchaseOrder:
        return QStringLiteral("Purchase Order");
    case VoucherKind::deliveryNote:
        return QStringLiteral("Delivery Note");
    case VoucherKind::receiptNote:
        return QStringLiteral("Receipt Note");
    case VoucherKind::journal:
        return QStringLiteral("Journal");
    }
    return QStringLiteral("Voucher");
}

QString VoucherDetail::typeLabel() const
{
    return labelOf(kind);
}

VoucherAccent accentFor(VoucherKind)
{
    return {QStringLiteral("#3F4C5C"), QStringLiteral("#F3F5F7"), QStringLiteral("#E0E5EA")};
}

VoucherAccent VoucherDetail::accent() const
{
    return accentFor(kind);
}

// Names are found by position, so the table must keep the order of VoucherKind: debitNote is 2 and
// reads names[2]. A kind inserted in the enum alone would shift the names after it. The range
// check comes before the array access, so 13 or -1 prints "VoucherKind.unknown".
QString printed(VoucherKind kind)
{
    static const char *const names[] = {"salesInvoice", "purchaseInvoice", "debitNote",    "creditNote",
                                        "stockJournal", "receipt",         "payment",      "contra",
                                        "salesOrder",   "purchaseOrder",   "deliveryNote", "receiptNote",
                                        "journal"};
    const int i = int(kind);
    return QStringLiteral("VoucherKind.") +
           (i >= 0 && i < int(std::size(names)) ? QLatin1String(names[i]) : QLatin1String("unknown"));
}

// Works like the overload for kinds, with the table in VoucherTone order: danger is 2, and 4 gives
// "VoucherTone.unknown".
QString printed(VoucherTone tone)
{
    static const char *const names[] = {"neutral", "positive", "danger", "accent"};
    const int i = int(tone);
    return QStringLiteral("VoucherTone.") +
           (i >= 0 && i < int(std::size(names)) ? QLatin1String(names[i]) : QLatin1String("unknown"));
}

} // namespace zuvo
