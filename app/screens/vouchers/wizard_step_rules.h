#pragma once
// The rules of the wizard's items, taxes and charges, and ledger lines steps over its draft: the
// texts their tables show, the GST rows by rate, a charge line's effect, and what picking a ledger
// for a line fills in. The state class and its step views call these; nothing here holds a screen.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuvo::wizard_rules {

using voucher_entry::ChargeLine;
using voucher_entry::ItemLine;
using voucher_entry::LedgerRow;
using voucher_entry::VoucherEntryPolicy;
using voucher_entry::WizardDraft;

// The wizard's policy of the shared voucher engine.
inline const VoucherEntryPolicy &policy()
{
    return VoucherEntryPolicy::desktopWizard();
}

// A quantity: three decimals when it has a fraction, none when whole (2.5 gives "2.500", 3 "3").
QString qtyText(double x);
// A percentage: two decimals when it has a fraction, none when whole, then "%".
QString rateText(double x);
// A table row's number: "0" then the number counted from 1 ("01", "09", "010").
QString lineNumberText(int index);
// The items table's footer: "1 item", "2 items", then "  ·  " and the total quantity when above 0.
QString itemsCountText(const QList<ItemLine> &lines);
// What an inline number field keeps of a typed text (three decimals).
QString numberText(const QString &typed);

// While amount-only is on and no stock line remains, the invoice posts through Tally's accounting
// view, which carries no dispatch or e-way block: navigation passes over the dispatch step, whose
// issue is then not run, and no e-way notice is asked.
bool skipsDispatch(const WizardDraft &draft);

// One GST rate of the taxes step's table, all amounts already as the table shows them.
struct GstRow
{
    QString rate;
    QString taxable;
    QString cgst, sgst, igst;
    QString lineTotal;
};
// The tax buckets, lowest rate first.
QList<GstRow> gstRows(const WizardDraft &draft, const VoucherEntryPolicy &policy);
GstRow gstTotalRow(const WizardDraft &draft, const VoucherEntryPolicy &policy);

// The supply banner's heading and its grey line.
QString supplyTitle(bool intraState);
QString supplyDetail(const WizardDraft &draft, bool intraState);

// A charge reduces the invoice when it sits on the party's side. The effect names the side it is
// posted on: on a purchase an adding line is a debit.
bool chargeReduces(const ChargeLine &charge, bool sales);
QString chargeEffectText(const ChargeLine &charge, bool sales);
// A new charge adds to the invoice: a credit on a sale, a debit on a purchase.
ChargeLine newChargeLine(bool sales);

// A GST ledger field's text: "Not applicable — intra-state" (or inter-state) while its head does
// not apply, else the ledger's name or "Select ledger".
QString ledgerFieldText(const std::optional<LedgerRow> &ledger, bool applies, bool intraState);

// Ledger lines.
QString entryPickerTitle(bool isDebit);
bool entriesRemovable(const WizardDraft &draft);
// Sets the line's ledger; a bill-wise ledger on a blank reference gets the default reference.
void pickEntryLedger(WizardDraft &draft, int index, const LedgerRow &ledger);
const QStringList &billTypes();

} // namespace zuvo::wizard_rules
