#pragma once
// What the phone form's parts share: the draft under the form's policy, the company's masters, which
// sections and lines are open, and the rules that move several fields at once. The form owns it and
// says what follows a change (its rules are defined beside the form); each part reads and writes
// the draft through it.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QList>
#include <QVariantMap>
#include <functional>

namespace zuvo {

struct MobileFormCore
{
    explicit MobileFormCore(const voucher_entry::VoucherEntryPolicy &formPolicy) : policy(formPolicy) {}

    voucher_entry::VoucherTotals totals() const { return {draft, policy}; }
    void touch() const { changed(); }
    // The sales or purchase ledger for the chosen type's side, unless the user chose one.
    void followTypeSide();
    void followDefaultBillName();
    void applyPartyLedger(const voucher_entry::LedgerRow &row) const { partyChosen(row); }

    const voucher_entry::VoucherEntryPolicy &policy;
    voucher_entry::FormDraft draft;
    voucher_entry::VoucherMasterSet masters;
    QVariantMap open;
    QList<bool> lineOpen{false, false};
    // The load filled the sales ledger; a type of the other side may replace it.
    bool salesLedgerFromLoad = false;

    // Wired by the form.
    std::function<void()> changed;
    std::function<void(const voucher_entry::LedgerRow &)> partyChosen;
};

} // namespace zuvo
