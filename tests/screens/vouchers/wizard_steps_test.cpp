// The rules of the wizard's items, taxes and charges, and ledger lines steps over the masters
// fixtures: the item line dialog's search, prefill and checks, the table texts, the GST rows per
// rate, a charge's effect on a sale and a purchase, and what picking a ledger for a line fills in.

#include "print_text.h"
#include "screens/vouchers/wizard_item_dialog_state.h"
#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "wizard_fixture.h"

#include <QAbstractItemModelTester>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace zuvo::test::wizard {

namespace {

using namespace zuvo::wizard_rules;

// Tests the step rules in two ways. The item dialog is driven as a user would: open it on a draft
// and masters, choose an item and godown, type quantity and rate, confirm, and then write the line
// into the draft. The tax, charge and ledger rules are plain functions called on a draft, with
// results compared as the texts shown on screen or, for the tax table, as whole paise against the
// amounts posted. This helper swaps stock and godowns in its own copy of the masters, leaving the
// fixture's set as it was.
VoucherMasterSet withStock(VoucherMasterSet rows, QList<StockRow> stock, QList<GodownRow> godowns)
{
    rows.stockItems = std::move(stock);
    rows.godowns = std::move(godowns);
    return rows;
}

// Builds a stock item whose rates agree with each other, 9 + 9 = 18. An mrp of 0 stands for an
// item without a price.
StockRow stockRow(const char *guid, const char *name, double mrp)
{
    StockRow s;
    s.stockItemGuid = QString::fromLatin1(guid);
    s.name = QString::fromLatin1(name);
    s.unit = QStringLiteral("Nos");
    s.hsn = QStringLiteral("8471");
    s.cgstRate = s.sgstRate = 9;
    s.igstRate = 18;
    s.mrpRate = mrp;
    return s;
}

TEST(WizardItemsStep, TheDialogOverNoStockItemsShowsTheNoMatchTextAndCannotBeConfirmed)
{
    WizardWorld w;
    WizardItemDialogState dialog;
    // Attached before the first open so that it also watches the model being filled. Fatal mode
    // aborts the run on a broken model signal or index. Being declared after the dialog, it is
    // destroyed first.
    QAbstractItemModelTester tester(dialog.matches(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.open(w.draft, withStock(w.masters.rows, {}, w.masters.rows.godowns), true, -1);
    EXPECT_FALSE(dialog.editing());
    EXPECT_FALSE(dialog.hasMatches());
    EXPECT_EQ(dialog.noMatchText(), QStringLiteral("Nothing matches \"\"."));
    EXPECT_EQ(dialog.confirm(), QStringLiteral("Item is required."));
    dialog.setSearchText(QStringLiteral("  Widget "));
    // The message quotes the text as it is searched for, trimmed and in lower case, not as it was
    // typed.
    EXPECT_EQ(dialog.noMatchText(), QStringLiteral("Nothing matches \"widget\"."));
}

TEST(WizardItemsStep, ANewLinesDialogPreselectsTheOnlyGodown)
{
    WizardWorld w;
    const GodownRow only{QStringLiteral("gd-only"), QStringLiteral("Only Godown")};
    WizardItemDialogState dialog;
    dialog.open(w.draft, withStock(w.masters.rows, w.masters.rows.stockItems, {only}), true, -1);
    EXPECT_EQ(dialog.godownName(), QStringLiteral("Only Godown"));
    // Opening the same dialog again drops the earlier preselection. With two godowns there is no
    // obvious choice, so the field stays empty and confirm would ask for one.
    dialog.open(w.draft, w.masters.rows, true, -1); // two godowns
    EXPECT_EQ(dialog.godownName(), QString());
}

TEST(WizardItemsStep, SearchMatchesNameOrHsnAndShowsTheSupplysRate)
{
    WizardWorld w;
    WizardItemDialogState dialog;
    dialog.open(w.draft, w.masters.rows, false, -1);
    EXPECT_EQ(dialog.matches()->rowCount(), w.masters.rows.stockItems.size());
    // Matches inside the HSN 390690, which does not start with it, so the search looks for the
    // text anywhere in the code.
    dialog.setSearchText(QStringLiteral("3906"));
    ASSERT_EQ(dialog.matches()->rowCount(), 1);
    EXPECT_EQ(dialog.matches()->at(0)->label, QStringLiteral("Printing Binder"));
    EXPECT_EQ(dialog.matches()->at(0)->subtitle, QStringLiteral("Ltr  ·  HSN 390690  ·  GST 12%"));
    // Upper-case input finds both reactive dyes, so names are compared without regard to case.
    dialog.setSearchText(QStringLiteral("REACTIVE"));
    EXPECT_EQ(dialog.matches()->rowCount(), 2);
}

TEST(WizardItemsStep, ChoosingAnItemPrefillsOnlyEmptyFields)
{
    WizardWorld w;
    const VoucherMasterSet rows = withStock(
        w.masters.rows, {stockRow("s-a", "Alpha", 99.5), stockRow("s-b", "Beta", 0)}, w.masters.rows.godowns);
    WizardItemDialogState dialog;
    dialog.open(w.draft, rows, true, -1);
    dialog.chooseMatch(0);
    // The rate is filled from the MRP with two decimals, 99.5 becoming 99.50, and the quantity
    // starts at 1.
    EXPECT_EQ(dialog.rateText(), QStringLiteral("99.50"));
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("1"));

    dialog.open(w.draft, rows, true, -1);
    // Without an MRP the rate stays empty instead of showing 0.00, so the user has to enter one.
    // The quantity is still filled.
    dialog.chooseMatch(1); // MRP 0
    EXPECT_EQ(dialog.rateText(), QString());
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("1"));

    dialog.open(w.draft, rows, true, -1);
    // Typed before the item is chosen, so chooseMatch finds both fields filled and leaves them
    // alone, although the item has an MRP of 99.50.
    dialog.setQtyText(QStringLiteral("4"));
    dialog.setRateText(QStringLiteral("12"));
    dialog.chooseMatch(0);
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("4"));
    EXPECT_EQ(dialog.rateText(), QStringLiteral("12"));
    dialog.changeItem();
    EXPECT_FALSE(dialog.itemChosen());
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("4")) << "changing the item keeps what was typed";
}

// Each failing row gets exactly one thing wrong and expects the message for that field; an empty
// message means the line is complete. A lone "." is reported like a quantity of 0, and "0.000"
// counts as no rate.
TEST(WizardItemsStep, ConfirmChecksInOrder)
{
    struct Case
    {
        const char *name;
        bool pick;
        int godown; // -1: none chosen
        const char *qty;
        const char *rate;
        const char *message;
    };
    const Case cases[] = {
        {"no item", false, 0, "1", "1", "Item is required."},
        {"no godown", true, -1, "1", "1", "Godown is required."},
        {"zero quantity", true, 0, "0", "10", "Quantity is required."},
        {"unreadable quantity", true, 0, ".", "10", "Quantity is required."},
        {"zero rate", true, 0, "2", "0.000", "Rate is required."},
        {"complete", true, 0, "2.5", "10", ""},
    };
    WizardWorld w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so no choice or text carries over from the one before.
        WizardItemDialogState dialog;
        dialog.open(w.draft, w.masters.rows, true, -1);
        if (c.pick)
            dialog.chooseMatch(0);
        // The fixture has two godowns, so nothing is preselected and skipping this call really
        // leaves the godown empty.
        if (c.godown >= 0)
            dialog.chooseGodown(c.godown);
        dialog.setQtyText(QString::fromLatin1(c.qty));
        dialog.setRateText(QString::fromLatin1(c.rate));
        EXPECT_EQ(dialog.confirm(), QString::fromLatin1(c.message));
    }
}

TEST(WizardItemsStep, TheLineAmountStripAndTheFieldsFilter)
{
    WizardWorld w;
    WizardItemDialogState dialog;
    dialog.open(w.draft, w.masters.rows, true, -1);
    dialog.chooseMatch(0);
    dialog.setQtyText(QStringLiteral("2.5"));
    dialog.setRateText(QStringLiteral("1000"));
    // A fractional quantity is written with three decimals and a whole one with none, as the "3"
    // below shows. The formula has no thousands separator, while the amount, 2.5 × 1000 =
    // 2,500.00, does.
    EXPECT_EQ(dialog.lineAmountFormula(), QStringLiteral("2.500 × 1000.00"));
    EXPECT_EQ(dialog.lineAmount(), QStringLiteral("2,500.00"));
    dialog.setQtyText(QStringLiteral("3"));
    EXPECT_EQ(dialog.lineAmountFormula(), QStringLiteral("3 × 1000.00"));
    // The field drops the letter and cuts after three decimals without rounding: 1.23456 becomes
    // 1.234, where rounding would give 1.235.
    dialog.setQtyText(QStringLiteral("1.23456x"));
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("1.234"));
    // The unit in the label is that of the chosen item.
    EXPECT_EQ(dialog.qtyLabel(), QStringLiteral("Quantity (kg)"));
}

TEST(WizardItemsStep, EditingReReadsTheItemMasterAndEveryOpeningResetsTheFields)
{
    WizardWorld w;
    WizardItemDialogState dialog;
    dialog.open(w.draft, w.masters.rows, true, -1);
    dialog.chooseMatch(0);
    dialog.chooseGodown(1);
    dialog.setQtyText(QStringLiteral("2.5"));
    dialog.setRateText(QStringLiteral("40"));
    ASSERT_EQ(dialog.confirm(), QString());
    // Confirm only checks the fields; this call changes the draft. It appends when the dialog was
    // opened with -1 and replaces the line when opened with an index.
    dialog.writeInto(w.draft);
    ASSERT_EQ(w.draft.itemLines.size(), 1);
    EXPECT_EQ(w.draft.itemLines[0].godownGuid, QStringLiteral("gd-bhiwandi"));
    EXPECT_EQ(w.draft.itemLines[0].quantityText, QStringLiteral("2.5"));

    // The master changes its HSN and rates; a line edited and saved unchanged takes them.
    VoucherMasterSet changed = w.masters.rows;
    // Changes only the copy, since a Qt list detaches when it is written to. The fixture's masters
    // keep the old values for the openings further down.
    changed.stockItems[0].hsn = QStringLiteral("999999");
    changed.stockItems[0].cgstRate = changed.stockItems[0].sgstRate = 2.5;
    changed.stockItems[0].igstRate = 5;
    // Emptied on the line so that the HSN found after saving can only have come from the changed
    // master.
    w.draft.itemLines[0].hsn.clear();
    dialog.open(w.draft, changed, true, 0);
    EXPECT_TRUE(dialog.editing());
    EXPECT_TRUE(dialog.itemChosen());
    // Stored texts come back formatted when a line is edited: "2.5" as 2.500 and "40" as 40.00.
    EXPECT_EQ(dialog.qtyText(), QStringLiteral("2.500"));
    EXPECT_EQ(dialog.rateText(), QStringLiteral("40.00"));
    ASSERT_EQ(dialog.confirm(), QString());
    dialog.writeInto(w.draft);
    ASSERT_EQ(w.draft.itemLines.size(), 1) << "an edit replaces its line";
    EXPECT_EQ(w.draft.itemLines[0].hsn, QStringLiteral("999999"));
    EXPECT_EQ(w.draft.itemLines[0].cgstRate, 2.5);
    EXPECT_EQ(w.draft.itemLines[0].igstRate, 5);

    // A cancelled dialog's typing does not survive the next opening.
    dialog.open(w.draft, w.masters.rows, true, -1);
    dialog.setSearchText(QStringLiteral("dye"));
    dialog.setQtyText(QStringLiteral("7"));
    dialog.open(w.draft, w.masters.rows, true, -1);
    EXPECT_EQ(dialog.searchText(), QString());
    EXPECT_EQ(dialog.qtyText(), QString());
    EXPECT_FALSE(dialog.itemChosen());
}

TEST(WizardItemsStep, EditingALineWhoseItemLeftTheMastersOpensInSearch)
{
    WizardWorld w;
    ItemLine gone = w.line("s-blue", "1", "10");
    // Only the GUID is changed; the line keeps its name and HSN. The master is therefore looked up
    // by GUID, and when that fails the dialog opens with no item chosen, so the line cannot be
    // saved as it was.
    gone.stockItemGuid = QStringLiteral("s-gone");
    w.draft.itemLines = {gone};
    WizardItemDialogState dialog;
    dialog.open(w.draft, w.masters.rows, true, 0);
    EXPECT_FALSE(dialog.itemChosen());
    EXPECT_EQ(dialog.confirm(), QStringLiteral("Item is required."));
}

TEST(WizardItemsStep, TableTexts)
{
    EXPECT_EQ(lineNumberText(0), QStringLiteral("01"));
    EXPECT_EQ(lineNumberText(8), QStringLiteral("09"));
    EXPECT_EQ(lineNumberText(9), QStringLiteral("010"));
    // Three decimals for a fraction and none for a whole number, the same rule the dialog's
    // formula follows.
    EXPECT_EQ(qtyText(2.5), QStringLiteral("2.500"));
    EXPECT_EQ(qtyText(3), QStringLiteral("3"));
    EXPECT_EQ(rateText(18), QStringLiteral("18%"));
    EXPECT_EQ(rateText(0.25), QStringLiteral("0.25%"));

    WizardWorld w;
    // A line with no quantity still counts as an item, but the total is left out of the text. With
    // quantities, 2 + 0.5 is shown as 2.500.
    ItemLine empty = w.line("s-blue", "", "");
    EXPECT_EQ(itemsCountText({empty}), QStringLiteral("1 item"));
    EXPECT_EQ(itemsCountText({w.line("s-blue", "2", "1"), w.line("s-red", "0.5", "1")}),
              QStringLiteral("2 items  ·  2.500"));
}

TEST(WizardItemsStep, AmountOnlyAndBackKeepsTheLinesAndTheAmount)
{
    WizardWorld w;
    w.draft.itemLines = {w.line("s-blue", "2", "100")};
    w.draft.directAmountText = QStringLiteral("50");
    w.draft.amountOnly = true;
    EXPECT_FALSE(skipsDispatch(w.draft)) << "a stock line remains";
    const VoucherTotals totals(w.draft, policy());
    // The lines and the direct amount add up whatever the switch says: 2 × 100 + 50 = 250.
    EXPECT_EQ(totals.subtotalItems(), 250.0) << "both count";
    w.draft.amountOnly = false;
    EXPECT_EQ(w.draft.itemLines.size(), 1);
    EXPECT_EQ(w.draft.directAmountText, QStringLiteral("50"));
    w.draft.itemLines.clear();
    w.draft.amountOnly = true;
    // Dispatch is skipped only when both hold: the voucher is amount-only and no stock line is
    // left. The check above, with a line still there, was false.
    EXPECT_TRUE(skipsDispatch(w.draft));
}

TEST(WizardTaxesStep, RowsPerRateLowestFirst)
{
    WizardWorld w;
    // The 18% item is added first, yet the 5% row comes first in the table, so rows are ordered by
    // rate and not by line.
    w.draft.itemLines = {w.line("s-blue", "1", "1000"), w.line("s-service", "2", "100")};
    const QList<GstRow> rows = gstRows(w.draft, policy());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].rate, QStringLiteral("5%"));
    EXPECT_EQ(rows[1].rate, QStringLiteral("18%"));
    EXPECT_EQ(rows[1].taxable, QStringLiteral("1,000.00"));
    EXPECT_EQ(rows[1].cgst, QStringLiteral("90.00"));
    EXPECT_EQ(rows[1].sgst, QStringLiteral("90.00"));
    // A tax that does not apply reads as a dash, not as 0.00. This is why paiseOf further down
    // takes the dash as zero.
    EXPECT_EQ(rows[1].igst, QStringLiteral("—"));
    EXPECT_EQ(rows[1].lineTotal, QStringLiteral("1,180.00"));
    const GstRow total = gstTotalRow(w.draft, policy());
    EXPECT_EQ(total.taxable, QStringLiteral("1,200.00"));
    EXPECT_EQ(total.cgst, QStringLiteral("95.00"));
    EXPECT_EQ(total.igst, QStringLiteral("—"));
    // Taxable 1,000 + 200 = 1,200, CGST 90 + 5 = 95 and SGST the same, so the total is 1,200 + 95
    // + 95 = 1,390.
    EXPECT_EQ(total.lineTotal, QStringLiteral("1,390.00"));
}

TEST(WizardTaxesStep, InterStateMovesTheTaxToIgst)
{
    WizardWorld w;
    w.draft.itemLines = {w.line("s-blue", "1", "1000")};
    w.draft.placeOfSupply = QStringLiteral("Gujarat");
    const bool intra = VoucherTotals(w.draft, policy()).isIntraState();
    ASSERT_FALSE(intra);
    const QList<GstRow> rows = gstRows(w.draft, policy());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].igst, QStringLiteral("180.00"));
    EXPECT_EQ(rows[0].cgst, QStringLiteral("—"));
    // The second argument says whether the ledger applies and the third which kind of supply it
    // is. When the ledger does not apply, its name gives way to the reason.
    EXPECT_EQ(ledgerFieldText(w.draft.cgstLedger, intra, intra),
              QStringLiteral("Not applicable — inter-state"));
    EXPECT_EQ(ledgerFieldText(w.draft.igstLedger, !intra, intra), QStringLiteral("IGST"));
    EXPECT_EQ(ledgerFieldText(w.draft.igstLedger, false, true),
              QStringLiteral("Not applicable — intra-state"));
    EXPECT_EQ(supplyTitle(intra), QStringLiteral("Inter-state supply — IGST applies"));
    EXPECT_EQ(supplyDetail(w.draft, intra),
              QStringLiteral(
                  "Company state Maharashtra  →  place of supply Gujarat. CGST and SGST are switched off "
                  "for this voucher."));
    // Spaces count as empty, and an empty place of supply falls back to intra-state.
    w.draft.placeOfSupply = QStringLiteral("  ");
    EXPECT_TRUE(VoucherTotals(w.draft, policy()).isIntraState()) << "an empty place of supply is intra-state";
}

TEST(WizardTaxesStep, ATaxableChargeIsSpreadOverTheBuckets)
{
    WizardWorld w;
    w.draft.itemLines = {w.line("s-blue", "1", "600"), w.line("s-service", "1", "400")};
    ChargeLine freight = newChargeLine(true);
    freight.ledger = w.ledger("l-freight");
    freight.amountText = QStringLiteral("100");
    w.draft.chargeLines = {freight};
    QList<GstRow> rows = gstRows(w.draft, policy());
    ASSERT_EQ(rows.size(), 2);
    // The charge is divided by the taxable value of each rate: 600 to 400 splits the 100 into 60
    // and 40. The 5% row becomes 440 and the 18% row 660.
    EXPECT_EQ(rows[0].taxable, QStringLiteral("440.00"));
    EXPECT_EQ(rows[1].taxable, QStringLiteral("660.00"));

    // A reducing charge never changes the table, whatever its GST-base chip says.
    w.draft.chargeLines[0].isDebit = true;
    for (bool inBase : {true, false}) {
        w.draft.chargeLines[0].includeInTaxable = inBase;
        rows = gstRows(w.draft, policy());
        EXPECT_EQ(rows[1].taxable, QStringLiteral("600.00"));
    }
}

// Invoices of two and three rates whose duty, rounded rate by rate, would miss the ledger by a paisa
// or two: each duty ledger is rounded once over every rate, as Tally books it.
struct RatesCase
{
    const char *name;
    std::vector<std::array<const char *, 3>> lines; // stock GUID, quantity, rate
    const char *place;                              // of supply; the company is in Maharashtra
    // When null, no charge is added at all.
    const char *freight = nullptr;                  // a charge inside the GST base
};

// Reads a shown amount back as whole paise, so that sums compare exactly: "1,180.00" becomes
// 118000. Rounding is needed because a product such as 0.29 × 100 falls just below 29 in a double.
// A text that is no number fails the test and counts as zero.
qint64 paiseOf(const QString &moneyText)
{
    if (moneyText == QStringLiteral("—"))
        return 0;
    bool ok = false;
    const double value = QString(moneyText).remove(QLatin1Char(',')).toDouble(&ok);
    EXPECT_TRUE(ok) << moneyText.toStdString();
    return std::llround(value * 100);
}

class WizardTaxRows : public ::testing::TestWithParam<RatesCase>
{
};

// Checks the table against itself and against the posting: each row must add up across, each
// column must add up to the total row, and the column sums must equal the tax lines of the
// invoice.
TEST_P(WizardTaxRows, EachColumnAddsUpToTheTotalThatPosts)
{
    const RatesCase &c = GetParam();
    WizardWorld w;
    for (const auto &[guid, qty, rate] : c.lines)
        w.draft.itemLines.append(w.line(guid, qty, rate));
    w.draft.placeOfSupply = QString::fromLatin1(c.place);
    if (c.freight) {
        ChargeLine freight = newChargeLine(true);
        freight.ledger = w.ledger("l-freight");
        freight.amountText = QString::fromLatin1(c.freight);
        w.draft.chargeLines = {freight};
    }
    const VoucherTotals totals(w.draft, policy());
    const QList<GstRow> rows = gstRows(w.draft, policy());
    const GstRow total = gstTotalRow(w.draft, policy());
    QList<voucher_entry::TaxBucket> buckets = totals.taxBuckets();
    // gstRows lists the lowest rate first, so the buckets are put in the same order; the loop
    // pairs the two by index.
    std::sort(buckets.begin(), buckets.end(), [](const auto &a, const auto &b) { return a.rate < b.rate; });
    ASSERT_EQ(rows.size(), buckets.size());
    // With a single rate there is nothing to share out, so such a case would prove nothing here.
    ASSERT_GE(rows.size(), 2);

    qint64 taxable = 0, cgst = 0, sgst = 0, igst = 0, lineTotal = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const GstRow &r = rows[i];
        SCOPED_TRACE(r.rate.toStdString());
        taxable += paiseOf(r.taxable);
        cgst += paiseOf(r.cgst);
        sgst += paiseOf(r.sgst);
        igst += paiseOf(r.igst);
        lineTotal += paiseOf(r.lineTotal);
        // Holds on the figures as displayed, so a row's total has to be built from its rounded
        // shares and not rounded separately.
        EXPECT_EQ(paiseOf(r.lineTotal),
                  paiseOf(r.taxable) + paiseOf(r.cgst) + paiseOf(r.sgst) + paiseOf(r.igst));
        // Each share stays within a paisa of its rate's own duty.
        const double duty = buckets[i].taxable * buckets[i].rate; // in paise
        const bool intra = totals.isIntraState();
        EXPECT_LT(std::fabs(double(paiseOf(r.cgst)) - (intra ? duty / 2 : 0.0)), 1.0);
        EXPECT_LT(std::fabs(double(paiseOf(r.igst)) - (intra ? 0.0 : duty)), 1.0);
    }
    EXPECT_EQ(taxable, paiseOf(total.taxable));
    EXPECT_EQ(cgst, paiseOf(total.cgst));
    EXPECT_EQ(sgst, paiseOf(total.sgst));
    EXPECT_EQ(igst, paiseOf(total.igst));
    EXPECT_EQ(lineTotal, paiseOf(total.lineTotal));

    // Collects the tax lines as they would be posted. The comparison fixes their order too: CGST
    // then SGST within the state, and a single IGST line across states.
    QList<qint64> posted;
    for (const InvoiceLedgerLine &line : invoiceLedgerLines(w.draft, policy(), 0, false))
        if (line.role == InvoiceLedgerLine::Role::Tax)
            posted.append(std::llround(line.amount * 100));
    EXPECT_EQ(posted, (totals.isIntraState() ? QList<qint64>{cgst, sgst} : QList<qint64>{igst}));
}

// The inter-state rows drift in the same way. Two rates: 40.625 + 71.5554 = 112.1804 posts as
// 112.18, while rounding each first gives 40.63 + 71.56 = 112.19. Three rates: 5.679 + 13.6296 +
// 14.625 = 33.9336 posts as 33.93, against 33.94 when rounded apart. In the freight row the 5%
// rate takes 100 × 113.58 / 194.83, about 58.297.
INSTANTIATE_TEST_SUITE_P(
    WizardTaxesStep, WizardTaxRows,
    ::testing::Values(
        // CGST 2.8395 + 4.875 = 7.7145: 7.71 on the ledger, 2.84 + 4.88 rounded apart.
        RatesCase{
            "IntraStateTwoRates", {{"s-service", "1", "113.58"}, {"s-binder", "1", "81.25"}}, "Maharashtra"},
        // CGST 5.679 + 20.4444 + 10.2222 = 36.3456: 36.35, where the rows rounded apart give 36.34.
        RatesCase{"IntraStateThreeRates",
                  {{"s-service", "2", "113.58"}, {"s-binder", "3", "113.58"}, {"s-blue", "1", "113.58"}},
                  "Maharashtra"},
        RatesCase{
            "InterStateTwoRates", {{"s-service", "10", "81.25"}, {"s-blue", "3.5", "113.58"}}, "Gujarat"},
        RatesCase{"InterStateThreeRates",
                  {{"s-service", "1", "113.58"}, {"s-binder", "1", "113.58"}, {"s-blue", "1", "81.25"}},
                  "Gujarat"},
        // The freight spreads over the rates in parts of a paisa, the taxable column too.
        RatesCase{"FreightSpreadOverTwoRates",
                  {{"s-service", "1", "113.58"}, {"s-blue", "1", "81.25"}},
                  "Maharashtra",
                  "100"}),
    [](const auto &info) { return std::string(info.param.name); });

// Past Tally's digits the shares are not worked out (a double holds no paise there): each row and
// the total read "Too large".
TEST(WizardTaxesStep, ARateBeyondTallysDigitsReadsTooLargeInEveryRow)
{
    WizardWorld w;
    w.draft.itemLines = {w.line("s-service", "1", "1234567890123456789012345678901234567890"),
                         w.line("s-blue", "1", "81.25")};
    const QList<GstRow> rows = gstRows(w.draft, policy());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cgst, kTooLargeAmountText);
    EXPECT_EQ(rows[0].lineTotal, kTooLargeAmountText);
    // This row has an ordinary amount and is still worked out, 81.25 × 9% = 7.3125, shown as 7.31.
    // The 5% row and the total get the text.
    EXPECT_EQ(rows[1].cgst, QStringLiteral("7.31"));
    EXPECT_EQ(gstTotalRow(w.draft, policy()).cgst, kTooLargeAmountText);
}

TEST(WizardTaxesStep, AChargesEffectNamesTheSideItIsPostedOn)
{
    struct Case
    {
        bool sales;
        bool flipped;
        const char *text;
        bool debit;
    };
    // An addition is posted on the credit side of a sale and on the debit side of a purchase;
    // flipping the line reverses both the side and the effect. The last column is the expected
    // isDebit.
    const Case cases[] = {
        {true, false, "Adds to invoice (Cr)", false},
        {true, true, "Reduces invoice (Dr)", true},
        {false, false, "Adds to invoice (Dr)", true},
        {false, true, "Reduces invoice (Cr)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The starting side depends on the kind of voucher, so each row starts from a charge that
        // adds to the invoice.
        ChargeLine line = newChargeLine(c.sales);
        if (c.flipped)
            line.isDebit = !line.isDebit;
        EXPECT_EQ(chargeEffectText(line, c.sales), QString::fromLatin1(c.text));
        EXPECT_EQ(line.isDebit, c.debit);
        EXPECT_EQ(chargeReduces(line, c.sales), c.flipped);
        // A new charge starts inside the GST base, and flipping its side does not take it out.
        EXPECT_TRUE(line.includeInTaxable);
    }
}

TEST(WizardTaxesStep, RoundOffShowsTheDeltaInParentheses)
{
    // The delta is what brings the invoice to a whole rupee after each tax is rounded. 1000.34 + 2
    // × 90.03 = 1180.40 goes down by 0.40, shown in parentheses. 1000.50 + 2 × 90.05 = 1180.60
    // goes up by 0.40. At 1000 the sum is exactly 1180, so a dash appears, as it does when
    // rounding is switched off.
    const struct
    {
        const char *rate;
        bool roundOff;
        const char *shown;
    } cases[] = {
        {"1000.34", true, "(0.40)"}, {"1000.50", true, "0.40"}, {"1000", true, "—"}, {"1000.34", false, "—"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        WizardWorld w;
        w.draft.itemLines = {w.line("s-blue", "1", c.rate)};
        w.draft.roundOff = c.roundOff;
        // The expected texts include an em dash, which Latin-1 cannot hold, so they are read as
        // UTF-8.
        EXPECT_EQ(money(VoucherTotals(w.draft, policy()).roundOffDelta()), QString::fromUtf8(c.shown));
    }
}

TEST(WizardLedgerLinesStep, RemoveIsOfferedOnlyAboveTwoLines)
{
    WizardWorld w("Journal");
    // A new journal starts with one debit and one credit line, and neither can be removed while
    // there are just the two.
    ASSERT_EQ(w.draft.entries.size(), 2);
    EXPECT_TRUE(w.draft.entries[0].isDebit);
    EXPECT_FALSE(w.draft.entries[1].isDebit);
    EXPECT_FALSE(entriesRemovable(w.draft));
    w.draft.entries.append(SingleBillEntryModel(false));
    EXPECT_TRUE(entriesRemovable(w.draft));
}

TEST(WizardLedgerLinesStep, ABillWiseLedgerOnAnEmptyReferenceGetsTheDefault)
{
    WizardWorld w("Journal");
    // There is no voucher number yet, so the default reference is taken from the start of this id:
    // its first eight characters in upper case, ABCDEF12.
    w.draft.remoteId = QStringLiteral("abcdef12-3456-7890");
    pickEntryLedger(w.draft, 0, w.ledger("l-tamarind"));
    EXPECT_EQ(w.draft.entries[0].ledgerGuid, QStringLiteral("l-tamarind"));
    EXPECT_EQ(w.draft.entries[0].billName, QStringLiteral("ABCDEF12"));
    pickEntryLedger(w.draft, 0, w.ledger("l-supplier")); // bill-wise too: a filled name stays
    EXPECT_EQ(w.draft.entries[0].billName, QStringLiteral("ABCDEF12"));

    // Once set, the voucher number is preferred to the id and is trimmed before use, so the second
    // entry gets JV-9.
    w.draft.voucherNo = QStringLiteral(" JV-9 ");
    // Cash takes no reference, so the name stays empty. That leaves it free to be filled when the
    // same entry is given a bill-wise ledger next.
    pickEntryLedger(w.draft, 1, w.ledger("l-cash"));
    EXPECT_EQ(w.draft.entries[1].billName, QString()) << "not bill-wise";
    pickEntryLedger(w.draft, 1, w.ledger("l-tamarind"));
    EXPECT_EQ(w.draft.entries[1].billName, QStringLiteral("JV-9"));
}

TEST(WizardLedgerLinesStep, ThePickerIsTitledBySide)
{
    EXPECT_EQ(entryPickerTitle(true), QStringLiteral("Debit ledger"));
    EXPECT_EQ(entryPickerTitle(false), QStringLiteral("Credit ledger"));
    // Comparing string lists also compares their order, so moving a bill type fails here as well
    // as renaming one.
    EXPECT_EQ(billTypes(), (QStringList{QStringLiteral("New Ref"), QStringLiteral("Agst Ref"),
                                        QStringLiteral("On Account"), QStringLiteral("Advance")}));
}

} // namespace

} // namespace zuvo::test::wizard
