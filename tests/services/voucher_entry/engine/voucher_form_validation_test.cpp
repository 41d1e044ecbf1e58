// The desktop form's checks: one case per message, in the order the checks run, each a valid
// draft with one thing wrong; and the drafts that must pass.

#include "services/voucher_entry/voucher_form_checks.h"
#include "voucher_entry_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::test::voucher_entry::policies;
using zuvo::test::voucher_entry::built;
using zuvo::test::voucher_entry::mastersReply;

namespace {

// Built on the first call and then shared by the tests, which is why it is handed out const. row()
// and type() return copies, so a draft can change its ledger or type without touching the next
// case.
const VoucherMasterSet &rows()
{
    static const VoucherMasterSet set = built(mastersReply(), form()).rows;
    return set;
}

// The GUID has to be one of the fixture's ledgers, as the lookup's result is dereferenced
// directly; the same goes for type().
LedgerRow row(const char *guid)
{
    return *ledgerByGuid(rows().ledgers, QString::fromLatin1(guid));
}

VoucherTypeRow type(const char *guid)
{
    return *voucherTypeByGuid(rows().voucherTypes, QString::fromLatin1(guid));
}

// Takes the amount as typed text, so that parsing is part of what is tested. No ledger name is set
// here: the names in the expected messages come from the masters, by GUID.
EntryModel line(bool debit, const char *ledger, const char *amount)
{
    EntryModel e(debit);
    e.ledgerGuid = QString::fromLatin1(ledger);
    e.amountText = QString::fromLatin1(amount);
    return e;
}

BillModel bill(const char *name, const char *amount, const char *billType = kNewRef)
{
    BillModel b;
    b.billType = QString::fromLatin1(billType);
    b.name = QString::fromLatin1(name);
    b.amountText = QString::fromLatin1(amount);
    return b;
}

// A receipt (Manual numbering): the bank debited, the bill-wise customer credited against a bill.
FormDraft receipt()
{
    FormDraft d;
    d.voucherType = type("vt-receipt");
    d.voucherNo = QStringLiteral("R-1");
    d.entries = {line(true, "l-hdfc", "1000"), line(false, "l-asha", "1000")};
    // Equal to the credit line's amount. A case that changes that amount and wants to get past the
    // bill check has to change this bill too. The cases rely on the order of the entries: 0 is the
    // bank, 1 the customer.
    d.entries[1].bills = {bill("INV-1", "1000")};
    return d;
}

// The defaults give 1000 of goods and 180 of tax at 9 % + 9 %, a gross of 1180. Being whole, it
// needs no round-off, which wholeGrossNeedsNoRoundOffLedger depends on.
ItemLine widget(const char *qty = "1", const char *rate = "1000")
{
    ItemLine l;
    l.stockItemGuid = QStringLiteral("s-widget");
    l.stockItemName = QStringLiteral("Widget");
    l.unit = QStringLiteral("Nos");
    l.godownGuid = QStringLiteral("gd-main");
    l.cgstRate = l.sgstRate = 9;
    l.igstRate = 18;
    l.quantityText = QString::fromLatin1(qty);
    l.rateText = QString::fromLatin1(rate);
    return l;
}

// A sales invoice within Maharashtra of one widget with every ledger it needs.
FormDraft invoice()
{
    FormDraft d;
    d.voucherType = type("vt-sales");
    // The place of supply is left unset, which leaves the invoice within the state. Cases about
    // IGST set it to Goa.
    d.companyState = QStringLiteral("Maharashtra");
    d.companyGstin = QStringLiteral("27AAAPS1234C1ZV");
    d.companyGstinText = QStringLiteral("27AAAPS1234C1ZV");
    d.partyLedger = row("l-asha");
    d.salesLedger = row("l-sales");
    d.cgstLedger = row("l-cgst");
    d.sgstLedger = row("l-sgst");
    d.igstLedger = row("l-igst");
    d.roundOffLedger = row("l-roff");
    d.itemLines = {widget()};
    return d;
}

// The sales invoice with its primary type, party and goods ledger switched together; changing the
// type alone would leave a sales ledger on a purchase. The type's GUID stays "vt-sales", so it is
// the primary type that makes the draft a purchase.
FormDraft purchase()
{
    FormDraft d = invoice();
    VoucherTypeRow t = type("vt-sales");
    t.primaryType = QStringLiteral("Purchase");
    d.voucherType = t;
    d.partyLedger = row("l-supplier");
    d.salesLedger = row("l-purchase");
    return d;
}

// Fills the block far enough to pass, with both pincodes at six digits. It leaves ewayNo alone,
// since a bill without a number yet is accepted, and relies on invoice() for the company GSTIN.
// Call it before breaking a field, or it overwrites the broken value.
void fillEway(FormDraft &d)
{
    d.consignorAddress = QStringLiteral("Shop 4");
    d.consignorPlace = QStringLiteral("Pune");
    d.consignorPincode = QStringLiteral("411001");
    d.fromState = QStringLiteral("Maharashtra");
    d.consigneeAddress = QStringLiteral("Plot 9");
    d.consigneePlace = QStringLiteral("Nashik");
    d.consigneePincode = QStringLiteral("422001");
    d.toState = QStringLiteral("Maharashtra");
    d.transporterId = QStringLiteral("27AAACF1234Q1Z2");
    d.distance = QStringLiteral("210");
}

// A macro and not a constant, because the cases join it to the literal before it at compile time:
// "The direct amount" TOO_LARGE is one string. The leading space belongs to the message.
#define TOO_LARGE                                                                                            \
    " is more than Tally takes: at most 13 digits before the decimal point (99,99,99,99,99,999.99)."

// The name ends up in the test's name, so it must be unique within its suite and made of letters,
// digits and underscores. The draft is a function, so the fixture is read when the test body runs
// and not while the cases are being registered; a fixture that fails to load then shows up as a
// failed test.
struct CheckCase
{
    const char *name;
    std::function<FormDraft()> draft;
    const char *message;
};

class VoucherFormValidation : public ::testing::TestWithParam<CheckCase>
{
};

// Compares the whole message, so a case also proves that no earlier check objected to its draft. A
// draft that passes gives nullopt, which equals no message and fails the case. The expected text
// is read as UTF-8 because the round-off message contains a dash outside ASCII.
TEST_P(VoucherFormValidation, NamesTheFirstProblem)
{
    const FormDraft draft = GetParam().draft();
    EXPECT_EQ(VoucherFormChecks(draft, rows(), form()).validate(), QString::fromUtf8(GetParam().message));
}

// Wraps a change into a function that starts from a fresh receipt on each call, so one case's edit
// can't reach another. The change is captured by value, as the lambda passed in is a temporary
// that is gone by the time the test runs.
template <class Change> std::function<FormDraft()> receiptWith(Change change)
{
    return [change] {
        FormDraft d = receipt();
        change(d);
        return d;
    };
}

// Does the same for invoices. The base is a plain function pointer, so a case can pass &purchase
// to get the purchase wording of the same check.
template <class Change> std::function<FormDraft()> invoiceWith(Change change, FormDraft (*base)() = &invoice)
{
    return [change, base] {
        FormDraft d = base();
        change(d);
        return d;
    };
}

// Where a change breaks more than one rule, the expected message settles which check comes first.
// Clearing the debit flag, for instance, also unbalances the totals, yet the missing Debit line is
// what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Accounting, VoucherFormValidation,
    ::testing::Values(
        CheckCase{"noType", receiptWith([](FormDraft &d) { d.voucherType.reset(); }), "Pick a voucher type."},
        CheckCase{"noDebit", receiptWith([](FormDraft &d) { d.entries[0].isDebit = false; }),
                  "At least one Debit line is required."},
        CheckCase{"noCredit", receiptWith([](FormDraft &d) { d.entries[1].isDebit = true; }),
                  "At least one Credit line is required."},
        CheckCase{"unknownLedger",
                  receiptWith([](FormDraft &d) { d.entries[0].ledgerGuid = QStringLiteral("typed"); }),
                  "Pick a ledger from the list for every line."},
        // Sides swapped: the debit line comes first, so its message does.
        CheckCase{"sideNotAllowed", receiptWith([](FormDraft &d) {
                      std::swap(d.entries[0].ledgerGuid, d.entries[1].ledgerGuid);
                      // The customer is bill-wise, so the bills go along to the debit line; the
                      // side is then what is wrong with it.
                      d.entries[0].bills = d.entries[1].bills;
                  }),
                  "Debit ledger \"Asha Stores\" is not allowed for Receipt."},
        CheckCase{"zeroAmount",
                  receiptWith([](FormDraft &d) { d.entries[0].amountText = QStringLiteral("0"); }),
                  "Every line needs a positive amount."},
        CheckCase{"textAmount",
                  receiptWith([](FormDraft &d) { d.entries[0].amountText = QStringLiteral("ten"); }),
                  "Every line needs a positive amount."},
        // Typed amounts Tally cannot hold are refused, never rounded through a double.
        CheckCase{"fortyDigitAmount", receiptWith([](FormDraft &d) {
                      // The totals no longer match either, so this also pins the size check ahead
                      // of the balance check.
                      d.entries[0].amountText = QStringLiteral("1234567890123456789012345678901234567890");
                  }),
                  "The amount of \"HDFC Bank\"" TOO_LARGE},
        CheckCase{"fourteenDigitAmount", receiptWith([](FormDraft &d) {
                      // Ten trillion is the smallest whole amount with 14 digits. The bill still
                      // says 1000, so the limit has to be checked before the sum of the bills.
                      d.entries[1].amountText = QStringLiteral("10000000000000");
                  }),
                  "The amount of \"Asha Stores\"" TOO_LARGE},
        // Each line within the limit, their total beyond it.
        CheckCase{"totalBeyondTheLimit", receiptWith([](FormDraft &d) {
                      // A Memorandum takes any ledger on either side, so the cash and sales lines
                      // are not refused before the total is looked at. Each side adds up to
                      // 19999999999998, which has 14 digits, and the two sides balance.
                      d.voucherType = type("vt-receipt");
                      d.voucherType->primaryType = QStringLiteral("Memorandum");
                      d.entries = {
                          line(true, "l-hdfc", "9999999999999"), line(true, "l-cash", "9999999999999"),
                          line(false, "l-sales", "9999999999999"), line(false, "l-sales", "9999999999999")};
                  }),
                  "The voucher's total" TOO_LARGE},
        CheckCase{"billWiseWithoutBills", receiptWith([](FormDraft &d) { d.entries[1].bills.clear(); }),
                  "\"Asha Stores\" is bill-wise. Add at least one bill reference."},
        CheckCase{"billsShortByAPaisa",
                  receiptWith([](FormDraft &d) { d.entries[1].bills = {bill("INV-1", "999.99")}; }),
                  "Bill allocations for \"Asha Stores\" must sum to the line amount."},
        CheckCase{"billWithoutName",
                  receiptWith([](FormDraft &d) { d.entries[1].bills[0].name = QStringLiteral(" "); }),
                  "Bill reference name missing on \"Asha Stores\"."},
        CheckCase{"unbalanced", receiptWith([](FormDraft &d) {
                      d.entries[1].amountText = QStringLiteral("900");
                      // Lowered with the line, otherwise the bill sum would be reported before the
                      // 1000 against 900 of the totals.
                      d.entries[1].bills = {bill("INV-1", "900")};
                  }),
                  "Debit and Credit totals must match."},
        CheckCase{"manualNumbering", receiptWith([](FormDraft &d) { d.voucherNo = QStringLiteral("  "); }),
                  "This voucher type uses Manual numbering. Enter a voucher number."}),
    [](const auto &info) { return std::string(info.param.name); });

// The zero quantity and zero rate are appended after a valid widget, so the checks must look past
// the first line. An empty rate counts as zero, and 1e300 is read as a number and refused for its
// size. A party or goods ledger that is set but of the wrong kind gets a different message from
// one that is missing.
INSTANTIATE_TEST_SUITE_P(
    Invoice, VoucherFormValidation,
    ::testing::Values(
        CheckCase{"noParty", invoiceWith([](FormDraft &d) { d.partyLedger.reset(); }),
                  "Pick a party ledger."},
        CheckCase{"partyNotAParty", invoiceWith([](FormDraft &d) { d.partyLedger = row("l-sales"); }),
                  "Party ledger must be Debtor, Creditor, Branch, Cash or Bank."},
        CheckCase{"noSalesLedger", invoiceWith([](FormDraft &d) { d.salesLedger.reset(); }),
                  "Pick a sales ledger."},
        CheckCase{"noPurchaseLedger", invoiceWith([](FormDraft &d) { d.salesLedger.reset(); }, &purchase),
                  "Pick a purchase ledger."},
        CheckCase{"salesLedgerUnderAUserSalesGroup",
                  invoiceWith([](FormDraft &d) { d.salesLedger = row("l-old"); }),
                  "Sales ledger must be under Sales Accounts."},
        CheckCase{"purchaseLedgerNotPurchase",
                  invoiceWith([](FormDraft &d) { d.salesLedger = row("l-sales"); }, &purchase),
                  "Purchase ledger must be under Purchase Accounts."},
        CheckCase{"nothingToInvoice", invoiceWith([](FormDraft &d) { d.itemLines = {ItemLine()}; }),
                  "Add at least one item OR a direct amount."},
        CheckCase{"zeroQuantity", invoiceWith([](FormDraft &d) { d.itemLines << widget("0", "10"); }),
                  "Quantity must be > 0 for \"Widget\"."},
        CheckCase{"zeroRate", invoiceWith([](FormDraft &d) { d.itemLines << widget("2", ""); }),
                  "Rate must be > 0 for \"Widget\"."},
        CheckCase{"quantityBeyondTheLimit", invoiceWith([](FormDraft &d) {
                      d.itemLines[0].quantityText = QStringLiteral("99999999999999");
                  }),
                  "The quantity of \"Widget\"" TOO_LARGE},
        CheckCase{"rateBeyondTheLimit",
                  invoiceWith([](FormDraft &d) { d.itemLines[0].rateText = QStringLiteral("1e300"); }),
                  "The rate of \"Widget\"" TOO_LARGE},
        CheckCase{"lineAmountBeyondTheLimit", invoiceWith([](FormDraft &d) {
                      // Both factors have 8 digits and are within the limit; their product,
                      // 100000000000000, has 15 digits and is not.
                      d.itemLines[0].quantityText = QStringLiteral("10000000");
                      d.itemLines[0].rateText = QStringLiteral("10000000");
                  }),
                  "The amount of \"Widget\"" TOO_LARGE},
        CheckCase{"directAmountBeyondTheLimit", invoiceWith([](FormDraft &d) {
                      // The blank line stands for an untouched grid row and adds nothing, so the
                      // direct amount is the value that gets checked.
                      d.itemLines = {ItemLine()};
                      d.directAmountText = QStringLiteral("123456789012345678");
                  }),
                  "The direct amount" TOO_LARGE},
        // 9,99,99,99,99,999 of goods is within the limit, the tax on top takes the total past it.
        CheckCase{"invoiceTotalBeyondTheLimit", invoiceWith([](FormDraft &d) {
                      // With 18 % the gross comes to about 11799999999998.82, which has 14 digits
                      // before the point.
                      d.itemLines[0].rateText = QStringLiteral("9999999999999");
                  }),
                  "The invoice's total" TOO_LARGE},
        CheckCase{"noGodown",
                  invoiceWith([](FormDraft &d) { d.itemLines[0].godownGuid = QStringLiteral("gd-closed"); }),
                  "Pick a godown for \"Widget\"."},
        // The stock item was typed over: the line keeps its value but would post nowhere.
        CheckCase{"lineWithoutItem", invoiceWith([](FormDraft &d) {
                      // It has a name and a quantity but no GUID. Its rate is empty as well, yet
                      // the missing item is what must be reported. Put first, it also shows that
                      // the valid widget after it doesn't hide it.
                      ItemLine typedOver;
                      typedOver.stockItemName = QStringLiteral("Widgit");
                      typedOver.quantityText = QStringLiteral("2");
                      d.itemLines.prepend(typedOver);
                  }),
                  "Pick a stock item for every line with a quantity or rate."},
        CheckCase{"noSgstLedger", invoiceWith([](FormDraft &d) { d.sgstLedger.reset(); }),
                  "Pick CGST and SGST ledgers."},
        CheckCase{"cgstNotADuty", invoiceWith([](FormDraft &d) { d.cgstLedger = row("l-sales"); }),
                  "CGST and SGST ledgers must be under Duties & Taxes."},
        CheckCase{"noIgstLedger", invoiceWith([](FormDraft &d) {
                      // Goa differs from the company's Maharashtra, so IGST applies. Without this
                      // line the draft would pass, as intraStateWithoutIgst shows.
                      d.placeOfSupply = QStringLiteral("Goa");
                      d.igstLedger.reset();
                  }),
                  "Pick an IGST ledger."},
        CheckCase{"igstNotADuty", invoiceWith([](FormDraft &d) {
                      d.placeOfSupply = QStringLiteral("Goa");
                      d.igstLedger = row("l-cash");
                  }),
                  "IGST ledger must be under Duties & Taxes."},
        CheckCase{"roundOffWithoutLedger", invoiceWith([](FormDraft &d) {
                      // 1000.40 plus 18 % is about 1180.47, not a whole rupee, so the round-off
                      // has an amount to post and needs a ledger.
                      d.itemLines[0].rateText = QStringLiteral("1000.40");
                      d.roundOffLedger.reset();
                  }),
                  "Round-off is on — pick a Round Off ledger or disable it."},
        CheckCase{"ewayWithoutCompanyGstin", invoiceWith([](FormDraft &d) {
                      // The e-way block is optional until something in it is filled; a distance is
                      // enough to have the rest demanded. The typed GSTIN is set to spaces to show
                      // that blanks count as empty.
                      d.distance = QStringLiteral("12");
                      d.companyGstin.reset();
                      d.companyGstinText = QStringLiteral("  ");
                  }),
                  "Enter Company GSTIN in the E-way bill section."},
        CheckCase{"ewayDistanceAlone", invoiceWith([](FormDraft &d) { d.distance = QStringLiteral("12"); }),
                  "E-way bill: enter consignor address."},
        CheckCase{"ewayShortConsignorPincode", invoiceWith([](FormDraft &d) {
                      // The block is complete first, so the five-digit pincode is the one thing
                      // wrong.
                      fillEway(d);
                      d.consignorPincode = QStringLiteral("41100");
                  }),
                  "E-way bill: enter valid 6 digit consignor pincode."},
        CheckCase{"ewayLongConsigneePincode", invoiceWith([](FormDraft &d) {
                      fillEway(d);
                      // Seven digits: the length has to be exact, not just at least six.
                      d.consigneePincode = QStringLiteral("4220011");
                  }),
                  "E-way bill: enter valid 6 digit consignee pincode."},
        CheckCase{"ewayNumberOfElevenDigits", invoiceWith([](FormDraft &d) {
                      fillEway(d);
                      d.ewayNo = QStringLiteral("12345678901");
                  }),
                  "E-way Bill No. must be exactly 12 digits."},
        CheckCase{"ewayNumberWithASpace", invoiceWith([](FormDraft &d) {
                      fillEway(d);
                      // Twelve digits with a space between them; the check doesn't strip it.
                      d.ewayNo = QStringLiteral("123456 789012");
                  }),
                  "E-way Bill No. must be exactly 12 digits."},
        CheckCase{"invoiceManualNumbering", invoiceWith([](FormDraft &d) {
                      // invoice() sets no voucher number, so switching the numbering is enough.
                      // The type in the draft is a copy, and the shared rows keep their method.
                      d.voucherType->numberingMethod = QStringLiteral("Manual");
                  }),
                  "This voucher type uses Manual numbering. Enter a voucher number."}),
    [](const auto &info) { return std::string(info.param.name); });

// Has no message, since the expected result is the same for each case: validate() returns nullopt.
struct PassCase
{
    const char *name;
    std::function<FormDraft()> draft;
};

class VoucherFormValidationPasses : public ::testing::TestWithParam<PassCase>
{
};

TEST_P(VoucherFormValidationPasses, RefusesNothing)
{
    const FormDraft draft = GetParam().draft();
    EXPECT_EQ(VoucherFormChecks(draft, rows(), form()).validate(), std::nullopt);
}

// The three unchanged bases come first. The refusal cases rest on them: if a base were refused by
// itself, its message could hide the one a case is after.
INSTANTIATE_TEST_SUITE_P(
    VoucherFormValidation, VoucherFormValidationPasses,
    ::testing::Values(
        PassCase{"receipt", &receipt}, PassCase{"invoice", &invoice}, PassCase{"purchase", &purchase},
        PassCase{"billOf999_996On1000",
                 receiptWith([](FormDraft &d) { d.entries[1].bills = {bill("INV-1", "999.996")}; })},
        PassCase{"billsShortByLessThanHalfAPaisa", receiptWith([](FormDraft &d) {
                     // 600 + 399.996 is 999.996, short of 1000 by 0.004 and so equal to it once
                     // rounded to the paisa. billsShortByAPaisa, at 999.99, is on the other side
                     // of that line.
                     d.entries[1].bills = {bill("INV-1", "600"), bill("INV-2", "399.996")};
                 })},
        PassCase{"onAccountWithoutName",
                 receiptWith([](FormDraft &d) { d.entries[1].bills = {bill("", "1000", kOnAccount)}; })},
        PassCase{"creditNoteAgainstSales", receiptWith([](FormDraft &d) {
                     VoucherTypeRow t = type("vt-receipt");
                     // A Credit Note reverses a sale, so the sales ledger may be debited and the
                     // customer credited. The copied type still has the receipt's Manual
                     // numbering, which the draft's "R-1" satisfies.
                     t.primaryType = QStringLiteral("Credit Note");
                     d.voucherType = t;
                     d.entries[0].ledgerGuid = QStringLiteral("l-sales");
                 })},
        PassCase{"memorandumTakesAnyLedger", receiptWith([](FormDraft &d) {
                     VoucherTypeRow t = type("vt-receipt");
                     // The same customer on the debit side is refused for a Receipt in
                     // sideNotAllowed. Being bill-wise still counts here, so the debit line gets a
                     // bill for its full 1000.
                     t.primaryType = QStringLiteral("Memorandum");
                     d.voucherType = t;
                     d.entries[0].ledgerGuid = QStringLiteral("l-asha");
                     d.entries[0].bills = {bill("INV-9", "1000")};
                     d.entries[1].ledgerGuid = QStringLiteral("l-cash");
                 })},
        // Inter-state needs no CGST or SGST ledger; within the state no IGST one.
        PassCase{"interStateWithoutCgst", invoiceWith([](FormDraft &d) {
                     d.placeOfSupply = QStringLiteral("Goa");
                     d.cgstLedger.reset();
                     d.sgstLedger.reset();
                 })},
        PassCase{"intraStateWithoutIgst", invoiceWith([](FormDraft &d) { d.igstLedger.reset(); })},
        // 1180 is already whole.
        PassCase{"wholeGrossNeedsNoRoundOffLedger",
                 invoiceWith([](FormDraft &d) { d.roundOffLedger.reset(); })},
        PassCase{"unitlessLineNeedsNoGodown", invoiceWith([](FormDraft &d) {
                     // Both are cleared together: a line with a unit needs an open godown, as
                     // noGodown shows, and one without a unit does not.
                     d.itemLines[0].unit.clear();
                     d.itemLines[0].godownGuid.clear();
                 })},
        PassCase{"directAmountOnly", invoiceWith([](FormDraft &d) {
                     d.itemLines = {ItemLine()};
                     d.directAmountText = QStringLiteral("500");
                 })},
        PassCase{"wholeEwayBlock", invoiceWith([](FormDraft &d) { fillEway(d); })},
        PassCase{"largestAmountTallyTakes", receiptWith([](FormDraft &d) {
                     // The limit itself is allowed: 13 digits and two decimals. Both sides and the
                     // bill carry the same text, so the totals and the bill sum must match exactly
                     // even at this size.
                     d.entries[0].amountText = d.entries[1].amountText = QStringLiteral("9999999999999.99");
                     d.entries[1].bills = {bill("INV-1", "9999999999999.99")};
                 })}),
    [](const auto &info) { return std::string(info.param.name); });

// Shares its name with the parameterised suite without clashing, as those tests run under a prefix
// such as Accounting/ or Invoice/. It asks for the missing field directly, because the policy
// decides how the field is written.
TEST(VoucherFormValidation, MissingEwayFieldIsNamedByTheScreen)
{
    FormDraft d = invoice();
    EXPECT_EQ(VoucherFormChecks(d, rows(), form()).missingEwayRequiredField(), std::nullopt);
    d.distance = QStringLiteral("5");
    // The document type has a value by default, so it must be cleared to be missing. The consignor
    // address is empty too, but the document type is named first.
    d.docType.clear();
    EXPECT_EQ(VoucherFormChecks(d, rows(), form()).missingEwayRequiredField(),
              QStringLiteral("document type"));
    EXPECT_EQ(VoucherFormChecks(d, rows(), wizard()).missingEwayRequiredField(),
              QStringLiteral("Document type"));
}

} // namespace
