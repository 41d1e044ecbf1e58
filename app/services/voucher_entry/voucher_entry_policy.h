#pragma once
// What differs between the voucher screens that share one engine. Every computation of the engine
// takes the policy of the screen it serves; no screen keeps a rule of its own. A field holds a
// difference between the screens' own copies of a rule, and nothing else.

#include <QString>
#include <QStringList>

namespace zuvo::voucher_entry {

enum class VoucherScreen
{
    DesktopForm,
    DesktopWizard,
    MobileForm,
    MobileWizard
};

struct VoucherEntryPolicy
{
    VoucherScreen screen = VoucherScreen::DesktopForm;

    // A voucher type that no rule classifies: its own name, or that of the top-most ancestor its
    // parent walk reached (blank: its own name).
    enum class PrimaryFallback
    {
        OwnName,
        LastReachedAncestor
    };
    PrimaryFallback primaryFallback = PrimaryFallback::OwnName;

    // The sales ledger a load picks: the first ledger under "Sales Accounts", or one only when it
    // is the only one there.
    enum class SalesDefault
    {
        FirstUnder,
        OnlyUnder
    };
    SalesDefault salesDefault = SalesDefault::FirstUnder;

    // Master rows whose GUID is empty are dropped as well as those whose name is.
    bool dropRowsWithoutGuid = false;

    // A ledger's groups are its root group, parent and group path; off, its parent alone.
    bool groupTree = true;

    // With no voucher type chosen, the sales and invoice tests read the chosen category.
    bool kindFromCategory = false;

    // The load sets an empty place of supply to the company's state.
    bool placeOfSupplyFromCompany = false;

    // Decimals an amount field keeps as it is typed; quantities, rates and charges keep three.
    int amountDecimals = 2;
    static constexpr int kQuantityDecimals = 3;
    static constexpr int kChargeDecimals = 3;

    // The e-way bill number and the transporter name count as e-way input.
    bool ewayNumberAndTransporterName = false;
    // A missing e-way field is named by its words inside a sentence ("consignor address") rather
    // than by its label ("Consignor address").
    bool ewayNamesInSentence = false;
    // The invoice sends the typed buyer GSTIN (the wizard has no such field: Tally takes the party's).
    bool buyerGstinField = true;

    // The wizards' step issues: how many missing labels a summary names, the balance sentence
    // (the difference follows) and the label of a line's missing bill name.
    int wizardSummaryLabels = 3;
    QString wizardBalanceMessage = QStringLiteral("Debit and Credit totals must match — difference ");
    QString wizardBillReferenceLabel = QStringLiteral("Bill reference name");

    // The load: the message without a selected company, and whether the company's GSTIN may come
    // from the local companies table when the masters have none.
    QString noCompanyMessage =
        QStringLiteral("No company selected. Please pick a company in Settings first.");
    bool companyGstinFromLocal = true;

    // The choices the screen offers.
    QStringList gstRegistrationTypes;
    QStringList directGstRates;

    // A voucher type's primary type is its reserved, parent reserved or parent name as written
    // (trimmed), else its own name: no walk up the tree and no canonical spelling.
    bool primaryFromNames = false;
    // Ledgers are checked against their groups (party, sales, tax ledgers, each line's side); bills
    // need a name and the e-way block is checked. Off, the phone form's lighter checks.
    bool groupChecks = true;
    // A direct amount without a chosen rate takes the rate of the item lines before the tax ledgers'.
    bool directRateFromItems = true;
    // The screen's own sentences for a missing side and for a company the backend does not know.
    QString noDebitLineText = QStringLiteral("At least one Debit line is required.");
    QString noCreditLineText = QStringLiteral("At least one Credit line is required.");
    QString companyNotFoundText = QStringLiteral("Selected company not found on server. Please re-sync.");

    static const VoucherEntryPolicy &desktopForm();
    static const VoucherEntryPolicy &desktopWizard();
    static const VoucherEntryPolicy &mobileForm();
    // The phone's twin of the desktop wizard: its rules, the phone's texts and queue.
    static const VoucherEntryPolicy &mobileWizard();
};

} // namespace zuvo::voucher_entry
