// The voucher kinds: their order and labels, one accent for all, and the tones' order.

#include "models/voucher_detail_models.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// A row's position in the table is the value its kind must have, so the enum's order is pinned
// along with its text. salesInvoice must be 0 and journal 12; a kind inserted in the middle of the
// enum would fail the rows after it.
TEST(VoucherKindsTest, ThirteenKindsInOrderWithTheirLabels)
{
    const struct
    {
        VoucherKind kind;
        const char *printed;
        const char *label;
    } table[] = {{VoucherKind::salesInvoice, "VoucherKind.salesInvoice", "Sales Invoice"},
                 {VoucherKind::purchaseInvoice, "VoucherKind.purchaseInvoice", "Purchase Invoice"},
                 {VoucherKind::debitNote, "VoucherKind.debitNote", "Debit Note"},
                 {VoucherKind::creditNote, "VoucherKind.creditNote", "Credit Note"},
                 {VoucherKind::stockJournal, "VoucherKind.stockJournal", "Stock Journal"},
                 {VoucherKind::receipt, "VoucherKind.receipt", "Receipt"},
                 {VoucherKind::payment, "VoucherKind.payment", "Payment"},
                 {VoucherKind::contra, "VoucherKind.contra", "Contra"},
                 {VoucherKind::salesOrder, "VoucherKind.salesOrder", "Sales Order"},
                 {VoucherKind::purchaseOrder, "VoucherKind.purchaseOrder", "Purchase Order"},
                 {VoucherKind::deliveryNote, "VoucherKind.deliveryNote", "Delivery Note"},
                 {VoucherKind::receiptNote, "VoucherKind.receiptNote", "Receipt Note"},
                 {VoucherKind::journal, "VoucherKind.journal", "Journal"}};
    for (int i = 0; i < int(std::size(table)); ++i) {
        EXPECT_EQ(int(table[i].kind), i) << table[i].label;
        // The printed form carries the enum's name as well, such as VoucherKind.contra, while the
        // label is the text with spaces, Contra or Sales Order.
        EXPECT_EQ(printed(table[i].kind), QLatin1String(table[i].printed));
        EXPECT_EQ(VoucherDetail::labelOf(table[i].kind), QLatin1String(table[i].label));
        // Only the kind is set, so typeLabel() has to follow from it and agree with the static
        // labelOf().
        VoucherDetail d;
        d.kind = table[i].kind;
        EXPECT_EQ(d.typeLabel(), QLatin1String(table[i].label));
    }
    // 13 is one past journal, the last kind, and such a value must fall back to a general label.
    EXPECT_EQ(VoucherDetail::labelOf(VoucherKind(13)), QStringLiteral("Voucher"));
}

TEST(VoucherKindsTest, EveryKindAndOneOutsideTheTableShareTheSlateAccent)
{
    const VoucherAccent slate{QStringLiteral("#3F4C5C"), QStringLiteral("#F3F5F7"),
                              QStringLiteral("#E0E5EA")};
    // The bound is inclusive on purpose: 0 to 12 are the kinds of the table above and 13 lies
    // outside it.
    for (int i = 0; i <= 13; ++i) {
        EXPECT_EQ(accentFor(VoucherKind(i)), slate) << i;
        VoucherDetail d;
        d.kind = VoucherKind(i);
        EXPECT_EQ(d.accent(), slate) << i;
    }
}

TEST(VoucherKindsTest, TonesInOrder)
{
    const VoucherTone tones[] = {VoucherTone::neutral, VoucherTone::positive, VoucherTone::danger,
                                 VoucherTone::accent};
    const char *printedForms[] = {"VoucherTone.neutral", "VoucherTone.positive", "VoucherTone.danger",
                                  "VoucherTone.accent"};
    // The index serves both as the expected number and as the row of the printed form, so positive
    // must be 1 and print as VoucherTone.positive.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(int(tones[i]), i);
        EXPECT_EQ(printed(tones[i]), QLatin1String(printedForms[i]));
    }
}

} // namespace
