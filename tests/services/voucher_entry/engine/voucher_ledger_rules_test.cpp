// Which ledgers each slot accepts: the accounting table by primary type and side, the invoice
// slots, the charge rule, the default look-ups and the e-way fields, over the fixture's ledgers.

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "voucher_entry_fixtures.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::test::voucher_entry::policies;
using zuvo::test::voucher_entry::built;
using zuvo::test::voucher_entry::mastersReply;

namespace {

// The fixture's ledgers that the rules tell apart.
const QStringList kLedgers{
    QStringLiteral("l-cash"),     QStringLiteral("l-hdfc"),     QStringLiteral("l-asha"),
    QStringLiteral("l-supplier"), QStringLiteral("l-branch-1"), QStringLiteral("l-branch-2"),
    QStringLiteral("l-sales"),    QStringLiteral("l-old"),      QStringLiteral("l-purchase"),
    QStringLiteral("l-cgst"),     QStringLiteral("l-roff")};

// The rows are built on the first call and kept for the whole run, so the tests here share one set
// read under the form's policy. Returning a reference lets a test hold the list without a copy.
const QList<LedgerRow> &fixtureLedgers()
{
    static const QList<LedgerRow> rows = built(mastersReply(), form()).rows.ledgers;
    return rows;
}

// Precondition: the GUID is one of the fixture's, because the look-up's optional result is
// dereferenced without a test. A GUID added to kLedgers therefore needs a ledger in the masters
// reply first.
LedgerRow fixtureLedger(const QString &guid)
{
    return *ledgerByGuid(fixtureLedgers(), guid);
}

// An empty string leaves voucherType unset, which is how the "noTypeDebit" case gets a draft
// without a type. Otherwise name and primaryType hold the same text, so the rules meet a type that
// is already resolved. The pointer is read at once and may not be null.
VoucherFields withType(const char *primary)
{
    VoucherFields d;
    if (*primary) {
        VoucherTypeRow t;
        t.name = QString::fromLatin1(primary);
        t.primaryType = t.name;
        d.voucherType = t;
    }
    return d;
}

// The ledgers of kLedgers that pass.
template <class Test> QStringList passing(Test test)
{
    // The result keeps the order of kLedgers, and QStringList equality compares by position. An
    // expected list must therefore name its ledgers in that same order, or the test fails although
    // the set is right.
    QStringList out;
    for (const QString &guid : kLedgers)
        if (test(fixtureLedger(guid)))
            out << guid;
    return out;
}

// The complement is taken from a copy of kLedgers, so its order survives. except(kCashBank) drops
// the first two of the eleven and leaves nine, from "l-asha" to "l-roff".
QStringList except(const QStringList &left)
{
    QStringList out = kLedgers;
    for (const QString &g : left)
        out.removeAll(g);
    return out;
}

// Cash and bank come before the parties here as they do in kLedgers, so kCashBank + kParties can
// be compared directly with what passing() gives.
const QStringList kCashBank{QStringLiteral("l-cash"), QStringLiteral("l-hdfc")};
const QStringList kParties{QStringLiteral("l-asha"), QStringLiteral("l-supplier"),
                           QStringLiteral("l-branch-1"), QStringLiteral("l-branch-2")};

// One row of the accounting table: a primary type, a side, and the ledgers accepted there in
// kLedgers order.
struct SideCase
{
    const char *name;
    const char *primary;
    bool isDebit;
    QStringList accepted;
};

class VoucherLedgerRulesEntry : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(VoucherLedgerRulesEntry, AcceptsTheGroupsOfItsTypeAndSide)
{
    const VoucherFields draft = withType(GetParam().primary);
    // Both policies are held to the same accepted list, so a rule that came to differ between form
    // and wizard would need an expected list for each.
    for (const VoucherEntryPolicy *policy : {&form(), &wizard()}) {
        const VoucherLedgerRules rules(draft, *policy);
        EXPECT_EQ(passing([&](const LedgerRow &l) {
                      return rules.isGenericLedgerAllowedForEntry(l, GetParam().isDebit);
                  }),
                  GetParam().accepted);
    }
}

// GoogleTest allows only letters, digits and underscores in a generated test name, and the names
// must be unique. That is why each case has its own name instead of using the type, as "Credit
// Note" holds a space.
INSTANTIATE_TEST_SUITE_P(
    VoucherLedgerRules, VoucherLedgerRulesEntry,
    ::testing::Values(
        SideCase{"contraDebit", "Contra", true, kCashBank},
        SideCase{"contraCredit", "Contra", false, kCashBank},
        SideCase{"paymentDebit", "Payment", true, except(kCashBank)},
        SideCase{"paymentCredit", "Payment", false, kCashBank},
        SideCase{"receiptDebit", "Receipt", true, kCashBank},
        SideCase{"receiptCredit", "Receipt", false, except(kCashBank)},
        SideCase{"journalDebit", "Journal", true, except(kCashBank)},
        SideCase{"reversingJournalCredit", "Reversing Journal", false, except(kCashBank)},
        // "Old Scheme Sales" lies under "Old Sales Accounts" below "Indirect Expenses": no sales ledger.
        SideCase{
            "creditNoteDebit", "Credit Note", true, {QStringLiteral("l-sales"), QStringLiteral("l-cgst")}},
        SideCase{"creditNoteCredit", "Credit Note", false, kParties},
        SideCase{"debitNoteDebit", "Debit Note", true, kParties},
        SideCase{
            "debitNoteCredit", "Debit Note", false, {QStringLiteral("l-purchase"), QStringLiteral("l-cgst")}},
        SideCase{"memorandumDebit", "Memorandum", true, kLedgers},
        SideCase{"stockJournalCredit", "Stock Journal", false, kLedgers},
        SideCase{"noTypeDebit", "", true, kLedgers}),
    [](const auto &info) { return std::string(info.param.name); });

// Unlike the entry table, these slots take no side: the draft's type alone decides. The same
// ledgers are asked of a sales draft and a purchase draft, so the lists show what changes with the
// type.
TEST(VoucherLedgerRules, InvoiceSlots)
{
    const VoucherFields sales = withType("Sales");
    const VoucherFields purchase = withType("Purchase");
    const VoucherLedgerRules onSales(sales, form());
    const VoucherLedgerRules onPurchase(purchase, form());
    // A cash sale is an invoice too; branches spelt either way are parties.
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onSales.isInvoicePartyLedger(l); }),
              kCashBank + kParties);
    // "l-old" must stay out although its name and group speak of sales, for its group is not
    // "Sales Accounts" itself.
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onSales.isInvoiceAccountLedger(l); }),
              QStringList{QStringLiteral("l-sales")});
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onPurchase.isInvoiceAccountLedger(l); }),
              QStringList{QStringLiteral("l-purchase")});
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onSales.isDutiesAndTaxesLedger(l); }),
              QStringList{QStringLiteral("l-cgst")});
    // Charges: incomes on a sales invoice, expenses otherwise, and duties either way.
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onSales.isChargeLedgerAllowed(l); }),
              QStringList{QStringLiteral("l-cgst")});
    // "l-old" passes here as an expense by its place on the tree, while the account slot of a
    // sales invoice refuses it.
    EXPECT_EQ(passing([&](const LedgerRow &l) { return onPurchase.isChargeLedgerAllowed(l); }),
              (QStringList{QStringLiteral("l-old"), QStringLiteral("l-cgst"), QStringLiteral("l-roff")}));
}

TEST(VoucherLedgerRules, GroupsAreWholeNamesOnTheTree)
{
    const LedgerRow hdfc = fixtureLedger(QStringLiteral("l-hdfc"));
    // Through the path: its parent is a user group inside "Bank Accounts".
    EXPECT_TRUE(ledgerInAnyReservedGroup(hdfc, {QStringLiteral("Bank Accounts")}, form()));
    // Lower case matches too, so group names are compared without regard to case.
    EXPECT_TRUE(ledgerInAnyReservedGroup(hdfc, {QStringLiteral("branch banks")}, form()));
    // A part of a name is no group.
    EXPECT_FALSE(ledgerInAnyReservedGroup(hdfc, {QStringLiteral("Bank")}, form()));
    EXPECT_FALSE(ledgerInAnyReservedGroup(fixtureLedger(QStringLiteral("l-old")),
                                          {QStringLiteral("Sales Accounts")}, form()));
    // A null name must match nothing. If it counted as a match, a blank entry in a list of groups
    // would let every ledger through.
    EXPECT_FALSE(ledgerInAnyReservedGroup(hdfc, {QString()}, form()));
    // A screen that reads the parent only.
    VoucherEntryPolicy parentOnly = form();
    // The change is made on a copy, so the shared form() policy keeps its tree walk for the other
    // tests.
    parentOnly.groupTree = false;
    // "Bank Accounts" is an ancestor and "Branch Banks" the direct parent, so without the tree
    // only the second is found.
    EXPECT_FALSE(ledgerInAnyReservedGroup(hdfc, {QStringLiteral("Bank Accounts")}, parentOnly));
    EXPECT_TRUE(ledgerInAnyReservedGroup(hdfc, {QStringLiteral("Branch Banks")}, parentOnly));
}

// Three look-ups with different answers to several matches: by name the order of the hints
// decides, firstLedgerUnder takes the earliest row, and onlyLedgerUnder gives none unless exactly
// one ledger fits.
TEST(VoucherLedgerRules, DefaultLookUps)
{
    const QList<LedgerRow> &all = fixtureLedgers();
    EXPECT_EQ(guidOf(ledgerByNameHint(all, {QStringLiteral("round off"), QStringLiteral("Round-off")})),
              QStringLiteral("l-roff"));
    // "Rounding" finds nothing, so the second hint is tried, and its odd capitals still match. The
    // hyphen counts: this reaches "l-roff-dash", where "round off" reached "l-roff".
    EXPECT_EQ(guidOf(ledgerByNameHint(all, {QStringLiteral("Rounding"), QStringLiteral("round-OFF")})),
              QStringLiteral("l-roff-dash"));
    EXPECT_EQ(guidOf(ledgerByNameHint(all, {QStringLiteral("TDS")})), QStringLiteral("(none)"));
    EXPECT_EQ(guidOf(firstLedgerUnder(all, QStringLiteral("Duties & Taxes"), form())),
              QStringLiteral("l-cgst"));
    // firstLedgerUnder has just found "l-cgst" in this group, so no answer here means that further
    // ledgers lie beside it.
    EXPECT_EQ(guidOf(onlyLedgerUnder(all, QStringLiteral("Duties & Taxes"), form())),
              QStringLiteral("(none)"));
    EXPECT_EQ(guidOf(onlyLedgerUnder(all, QStringLiteral("Sundry Creditors"), form())),
              QStringLiteral("l-supplier"));
    EXPECT_EQ(guidOf(onlyLedgerUnder(all, QStringLiteral("Capital Account"), form())),
              QStringLiteral("(none)"));
}

// Both lists are compared by position, so moving a field fails the test as surely as renaming it.
// A key and its label must move together.
TEST(VoucherLedgerRules, EwayFieldsInOrder)
{
    QStringList keys, labels;
    for (const EwayField &f : ewayRequiredFields()) {
        keys << QString::fromLatin1(f.key);
        labels << QString::fromLatin1(f.label);
    }
    EXPECT_EQ(keys, (QStringList{"eway:docType", "eway:subType", "eway:companyGstin", "eway:consignorAddress",
                                 "eway:consignorPlace", "eway:consignorPincode", "eway:fromState",
                                 "eway:consigneeAddress", "eway:consigneePlace", "eway:consigneePincode",
                                 "eway:toState", "eway:transporterId", "eway:distance"}));
    EXPECT_EQ(labels, (QStringList{"Document type", "Sub type", "Company GSTIN", "Consignor address",
                                   "Consignor place", "Consignor pincode", "Shipped from state",
                                   "Consignee address", "Consignee place", "Consignee pincode",
                                   "Shipped to state", "Transporter ID / GSTIN", "Distance (km)"}));
}

TEST(VoucherLedgerRules, EwayInputCountsTheTenFieldsAndOnTheFormTwoMore)
{
    VoucherFields d;
    d.vehicleNo = QStringLiteral("MH12AB1234");
    // With the document type emptied, it cannot be what counts as input, and the vehicle number is
    // left to show that it does not count by itself.
    d.docType.clear();
    EXPECT_FALSE(hasEwayBillInput(d, form()));
    // The transporter's name is input on the form only; the same draft is still without input for
    // the wizard. A distance then counts there too.
    d.transporterName = QStringLiteral("Fast Cargo");
    EXPECT_TRUE(hasEwayBillInput(d, form()));
    EXPECT_FALSE(hasEwayBillInput(d, wizard()));
    d.distance = QStringLiteral("1");
    EXPECT_TRUE(hasEwayBillInput(d, wizard()));
}

struct EwayRequiredCase
{
    const char *name;
    const char *primary;
    const char *place;
    const char *amount;
    bool required;
};

class VoucherLedgerRulesEwayRequired : public ::testing::TestWithParam<EwayRequiredCase>
{
};

TEST_P(VoucherLedgerRulesEwayRequired, OnlyInterStateSalesAboveFiftyThousand)
{
    VoucherFields d = withType(GetParam().primary);
    d.companyState = QStringLiteral("Maharashtra");
    d.placeOfSupply = QString::fromLatin1(GetParam().place);
    d.directAmountText = QString::fromLatin1(GetParam().amount);
    // No tax and no rounding keep the total equal to the typed amount. With rounding on, 50000.01
    // could fall back to 50000 and the case just above the limit would test nothing.
    d.directGstRate = 0;
    d.roundOff = false;
    for (const VoucherEntryPolicy *policy : {&form(), &wizard()})
        EXPECT_EQ(ewayRequired(d, *policy), GetParam().required);
}

// The limit itself is not enough: 50000 needs no e-way bill and 50000.01 does. The other cases lie
// well above it and fail one condition each: the same state, an empty place, or a purchase.
INSTANTIATE_TEST_SUITE_P(
    VoucherLedgerRules, VoucherLedgerRulesEwayRequired,
    ::testing::Values(EwayRequiredCase{"atFiftyThousand", "Sales", "Goa", "50000", false},
                      EwayRequiredCase{"aPaisaAbove", "Sales", "Goa", "50000.01", true},
                      EwayRequiredCase{"withinTheState", "Sales", "Maharashtra", "100000", false},
                      EwayRequiredCase{"noPlace", "Sales", "", "100000", false},
                      EwayRequiredCase{"purchase", "Purchase", "Goa", "100000", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
