// The wizards' step issues over the masters fixture, under the phone's policy beside the desktop
// wizard's where the two differ; the categories and preferred voucher types; the phone's load.

#include "services/voucher_entry/voucher_totals.h"
#include "services/voucher_entry/voucher_wizard_steps.h"
#include "voucher_entry_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::test::voucher_entry;

namespace {

// Hands back the one shared policy by reference. The case table stores policy addresses, and the
// worlds and checkers below take the same object, so it has to outlive them all.
const VoucherEntryPolicy &phonePolicy()
{
    return VoucherEntryPolicy::mobileWizard();
}

// Supplies the loaded masters and two starting drafts. Each test builds its own world, and drafts
// are returned by value, so an edit in one case cannot reach another.
struct StepsWorld
{
    // Built under the phone's policy even for the desktop rows of the table. Those rows swap the
    // policy given to the step checker alone, so a differing message comes from the checks and not
    // from the load.
    LoadedMasters masters = built(mastersReply(), phonePolicy());

    LedgerRow row(const char *guid) const
    {
        // Dereferenced without a test, so the GUID must be one of the fixture's ledgers.
        return *ledgerByGuid(masters.rows.ledgers, QString::fromLatin1(guid));
    }

    // A sale with cash as party and no item lines, which is what the no_items row relies on. A
    // case adds the lines it needs and then breaks one thing.
    WizardDraft sale() const
    {
        WizardDraft d;
        // The masters go in first and the explicit choices after, so the choices stand whatever
        // the load prefilled. The company GSTIN is left as the masters gave it, and the e-way
        // cases depend on that.
        masters.applyTo(d, phonePolicy());
        d.remoteId = QStringLiteral("abcdef01-0000-4000-8000-000000000000");
        d.voucherType = typeRow("Sales");
        d.partyLedger = row("l-cash");
        d.salesLedger = row("l-sales");
        d.roundOffLedger = row("l-roff");
        return d;
    }
    WizardDraft journal(const char *primary) const
    {
        WizardDraft d;
        masters.applyTo(d, phonePolicy());
        d.voucherType = typeRow(primary);
        return d;
    }
};

// One row of the table. The draft is a function of the world rather than a value, so the masters
// are not loaded until the row's test runs.
struct IssueCase
{
    const char *name;
    std::function<WizardDraft(const StepsWorld &)> draft;
    // An index whose meaning follows the voucher's flow: 1 is the party step for a sale but the
    // ledger lines for a payment or journal.
    int step;
    const char *message; // nullptr: no issue
    QStringList keys;
    // The default lets phone rows end at their keys; only the desktop rows name a policy.
    const VoucherEntryPolicy *policy = &VoucherEntryPolicy::mobileWizard();
};

class MobileWizardRulesIssues : public ::testing::TestWithParam<IssueCase>
{
};

TEST_P(MobileWizardRulesIssues, FirstProblemOfTheStep)
{
    const StepsWorld w;
    const WizardDraft d = GetParam().draft(w);
    // The answer is a single optional issue, so a draft with several problems also pins which of
    // them is reported first.
    const auto issue = VoucherWizardSteps(d, w.masters.rows, *GetParam().policy).issueFor(GetParam().step);
    if (!GetParam().message) {
        // GoogleTest evaluates the streamed text only on failure, that is when there is an issue,
        // so the empty optional is not dereferenced.
        EXPECT_FALSE(issue) << issue->message.toStdString();
        return;
    }
    // ASSERT rather than EXPECT, because the next lines dereference the issue and must not run
    // without one.
    ASSERT_TRUE(issue);
    // Messages hold long dashes, which are several bytes in UTF-8, so fromLatin1 would garble
    // them.
    EXPECT_EQ(issue->message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(issue->keys, GetParam().keys);
}

// Three lines that each lack both quantity and rate, six gaps in all. The phone names two and adds
// "+4 more", the desktop names three and adds "+3 more"; the keys list all six in both.
WizardDraft threeBareLines(const StepsWorld &w)
{
    WizardDraft d = w.sale();
    // Empty, zero and negative quantities all count as missing, and so does a rate that is not a
    // number. Item and godown are filled, so neither shows up among the keys.
    d.itemLines = {widgetLine("", ""), widgetLine("0", "x"), widgetLine("-1", "")};
    return d;
}

WizardDraft payment(const StepsWorld &w, const char *drLedger, const char *dr, const char *cr)
{
    WizardDraft d = w.journal("Payment");
    d.entries[0].ledgerGuid = QString::fromLatin1(drLedger);
    d.entries[0].amountText = QString::fromLatin1(dr);
    d.entries[1].ledgerGuid = QStringLiteral("l-hdfc");
    d.entries[1].amountText = QString::fromLatin1(cr);
    return d;
}

// The sale rows walk steps 0 to 4; the payment and journal rows after them use the shorter flow,
// where 1 is the ledger lines and 2 the review. Row names become test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MobileWizardRules, MobileWizardRulesIssues,
    ::testing::Values(
        IssueCase{"no_type", [](const StepsWorld &w) { WizardDraft d = w.sale(); d.voucherType.reset(); return d; },
                  0, "Voucher type is required.", {"type"}},
        IssueCase{"manual_number",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // The second argument makes the type number its vouchers manually, which is
                      // what makes the number compulsory.
                      d.voucherType = typeRow("Sales", "Manual");
                      // Two spaces, to show that a number of blanks alone counts as none.
                      d.voucherNo = QStringLiteral("  ");
                      return d;
                  },
                  0, "Voucher no. is required.", {"vno"}},
        IssueCase{"no_party", [](const StepsWorld &w) { WizardDraft d = w.sale(); d.partyLedger.reset(); return d; },
                  1, "Party ledger is required.", {"party"}},
        IssueCase{"party_not_a_party",
                  [](const StepsWorld &w) { WizardDraft d = w.sale(); d.partyLedger = w.row("l-roff"); return d; }, 1,
                  "Party ledger must be Debtor, Creditor, Branch, Cash or Bank.", {}},
        IssueCase{"billwise_party_needs_a_name",
                  [](const StepsWorld &w) { WizardDraft d = w.sale(); d.partyLedger = w.row("l-asha"); return d; }, 1,
                  "Reference name is required.", {"billName"}},
        IssueCase{"on_account_needs_no_name",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      d.partyLedger = w.row("l-asha");
                      // The same bill-wise party as in the row above, where the name was demanded;
                      // the On Account type lifts that demand.
                      d.billType = QString::fromLatin1(kOnAccount);
                      return d;
                  },
                  1, nullptr, {}},
        IssueCase{"no_items", [](const StepsWorld &w) { return w.sale(); }, 2,
                  "Add at least one item — or switch to Amount only.", {}},
        IssueCase{"three_bare_lines", threeBareLines, 2, "Required: Line 1 — Qty, Line 1 — Rate +4 more.",
                  {"item:0:qty", "item:0:rate", "item:1:qty", "item:1:rate", "item:2:qty", "item:2:rate"}},
        // The desktop wizard names three labels before counting.
        IssueCase{"three_bare_lines_desktop", threeBareLines, 2,
                  "Required: Line 1 — Qty, Line 1 — Rate, Line 2 — Qty +3 more.",
                  {"item:0:qty", "item:0:rate", "item:1:qty", "item:1:rate", "item:2:qty", "item:2:rate"},
                  &VoucherEntryPolicy::desktopWizard()},
        IssueCase{"amount_only_leaves_lines_alone",
                  [](const StepsWorld &w) {
                      WizardDraft d = threeBareLines(w);
                      // The six gaps are still in the draft, but with amountOnly set the step
                      // looks at the direct amount instead of the lines.
                      d.amountOnly = true;
                      d.directAmountText = QStringLiteral("10");
                      return d;
                  },
                  2, nullptr, {}},
        IssueCase{"amount_only_without_amount",
                  [](const StepsWorld &w) { WizardDraft d = w.sale(); d.amountOnly = true; return d; }, 2,
                  "Amount is required.", {"directAmount"}},
        IssueCase{"unknown_godown",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      d.itemLines = {widgetLine("1", "10")};
                      // A GUID that is filled in but matches no godown of the masters is reported
                      // just like an empty one.
                      d.itemLines[0].godownGuid = QStringLiteral("gd-gone");
                      d.itemLines[0].stockItemGuid.clear();
                      return d;
                  },
                  2, "Required: Line 1 — Item, Line 1 — Godown.", {"item:0:stock", "item:0:godown"}},
        IssueCase{"tax_ledgers_missing",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // A taxed line within the state, so CGST and SGST ledgers are needed and
                      // IGST is not. With the sales ledger that makes three gaps: two are named
                      // and one is counted.
                      d.itemLines = {widgetLine("1", "100")};
                      d.salesLedger.reset();
                      d.cgstLedger.reset();
                      d.sgstLedger.reset();
                      return d;
                  },
                  3, "Required: Sales ledger, CGST ledger +1 more.", {"salesLedger", "cgst", "sgst"}},
        IssueCase{"no_gst_needs_no_tax_ledger",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      d.itemLines = {widgetLine("1", "100")};
                      // With every rate at zero there is no tax to post, so the ledgers removed
                      // below are not missed.
                      d.itemLines[0].cgstRate = d.itemLines[0].sgstRate = d.itemLines[0].igstRate = 0;
                      d.cgstLedger.reset();
                      d.sgstLedger.reset();
                      return d;
                  },
                  3, nullptr, {}},
        // Whole group names: "Old Sales Accounts" under Indirect Expenses is no sales account.
        IssueCase{"sales_ledger_outside_sales",
                  [](const StepsWorld &w) { WizardDraft d = w.sale(); d.salesLedger = w.row("l-old"); return d; }, 3,
                  "Sales ledger must be under Sales Accounts.", {}},
        IssueCase{"round_off_0_004_needs_no_ledger",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // The total is 0.004 away from a whole rupee, less than a paisa, so there is
                      // nothing to post to the missing ledger.
                      d.itemLines = {widgetLine("1", "100.004")};
                      // Tax would change the fraction under test. The IGST rate can stay, since a
                      // sale within the state does not use it.
                      d.itemLines[0].cgstRate = d.itemLines[0].sgstRate = 0;
                      d.roundOffLedger.reset();
                      return d;
                  },
                  3, nullptr, {}},
        IssueCase{"round_off_0_40_needs_a_ledger",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // Here 0.40 is left over from the whole rupee, a real amount that needs a
                      // ledger.
                      d.itemLines = {widgetLine("1", "100.40")};
                      d.itemLines[0].cgstRate = d.itemLines[0].sgstRate = 0;
                      d.roundOffLedger.reset();
                      return d;
                  },
                  3, "Round-off ledger is required.", {"roundoff"}},
        IssueCase{"charge_without_ledger_or_amount",
                  [](const StepsWorld &w) { WizardDraft d = w.sale(); d.chargeLines = {ChargeLine(false)}; return d; },
                  3, "Required: Charge 1 — Ledger, Charge 1 — Amount.", {"charge:0:ledger", "charge:0:amount"}},
        IssueCase{"eway_prefilled_only", [](const StepsWorld &w) { return w.sale(); }, 4, nullptr, {}},
        IssueCase{"eway_consignor_place_only",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // Takes out the GSTIN the masters prefilled. Of the eleven e-way fields only
                      // the consignor place is then filled, so ten are missing: two named and
                      // eight counted.
                      d.companyGstinText.clear();
                      d.consignorPlace = QStringLiteral("Pune");
                      return d;
                  },
                  4, "Required: Company GSTIN, Consignor address +8 more.",
                  {"eway:companyGstin", "eway:consignorAddress", "eway:consignorPincode", "eway:fromState",
                   "eway:consigneeAddress", "eway:consigneePlace", "eway:consigneePincode", "eway:toState",
                   "eway:transporterId", "eway:distance"}},
        IssueCase{"eway_consignor_place_with_company_gstin",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // The prefilled GSTIN asks for nothing alone, as eway_prefilled_only shows.
                      // One typed field makes the rest compulsory, and the GSTIN then counts as
                      // filled, leaving nine: two named and seven counted.
                      d.consignorPlace = QStringLiteral("Pune");
                      return d;
                  },
                  4, "Required: Consignor address, Consignor pincode +7 more.",
                  {"eway:consignorAddress", "eway:consignorPincode", "eway:fromState", "eway:consigneeAddress",
                   "eway:consigneePlace", "eway:consigneePincode", "eway:toState", "eway:transporterId",
                   "eway:distance"}},
        IssueCase{"eway_five_digit_pincode",
                  [](const StepsWorld &w) {
                      WizardDraft d = w.sale();
                      // Fills eight fields through pointers into this draft. With the prefilled
                      // GSTIN and the two pincodes below, all eleven hold something, so the
                      // missing-field check has nothing to say and the pincode format is reached.
                      for (QString *f : {&d.consignorAddress, &d.consignorPlace, &d.fromState, &d.consigneeAddress,
                                         &d.consigneePlace, &d.toState, &d.transporterId, &d.distance})
                          *f = QStringLiteral("x");
                      d.consignorPincode = QStringLiteral("41100");
                      // Six characters but not six digits, so this pincode is wrong too; the issue
                      // still names the consignor's, which comes first.
                      d.consigneePincode = QStringLiteral("4110AB");
                      return d;
                  },
                  4, "Consignor pincode must be 6 digits.", {}},
        IssueCase{"payment_debits_cash", [](const StepsWorld &w) { return payment(w, "l-cash", "100", "100"); }, 1,
                  "Debit ledger \"Cash\" is not allowed for Payment.", {}},
        IssueCase{"unbalanced_lines",
                  [](const StepsWorld &w) { return payment(w, "l-roff", "100000", "99000"); }, 1,
                  "Debit and Credit must match — difference 1,000.00.", {}},
        IssueCase{"unbalanced_lines_desktop",
                  [](const StepsWorld &w) { return payment(w, "l-roff", "100000", "99000"); }, 1,
                  "Debit and Credit totals must match — difference 1,000.00.", {},
                  &VoucherEntryPolicy::desktopWizard()},
        IssueCase{"balanced_to_half_a_paisa",
                  [](const StepsWorld &w) { return payment(w, "l-roff", "100.004", "100"); }, 1, nullptr, {}},
        IssueCase{"line_gaps",
                  [](const StepsWorld &w) {
                      WizardDraft d = payment(w, "", "abc", "100");
                      d.entries[1].ledgerGuid = QStringLiteral("l-asha");
                      d.voucherType = typeRow("Journal");
                      return d;
                  },
                  1, "Required: Line 1 — Ledger, Line 1 — Amount +1 more.",
                  {"entry:0:ledger", "entry:0:amount", "entry:1:billName"}},
        IssueCase{"only_debit_lines",
                  [](const StepsWorld &w) {
                      WizardDraft d = payment(w, "l-roff", "100", "100");
                      d.voucherType = typeRow("Journal");
                      d.entries[1].ledgerGuid = QStringLiteral("l-old");
                      // Both lines are now debits, 200 against nothing. The missing side is
                      // reported rather than the difference.
                      d.entries[1].isDebit = true;
                      return d;
                  },
                  1, "At least one Credit line is required.", {}},
        IssueCase{"review_has_none", [](const StepsWorld &w) { return w.journal("Journal"); }, 2, nullptr, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The voucher type decides between the six steps of an inventory voucher and the three of an
// accounting one, and the category decides when no type is chosen.
TEST(MobileWizardRules, StepListsFollowTheKind)
{
    const StepsWorld w;
    WizardDraft d = w.sale();
    EXPECT_EQ(VoucherWizardSteps(d, w.masters.rows, phonePolicy()).stepCount(), 6);
    d.voucherType = typeRow("Journal");
    EXPECT_EQ(VoucherWizardSteps(d, w.masters.rows, phonePolicy()).stepCount(), 3);
    d.voucherType.reset();
    // Lower case on purpose: the category is matched whatever its case.
    d.category = QStringLiteral("purchase");
    EXPECT_EQ(VoucherWizardSteps(d, w.masters.rows, phonePolicy()).stepCount(), 6)
        << "the category stands in";
    // The draft still has no type here, so this is the last of the six steps that the category
    // gave.
    EXPECT_EQ(QString::fromUtf8(VoucherWizardSteps(d, w.masters.rows, phonePolicy()).steps().last().hint),
              QStringLiteral("Last look before it goes to the desktop queue."));
}

// Categories come from the primary types, not the names, and each appears once however many types
// share it.
TEST(MobileWizardRules, CategoriesAndPreferredTypes)
{
    QList<VoucherTypeRow> types;
    for (const auto &[name, primary] :
         std::initializer_list<std::pair<const char *, const char *>>{{"Sales", "Sales"},
                                                                      {"GST Tax Invoice", "Sales"},
                                                                      {"Tax Invoice 2", "Sales"},
                                                                      {"Stock Memo", "Memorandum"},
                                                                      {"Journal", "Journal"},
                                                                      {"Bank Payment", " Payment "},
                                                                      {"Purchase", "Purchase"},
                                                                      {"GST Purchase", "Purchase"},
                                                                      {"Attendance", "Attendance"}}) {
        VoucherTypeRow t = typeRow(name);
        // Overwrites whatever primary typeRow gave, so that names and primaries differ. The blanks
        // around " Payment " check that the primary is trimmed.
        t.primaryType = QString::fromLatin1(primary);
        types << t;
    }
    // Sales, Purchase, Payment and Journal keep a set order. The other two follow alphabetically:
    // Memorandum stands before Attendance in the input but after it here.
    EXPECT_EQ(VoucherWizardSteps::categories(types),
              QStringList({"Sales", "Purchase", "Payment", "Journal", "Attendance", "Memorandum"}));
    // Plain "Sales" comes first in the list, so this choice is made by preference and not by
    // position.
    EXPECT_EQ(VoucherWizardSteps::firstVoucherTypeFor(types, QStringLiteral("Sales"))->name,
              QStringLiteral("GST Tax Invoice"));
    EXPECT_EQ(VoucherWizardSteps::firstVoucherTypeFor(types, QStringLiteral("purchase"))->name,
              QStringLiteral("GST Purchase"));
    EXPECT_EQ(VoucherWizardSteps::firstVoucherTypeFor(types, QStringLiteral("Journal"))->name,
              QStringLiteral("Journal"));
    // No type has this primary, so the result is empty. The calls above dereference theirs because
    // the list holds a match.
    EXPECT_FALSE(VoucherWizardSteps::firstVoucherTypeFor(types, QStringLiteral("Contra")));
}

// Whole numbers lose their decimals. Otherwise a quantity is padded to three places and a rate to
// two, so 2.5 reads 2.500 as a quantity and 2.50% as a rate.
TEST(MobileWizardRules, QuantityAndRateTexts)
{
    EXPECT_EQ(VoucherWizardSteps::quantityText(2), QStringLiteral("2"));
    EXPECT_EQ(VoucherWizardSteps::quantityText(2.5), QStringLiteral("2.500"));
    EXPECT_EQ(VoucherWizardSteps::rateText(18), QStringLiteral("18%"));
    EXPECT_EQ(VoucherWizardSteps::rateText(2.5), QStringLiteral("2.50%"));
}

// The phone's load: its own no-company sentence, the company GSTIN from the masters only (a
// "Not Applicable" one leaves the e-way field alone), the company GUID kept for the queue.
TEST(MobileWizardRules, PhoneLoad)
{
    // The world holds the selected company, the masters reply and the local row. Each load runs
    // against their state at that moment, so the edits below must come before the load they are
    // meant for.
    LoaderWorld world;
    world.selectedGuid = std::nullopt;
    EXPECT_EQ(world.load(phonePolicy()).error, QStringLiteral("No company selected. Pick a company first."));

    world.selectedGuid = QStringLiteral("co-1");
    // Removed so that the gstin entry set next is the one the load has to judge.
    world.reply["company"].erase("gsttin");
    world.reply["company"]["gstin"] = "Not Applicable";
    SqlRow local;
    // A filled local GSTIN, so that any fall-back to it would show up in the drafts below.
    local.insert(QStringLiteral("gstin"), QStringLiteral("27LOCAL0000X1Z1"));
    world.localRow = local;
    const MastersLoadResult phone = world.load(phonePolicy());
    ASSERT_TRUE(phone.masters) << phone.error.toStdString();
    EXPECT_EQ(phone.masters->companyGuid, QStringLiteral("co-1"));
    WizardDraft d;
    // Text already in the field shows that applyTo does not blank it when the masters have no
    // GSTIN to give.
    d.companyGstinText = QStringLiteral("typed");
    phone.masters->applyTo(d, phonePolicy());
    EXPECT_EQ(d.companyGstinText, QStringLiteral("typed"));
    // A draft with nothing typed would take on the local GSTIN if the phone ever used it.
    WizardDraft blank;
    phone.masters->applyTo(blank, phonePolicy());
    EXPECT_EQ(blank.companyGstinText, QString()) << "no fall-back to the local companies row";
    // Shows that applyTo did fill this draft, so the empty GSTIN above is not just a draft left
    // untouched.
    EXPECT_EQ(blank.placeOfSupply, QStringLiteral("Maharashtra"));

    const MastersLoadResult desktop = world.load(VoucherEntryPolicy::desktopWizard());
    ASSERT_TRUE(desktop.masters);
    EXPECT_FALSE(desktop.masters->companyGstin) << "Not Applicable is no GSTIN, and the masters' value wins";
}

} // namespace
