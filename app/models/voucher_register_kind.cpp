/*
 * Builds the fixed table of register kinds on the first call and returns the same list by
 * reference from then on, so the reference stays valid while the program runs.
 */
#include "models/voucher_register_kind.h"

using namespace Qt::StringLiterals;

namespace zuvo {

const QList<VoucherRegisterKind> &VoucherRegisterKind::all()
{
    // Each row fills the struct by position, so the values must follow the order in which the
    // fields are declared. All of them are strings, and the compiler would accept two that were
    // swapped.
    static const QList<VoucherRegisterKind> kinds = {
        {u"Payment"_s, u"Payment Vouchers"_s, u"Total Payments"_s, u"north_east"_s, u"#DC2626"_s, u"D"_s},
        {u"Receipt"_s, u"Receipt Vouchers"_s, u"Total Receipts"_s, u"south_west"_s, u"#059669"_s, u"C"_s},
        {u"Contra"_s, u"Contra Vouchers"_s, u"Total Contra"_s, u"swap_horiz"_s, u"#2563EB"_s, u"ALL"_s},
        {u"Sales"_s, u"Sales Vouchers"_s, u"Total Sales"_s, u"point_of_sale"_s, u"#059669"_s, u"D"_s},
        {u"Purchase"_s, u"Purchase Vouchers"_s, u"Total Purchases"_s, u"shopping_cart"_s, u"#DC2626"_s,
         u"C"_s},
        {u"Journal"_s, u"Journal Vouchers"_s, u"Total Journal"_s, u"edit_note"_s, u"#2563EB"_s, u"ALL"_s},
        {u"Debit Note"_s, u"Debit Notes"_s, u"Total Debit Notes"_s, u"remove_circle_outline"_s, u"#7C3AED"_s,
         u"D"_s},
        {u"Credit Note"_s, u"Credit Notes"_s, u"Total Credit Notes"_s, u"add_circle_outline"_s, u"#B45309"_s,
         u"C"_s},
    };
    return kinds;
}

} // namespace zuvo
