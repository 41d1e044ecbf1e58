#include "services/voucher_entry/voucher_entry_policy.h"

namespace zuvo::voucher_entry {

const VoucherEntryPolicy &VoucherEntryPolicy::desktopForm()
{
    static const VoucherEntryPolicy p = [] {
        VoucherEntryPolicy form;
        form.screen = VoucherScreen::DesktopForm;
        form.primaryFallback = PrimaryFallback::OwnName;
        form.salesDefault = SalesDefault::FirstUnder;
        form.amountDecimals = 2;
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

const VoucherEntryPolicy &VoucherEntryPolicy::mobileWizard()
{
    static const VoucherEntryPolicy p = [] {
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
