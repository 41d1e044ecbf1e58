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

const VoucherEntryPolicy &VoucherEntryPolicy::mobileForm()
{
    static const VoucherEntryPolicy p = [] {
        VoucherEntryPolicy form;
        form.screen = VoucherScreen::MobileForm;
        form.primaryFallback = PrimaryFallback::OwnName;
        form.salesDefault = SalesDefault::FirstUnder;
        form.dropRowsWithoutGuid = true;
        form.groupTree = false;
        form.amountDecimals = 2;
        form.primaryFromNames = true;
        form.groupChecks = false;
        form.directRateFromItems = false;
        form.readCompanyGstin = false;
        form.noDebitLineText = QStringLiteral("Add at least one Debit line.");
        form.noCreditLineText = QStringLiteral("Add at least one Credit line.");
        form.noCompanyText = QStringLiteral("Pick a company in Settings first.");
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
        VoucherEntryPolicy wizard = desktopWizard();
        wizard.screen = VoucherScreen::MobileWizard;
        return wizard;
    }();
    return p;
}

const QStringList &placesOfSupply()
{
    static const QStringList names = [] {
        QStringList out;
        for (const char *name : {"Andhra Pradesh",
                                 "Arunachal Pradesh",
                                 "Assam",
                                 "Bihar",
                                 "Chhattisgarh",
                                 "Goa",
                                 "Gujarat",
                                 "Haryana",
                                 "Himachal Pradesh",
                                 "Jharkhand",
                                 "Karnataka",
                                 "Kerala",
                                 "Madhya Pradesh",
                                 "Maharashtra",
                                 "Manipur",
                                 "Meghalaya",
                                 "Mizoram",
                                 "Nagaland",
                                 "Odisha",
                                 "Punjab",
                                 "Rajasthan",
                                 "Sikkim",
                                 "Tamil Nadu",
                                 "Telangana",
                                 "Tripura",
                                 "Uttar Pradesh",
                                 "Uttarakhand",
                                 "West Bengal",
                                 "Andaman and Nicobar Islands",
                                 "Chandigarh",
                                 "Dadra and Nagar Haveli and Daman and Diu",
                                 "Delhi",
                                 "Jammu and Kashmir",
                                 "Ladakh",
                                 "Lakshadweep",
                                 "Puducherry"})
            out << QString::fromUtf8(name);
        return out;
    }();
    return names;
}

} // namespace zuvo::voucher_entry
