// The figures of a draft: Dr and Cr, GST by rate bucket, charges, gross and rounded totals, under
// both desktop policies; amounts are rounded to paise before they are added, as they are posted.

#include "services/voucher_entry/voucher_totals.h"
#include "voucher_entry_fixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::test::voucher_entry::policies;

namespace {

VoucherTypeRow typeOf(const char *primary)
{
    VoucherTypeRow t;
    t.name = QString::fromLatin1(primary);
    t.voucherTypeGuid = QStringLiteral("vt-") + t.name;
    t.primaryType = t.name;
    return t;
}

// SGST takes the CGST rate, while the IGST rate is passed on its own; callers give twice the CGST
// rate, so 9 goes with 18. An empty guid gives a line without a stock item.
ItemLine item(double cgst, double igst, const char *qty, const char *rate, const char *guid = "s-widget")
{
    ItemLine line;
    line.stockItemGuid = QString::fromLatin1(guid);
    line.stockItemName = QStringLiteral("Widget");
    line.unit = QStringLiteral("Nos");
    line.cgstRate = cgst;
    line.sgstRate = cgst;
    line.igstRate = igst;
    line.quantityText = QString::fromLatin1(qty);
    line.rateText = QString::fromLatin1(rate);
    return line;
}

// On a sales draft a debit charge stands on the party's side and lowers the total, and a credit
// charge raises it. inBase says whether the charge may join the amount that GST is worked out on.
ChargeLine charge(bool debit, const char *amount, bool inBase = true)
{
    ChargeLine c(debit);
    c.amountText = QString::fromLatin1(amount);
    c.includeInTaxable = inBase;
    return c;
}

// A sales invoice in Maharashtra with the given lines.
VoucherFields sales(QList<ItemLine> lines, const char *place = "Maharashtra")
{
    VoucherFields d;
    d.voucherType = typeOf("Sales");
    d.companyState = QStringLiteral("Maharashtra");
    d.placeOfSupply = QString::fromLatin1(place);
    d.itemLines = std::move(lines);
    return d;
}

// draft is a function, so each draft is built when its test runs. cgst is expected of SGST as
// well, and delta is rounded less gross, so it is negative when the total is rounded down.
struct TotalsCase
{
    const char *name;
    std::function<VoucherFields()> draft;
    double cgst, igst, gross, rounded, delta;
};

class VoucherDraftTotals : public ::testing::TestWithParam<TotalsCase>
{
};

TEST_P(VoucherDraftTotals, GivesThePostedFigures)
{
    const TotalsCase &c = GetParam();
    // Held in a variable because VoucherTotals reads the draft it was given and keeps no copy, so
    // the draft has to outlive it.
    const VoucherFields draft = c.draft();
    for (const VoucherEntryPolicy *policy : {&form(), &wizard()}) {
        const VoucherTotals t(draft, *policy);
        SCOPED_TRACE(policy == &form() ? "form" : "wizard");
        EXPECT_DOUBLE_EQ(t.cgstTotal(), c.cgst);
        EXPECT_DOUBLE_EQ(t.sgstTotal(), c.cgst);
        EXPECT_DOUBLE_EQ(t.igstTotal(), c.igst);
        EXPECT_DOUBLE_EQ(t.gstTotal(), c.cgst * 2 + c.igst);
        EXPECT_DOUBLE_EQ(t.grossTotal(), c.gross);
        EXPECT_DOUBLE_EQ(t.roundedTotal(), c.rounded);
        EXPECT_DOUBLE_EQ(t.roundOffDelta(), c.delta);
        // Rounding is paise exact: the party's amount is the lines' sum plus the round-off.
        EXPECT_DOUBLE_EQ(t.roundedTotal(), t.grossTotal() + t.roundOffDelta());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Invoices, VoucherDraftTotals,
    ::testing::Values(
        TotalsCase{"twoRatesIntraState",
                   [] {
                       // CGST is 2.5 % and 9 % of 1000, 25 + 90 = 115, and SGST is the same; the
                       // gross is 2000 + 230.
                       return sales({item(2.5, 5, "1", "1000"), item(9, 18, "1", "1000")});
                   },
                   115, 0, 2230, 2230, 0},
        TotalsCase{"freightSplitsByTaxable",
                   [] {
                       VoucherFields d = sales({item(2.5, 5, "1", "1000"), item(9, 18, "1", "1000")});
                       // The two lines are worth 1000 each, so the 200 splits evenly. CGST is
                       // 27.50 + 99 = 126.50, and the gross is 2200 + 253 = 2453.
                       d.chargeLines = {charge(false, "200")};
                       return d;
                   },
                   // 1100 at 5 % and 1100 at 18 %
                   126.5, 0, 2453, 2453, 0},
        TotalsCase{"freightJoinsTheOnlyBucket",
                   [] {
                       VoucherFields d = sales({item(9, 18, "1", "1000")});
                       // With one rate the whole 200 joins it: 9 % of 1200 is 108, and 1200 + 216
                       // gives 1416.
                       d.chargeLines = {charge(false, "200")};
                       return d;
                   },
                   108, 0, 1416, 1416, 0},
        TotalsCase{"otherStateMovesTaxToIgst",
                   [] {
                       // IGST takes 50 + 180 = 230, the sum of what CGST and SGST would be, so the
                       // gross does not change.
                       return sales({item(2.5, 5, "1", "1000"), item(9, 18, "1", "1000")}, "Karnataka");
                   },
                   0, 230, 2230, 2230, 0},
        TotalsCase{"sameStateInOtherCaseAndBlanks",
                   [] { return sales({item(9, 18, "1", "1000")}, "  MAHARASHTRA "); }, 90, 0, 1180, 1180, 0},
        TotalsCase{"noPlaceOfSupplyIsIntraState", [] { return sales({item(9, 18, "1", "1000")}, ""); }, 90, 0,
                   1180, 1180, 0},
        TotalsCase{"grossHalfRoundsUp",
                   [] {
                       VoucherFields d = sales({});
                       d.directAmountText = QStringLiteral("1234.50");
                       return d;
                   },
                   0, 0, 1234.5, 1235, 0.5},
        TotalsCase{"grossBelowHalfRoundsDown",
                   [] {
                       VoucherFields d = sales({});
                       d.directAmountText = QStringLiteral("1234.49");
                       return d;
                   },
                   0, 0, 1234.49, 1234, -0.49},
        TotalsCase{"roundOffOff",
                   [] {
                       VoucherFields d = sales({});
                       d.directAmountText = QStringLiteral("1234.49");
                       d.roundOff = false;
                       return d;
                   },
                   0, 0, 1234.49, 1234.49, 0},
        // Each GST head is rounded once, to paise: 2.5075 posts as 2.51.
        TotalsCase{"taxHeadsRoundedToPaise",
                   [] {
                       VoucherFields d = sales({});
                       d.directAmountText = QStringLiteral("100.30");
                       // 2.5 % of 100.30 is 2.5075, so each head adds 2.51 and the gross is 100.30
                       // + 5.02 = 105.32.
                       d.directGstRate = 5;
                       return d;
                   },
                   2.51, 0, 105.32, 105, -0.32},
        // A stock line's value is posted to paise too: 3 x 33.333 is 99.999, posted 100.00.
        TotalsCase{"lineValueRoundedToPaise", [] { return sales({item(0, 0, "3", "33.333")}); }, 0, 0, 100,
                   100, 0},
        TotalsCase{"discountLowersGrossNotGstBase",
                   [] {
                       // The charge has the taxable flag set, yet CGST stays 90: a charge on the
                       // party's side is not taken off the base of 1000. The gross is 1000 + 180 -
                       // 100 = 1080.
                       VoucherFields d = sales({item(9, 18, "1", "1000")});
                       d.chargeLines = {charge(true, "100")}; // a debit on a sales invoice: the party's side
                       return d;
                   },
                   90, 0, 1080, 1080, 0},
        TotalsCase{"chargeOutsideGstBase",
                   [] {
                       VoucherFields d = sales({item(9, 18, "1", "1000")});
                       // The flag keeps the 50 out of the base, so GST stays 180 and the gross is
                       // 1000 + 180 + 50 = 1230.
                       d.chargeLines = {charge(false, "50", false)};
                       return d;
                   },
                   90, 0, 1230, 1230, 0},
        // The item line without a stock item counts in the subtotal, but in no bucket.
        TotalsCase{"lineWithoutStockItem", [] { return sales({item(9, 18, "2", "50", "")}); }, 0, 0, 100, 100,
                   0}),
    [](const auto &info) { return std::string(info.param.name); });

// The direct amount's own rate wins, then the one rate the item lines share, then the tax ledgers.
// A rate of 0 counts as not set. The one VoucherTotals object follows each change made to d, since
// it works its figures out from the draft when asked.
TEST(VoucherDraftTotals, DirectAmountRateFallsBackInOrder)
{
    VoucherFields d = sales({item(2.5, 5, "1", "100"), item(9, 18, "1", "100")});
    d.cgstLedger = LedgerRow{};
    d.cgstLedger->gstRate = 6;
    d.sgstLedger = LedgerRow{};
    d.sgstLedger->gstRate = 6;
    const VoucherTotals t(d, form());
    // Items at two rates leave no default, so the tax ledgers' names decide.
    EXPECT_EQ(t.defaultDirectGstRate(), 0.0);
    // The 6 of each of the two ledgers, added.
    EXPECT_EQ(t.effectiveDirectGstRate(), 12.0);
    // Only the 18 % line is left, so the items agree on a rate and the ledgers are no longer
    // asked.
    d.itemLines.removeFirst();
    EXPECT_EQ(t.defaultDirectGstRate(), 18.0);
    EXPECT_EQ(t.effectiveDirectGstRate(), 18.0);
    d.directGstRate = 28;
    EXPECT_EQ(t.effectiveDirectGstRate(), 28.0);
    // Takes back the 28, which would otherwise win over what is set below.
    d.directGstRate = 0;
    d.itemLines.clear();
    d.placeOfSupply = QStringLiteral("Goa"); // inter-state and no IGST ledger
    EXPECT_EQ(t.effectiveDirectGstRate(), 0.0);
}

// The third line joins the 18 % bucket that the first one opened, 10 + 5 = 15, and the 5 % bucket
// holds 2 x 10 = 20. Sorting by rate would swap the two.
TEST(VoucherDraftTotals, BucketsKeepTheOrderRatesAreMet)
{
    const VoucherFields d = sales({item(9, 18, "1", "10"), item(2.5, 5, "2", "10"), item(9, 18, "1", "5")});
    const QList<TaxBucket> buckets = VoucherTotals(d, form()).taxBuckets();
    ASSERT_EQ(buckets.size(), 2);
    EXPECT_EQ(buckets[0].rate, 18.0);
    EXPECT_EQ(buckets[0].taxable, 15.0);
    EXPECT_EQ(buckets[1].rate, 5.0);
    EXPECT_EQ(buckets[1].taxable, 20.0);
}

TEST(VoucherDraftTotals, KindFollowsTheTypeAndForTheWizardItsCategory)
{
    VoucherFields d;
    // A fresh wizard counts as a sales invoice; a fresh form as an accounting voucher.
    EXPECT_TRUE(VoucherTotals(d, wizard()).isSalesType());
    EXPECT_TRUE(VoucherTotals(d, wizard()).isInventoryMode());
    EXPECT_FALSE(VoucherTotals(d, form()).isSalesType());
    EXPECT_FALSE(VoucherTotals(d, form()).isInventoryMode());
    d.category = QStringLiteral("Purchase");
    EXPECT_FALSE(VoucherTotals(d, wizard()).isSalesType());
    EXPECT_TRUE(VoucherTotals(d, wizard()).isInventoryMode());
    // A chosen type outweighs the category, which is still Purchase here.
    d.voucherType = typeOf("Credit Note");
    EXPECT_FALSE(VoucherTotals(d, wizard()).isInventoryMode());
    d.voucherType = typeOf("Sales");
    EXPECT_TRUE(VoucherTotals(d, form()).isSalesType());
}

struct BalanceCase
{
    const char *dr;
    const char *cr;
    bool balanced;
};

class VoucherDraftTotalsBalance : public ::testing::TestWithParam<BalanceCase>
{
};

// In a new form entry 0 is the debit line and entry 1 the credit line. requireBalanced has to
// throw just where balanced() is false, so the two cannot disagree about the same totals.
TEST_P(VoucherDraftTotalsBalance, BalancesWithinHalfAPaisaInThousandths)
{
    FormDraft form;
    form.entries[0].amountText = QString::fromLatin1(GetParam().dr);
    form.entries[1].amountText = QString::fromLatin1(GetParam().cr);
    EXPECT_EQ(ledgerLineTotals(form.entries).balanced(), GetParam().balanced);
    WizardDraft wizard;
    wizard.entries[0].amountText = QString::fromLatin1(GetParam().dr);
    wizard.entries[1].amountText = QString::fromLatin1(GetParam().cr);
    EXPECT_EQ(ledgerLineTotals(wizard.entries).balanced(), GetParam().balanced);
    if (GetParam().balanced)
        EXPECT_NO_THROW(requireBalanced(QStringLiteral("v1"), ledgerLineTotals(form.entries).dr,
                                        ledgerLineTotals(form.entries).cr));
    else
        EXPECT_THROW(requireBalanced(QStringLiteral("v1"), ledgerLineTotals(form.entries).dr,
                                     ledgerLineTotals(form.entries).cr),
                     UnbalancedVoucherError);
}

// The limit itself is refused: 0.004 apart still balances, 0.005 does not, whichever side is
// larger. Blanks around a number are ignored, and a text that is no number counts as 0, so abc
// balances an empty field.
INSTANTIATE_TEST_SUITE_P(VoucherDraftTotals, VoucherDraftTotalsBalance,
                         ::testing::Values(BalanceCase{"100.004", "100", true},
                                           BalanceCase{"100.005", "100", false},
                                           BalanceCase{"100", "100.005", false},
                                           BalanceCase{" 250 ", "250.00", true}, BalanceCase{"abc", "", true},
                                           BalanceCase{"0.1", "0.3", false}));

// A comma makes the whole text 0, not 12, and inf, which Qt itself would parse, is 0 too.
// numberFieldText keeps the start of the text that fits a number and cuts extra decimals without
// rounding: 12.3456 to three places gives 12.345, not 12.346. A minus sign does not fit, so -5
// leaves nothing.
TEST(VoucherDraftTotals, TypedTextsReadLeniently)
{
    EXPECT_EQ(readNumber(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(readNumber(QStringLiteral("12,5")), 0.0);
    EXPECT_EQ(readNumber(QStringLiteral("inf")), 0.0);
    EXPECT_EQ(numberFieldText(QStringLiteral("12.3456abc"), 2), QStringLiteral("12.34"));
    EXPECT_EQ(numberFieldText(QStringLiteral("12.3456"), 3), QStringLiteral("12.345"));
    EXPECT_EQ(numberFieldText(QStringLiteral("1.2.3"), 3), QStringLiteral("1.2"));
    EXPECT_EQ(numberFieldText(QStringLiteral("-5"), 2), QString());
}

TEST(VoucherDraftTotals, NewDraftsStartAsTheScreensDo)
{
    const FormDraft form;
    ASSERT_EQ(form.entries.size(), 2);
    EXPECT_TRUE(form.entries[0].isDebit);
    EXPECT_FALSE(form.entries[1].isDebit);
    EXPECT_EQ(form.itemLines.size(), 1);
    EXPECT_TRUE(form.roundOff);
    EXPECT_EQ(form.docType, QStringLiteral("Tax Invoice"));
    EXPECT_EQ(form.subType, QStringLiteral("Supply"));
    const WizardDraft wizard;
    EXPECT_TRUE(wizard.itemLines.isEmpty());
    EXPECT_EQ(wizard.entries[0].billType, QStringLiteral("New Ref"));
    // Each draft has a remote ID of its own.
    EXPECT_FALSE(form.remoteId.isEmpty());
    EXPECT_NE(form.remoteId, wizard.remoteId);
    // The temporary is a second form, so the id is drawn for each draft and not once for each
    // kind.
    EXPECT_NE(form.remoteId, FormDraft().remoteId);
}

// The voucher number wins once there is one, with its blanks trimmed; until then the first eight
// characters of the remote id stand in, in upper case.
TEST(VoucherDraftTotals, DefaultBillReferenceName)
{
    VoucherFields d;
    d.remoteId = QStringLiteral("3f2a9c1e-77b0-4d1a-9e55-0c1d2e3f4a5b");
    EXPECT_EQ(defaultBillRefName(d), QStringLiteral("3F2A9C1E"));
    d.voucherNo = QStringLiteral(" INV/24/007 ");
    EXPECT_EQ(defaultBillRefName(d), QStringLiteral("INV/24/007"));
}

// Digits are grouped the Indian way, the last three and then pairs. Zero is a dash, and a negative
// amount stands in brackets without a minus sign.
TEST(VoucherDraftTotals, WizardMoneyText)
{
    EXPECT_EQ(money(0), QStringLiteral("—"));
    EXPECT_EQ(money(1234567.5), QStringLiteral("12,34,567.50"));
    EXPECT_EQ(money(-950), QStringLiteral("(950.00)"));
    EXPECT_EQ(money(-123456.78), QStringLiteral("(1,23,456.78)"));
}

} // namespace
