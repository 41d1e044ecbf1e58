#pragma once
// What a step of the wizard reaches of the wizard's state: its draft and masters, the flagged
// issue keys, and the one call that says the draft changed (the frame redraws and prunes flags).

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QSet>
#include <QString>
#include <functional>

namespace zuvo {

struct WizardStepHost
{
    std::function<voucher_entry::WizardDraft &()> draft;
    std::function<const voucher_entry::VoucherMasterSet &()> masters;
    std::function<QSet<QString>()> flaggedKeys;
    // The draft changed: the wizard prunes its flags and every step rebuilds its rows.
    std::function<void()> edited;
};

} // namespace zuvo
