#include "voucher_data.h"

namespace zuvo::sim {

const char *voucherTypeName(VType type)
{
    static constexpr const char *kNames[] = {
        "Sales",         "Purchase",     "Receipt",      "Payment",     "Contra",
        "Journal",       "Credit Note",  "Debit Note",   "Sales Order", "Purchase Order",
        "Delivery Note", "Receipt Note", "Stock Journal"};
    return kNames[static_cast<size_t>(type)];
}

bool postsToLedgers(VType type)
{
    return type <= VType::DebitNote;
}

bool movesStock(VType type)
{
    switch (type) {
    case VType::Sales:
    case VType::Purchase:
    case VType::CreditNote:
    case VType::DebitNote:
    case VType::DeliveryNote:
    case VType::ReceiptNote:
    case VType::StockJournal:
        return true;
    default:
        return false;
    }
}

bool isInvoice(VType type)
{
    return type == VType::Sales || type == VType::Purchase || type == VType::CreditNote ||
           type == VType::DebitNote;
}

} // namespace zuvo::sim
