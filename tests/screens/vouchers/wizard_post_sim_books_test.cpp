// The wizard's posts through its state into the Tally simulator, in each form in which Tally answers
// an import (the flat RESPONSE, the ENVELOPE/IMPORTRESULT and UTF-16), over the masters the backend
// serves for the simulator's company: each kind is booked once, balanced, and closes the wizard; a
// blocked step, the e-way notice's Back and a down Tally send nothing and keep the draft, so the
// next press books it once with the same remote id.

#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/snack_recorder.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test::wizard_post {

using namespace zuvo::voucher_entry;
using Wizard = zuvo::AddVoucherWizardScreenState;

namespace {

// Runs each test once per reply form of the simulator. A test opens a wizard whose draft is
// already filled, posts through the wizard's own state and then looks up the simulator's imports
// by the draft's remote id.
class WizardPostSimBooks : public SimReplyFormTest
{
protected:
    WizardPostSimBooks() : SimReplyFormTest(VoucherEntryPolicy::desktopWizard()) {}

    // Picks a voucher type of the given kind. The first one found is taken, and one whose name
    // equals the kind replaces it: with "Export" and then "Sales", both of kind Sales, the result
    // is "Sales", and in the other order it is too.
    void typeOf(WizardDraft &d, const char *primary) const
    {
        d.category = QString::fromLatin1(primary);
        // Without the reset a type already in the draft would count as a first find and could
        // stay, even when it is of another kind.
        d.voucherType.reset();
        for (const VoucherTypeRow &t : masters.rows.voucherTypes)
            if (t.primaryType == QLatin1String(primary) &&
                (!d.voucherType || t.name == QLatin1String(primary)))
                d.voucherType = t;
        d.date = QDateTime(QDate(2025, 11, 20), QTime(10, 0));
        d.narration = QStringLiteral("Posted by WizardPostSimBooks");
    }

    void journalOf(WizardDraft &d) const { typeOf(d, "Journal"); }

    // Fills a complete sales invoice. All three tax ledgers are set whatever the party, so the
    // same builder serves intra-state and inter-state drafts; the place of supply follows the
    // party's state.
    void invoice(WizardDraft &d, const LedgerRow &party, QList<ItemLine> lines) const
    {
        typeOf(d, "Sales");
        d.partyLedger = party;
        d.billName = QStringLiteral("WPS-BILL");
        d.salesLedger = named("Sales Account");
        d.cgstLedger = named("CGST");
        d.sgstLedger = named("SGST");
        d.igstLedger = named("IGST");
        d.roundOffLedger = named("Round Off");
        d.placeOfSupply = party.mailingState;
        d.itemLines = std::move(lines);
    }

    // A wizard over the company's masters as the backend serves them, its draft set by `fill`.
    std::unique_ptr<Wizard> open(const std::function<void(WizardDraft &)> &fill) const
    {
        // Removes any ports set for a test, so the wizard loads through its real ones.
        Wizard::setPortsForTest(std::nullopt);
        auto w = std::make_unique<Wizard>();
        EXPECT_TRUE(waitUntil([&] { return !w->loading(); }, std::chrono::seconds(60)));
        EXPECT_FALSE(w->hasError()) << w->error().toStdString();
        // The fill runs only after loading has ended, because it may read what loading put into
        // the draft, as the e-way test does with companyState.
        w->update(fill);
        return w;
    }

    // Ctrl+Enter, then the post's end.
    static void press(Wizard &w)
    {
        // The wait covers a refused post as well: a draft blocked at a step isn't posting, so
        // press returns and the caller decides from the step and the snacks which case it was.
        w.post();
        EXPECT_TRUE(waitUntil([&] { return !w.posting(); }, std::chrono::seconds(70)));
    }

    Json importsOf(const QString &remoteId) const { return simImportsOf(world(), remoteId); }

    void expectBookedOnceBalanced(const QString &remoteId, const char *what) const
    {
        test::expectBookedOnceBalanced(world(), remoteId, what);
    }
};

TEST_P(WizardPostSimBooks, PostsEachKindOnceAndCloses)
{
    // The drafts below use the stock items at 0 and 1, so two have to exist.
    ASSERT_GE(masters.rows.stockItems.size(), 2);
    const LedgerRow here = partyUnder("Sundry Debtors", true);
    const LedgerRow away = partyUnder("Sundry Debtors", false);
    struct Posted
    {
        const char *what;
        std::function<void(WizardDraft &)> fill;
    };
    // The second line comes to 1.5 × 249.99 = 374.985, half a paisa over a whole amount, so the
    // balance check also covers rounding.
    const QList<ItemLine> two{itemLine(0, "3", "101.37"), itemLine(1, "1.5", "249.99")};
    const std::vector<Posted> drafts = {
        {"intra-state invoice", [&](WizardDraft &d) { invoice(d, here, two); }},
        {"inter-state invoice",
         [&](WizardDraft &d) {
             invoice(d, away, {itemLine(1, "4", "180.55")});
             ChargeLine freight(false);
             freight.ledger = named("Freight Inward");
             // Three decimals again, so the charge has to be rounded to paise before the voucher
             // can balance.
             freight.amountText = QStringLiteral("75.255");
             d.chargeLines = {freight};
         }},
        {"amount-only invoice",
         [&](WizardDraft &d) {
             invoice(d, here, {});
             d.amountOnly = true;
             d.directAmountText = QStringLiteral("1234.567");
             d.directGstRate = 18;
             d.consignorPlace = QStringLiteral("Pune"); // the accounting view sends no e-way block
         }},
        {"journal with an On Account line",
         [&](WizardDraft &d) {
             // The sides are typed as 500 and 499.996. To two decimals the second is 500.00, so
             // the journal balances only once its amounts are rounded.
             journalOf(d);
             d.entries[0].ledgerGuid = here.ledgerGuid;
             d.entries[0].billType = QStringLiteral("On Account");
             d.entries[0].billName.clear();
             d.entries[0].amountText = QStringLiteral("500");
             d.entries[1].ledgerGuid = named("Discount Received").ledgerGuid;
             d.entries[1].amountText = QStringLiteral("499.996");
         }},
    };
    // Anchored at both ends with digits for the id, so a success message without a numeric voucher
    // id fails.
    static const QRegularExpression posted(QStringLiteral("^success: Posted to Tally\\. Voucher ID: \\d+$"));
    for (const Posted &p : drafts) {
        SCOPED_TRACE(p.what);
        // Recorder, wizard and spies are made anew for each draft, so the counts of one belong to
        // one voucher.
        SnackRecorder snacks;
        auto w = open(p.fill);
        QSignalSpy finished(w->poster(), &WizardPostPart::finished);
        QSignalSpy notice(w->poster(), &WizardPostPart::ewayNoticeRequested);
        press(*w);
        // None of these drafts may raise the e-way notice; a raised one would leave the post
        // waiting for an answer.
        EXPECT_EQ(notice.size(), 0);
        ASSERT_EQ(finished.size(), 1) << snacks.shown.join(" | ").toStdString();
        EXPECT_TRUE(finished.first().first().toBool());
        ASSERT_EQ(snacks.shown.size(), 1);
        EXPECT_TRUE(posted.match(snacks.shown.first()).hasMatch()) << snacks.shown.first().toStdString();
        expectBookedOnceBalanced(w->draft().remoteId, p.what);
    }
}

TEST_P(WizardPostSimBooks, CtrlEnterStopsAtTheFirstIncompleteStepAndSendsNothing)
{
    SnackRecorder snacks;
    // The quantity is given but the rate is empty, which makes the items step the first incomplete
    // one.
    auto w =
        open([&](WizardDraft &d) { invoice(d, partyUnder("Sundry Debtors", true), {itemLine(0, "2", "")}); });
    ASSERT_EQ(w->step(), 0);
    press(*w);
    EXPECT_EQ(w->step(), 2);
    EXPECT_EQ(w->flaggedKeys(), QStringList{QStringLiteral("item:0:rate")});
    EXPECT_EQ(snacks.shown, QStringList{QStringLiteral("error: Line 1 — Rate is required.")});
    EXPECT_TRUE(importsOf(w->draft().remoteId).empty());
}

TEST_P(WizardPostSimBooks, TheEwayNoticeAsksFirstAndBackSendsNothing)
{
    SnackRecorder snacks;
    auto w = open([&](WizardDraft &d) {
        invoice(d, partyUnder("Sundry Debtors", true), {itemLine(0, "2", "99")});
        d.distance = QStringLiteral("12");
        d.consignorAddress = QStringLiteral("Shop 4");
        d.consignorPlace = QStringLiteral("Pune");
        d.consignorPincode = QStringLiteral("411001");
        d.fromState = d.companyState.value_or(QString());
        d.consigneeAddress = QStringLiteral("Plot 9");
        d.consigneePlace = QStringLiteral("Pune");
        d.consigneePincode = QStringLiteral("411002");
        d.toState = d.companyState.value_or(QString());
        d.transporterId = QStringLiteral("27AAAAA0000A1Z5");
        d.companyGstinText = d.companyGstin.value_or(QStringLiteral("27AAAAA0000A1Z5"));
    });
    QSignalSpy notice(w->poster(), &WizardPostPart::ewayNoticeRequested);
    QSignalSpy finished(w->poster(), &WizardPostPart::finished);
    // Calls post() and not press(), because the post stops at the notice. The signal has come by
    // the time the call returns, so it is checked without a wait.
    w->post();
    ASSERT_EQ(notice.size(), 1) << snacks.shown.join(" | ").toStdString();
    EXPECT_FALSE(w->posting());
    // False is the answer of Back: nothing is imported, finished isn't emitted, and the draft can
    // be posted again.
    w->poster()->answerEwayNotice(false);
    EXPECT_FALSE(w->posting());
    EXPECT_TRUE(importsOf(w->draft().remoteId).empty());
    EXPECT_EQ(finished.size(), 0);

    w->post();
    // The notice comes up a second time, so the earlier answer isn't remembered.
    ASSERT_EQ(notice.size(), 2);
    w->poster()->answerEwayNotice(true);
    EXPECT_TRUE(waitUntil([&] { return !w->posting(); }, std::chrono::seconds(70)));
    ASSERT_EQ(finished.size(), 1) << snacks.shown.join(" | ").toStdString();
    expectBookedOnceBalanced(w->draft().remoteId, "the invoice with e-way details");
}

TEST_P(WizardPostSimBooks, ADownTallyKeepsEveryFieldAndTheNextPressPostsOnce)
{
    SnackRecorder snacks;
    auto w = open(
        [&](WizardDraft &d) { invoice(d, partyUnder("Sundry Debtors", true), {itemLine(0, "2", "99")}); });
    // Starts from a later step, so the check below can show that a network failure doesn't move
    // the wizard.
    w->jumpTo(5);
    // A copy, which keeps the remote id and the fields as they were before the failed post.
    const WizardDraft before = w->draft();
    QSignalSpy finished(w->poster(), &WizardPostPart::finished);
    world().simControl("POST", "/_sim/faults",
                       Json{{"faults", Json::array({Json{{"kind", "down"}, {"match", "Import"}}})}});
    press(*w);
    // The fault is lifted before any assertion, so a fatal failure below can't leave the simulator
    // down for later tests.
    world().simControl("DELETE", "/_sim/faults");
    EXPECT_EQ(finished.size(), 0);
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_TRUE(snacks.shown.first().startsWith(QStringLiteral("error: Network error: ")))
        << snacks.shown.first().toStdString();
    EXPECT_EQ(w->step(), 5);
    EXPECT_EQ(w->draft().remoteId, before.remoteId);
    EXPECT_EQ(w->draft().itemLines.size(), 1);
    EXPECT_EQ(w->draft().itemLines[0].rateText, before.itemLines[0].rateText);
    EXPECT_EQ(w->draft().partyLedger, before.partyLedger);
    EXPECT_TRUE(importsOf(before.remoteId).empty());

    press(*w);
    ASSERT_EQ(finished.size(), 1) << snacks.shown.join(" | ").toStdString();
    // Looked up by the id from before the failure, which proves that the retry reused it and that
    // the two presses made one voucher.
    expectBookedOnceBalanced(before.remoteId, "the second press");
}

// The form's name becomes the end of the test name, so it has to be unique and made of characters
// gtest accepts there.
INSTANTIATE_TEST_SUITE_P(WizardPostSimBooks, WizardPostSimBooks, ::testing::ValuesIn(simReplyForms()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

} // namespace zuvo::test::wizard_post
