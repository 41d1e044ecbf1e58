// The items, taxes and ledger lines steps through the wizard's own state over the invoice masters
// fixture: each part edits the one draft, the flags follow the issue, and the footer's figures
// follow the edits.

#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "support/snack_recorder.h"
#include "support/voucher_masters_fixture.h"
#include "support/wait_until.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::wizard_state_steps {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherWizardScreenState;

namespace {

// Drives the real wizard state with masters read from a JSON fixture: a test edits the draft
// through update() or one of the step parts, then reads the result back from the draft, the
// flagged keys or the footer figures. The ports are static, so they must be set before State is
// constructed and are reset after each test. Loading finishes later, which is why SetUp waits for
// it before a test touches the masters.
class WizardStepsOnTheState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reply = voucherMastersFixture("invoice_masters.json");
        State::Ports ports;
        // Takes the address of reply, so the fixture has to be loaded before this and outlive the
        // state.
        ports.masters = fixedMastersPorts(&reply);
        State::setPortsForTest(ports);
        s = std::make_unique<State>();
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
    }
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    // Turns a label into the index pickLedger expects, or -1 when the label is not offered.
    int choiceOf(const QVariantMap &choices, const char *label)
    {
        return choices.value(QStringLiteral("labels")).toStringList().indexOf(QString::fromLatin1(label));
    }

    // Declared before s so that it is destroyed after it, as the ports hold a pointer to it.
    Json reply;
    SnackRecorder snacks;
    std::unique_ptr<State> s;
};

TEST_F(WizardStepsOnTheState, AnItemLineFromTheDialogClearsItsFlagAndCounts)
{
    s->update([](WizardDraft &d) {
        for (int i = 0; i < 2; ++i)
            d.itemLines.append(ItemLine());
    });
    // Asks for step 3 but stops at the first step with an issue: step 1 while the party is
    // missing, then step 2 because of the blank item lines.
    s->jumpTo(3);
    ASSERT_EQ(s->step(), 1); // no party yet
    s->update([&](WizardDraft &d) {
        d.partyLedger = ledgerByGuid(s->masters().ledgers, QStringLiteral("l-kaveri"));
    });
    s->jumpTo(3);
    ASSERT_EQ(s->step(), 2);
    EXPECT_TRUE(s->flaggedKeys().contains(QStringLiteral("item:0:stock")));
    s->items()->removeLine(1);
    s->items()->openDialog(0);
    s->items()->dialog()->setSearchText(QStringLiteral("binder"));
    // The index counts within the filtered matches, so the search text has to be set first.
    s->items()->dialog()->chooseMatch(0);
    s->items()->dialog()->chooseGodown(0);
    EXPECT_EQ(s->items()->confirmDialog(), QString());
    EXPECT_TRUE(s->flaggedKeys().isEmpty()) << s->flaggedKeys().join(',').toStdString();
    EXPECT_EQ(s->items()->lines()->row(0).value(QStringLiteral("itemName")).toString(),
              QStringLiteral("Printing Binder"));
    // Neither quantity nor rate was typed: the 120.00 comes from what choosing the item filled in.
    EXPECT_EQ(s->frame()->figures().at(0).toMap().value(QStringLiteral("value")).toString(),
              QStringLiteral("120.00"));
}

TEST_F(WizardStepsOnTheState, TaxesPickAndChargeFollowTheSupply)
{
    EXPECT_EQ(s->taxes()->salesLabel(), QStringLiteral("Sales ledger"));
    const QVariantMap charges = s->taxes()->ledgerChoices(QStringLiteral("charge:0"));
    EXPECT_GE(choiceOf(charges, "Freight Outward"), 0);
    EXPECT_LT(choiceOf(charges, "Freight Inward"), 0) << "an expense ledger on a sale";
    const int line = s->taxes()->addCharge();
    // The choices are asked for again now that the line exists, while the index still comes from
    // the earlier map. That works as long as both lists have the same order.
    s->taxes()->ledgerChoices(QStringLiteral("charge:0"));
    s->taxes()->pickLedger(QStringLiteral("charge:0"), choiceOf(charges, "Freight Outward"));
    ASSERT_EQ(s->draft().chargeLines.size(), 1);
    EXPECT_EQ(s->draft().chargeLines[line].ledger->name, QStringLiteral("Freight Outward"));
    EXPECT_EQ(s->taxes()->charges()->row(0).value(QStringLiteral("effectText")).toString(),
              QStringLiteral("Adds to invoice (Cr)"));
    // Moving the supply out of the company's state is enough to switch the CGST field off; no
    // ledger is changed.
    s->update([](WizardDraft &d) { d.placeOfSupply = QStringLiteral("Gujarat"); });
    EXPECT_EQ(s->taxes()
                  ->ledgerFields()
                  .value(QStringLiteral("cgst"))
                  .toMap()
                  .value(QStringLiteral("text"))
                  .toString(),
              QStringLiteral("Not applicable — inter-state"));
}

TEST_F(WizardStepsOnTheState, LedgerLinesOfAJournalPickByTheirSide)
{
    s->basics()->chooseCategory(QStringLiteral("Journal"));
    ASSERT_FALSE(s->inventory());
    QVariantMap debit = s->lines()->ledgerChoices(0);
    EXPECT_EQ(debit.value(QStringLiteral("title")).toString(), QStringLiteral("Debit ledger"));
    s->lines()->pickLedger(0, choiceOf(debit, "Tamarind Stores"));
    // Tamarind Stores is bill-wise and no voucher number was entered, so the reference defaults to
    // the first eight characters of the remote id in upper case.
    EXPECT_EQ(s->draft().entries[0].billName, s->draft().remoteId.left(8).toUpper());
    s->lines()->setAmount(0, QStringLiteral("250.5"));
    EXPECT_EQ(s->frame()->figures().at(0).toMap().value(QStringLiteral("value")).toString(),
              QStringLiteral("250.50"));
    // Changes the side of the entry only, so the picker's title follows while the chosen ledger
    // stays.
    s->lines()->flip(0);
    EXPECT_EQ(s->lines()->ledgerChoices(0).value(QStringLiteral("title")).toString(),
              QStringLiteral("Credit ledger"));
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, QStringLiteral("l-tamarind")) << "a flip keeps the ledger";
}

} // namespace

} // namespace zuvo::test::wizard_state_steps
