#pragma once
// Which ledger may stand in which slot of a voucher, decided by the Tally groups it lies under;
// the pickers offer what these accept and the checks refuse what they do not. Also the look-ups
// that pick default ledgers, and the e-way bill fields that become required once any is typed.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zuvo::voucher_entry {

namespace reserved_groups {
const QStringList &cashOrBank();
const QStringList &invoiceParty();
const QStringList &dutiesAndTaxes();
// The groups of a charge or round-off ledger, on a sales invoice or any other.
QStringList chargeLedger(bool sales);
// The groups an accounting line accepts by the primary type and side; none means any ledger.
// `negate` says the rule is "not cash or bank".
struct SideRule
{
    std::optional<QStringList> groups;
    bool negate = false;
};
SideRule forEntry(const QString &primaryType, bool isDebit);
} // namespace reserved_groups

// Whether the ledger lies under one of the groups: its root group, its parent, or one of the group
// names on its path equals one of them, every name compared after normaliseMaster. A policy that
// reads the parent only looks at nothing else.
bool ledgerInAnyReservedGroup(const LedgerRow &ledger, const QStringList &groups,
                              const VoucherEntryPolicy &policy);

// For each hint in turn, the first ledger whose name contains it, ignoring case.
std::optional<LedgerRow> ledgerByNameHint(const QList<LedgerRow> &ledgers, const QStringList &hints);
std::optional<LedgerRow> firstLedgerUnder(const QList<LedgerRow> &ledgers, const QString &group,
                                          const VoucherEntryPolicy &policy);
// The one ledger under the group; none when there is none or more than one.
std::optional<LedgerRow> onlyLedgerUnder(const QList<LedgerRow> &ledgers, const QString &group,
                                         const VoucherEntryPolicy &policy);

// The rules over one draft's kind of voucher.
class VoucherLedgerRules
{
public:
    VoucherLedgerRules(const VoucherFields &draft, const VoucherEntryPolicy &policy);

    bool isCashOrBankLedger(const LedgerRow &ledger) const;
    bool isInvoicePartyLedger(const LedgerRow &ledger) const;
    bool isInvoiceAccountLedger(const LedgerRow &ledger) const;
    bool isDutiesAndTaxesLedger(const LedgerRow &ledger) const;
    bool isChargeLedgerAllowed(const LedgerRow &ledger) const;
    bool isGenericLedgerAllowedForEntry(const LedgerRow &ledger, bool isDebit) const;

private:
    bool in(const LedgerRow &ledger, const QStringList &groups) const;

    const VoucherFields &m_draft;
    const VoucherEntryPolicy &m_policy;
};

// One e-way bill field that becomes required once any e-way input is typed.
struct EwayField
{
    const char *key;   // the wizards' flag key
    const char *label; // as a step issue shows it
    const char *words; // as the form's sentence names it
    QString VoucherFields::*text;
};
// The thirteen, in the order they are asked for.
const std::array<EwayField, 13> &ewayRequiredFields();

// Any e-way input typed: the ten fields from the consignor address to the distance (the form also
// counts the e-way bill number and the transporter name); the fields with defaults do not count.
bool hasEwayBillInput(const VoucherFields &draft, const VoucherEntryPolicy &policy);

// Advice only: an inter-state sales voucher whose gross total is above 50,000.
bool ewayRequired(const VoucherFields &draft, const VoucherEntryPolicy &policy);

} // namespace zuvo::voucher_entry
