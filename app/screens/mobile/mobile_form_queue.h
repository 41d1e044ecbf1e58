#pragma once
// The phone form's voucher as the cloud queue takes it: every master by its GUID, the amounts as
// the engine's totals give them (to paise), and a balance check on what will be posted. Queueing
// goes through `queuePayloadFor` alone, so the shared GUID-keyed builders can take its place.

#include "models/voucher_queue/voucher_queue_payload.h"
#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

namespace zuvo::mobile_form_queue {

// The payload of the mode in force: an invoice for a sales or purchase type, else the ledger lines.
VoucherQueuePayload queuePayloadFor(const voucher_entry::FormDraft &draft,
                                    const voucher_entry::VoucherMasterSet &masters,
                                    const voucher_entry::VoucherEntryPolicy &policy);

VoucherQueuePayload genericPayload(const voucher_entry::FormDraft &draft,
                                   const voucher_entry::VoucherMasterSet &masters);
VoucherQueuePayload invoicePayload(const voucher_entry::FormDraft &draft,
                                   const voucher_entry::VoucherEntryPolicy &policy);

// Throws UnbalancedVoucherError unless the entries, and the stock lines on the side opposite the
// party, meet to the paisa.
void checkBalanced(const VoucherQueuePayload &payload, bool partyIsDebit);

} // namespace zuvo::mobile_form_queue
