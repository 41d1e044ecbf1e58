/*
 * Decides which ledgers may stand where in a voucher, by the groups a ledger belongs to, and when
 * e-way data is present or needed. The group lists feed one membership test,
 * `ledgerInAnyReservedGroup`, which serves both the search for default ledgers and the yes-or-no
 * rules of `VoucherLedgerRules`. Whether a voucher is a sale is asked of `VoucherTotals` at each
 * call, so the answers follow the draft. The e-way functions work from one ordered table of
 * required fields, whose first three entries are treated apart.
 */
#include "services/voucher_entry/voucher_ledger_rules.h"

#include "services/voucher_entry/voucher_totals.h"

namespace zuvo::voucher_entry {

namespace {

// The comparison is strict: a gross total of exactly 50000 does not need an e-way bill.
constexpr double kEwayRequiredAbove = 50000.0;

QStringList groupNames(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list)
        out << QString::fromUtf8(name);
    return out;
}

} // namespace

namespace reserved_groups {

const QStringList &cashOrBank()
{
    static const QStringList g = groupNames({"Cash-in-Hand", "Bank Accounts", "Bank OCC A/c", "Bank OD A/c"});
    return g;
}

// The branch group is listed in both spellings, with and without blanks around the slash, so a
// ledger under either is accepted.
const QStringList &invoiceParty()
{
    static const QStringList g =
        groupNames({"Sundry Debtors", "Sundry Creditors", "Branch / Divisions", "Branch/Divisions",
                    "Cash-in-Hand", "Bank Accounts", "Bank OCC A/c", "Bank OD A/c"});
    return g;
}

const QStringList &dutiesAndTaxes()
{
    static const QStringList g = groupNames({"Duties & Taxes"});
    return g;
}

// Returned by value, unlike the fixed lists above, because it is put together anew for the side
// asked for.
QStringList chargeLedger(bool sales)
{
    QStringList g = sales ? groupNames({"Direct Incomes", "Indirect Incomes"})
                          : groupNames({"Direct Expenses", "Indirect Expenses"});
    g << groupNames({"Duties & Taxes", "Current Assets", "Current Liabilities"});
    return g;
}

// Gives a list of groups and whether the ledger must be inside it or, with `negate`, outside it.
// The type is compared trimmed and in lower case, so " Payment " works.
SideRule forEntry(const QString &primaryType, bool isDebit)
{
    const QString type = primaryType.trimmed().toLower();
    const SideRule cashBank{cashOrBank(), false};
    const SideRule notCashBank{cashOrBank(), true};
    if (type == u"contra")
        return cashBank;
    // Money leaves cash or bank on the credit side, so the debit side must be something else. A
    // receipt is the mirror image.
    if (type == u"payment")
        return isDebit ? notCashBank : cashBank;
    if (type == u"receipt")
        return isDebit ? cashBank : notCashBank;
    if (type == u"journal" || type == u"reversing journal")
        return notCashBank;
    // A credit note takes back a sale: the sales and tax ledgers are debited and the party is
    // credited. A debit note does the same for a purchase, with the sides swapped.
    if (type == u"credit note")
        return {isDebit ? groupNames({"Sales Accounts", "Duties & Taxes"})
                        : groupNames({"Sundry Debtors", "Sundry Creditors", "Branch / Divisions"}),
                false};
    if (type == u"debit note")
        return {isDebit ? groupNames({"Sundry Creditors", "Sundry Debtors", "Branch / Divisions"})
                        : groupNames({"Purchase Accounts", "Duties & Taxes"}),
                false};
    // No groups means no restriction. Types not named above, such as Sales, end here.
    return {};
}

} // namespace reserved_groups

bool ledgerInAnyReservedGroup(const LedgerRow &ledger, const QStringList &groups,
                              const VoucherEntryPolicy &policy)
{
    // Both sides of the comparison go through `normaliseMaster`, so names are compared in the same
    // form.
    QStringList own{normaliseMaster(ledger.parent)};
    if (policy.groupTree) {
        own << normaliseMaster(ledger.rootGroup);
        // Each step of the path counts as a group. For "Current Assets > Sundry Debtors > North"
        // the ledger is in all three, so one in a subgroup of Sundry Debtors passes as a debtor.
        for (const QString &name : ledger.groupPath.split(QStringLiteral(" > ")))
            own << normaliseMaster(name);
    }
    for (const QString &group : groups) {
        const QString wanted = normaliseMaster(group);
        // Splitting an empty path yields one empty name, so without the blank test an empty wanted
        // group could match a ledger that has no path.
        if (!wanted.isEmpty() && own.contains(wanted))
            return true;
    }
    return false;
}

// Hints are in order of preference, and the outer loop keeps it so. With hints "CGST", "Central"
// and ledgers "Central Tax", "Input CGST", the second ledger wins. An empty hint would match the
// first ledger, as each text contains the empty one.
std::optional<LedgerRow> ledgerByNameHint(const QList<LedgerRow> &ledgers, const QStringList &hints)
{
    for (const QString &hint : hints)
        for (const LedgerRow &ledger : ledgers)
            if (ledger.name.contains(hint, Qt::CaseInsensitive))
                return ledger;
    return std::nullopt;
}

std::optional<LedgerRow> firstLedgerUnder(const QList<LedgerRow> &ledgers, const QString &group,
                                          const VoucherEntryPolicy &policy)
{
    for (const LedgerRow &ledger : ledgers)
        if (ledgerInAnyReservedGroup(ledger, {group}, policy))
            return ledger;
    return std::nullopt;
}

std::optional<LedgerRow> onlyLedgerUnder(const QList<LedgerRow> &ledgers, const QString &group,
                                         const VoucherEntryPolicy &policy)
{
    std::optional<LedgerRow> only;
    for (const LedgerRow &ledger : ledgers) {
        if (!ledgerInAnyReservedGroup(ledger, {group}, policy))
            continue;
        // A second match makes the choice ambiguous, so none is returned rather than the first.
        if (only)
            return std::nullopt;
        only = ledger;
    }
    return only;
}

// Holds references, so the draft and the policy must outlive this object.
VoucherLedgerRules::VoucherLedgerRules(const VoucherFields &draft, const VoucherEntryPolicy &policy)
    : m_draft(draft), m_policy(policy)
{
}

bool VoucherLedgerRules::in(const LedgerRow &ledger, const QStringList &groups) const
{
    return ledgerInAnyReservedGroup(ledger, groups, m_policy);
}

bool VoucherLedgerRules::isCashOrBankLedger(const LedgerRow &ledger) const
{
    return in(ledger, reserved_groups::cashOrBank());
}

bool VoucherLedgerRules::isInvoicePartyLedger(const LedgerRow &ledger) const
{
    return in(ledger, reserved_groups::invoiceParty());
}

bool VoucherLedgerRules::isInvoiceAccountLedger(const LedgerRow &ledger) const
{
    const bool sales = VoucherTotals(m_draft, m_policy).isSalesType();
    return in(ledger, {sales ? QStringLiteral("Sales Accounts") : QStringLiteral("Purchase Accounts")});
}

bool VoucherLedgerRules::isDutiesAndTaxesLedger(const LedgerRow &ledger) const
{
    return in(ledger, reserved_groups::dutiesAndTaxes());
}

bool VoucherLedgerRules::isChargeLedgerAllowed(const LedgerRow &ledger) const
{
    return in(ledger, reserved_groups::chargeLedger(VoucherTotals(m_draft, m_policy).isSalesType()));
}

// Without a voucher type the primary type is empty, no rule applies and each ledger is allowed.
bool VoucherLedgerRules::isGenericLedgerAllowedForEntry(const LedgerRow &ledger, bool isDebit) const
{
    const QString primary = m_draft.voucherType ? m_draft.voucherType->primaryType : QString();
    const reserved_groups::SideRule rule = reserved_groups::forEntry(primary, isDebit);
    if (!rule.groups)
        return true;
    // Inequality flips the membership for a negated rule. On the debit side of a payment a bank
    // ledger is in the list and the rule is negated, so true != true refuses it; a rent ledger
    // gives false != true and is allowed.
    return in(ledger, *rule.groups) != rule.negate;
}

// The order is part of the contract: it decides which missing field is named first, and
// `hasEwayBillInput` skips the first three by position. A new field without a default belongs
// after them, and the array size must grow with it.
const std::array<EwayField, 13> &ewayRequiredFields()
{
    using F = VoucherFields;
    static const std::array<EwayField, 13> fields{{
        {"eway:docType", "Document type", "document type", &F::docType},
        {"eway:subType", "Sub type", "sub type", &F::subType},
        {"eway:companyGstin", "Company GSTIN", "company GSTIN", &F::companyGstinText},
        {"eway:consignorAddress", "Consignor address", "consignor address", &F::consignorAddress},
        {"eway:consignorPlace", "Consignor place", "consignor place", &F::consignorPlace},
        {"eway:consignorPincode", "Consignor pincode", "consignor pincode", &F::consignorPincode},
        {"eway:fromState", "Shipped from state", "shipped from state", &F::fromState},
        {"eway:consigneeAddress", "Consignee address", "consignee address", &F::consigneeAddress},
        {"eway:consigneePlace", "Consignee place", "consignee place", &F::consigneePlace},
        {"eway:consigneePincode", "Consignee pincode", "consignee pincode", &F::consigneePincode},
        {"eway:toState", "Shipped to state", "shipped to state", &F::toState},
        {"eway:transporterId", "Transporter ID / GSTIN", "transporter ID / GSTIN", &F::transporterId},
        {"eway:distance", "Distance (km)", "distance", &F::distance},
    }};
    return fields;
}

bool hasEwayBillInput(const VoucherFields &draft, const VoucherEntryPolicy &policy)
{
    // These can be filled without the user asking for an e-way bill, so they do not count as
    // input. Were they counted, the default "Tax Invoice" alone would demand the whole block on
    // each invoice.
    constexpr int kWithDefaults = 3; // document type, sub type, company GSTIN
    const auto &fields = ewayRequiredFields();
    for (size_t i = kWithDefaults; i < fields.size(); ++i)
        if (!(draft.*fields[i].text).trimmed().isEmpty())
            return true;
    return policy.ewayNumberAndTransporterName &&
           (!draft.ewayNo.trimmed().isEmpty() || !draft.transporterName.trimmed().isEmpty());
}

// All three conditions must hold: a sale, across states, above the threshold. A sale of 80000
// within the state does not need one by this test.
bool ewayRequired(const VoucherFields &draft, const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(draft, policy);
    return totals.isSalesType() && !totals.isIntraState() && totals.grossTotal() > kEwayRequiredAbove;
}

} // namespace zuvo::voucher_entry
