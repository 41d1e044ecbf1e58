// The review step's pre-post checks as a table of drafts over the masters fixture, and the summary
// rows that link back to each step.

#include "screens/vouchers/wizard_prechecks.h"
#include "wizard_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace zuvo::test::wizard {

namespace {

using wizard_review::Check;

// Runs preChecks over one small draft per table row and looks up a single check by its label, then
// tests summaryRows on a full sale and a sparse journal. Each row's setUp edits a WizardWorld
// whose draft is already dated, so a row may replace the date. The same fixed moment serves as
// voucher date and as the clock passed to preChecks, which keeps the date rules independent of the
// day the tests run. The verdict is read from the found check's ok flag, not from the wording of
// its label.
const QDateTime kNow(QDate(2025, 11, 20), QTime(10, 0));

enum class Shown
{
    Ok,
    Warning,
    // Absent is about the label, not the flag: the row passes only when no check starts with the
    // given text.
    Absent
};

struct PreCheckCase
{
    // Becomes the test's name suffix through showCase, so it has to be unique in the table and
    // hold only characters googletest accepts in a name.
    const char *name;
    const char *primary;
    // Runs after the world is built and dated, so whatever it sets wins over the defaults.
    std::function<void(WizardWorld &)> setUp;
    QString label; // the line looked for; for Absent, any line starting with it
    Shown shown;
};

std::string showCase(const ::testing::TestParamInfo<PreCheckCase> &info)
{
    return info.param.name;
}

class WizardReview : public ::testing::TestWithParam<PreCheckCase>
{
};

// Sets the draft's party from the masters. With a null gstin the ledger keeps the number it came
// with; a given one replaces it, which lets a row try a length the fixture does not have.
void party(WizardWorld &w, const char *guid, const char *gstin = nullptr)
{
    w.draft.partyLedger = w.ledger(guid);
    if (gstin)
        w.draft.partyLedger->gstin = QString::fromLatin1(gstin);
}

TEST_P(WizardReview, PreChecks)
{
    const PreCheckCase &c = GetParam();
    WizardWorld w(c.primary);
    w.draft.date = kNow;
    c.setUp(w);
    // The list stays in a local because found points into it and is read until the end of the
    // test.
    const QList<Check> checks = wizard_review::preChecks(w.draft, w.masters.rows, policy(), kNow);
    const Check *found = nullptr;
    // Absent matches by prefix, so a row can rule out a whole family such as "E-way" without
    // knowing its wordings. The other two need the exact label. There is no break, so the last
    // match would be the one kept.
    for (const Check &check : checks)
        if (c.shown == Shown::Absent ? check.label.startsWith(c.label) : check.label == c.label)
            found = &check;
    // Collects every check with its flag, so a failed row prints what preChecks returned, not just
    // that a label was not found.
    QStringList all;
    for (const Check &check : checks)
        all.append((check.ok ? QStringLiteral("ok: ") : QStringLiteral("warn: ")) + check.label);
    const std::string listed = all.join(QStringLiteral(" | ")).toStdString();
    if (c.shown == Shown::Absent) {
        EXPECT_EQ(found, nullptr) << listed;
        return;
    }
    // Has to be an ASSERT: the next line dereferences found, which is null when the label did not
    // come up.
    ASSERT_NE(found, nullptr) << listed;
    EXPECT_EQ(found->ok, c.shown == Shown::Ok) << listed;
}

const QString kGstinOk = QStringLiteral("Party GSTIN valid — 15 characters");
const QString kGstinBad = QStringLiteral("Party GSTIN missing or not 15 characters");
const QString kEwayMissing = QStringLiteral("E-way details missing — required above 50,000");

// A sale that meets the e-way conditions: 200 × 1000 = 200,000, well above 50,000, supplied to
// Gujarat by a company in Maharashtra. Rows build on it and change one thing.
void bigInterStateSale(WizardWorld &w)
{
    party(w, "l-tamarind");
    w.draft.placeOfSupply = QStringLiteral("Gujarat");
    w.draft.itemLines = {w.line("s-blue", "200", "1000")};
}

// The GSTIN rows show that only the length counts: 14 and 16 characters warn, while fifteen times
// "x" passes. The date rows count from kNow: one day ahead is fine, two days ahead warns, and
// three years back is fine on a journal.
INSTANTIATE_TEST_SUITE_P(
    Table, WizardReview,
    ::testing::Values(
        PreCheckCase{"Gstin15", "Sales", [](WizardWorld &w) { party(w, "l-kaveri"); }, kGstinOk, Shown::Ok},
        PreCheckCase{"Gstin14", "Sales", [](WizardWorld &w) { party(w, "l-kaveri", "27AAGFK2211L1Z"); }, kGstinBad,
                     Shown::Warning},
        PreCheckCase{"Gstin16", "Sales", [](WizardWorld &w) { party(w, "l-kaveri", "27AAGFK2211L1Z44"); },
                     kGstinBad, Shown::Warning},
        PreCheckCase{"GstinAnyFifteen", "Sales", [](WizardWorld &w) { party(w, "l-kaveri", "xxxxxxxxxxxxxxx"); },
                     kGstinOk, Shown::Ok},
        PreCheckCase{"NoParty", "Sales", [](WizardWorld &) {}, kGstinBad, Shown::Warning},
        PreCheckCase{"OnAccountWithoutName", "Sales",
                     [](WizardWorld &w) {
                         party(w, "l-tamarind");
                         // An On Account bill needs no name. The check comes back under the same
                         // label as in the next row, but with ok true, so label and flag must be
                         // read together.
                         w.draft.billType = QStringLiteral("On Account");
                     },
                     QStringLiteral("Bill-wise reference name missing"), Shown::Ok},
        PreCheckCase{"NewRefWithoutName", "Sales", [](WizardWorld &w) { party(w, "l-tamarind"); },
                     QStringLiteral("Bill-wise reference name missing"), Shown::Warning},
        PreCheckCase{"ReferenceSet", "Sales",
                     [](WizardWorld &w) {
                         party(w, "l-tamarind");
                         // The spaces around the name are dropped in the label, and New Ref
                         // appears there without being set, as the draft's starting bill type.
                         w.draft.billName = QStringLiteral(" INV-7 ");
                     },
                     QStringLiteral("Bill-wise reference set — New Ref INV-7"), Shown::Ok},
        PreCheckCase{"NotBillWise", "Sales", [](WizardWorld &w) { party(w, "l-kaveri"); },
                     QStringLiteral("Bill-wise"), Shown::Absent},
        PreCheckCase{"AmountOnlyReconciles", "Sales",
                     [](WizardWorld &w) {
                         // No item lines are added: the directly entered amount alone is enough to
                         // reconcile.
                         w.draft.amountOnly = true;
                         w.draft.directAmountText = QStringLiteral("1000");
                     },
                     QStringLiteral("Item totals reconcile with ledger amounts"), Shown::Ok},
        PreCheckCase{"ALineWithoutItemDoesNotReconcile", "Sales",
                     [](WizardWorld &w) {
                         ItemLine l = w.line("s-blue", "1", "100");
                         // The line keeps its quantity and rate, so it still has an amount but no
                         // stock item behind it. One such line is enough to warn, although the
                         // other line is complete.
                         l.stockItemGuid.clear();
                         w.draft.itemLines = {w.line("s-red", "1", "100"), l};
                     },
                     QStringLiteral("Item totals reconcile with ledger amounts"), Shown::Warning},
        PreCheckCase{"TwoItemsWithoutHsnMakeOneLine", "Sales",
                     [](WizardWorld &w) {
                         ItemLine a = w.line("s-blue", "1", "100"), b = w.line("s-red", "1", "100");
                         a.hsn.clear();
                         // An HSN of spaces counts as missing, just like an empty one. The binder
                         // between the two has its details and is left out, and both names share
                         // one check in line order.
                         b.hsn = QStringLiteral("  ");
                         w.draft.itemLines = {a, w.line("s-binder", "1", "10"), b};
                     },
                     QStringLiteral("No HSN or GST rate in the item master: Reactive Dye Blue, Reactive Dye Red — "
                                    "Tally will treat this invoice as GST-incomplete"),
                     Shown::Warning},
        PreCheckCase{"AnItemWithoutGstRate", "Sales",
                     [](WizardWorld &w) {
                         ItemLine a = w.line("s-blue", "1", "100");
                         a.cgstRate = a.sgstRate = 0;
                         // With the name gone as well, the label shows "?" in its place. The row
                         // zeroes just the CGST and SGST rates, and that already counts as having
                         // no GST rate.
                         a.stockItemName.clear();
                         w.draft.itemLines = {a};
                     },
                     QStringLiteral("No HSN or GST rate in the item master: ? — Tally will treat this invoice as "
                                    "GST-incomplete"),
                     Shown::Warning},
        PreCheckCase{"InterStateSaleWithoutEway", "Sales", bigInterStateSale, kEwayMissing, Shown::Warning},
        PreCheckCase{"InterStateSaleWithEway", "Sales",
                     [](WizardWorld &w) {
                         // Vehicle number and distance are added on top of the helper's draft, so
                         // the only difference from the row before is the filled e-way details.
                         bigInterStateSale(w);
                         w.draft.vehicleNo = QStringLiteral("MH12AB1234");
                         w.draft.distance = QStringLiteral("420");
                     },
                     QStringLiteral("E-way details filled — generate the bill on the portal"), Shown::Ok},
        PreCheckCase{"IntraStateSaleAsksNoEway", "Sales",
                     [](WizardWorld &w) {
                         bigInterStateSale(w);
                         // Replaces Gujarat after the helper ran. Lower case and a trailing space
                         // still match the company's state, so the supply is intra-state and no
                         // e-way check appears despite the 200,000.
                         w.draft.placeOfSupply = QStringLiteral("maharashtra ");
                     },
                     QStringLiteral("E-way"), Shown::Absent},
        PreCheckCase{"Tomorrow", "Sales", [](WizardWorld &w) { w.draft.date = kNow.addDays(1); },
                     QStringLiteral("Voucher date 21-Nov-2025"), Shown::Ok},
        PreCheckCase{"TwoDaysAhead", "Sales", [](WizardWorld &w) { w.draft.date = kNow.addDays(2); },
                     QStringLiteral("Voucher date 22-Nov-2025"), Shown::Warning},
        PreCheckCase{"LongAgo", "Journal", [](WizardWorld &w) { w.draft.date = kNow.addYears(-3); },
                     QStringLiteral("Voucher date 20-Nov-2022"), Shown::Ok},
        PreCheckCase{"CrWithinHalfAPaisa", "Journal",
                     [](WizardWorld &w) {
                         w.draft.entries[0].amountText = QStringLiteral("1000");
                         // The difference is 1000 - 999.996 = 0.004, under half a paisa, so the
                         // totals count as equal.
                         w.draft.entries[1].amountText = QStringLiteral("999.996");
                     },
                     QStringLiteral("Debit and Credit totals match"), Shown::Ok},
        PreCheckCase{"CrAPaisaShort", "Journal",
                     [](WizardWorld &w) {
                         w.draft.entries[0].amountText = QStringLiteral("1000");
                         // A whole paisa, 1000 - 999.99 = 0.01, is already a mismatch.
                         w.draft.entries[1].amountText = QStringLiteral("999.99");
                     },
                     QStringLiteral("Debit and Credit totals do not match"), Shown::Warning},
        PreCheckCase{"AccountingHasNoInvoiceChecks", "Journal", [](WizardWorld &) {}, QStringLiteral("Party GSTIN"),
                     Shown::Absent}),
    showCase);

TEST(WizardReviewSummary, OneRowPerStepOfTheFlow)
{
    WizardWorld w("Sales");
    // Cleared first so that the type can only come from the loop below. If the masters had no GST
    // TAX INVOICE, the first row's text would fail.
    w.draft.voucherType = std::nullopt;
    for (const VoucherTypeRow &t : w.masters.rows.voucherTypes)
        if (t.name == QLatin1String("GST TAX INVOICE"))
            w.draft.voucherType = t;
    w.draft.date = kNow;
    w.draft.reference = QStringLiteral(" PO-4 ");
    party(w, "l-tamarind");
    w.draft.billName = QStringLiteral("INV-1");
    w.draft.itemLines = {w.line("s-blue", "2.5", "100")};
    const auto rows = wizard_review::summaryRows(w.draft, w.masters.rows, policy());
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].text.toStdString(),
              "GST TAX INVOICE   ·   20-Nov-2025   ·   No. automatic   ·   Ref PO-4");
    EXPECT_EQ(rows[1].text.toStdString(),
              "Tamarind Stores   ·   24AAKCT4821M1Z6   ·   Maharashtra   ·   Bill ref \"INV-1\" (New Ref)");
    EXPECT_EQ(rows[2].text.toStdString(), "Reactive Dye Blue  2.500 kg @ 100.00 = 250.00");
    // 250.00 at 9% CGST plus 9% SGST gives 45.00. The invoice comes to 295.00, already a whole
    // rupee, so the round-off shows a dash.
    EXPECT_EQ(rows[3].text.toStdString(), "CGST + SGST on 250.00 = 45.00   ·   Round off —");
    EXPECT_EQ(rows[4].title.toStdString(), "Dispatch & e-way");
    EXPECT_EQ(rows[4].text.toStdString(), "E-way block empty");

    WizardWorld j("Journal");
    j.draft.date = kNow;
    // Only the debit entry is filled. The credit entry still gets its line, with a dash for the
    // ledger and one for the amount.
    j.draft.entries[0].ledgerGuid = QStringLiteral("l-cash");
    j.draft.entries[0].amountText = QStringLiteral("500");
    const auto lines = wizard_review::summaryRows(j.draft, j.masters.rows, policy());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text.toStdString(), "Journal   ·   20-Nov-2025");
    // Both entries share one summary row, separated by a line break; a journal has just two rows.
    EXPECT_EQ(lines[1].text.toStdString(), "Dr  Cash  500.00\nCr  —  —");
}

} // namespace

} // namespace zuvo::test::wizard
