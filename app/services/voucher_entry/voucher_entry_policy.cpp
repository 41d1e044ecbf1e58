/*
 * Builds one fixed set of rules for each of the four voucher screens. Each function fills its
 * policy on the first call and then returns the same constant object, so callers can keep the
 * reference for the life of the program. Three policies start from the struct's defaults and set
 * what differs; the phone wizard starts from a copy of the desktop wizard. A changed default in
 * the struct therefore reaches each screen that does not set that field itself.
 */
#include "services/voucher_entry/voucher_entry_policy.h"

namespace zuvo::voucher_entry {

const VoucherEntryPolicy &VoucherEntryPolicy::desktopForm()
{
    // The lambda lets the policy be filled field by field and still end up const. A local static
    // is initialised once, even when several threads make the first call.
    static const VoucherEntryPolicy p = [] {
        VoucherEntryPolicy form;
        form.screen = VoucherScreen::DesktopForm;
        form.primaryFallback = PrimaryFallback::OwnName;
        form.salesDefault = SalesDefault::FirstUnder;
        form.amountDecimals = 2;
        // With this on, `hasEwayBillInput` also returns true for a draft where just the e-way
        // number or the transporter name is filled.
        form.ewayNumberAndTransporterName = true;
        form.ewayNamesInSentence = true;
        form.gstRegistrationTypes = {QStringLiteral("Regular"), QStringLiteral("Composition"),
                                     QStringLiteral("Unregistered"), QStringLiteral("Overseas")};
        form.directGstRates = {QStringLiteral("0"),  QStringLiteral("5"),  QStringLiteral("9"),
                               QStringLiteral("12"), QStringLiteral("18"), QStringLiteral("28")};
        return form;
    }();
    return p;
}

const VoucherEntryPolicy &VoucherEntryPolicy::desktopWizard()
{
    static const VoucherEntryPolicy p = [] {
        VoucherEntryPolicy wizard;
        wizard.screen = VoucherScreen::DesktopWizard;
        wizard.primaryFallback = PrimaryFallback::LastReachedAncestor;
        wizard.salesDefault = SalesDefault::OnlyUnder;
        wizard.kindFromCategory = true;
        wizard.placeOfSupplyFromCompany = true;
        // One decimal more than the forms keep: "10.125" stays whole here, where two decimals
        // would cut it to "10.12".
        wizard.amountDecimals = 3;
        wizard.buyerGstinField = false;
        wizard.gstRegistrationTypes = {QStringLiteral("Regular"), QStringLiteral("Composition"),
                                       QStringLiteral("Consumer"), QStringLiteral("Unregistered"),
                                       QStringLiteral("Unknown")};
        wizard.directGstRates = {QStringLiteral("0"), QStringLiteral("0.25"), QStringLiteral("3"),
                                 QStringLiteral("5"), QStringLiteral("12"),   QStringLiteral("18"),
                                 QStringLiteral("28")};
        return wizard;
    }();
    return p;
}

const VoucherEntryPolicy &VoucherEntryPolicy::mobileForm()
{
    static const VoucherEntryPolicy p = [] {
        VoucherEntryPolicy form;
        form.screen = VoucherScreen::MobileForm;
        form.primaryFallback = PrimaryFallback::OwnName;
        form.salesDefault = SalesDefault::FirstUnder;
        form.dropRowsWithoutGuid = true;
        // Only a ledger's direct parent is compared, so a ledger in a subgroup of Sales Accounts
        // is not found under "Sales Accounts", and the default sales ledger is picked from direct
        // children alone.
        form.groupTree = false;
        form.amountDecimals = 2;
        form.primaryFromNames = true;
        // A bill-wise ledger still needs bills that sum to its line amount in `VoucherFormChecks`;
        // that test does not depend on this flag.
        form.groupChecks = false;
        form.directRateFromItems = false;
        form.companyGstinFromLocal = false;
        form.noDebitLineText = QStringLiteral("Add at least one Debit line.");
        form.noCreditLineText = QStringLiteral("Add at least one Credit line.");
        form.noCompanyMessage = QStringLiteral("Pick a company in Settings first.");
        form.companyNotFoundText = QStringLiteral("Company not found on server. Run a sync.");
        form.gstRegistrationTypes = {QStringLiteral("Regular"), QStringLiteral("Composition"),
                                     QStringLiteral("Unregistered"), QStringLiteral("Overseas")};
        return form;
    }();
    return p;
}

const VoucherEntryPolicy &VoucherEntryPolicy::mobileWizard()
{
    static const VoucherEntryPolicy p = [] {
        // The copy is taken through the function, which makes sure the desktop policy is built
        // first. A rule changed there applies here too unless it is set again below.
        VoucherEntryPolicy wizard = desktopWizard();
        wizard.screen = VoucherScreen::MobileWizard;
        wizard.wizardSummaryLabels = 2;
        wizard.wizardBalanceMessage = QStringLiteral("Debit and Credit must match — difference ");
        wizard.wizardBillReferenceLabel = QStringLiteral("Bill reference");
        wizard.noCompanyMessage = QStringLiteral("No company selected. Pick a company first.");
        wizard.companyGstinFromLocal = false;
        return wizard;
    }();
    return p;
}

} // namespace zuvo::voucher_entry
