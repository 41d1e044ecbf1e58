// WizardLoading over the simulator company: the wizard's masters come through the backend
// stand-in with the real loader, and open on the company's Sales type with its defaults.

#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_wizard_sim {

using namespace zuvo::voucher_entry;
using Wizard = zuvo::AddVoucherWizardScreenState;

namespace {

// The form's simulator, so both tests share one.
using WizardLoadingSimBooks = RoundOffSimBooksTest;

TEST_F(WizardLoadingSimBooks, OpensOnTheCompanysSalesTypeWithItsDefaults)
{
    Wizard::setPortsForTest(std::nullopt); // the real loader
    Wizard wizard;
    ASSERT_TRUE(waitUntil([&] { return !wizard.loading(); }, std::chrono::seconds(60)));
    ASSERT_FALSE(wizard.hasError()) << wizard.error().toStdString();

    const WizardDraft &d = wizard.draft();
    EXPECT_TRUE(d.companyName && !d.companyName->isEmpty());
    EXPECT_EQ(d.category, QStringLiteral("Sales"));
    ASSERT_TRUE(d.voucherType);
    EXPECT_EQ(d.voucherType->primaryType, QStringLiteral("Sales"));
    EXPECT_EQ(wizard.steps().size(), 6);
    EXPECT_EQ(wizard.basics()->categories().first().toMap().value(QStringLiteral("name")),
              QStringLiteral("Sales"));
    EXPECT_EQ(d.placeOfSupply, d.companyState);
    ASSERT_TRUE(d.salesLedger); // the company's one ledger under Sales Accounts
    EXPECT_EQ(d.salesLedger->rootGroup, QStringLiteral("Sales Accounts"));
    EXPECT_TRUE(d.roundOffLedger);
    EXPECT_FALSE(wizard.party()->partyChoices().value(QStringLiteral("labels")).toStringList().isEmpty());
    // Nothing chosen yet: the party step is the first to hold the voucher back.
    EXPECT_FALSE(wizard.issueFor(0));
    EXPECT_EQ(wizard.issueFor(1)->message, QStringLiteral("Party ledger is required."));
}

} // namespace

} // namespace zuvo::test::add_voucher_wizard_sim
