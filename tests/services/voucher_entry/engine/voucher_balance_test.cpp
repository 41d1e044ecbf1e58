// The one balance check: sides added as they will be written, each amount to paise, and a voucher
// whose sides differ refused with its remote id and the remainder, before anything is sent.

#include "config/app_config.h"
#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_poster.h"
#include "utils/wait_for.h"
#include "voucher_entry_fixtures.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using namespace zuvo::voucher_writer;
using namespace zuvo::test::voucher_entry;

namespace {

// remainder is debits minus credits in rupees, after each amount is rounded to paise, so it is
// negative when the credit side is larger.
struct PostedBalanceCase
{
    const char *name;
    QList<double> debits;
    QList<double> credits;
    std::optional<double> remainder; // none: balanced
};

class VoucherBalanceTable : public ::testing::TestWithParam<PostedBalanceCase>
{
};

TEST_P(VoucherBalanceTable, RefusesWhatDiffersOncePosted)
{
    VoucherPayload p;
    p.remoteId = QStringLiteral("rid-1");
    for (double d : GetParam().debits)
        p.ledgerEntries.append(LedgerEntry{QStringLiteral("Dr"), true, d, {}, false, false});
    for (double c : GetParam().credits)
        p.ledgerEntries.append(LedgerEntry{QStringLiteral("Cr"), false, c, {}, false, false});
    if (!GetParam().remainder) {
        EXPECT_NO_THROW(VoucherBalance::check(p));
        return;
    }
    // Caught by hand, not with EXPECT_THROW, because the error's remote id and remainder are read
    // too.
    try {
        VoucherBalance::check(p);
        ADD_FAILURE() << "not refused";
    } catch (const UnbalancedVoucherError &e) {
        EXPECT_EQ(e.voucher(), QStringLiteral("rid-1"));
        EXPECT_NEAR(e.remainder(), *GetParam().remainder, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    VoucherBalance, VoucherBalanceTable,
    ::testing::Values(
        // Within half a paisa as typed, but written as 150.00 against 150.01.
        PostedBalanceCase{"thirdDecimalsOnBothSides", {100.004, 50.004}, {150.008}, -0.01},
        PostedBalanceCase{"exact", {1180.0, 0.40}, {1000.34, 90.03, 90.03}, std::nullopt},
        // 0.1 + 0.2 in doubles is not 0.3; in paise it is.
        PostedBalanceCase{"binaryNoise", {0.1, 0.2}, {0.3}, std::nullopt},
        PostedBalanceCase{"halfPaisaRoundsAway", {10.005}, {10.01}, std::nullopt},
        PostedBalanceCase{"manySmallLines",
                          {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01},
                          {0.1},
                          std::nullopt},
        PostedBalanceCase{"oneSideOnly", {500}, {}, 500.0}),
    [](const auto &info) { return std::string(info.param.name); });

// The party is debited 236; the credits are the two taxes of 18 and the stock lines of 150 and 50,
// which also make 236. The stock lines carry no side of their own: isSales decides it for them.
TEST(VoucherBalance, InvoiceCountsEveryStockLineOppositeTheParty)
{
    SalesVoucherPayload p;
    p.remoteId = QStringLiteral("rid-2");
    p.isSales = true;
    p.ledgerEntries = {LedgerEntry{QStringLiteral("Party"), true, 236, {}, true, false},
                       LedgerEntry{QStringLiteral("CGST"), false, 18, {}, false, true},
                       LedgerEntry{QStringLiteral("SGST"), false, 18, {}, false, true}};
    p.items = {InventoryItem{
                   QStringLiteral("A"), QStringLiteral("Sales"), {}, 1, 150, 150, QStringLiteral("Nos"), {}},
               InventoryItem{
                   QStringLiteral("B"), QStringLiteral("Sales"), {}, 1, 50, 50, QStringLiteral("Nos"), {}}};
    EXPECT_NO_THROW(VoucherBalance::check(p));
    p.isSales = false; // a purchase debits its stock lines: now both sides hold the party's 236
    EXPECT_THROW(VoucherBalance::check(p), UnbalancedVoucherError);
    // Back to a sale, so that the missing line alone causes the next refusal: 18 + 18 + 150 is
    // 186, 50 short of the 236.
    p.isSales = true;
    p.items.removeLast();
    EXPECT_THROW(VoucherBalance::check(p), UnbalancedVoucherError);
}

// The message drops the sign, so it does not tell which side is larger, and pads to two decimals:
// 12.5 reads 12.50.
TEST(VoucherBalance, MessageShowsTheDifferenceInRupees)
{
    EXPECT_EQ(VoucherBalance::message(UnbalancedVoucherError(QStringLiteral("r"), -0.01)),
              QStringLiteral("Debit and credit differ by ₹0.01 once rounded to paise — check the amounts."));
    EXPECT_EQ(VoucherBalance::message(UnbalancedVoucherError(QStringLiteral("r"), 12.5)),
              QStringLiteral("Debit and credit differ by ₹12.50 once rounded to paise — check the amounts."));
}

// The poster refuses before any address is reached: the configured Tally is a closed port, so a
// request sent would come back as a network error instead.
class VoucherPosterChecks : public ::testing::Test
{
protected:
    // A journal of two debits and one credit. The amounts are passed as typed text, so a third
    // decimal reaches the poster unrounded.
    FormDraft journal(const char *dr1, const char *dr2, const char *cr) const
    {
        FormDraft d;
        masters.applyTo(d, policies::form());
        VoucherTypeRow t;
        t.name = t.primaryType = QStringLiteral("Journal");
        t.voucherTypeGuid = QStringLiteral("vt-journal");
        d.voucherType = t;
        d.entries = {EntryModel(true), EntryModel(true), EntryModel(false)};
        d.entries[0].ledgerGuid = QStringLiteral("l-old");
        d.entries[0].amountText = QString::fromLatin1(dr1);
        d.entries[1].ledgerGuid = QStringLiteral("l-mixed");
        d.entries[1].amountText = QString::fromLatin1(dr2);
        d.entries[2].ledgerGuid = QStringLiteral("l-supplier");
        d.entries[2].amountText = QString::fromLatin1(cr);
        return d;
    }
    // Waits for the poster's answer, so a test reads a finished outcome.
    PostOutcome post(const FormDraft &d) const
    {
        VoucherPoster poster;
        return zuvo::waitFor(poster.post(d, masters.rows, policies::form()));
    }

    LoadedMasters masters = built(mastersReply(), policies::form());
};

TEST_F(VoucherPosterChecks, RefusesWhatWouldBeWrittenUnbalanced)
{
    // As typed, both sides come to 150.008, so the refusal comes only from rounding: 150.00
    // against 150.01. No result comes back, and the outcome does not ask for the form to be reset.
    const PostOutcome out = post(journal("100.004", "50.004", "150.008"));
    EXPECT_EQ(out.kind, PostOutcome::Kind::Refused);
    EXPECT_EQ(out.message,
              QStringLiteral("Debit and credit differ by ₹0.01 once rounded to paise — check the amounts."));
    EXPECT_FALSE(out.result);
    EXPECT_FALSE(out.resetsForm());
}

TEST_F(VoucherPosterChecks, RefusesAFailedCheckAndAMissingCompany)
{
    // 150 against 100 already differs as typed and gets another message than a difference that
    // appears on rounding.
    FormDraft d = journal("100", "50", "100");
    EXPECT_EQ(post(d).message, QStringLiteral("Debit and Credit totals must match."));
    // The totals match again here, which leaves the missing company name as the only cause.
    d = journal("100", "50", "150");
    d.companyName.reset();
    const PostOutcome out = post(d);
    EXPECT_EQ(out.kind, PostOutcome::Kind::Refused);
    EXPECT_EQ(out.message, QStringLiteral("Company name not resolved."));
}

TEST(VoucherReset, KeepsTypeAndTaxLedgersAndDrawsANewRemoteId)
{
    const LoadedMasters m = built(mastersReply(), policies::form());
    FormDraft d;
    m.applyTo(d, policies::form());
    VoucherTypeRow t;
    t.name = t.primaryType = QStringLiteral("Sales");
    d.voucherType = t;
    d.cgstLedger = ledger("l-cgst");
    // Cleared on purpose: the reset has to fill this one again, while the CGST ledger chosen above
    // has to stay.
    d.sgstLedger.reset();
    d.partyLedger = ledger("l-asha");
    d.voucherNo = QStringLiteral("S-1");
    d.placeOfSupply = QStringLiteral("Karnataka");
    // Two lines and a round-off switched off differ from a new draft, so the checks below can tell
    // that both were put back.
    d.itemLines = {ItemLine(), ItemLine()};
    d.roundOff = false;
    // The reset changes d in place, so the old id is copied first.
    const QString oldId = d.remoteId;
    resetFormAfterSuccessfulPost(d, m.rows, policies::form());
    EXPECT_NE(d.remoteId, oldId);
    EXPECT_EQ(d.voucherType->name, QStringLiteral("Sales"));
    EXPECT_EQ(policies::guidOf(d.cgstLedger), QStringLiteral("l-cgst"));
    EXPECT_EQ(policies::guidOf(d.sgstLedger), QStringLiteral("l-sgst")) << "guessed again by name";
    EXPECT_EQ(policies::guidOf(d.salesLedger), QStringLiteral("l-sales"));
    EXPECT_FALSE(d.partyLedger);
    EXPECT_TRUE(d.voucherNo.isEmpty());
    EXPECT_EQ(d.placeOfSupply, d.companyState);
    EXPECT_EQ(d.itemLines.size(), 1);
    EXPECT_EQ(d.entries.size(), 2);
    EXPECT_TRUE(d.roundOff);
    // Built from the new id, since the voucher number is empty after the reset.
    EXPECT_EQ(d.billName, d.remoteId.left(8).toUpper());
    EXPECT_EQ(d.companyGstinText, d.companyGstin.value_or(QString()));
}

} // namespace
