// WizardIssues: one table of wizard drafts over the small masters fixture against the issue each
// step raises (message and flagged keys), over every step of both flows; then the categories, the
// preferred voucher type and the financial-year label.

#include "services/voucher_entry/wizard_categories.h"
#include "services/voucher_entry/wizard_steps.h"
#include "voucher_entry_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace zuvo::test::voucher_entry {

namespace {

using policies::wizard;
using Kind = WizardStepKind;

// Built on the first call and then shared by every test, which works because it is const and the
// drafts hold copies of its rows.
const LoadedMasters &fixture()
{
    static const LoadedMasters m = built(mastersReply(), wizard());
    return m;
}

// Finds a type by its exact name. An unknown name throws, which fails the test that asked instead
// of letting it go on with an empty type.
VoucherTypeRow typeNamed(const char *name)
{
    for (const VoucherTypeRow &t : fixture().rows.voucherTypes)
        if (t.name == QString::fromLatin1(name))
            return t;
    throw std::runtime_error(std::string("no voucher type ") + name);
}

LedgerRow l(const char *guid)
{
    // Uses the same policy the fixture is built with, so these rows match what the checks look up.
    return ledger(guid, wizard());
}

// A sales invoice within Maharashtra of one Widget at 100 with 18% GST, every ledger in place.
WizardDraft salesInvoice()
{
    // Filled by hand, without applying the masters, so whatever is not named here stays blank.
    // That covers all the e-way fields, the company GSTIN among them.
    WizardDraft d;
    d.companyState = QStringLiteral("Maharashtra");
    // Equal to the company's state, which makes this a CGST and SGST sale. Cases move it to
    // Karnataka to turn the same invoice into an IGST one.
    d.placeOfSupply = QStringLiteral("Maharashtra");
    // This type numbers its vouchers automatically, so the draft needs no voucher number.
    d.voucherType = typeNamed("Sales");
    d.category = QStringLiteral("Sales");
    d.partyLedger = l("l-supplier");
    d.salesLedger = l("l-sales");
    d.cgstLedger = l("l-cgst");
    d.sgstLedger = l("l-sgst");
    d.igstLedger = l("l-igst");
    d.roundOffLedger = l("l-roff");
    ItemLine line;
    line.stockItemGuid = QStringLiteral("s-widget");
    line.godownGuid = QStringLiteral("gd-main");
    // Both sets of rates are given, and the place of supply decides which one applies. Within the
    // state the total is 100 + 9 + 9 = 118, a whole rupee with nothing to round off.
    line.cgstRate = 9;
    line.sgstRate = 9;
    line.igstRate = 18;
    line.quantityText = QStringLiteral("1");
    line.rateText = QStringLiteral("100");
    d.itemLines = {line};
    return d;
}

// Every e-way field filled, pincodes of six digits.
WizardDraft withEway()
{
    // With every e-way field valid, whatever a case blanks or spoils is the only thing the
    // dispatch step can report.
    WizardDraft d = salesInvoice();
    d.companyGstinText = QStringLiteral("27AAAPS1234C1ZV");
    d.consignorAddress = QStringLiteral("Shop 4");
    d.consignorPlace = QStringLiteral("Pune");
    d.consignorPincode = QStringLiteral("411001");
    d.fromState = QStringLiteral("Maharashtra");
    d.consigneeAddress = QStringLiteral("Plot 9");
    d.consigneePlace = QStringLiteral("Nashik");
    d.consigneePincode = QStringLiteral("422001");
    d.toState = QStringLiteral("Maharashtra");
    d.transporterId = QStringLiteral("27AAACT1234Q1Z5");
    d.distance = QStringLiteral("210");
    return d;
}

// A receipt of 100 into cash from Asha Stores (bill-wise, On Account).
WizardDraft receipt(const char *debit, const char *credit)
{
    WizardDraft d;
    // A type with manual numbering, hence the voucher number below. Its own name differs from its
    // primary, and messages use the primary, as in "not allowed for Receipt".
    d.voucherType = typeNamed("Cash Receipt");
    d.category = QStringLiteral("Receipt");
    d.voucherNo = QStringLiteral("R-1");
    d.entries[0].ledgerGuid = QStringLiteral("l-cash");
    d.entries[0].amountText = QString::fromLatin1(debit);
    d.entries[1].ledgerGuid = QStringLiteral("l-asha");
    // Asha's ledger is bill-wise; On Account spares the line a reference name. Switching to a new
    // reference brings the demand back, as BillWiseLineWithoutName does.
    d.entries[1].billType = QString::fromLatin1(kOnAccount);
    d.entries[1].amountText = QString::fromLatin1(credit);
    return d;
}

// One row of the table, holding a way to make the draft rather than the draft itself, so building
// the table runs none of the fixture code.
struct IssueCase
{
    const char *name;
    // The step by kind, not by index, so a row reads the same in either flow. The indexes have
    // their own test further down.
    Kind step;
    std::function<WizardDraft()> draft;
    const char *message; // "" for no issue
    // Compared in order and counted from 0, while messages count from 1. Empty for a value that is
    // present but wrong, or for a rule about the step as a whole.
    QStringList keys;
};

// Lets GoogleTest print a failing row by its name; without it the parameter would be dumped as raw
// bytes.
std::ostream &operator<<(std::ostream &os, const IssueCase &c)
{
    return os << c.name;
}

// Derives a draft maker from another one. Each call makes a fresh base draft and then changes it,
// so no edit leaks into a second use, and the base may itself be the result of an edit.
template <class F> std::function<WizardDraft()> edit(std::function<WizardDraft()> base, F change)
{
    // Captured by value because the makers stay in a static table after the arguments are gone.
    // The lambda is not mutable, so the change must be callable as const.
    return [base, change] {
        WizardDraft d = base();
        change(d);
        return d;
    };
}

const QList<IssueCase> &issueCases()
{
    using QS = QStringList;
    // Wording shared by the rows: one gap reads "X is required.", several read "Required: ..."
    // with at most three names and a count of the rest. A wrong value has a sentence of its own
    // and flags no key.
    static const QList<IssueCase> cases{
        // Basics.
        {"NoVoucherType", Kind::Basics, edit(salesInvoice, [](WizardDraft &d) { d.voucherType.reset(); }),
         "Voucher type is required.", QS{"type"}},
        {"ManualNumberingBlank", Kind::Basics,
         edit([] { return receipt("100", "100"); },
              [](WizardDraft &d) { d.voucherNo = QStringLiteral("  "); }),
         "Voucher no. is required.", QS{"vno"}},
        {"ManualNumberingGiven", Kind::Basics, [] { return receipt("100", "100"); }, "", {}},
        {"AutomaticNumberingBlank", Kind::Basics, salesInvoice, "", {}},
        // Party.
        {"NoParty", Kind::Party, edit(salesInvoice, [](WizardDraft &d) { d.partyLedger.reset(); }),
         "Party ledger is required.", QS{"party"}},
        {"PartyOutsideTheGroups",
         Kind::Party,
         edit(salesInvoice, [](WizardDraft &d) { d.partyLedger = l("l-old"); }),
         "Party ledger must be Debtor, Creditor, Branch, Cash or Bank.",
         {}},
        {"BillWisePartyWithoutReference", Kind::Party,
         edit(salesInvoice, [](WizardDraft &d) { d.partyLedger = l("l-asha"); }),
         "Reference name is required.", QS{"billName"}},
        {"BillWisePartyOnAccount",
         Kind::Party,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  d.partyLedger = l("l-asha");
                  // The party is the one the row above was refused for; only the bill type
                  // differs.
                  d.billType = QString::fromLatin1(kOnAccount);
              }),
         "",
         {}},
        {"CashSale",
         Kind::Party,
         edit(salesInvoice, [](WizardDraft &d) { d.partyLedger = l("l-cash"); }),
         "",
         {}},
        // Items.
        {"AmountOnlyWithoutAmount", Kind::Items,
         edit(salesInvoice, [](WizardDraft &d) { d.amountOnly = true; }), "Amount is required.",
         QS{"directAmount"}},
        {"NoStockLine",
         Kind::Items,
         edit(salesInvoice, [](WizardDraft &d) { d.itemLines.clear(); }),
         "Add at least one item — or switch to Amount only.",
         {}},
        {"FiveMissingFields", Kind::Items,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // A copy, taken before the list is replaced below. It is complete except for the
                  // stock item.
                  ItemLine second = d.itemLines.first();
                  second.stockItemGuid.clear();
                  // The default line lacks item, quantity, rate and godown, and the second lacks
                  // its item: five gaps, of which three are named and two counted.
                  d.itemLines = {ItemLine(), second};
              }),
         "Required: Line 1 — Item, Line 1 — Qty, Line 1 — Rate +2 more.",
         QS{"item:0:stock", "item:0:qty", "item:0:rate", "item:0:godown", "item:1:stock"}},
        {"GodownNamingNone", Kind::Items,
         edit(salesInvoice, [](WizardDraft &d) { d.itemLines[0].godownGuid = QStringLiteral("gd-gone"); }),
         "Line 1 — Godown is required.", QS{"item:0:godown"}},
        // Taxes and charges.
        {"CompleteInvoice", Kind::Taxes, salesInvoice, "", {}},
        {"MissingCgstOutranksTheSalesLedger", Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // Filled, but of the wrong group. A missing ledger is reported before a
                  // misplaced one, so the issue is about CGST.
                  d.salesLedger = l("l-purchase");
                  d.cgstLedger.reset();
              }),
         "CGST ledger is required.", QS{"cgst"}},
        {"BothGstLedgersOutsideDutiesAndTaxes",
         Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // Neither cash nor bank is under Duties & Taxes, so both ledgers are wrong. Only
                  // one issue is given, and it names SGST.
                  d.cgstLedger = l("l-cash");
                  d.sgstLedger = l("l-hdfc");
              }),
         "SGST ledger must be under Duties & Taxes.",
         {}},
        {"NoGstAsksForNoGstLedger",
         Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // Zero rates leave no tax to post, so all three GST ledgers can go without an
                  // issue.
                  d.itemLines[0].cgstRate = d.itemLines[0].sgstRate = d.itemLines[0].igstRate = 0;
                  d.cgstLedger.reset();
                  d.sgstLedger.reset();
                  d.igstLedger.reset();
              }),
         "",
         {}},
        {"SalesLedgerUnderAUserGroupNamedLikeSalesAccounts",
         Kind::Taxes,
         edit(salesInvoice, [](WizardDraft &d) { d.salesLedger = l("l-old"); }),
         "Sales ledger must be under Sales Accounts.",
         {}},
        {"PurchaseWithoutLedger", Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // The category still says Sales, yet the message speaks of a purchase ledger: a
                  // chosen type outranks the category. The key stays salesLedger, since one field
                  // of the draft serves both kinds.
                  d.voucherType = typeNamed("Import Bill");
                  d.salesLedger.reset();
              }),
         "Purchase ledger is required.", QS{"salesLedger"}},
        {"InterStateWithoutIgst", Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // Another state than the company's, so IGST applies. The CGST ledger is removed
                  // as well, to show that it is no longer asked for.
                  d.placeOfSupply = QStringLiteral("Karnataka");
                  d.igstLedger.reset();
                  d.cgstLedger.reset();
              }),
         "IGST ledger is required.", QS{"igst"}},
        {"InterStateIgstOutsideDutiesAndTaxes",
         Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  d.placeOfSupply = QStringLiteral("Karnataka");
                  // Present but outside the group, so the sentence is about its place and no key
                  // is flagged.
                  d.igstLedger = l("l-cash");
              }),
         "IGST ledger must be under Duties & Taxes.",
         {}},
        {"RoundOffWithoutLedger", Kind::Taxes,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // With 18% GST the total comes to about 118.5 instead of the even 118, which
                  // leaves a fraction to post to a round-off ledger.
                  d.itemLines[0].rateText = QStringLiteral("100.4");
                  d.roundOffLedger.reset();
              }),
         "Round-off ledger is required.", QS{"roundoff"}},
        {"EmptyChargeLine", Kind::Taxes,
         edit(salesInvoice, [](WizardDraft &d) { d.chargeLines = {ChargeLine(false)}; }),
         "Required: Charge 1 — Ledger, Charge 1 — Amount.", QS{"charge:0:ledger", "charge:0:amount"}},
        // Dispatch and e-way bill.
        {"TenBlankEwayFields",
         Kind::Dispatch,
         edit(salesInvoice,
              [](WizardDraft &d) {
                  // Neither the document type nor the vehicle number is among the fields that make
                  // the e-way details compulsory, so changing them asks for nothing.
                  d.docType.clear();
                  d.vehicleNo = QStringLiteral("MH12AB1234");
              }),
         "",
         {}},
        {"CompleteEway", Kind::Dispatch, withEway, "", {}},
        {"ThreeMissingEwayFields", Kind::Dispatch,
         edit(withEway,
              [](WizardDraft &d) {
                  d.consignorPlace.clear();
                  // A single blank counts as empty. With the two cleared fields that makes three
                  // gaps, just as many as are named without a count.
                  d.fromState = QStringLiteral(" ");
                  d.toState.clear();
              }),
         "Required: Consignor place, Shipped from state, Shipped to state.",
         QS{"eway:consignorPlace", "eway:fromState", "eway:toState"}},
        {"OneCharacterInDistance", Kind::Dispatch,
         edit(salesInvoice, [](WizardDraft &d) { d.distance = QStringLiteral("5"); }),
         "Required: Company GSTIN, Consignor address, Consignor place +7 more.",
         QS{"eway:companyGstin", "eway:consignorAddress", "eway:consignorPlace", "eway:consignorPincode",
            "eway:fromState", "eway:consigneeAddress", "eway:consigneePlace", "eway:consigneePincode",
            "eway:toState", "eway:transporterId"}},
        {"FiveDigitConsignorPincode",
         Kind::Dispatch,
         edit(withEway, [](WizardDraft &d) { d.consignorPincode = QStringLiteral("41100"); }),
         "Consignor pincode must be 6 digits.",
         {}},
        {"SevenDigitConsigneePincode",
         Kind::Dispatch,
         edit(withEway, [](WizardDraft &d) { d.consigneePincode = QStringLiteral("4220011"); }),
         "Consignee pincode must be 6 digits.",
         {}},
        // Ledger lines.
        {"WithinHalfAPaisa", Kind::LedgerLines, [] { return receipt("100", "99.996"); }, "", {}},
        {"OffByAPaisa",
         Kind::LedgerLines,
         [] { return receipt("100", "99.99"); },
         "Debit and Credit totals must match — difference 0.01.",
         {}},
        {"NoDebitLine",
         Kind::LedgerLines,
         edit([] { return receipt("100", "100"); },
              [](WizardDraft &d) {
                  d.voucherType = typeNamed("Custom Root"); // a type whose lines take any ledger
                  // Both lines are now credits, nothing against 200. The missing debit side is
                  // reported rather than the difference in totals.
                  d.entries[0].isDebit = false;
              }),
         "At least one Debit line is required.",
         {}},
        {"NoCreditLine",
         Kind::LedgerLines,
         edit([] { return receipt("100", "100"); },
              [](WizardDraft &d) {
                  // Again the type that takes any ledger, so that Asha's line can move to the
                  // debit side without being refused for it.
                  d.voucherType = typeNamed("Custom Root");
                  d.entries[1].isDebit = true;
              }),
         "At least one Credit line is required.",
         {}},
        {"LedgerRefusedForTheSide",
         Kind::LedgerLines,
         edit([] { return receipt("100", "100"); },
              [](WizardDraft &d) { d.entries[0].ledgerGuid = QStringLiteral("l-supplier"); }),
         "Debit ledger \"Kumar Suppliers\" is not allowed for Receipt.",
         {}},
        {"MissingLedgerAndAmountSkipTheBalance", Kind::LedgerLines,
         edit([] { return receipt("abc", "100"); }, [](WizardDraft &d) { d.entries[0].ledgerGuid.clear(); }),
         "Required: Line 1 — Ledger, Line 1 — Amount.", QS{"entry:0:ledger", "entry:0:amount"}},
        {"BillWiseLineWithoutName", Kind::LedgerLines,
         edit([] { return receipt("100", "100"); },
              [](WizardDraft &d) { d.entries[1].billType = QString::fromLatin1(kNewRef); }),
         "Line 2 — Bill reference name is required.", QS{"entry:1:billName"}},
        // Review.
        {"ReviewHasNoRules", Kind::Review, [] { return WizardDraft(); }, "", {}},
    };
    return cases;
}

class WizardIssues : public ::testing::TestWithParam<IssueCase>
{
};

// Builds the row's draft, asks the checker for that one step and compares the single issue it
// gives, so the rows with several problems also pin which comes first.
TEST_P(WizardIssues, MessageAndKeys)
{
    const IssueCase &c = GetParam();
    const WizardDraft draft = c.draft();
    const std::optional<StepIssue> issue = WizardStepChecks(draft, fixture().rows, wizard()).issueFor(c.step);
    if (QString::fromUtf8(c.message).isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, and then there is an
        // issue to read.
        EXPECT_FALSE(issue) << issue->message.toStdString();
        return;
    }
    // Stops the test here if there is no issue, since the lines below dereference it.
    ASSERT_TRUE(issue);
    // Compared as UTF-8 bytes on both sides, which keeps the dashes intact and prints readably on
    // failure.
    EXPECT_EQ(issue->message.toStdString(), c.message);
    EXPECT_EQ(issue->keys, c.keys);
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryStep, WizardIssues, ::testing::ValuesIn(issueCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WizardIssuesByIndex, TheFlowDecidesWhichStepAnIndexNames)
{
    // The closing parentheses run the maker at once, giving a finished invoice without a party.
    const WizardDraft invoice = edit(salesInvoice, [](WizardDraft &d) { d.partyLedger.reset(); })();
    const WizardStepChecks inventory(invoice, fixture().rows, wizard());
    EXPECT_TRUE(inventory.inventory());
    EXPECT_EQ(inventory.issueFor(1)->keys, QStringList{QStringLiteral("party")});
    // Index 5 is the review. The party is still missing, but a step reports its own problems and
    // not those of earlier steps.
    EXPECT_FALSE(inventory.issueFor(5));

    // One paisa apart, more than the tolerance of half a paisa, so the ledger lines step has
    // something to report.
    const WizardDraft unbalanced = receipt("100", "99.99");
    const WizardStepChecks accounting(unbalanced, fixture().rows, wizard());
    EXPECT_FALSE(accounting.inventory());
    // The same index that named the party step above names the ledger lines here, and index 2 is
    // already the review.
    EXPECT_TRUE(accounting.issueFor(1));
    EXPECT_FALSE(accounting.issueFor(2));
    EXPECT_FALSE(accounting.issueFor(3)); // beyond the flow
}

TEST(WizardCategories, RankedOfferedAndPreferred)
{
    const QList<VoucherTypeRow> &types = fixture().rows.voucherTypes;
    const QStringList categories = wizardCategories(types);
    ASSERT_GE(categories.size(), 4);
    // The fixture has no Payment type, so Receipt comes straight after Purchase.
    EXPECT_EQ(categories.mid(0, 4), (QStringList{"Sales", "Purchase", "Receipt", "Journal"}));
    EXPECT_TRUE(categories.contains(QStringLiteral("Custom Root"))) << categories.join(u',').toStdString();
    // Only the order is pinned: a category of the user's own comes after the standard ones, with
    // room for others in between.
    EXPECT_GT(categories.indexOf(QStringLiteral("Custom Root")),
              categories.indexOf(QStringLiteral("Journal")));

    // Named as its category, "Sales" outranks "GST Sales Invoice", which is no tax invoice.
    EXPECT_EQ(preferredVoucherType(types, QStringLiteral("Sales"))->name, QStringLiteral("Sales"));
    // A category without any type gives an empty result, not a type of another category.
    EXPECT_FALSE(preferredVoucherType(types, QStringLiteral("Payment")));
    EXPECT_EQ(openingCategory(types), QStringLiteral("Sales"));
    // Even with no types at all there is a category to open on.
    EXPECT_EQ(openingCategory({}), QStringLiteral("Sales"));
    // With every Sales type left out, the opening category is the next in rank that still has a
    // type.
    QList<VoucherTypeRow> noSales;
    for (const VoucherTypeRow &t : types)
        if (t.primaryType != u"Sales")
            noSales << t;
    EXPECT_EQ(openingCategory(noSales), QStringLiteral("Purchase"));

    EXPECT_EQ(categoryIcon(QStringLiteral("Contra")), QStringLiteral("repeat"));
    EXPECT_EQ(categoryIcon(QStringLiteral("Custom Root")), QStringLiteral("article"));
}

TEST(WizardCategories, PreferenceRanksTaxInvoicesFirst)
{
    // Only the name is filled in, so the rank comes from the name and the category asked for and
    // not from the type's primary. A lower number is preferred.
    const auto rank = [](const char *category, const char *name) {
        VoucherTypeRow r;
        r.name = QString::fromLatin1(name);
        return voucherTypePreference(QString::fromLatin1(category), r);
    };
    // Surrounding blanks are ignored, so this is an exact match and ranks 0. The same words with
    // more text after them rank 1, and a tax invoice without GST ranks 2.
    EXPECT_EQ(rank("Sales", " GST Tax Invoice "), 0);
    EXPECT_EQ(rank("Sales", "GST Tax Invoice B2B"), 1);
    EXPECT_EQ(rank("Sales", "Tax Invoice"), 2);
    // A name equal to its category, whatever its case, ranks 5: behind the tax invoices but ahead
    // of the 10 that an ordinary name such as "Bank Payment" gets.
    EXPECT_EQ(rank("Sales", "sales"), 5);
    EXPECT_EQ(rank("Purchase", "GST Purchase"), 0);
    // The ranks belong to the category: a tax invoice comes second for Purchase, right behind "GST
    // Purchase", but third for Sales.
    EXPECT_EQ(rank("Purchase", "Tax Invoice In"), 1);
    EXPECT_EQ(rank("Payment", "Bank Payment"), 10);
}

// January to March belong to the year that began the April before, so 31 March 2025 is still
// 2024-25 and the next day opens 2025-26.
TEST(WizardFyLabel, AprilStartsTheYear)
{
    EXPECT_EQ(fyLabel(QDate(2025, 3, 31)), QStringLiteral("FY 2024-25"));
    EXPECT_EQ(fyLabel(QDate(2025, 4, 1)), QStringLiteral("FY 2025-26"));
    // The closing year is cut to two digits and keeps its leading zero, so 2100 shows as 00.
    EXPECT_EQ(fyLabel(QDate(2099, 12, 1)), QStringLiteral("FY 2099-00"));
}

} // namespace

} // namespace zuvo::test::voucher_entry
