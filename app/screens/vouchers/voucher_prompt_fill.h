#pragma once
// A parsed voucher sentence applied to a voucher draft: the parser built over the loaded masters,
// the form's fill after its review (accounting lines or the invoice's party, ledger and one item
// line or direct amount) with its status line, and the step wizard's fill, which applies at once
// and reports the values it filled, with the tax the place of supply sets where the sentence named
// another.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "services/voucher_prompt_parser/voucher_prompt_parser.h"

#include <QString>
#include <optional>

namespace zuvo::voucher_prompt_fill {

// A new parser over the masters as they are now, in their order.
VoucherPromptParser parserFor(const voucher_entry::VoucherMasterSet &masters);

// A number with no decimals within half a paisa of a whole one, else with two: 125, 370.50.
QString amountText(double value);

// Anything typed or chosen on the form that a fill would replace.
bool hasMeaningfulDraftData(const voucher_entry::FormDraft &draft);

// The form's party pick: party, bill-to (and ship-to while the same), place of supply, registration
// type and the default bill reference of a bill-wise ledger. True for a bill-wise ledger.
bool applyPartyLedger(voucher_entry::FormDraft &draft, const voucher_entry::LedgerRow &ledger);

// The wizard's party pick: the same, but the ship-to takes the party's own GSTIN.
void applyWizardParty(voucher_entry::WizardDraft &wizard, const voucher_entry::LedgerRow &ledger);

struct FormFillResult
{
    std::optional<QString> billWiseParty; // the invoice's bill-wise party, for the notice
    QString summary;                      // the card's status line
};

// The reviewed draft into the form, in the order the form's fill takes.
FormFillResult applyToForm(voucher_entry::FormDraft &form, const voucher_entry::VoucherMasterSet &masters,
                           const voucher_entry::VoucherEntryPolicy &policy, const VoucherPromptDraft &draft);

// When the sentence names a tax that the place of supply rules out (IGST within the company's own
// state, CGST or SGST across states), the line that says which tax applies and why; else empty.
QString taxRouteNote(const voucher_entry::VoucherFields &draft,
                     const voucher_entry::VoucherEntryPolicy &policy, const QString &sentence);

// The parsed draft into the wizard's draft; returns the success message that lists what was filled.
QString applyToWizard(voucher_entry::WizardDraft &wizard, const voucher_entry::VoucherMasterSet &masters,
                      const voucher_entry::VoucherEntryPolicy &policy, const VoucherPromptDraft &draft);

} // namespace zuvo::voucher_prompt_fill
