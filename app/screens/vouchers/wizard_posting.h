#pragma once
// The wizard's post into Tally: the accounting voucher of its ledger lines (each bill-wise line with
// one allocation of its whole amount), or the invoice its policy builds, checked to balance and sent
// through the voucher poster to the Tally the app is configured for, with a 60-second limit.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "services/voucher_entry/voucher_poster.h"
#include "services/vouchers/tally_invoice_records.h"

#include <QCoroTask>
#include <QString>

namespace zuvo {

class WizardPosting
{
public:
    static voucher_writer::VoucherPayload buildGenericPayload(const voucher_entry::WizardDraft &draft,
                                                              const voucher_entry::VoucherMasterSet &masters);
    static voucher_writer::SalesVoucherPayload
    buildInventoryPayload(const voucher_entry::WizardDraft &draft,
                          const voucher_entry::VoucherMasterSet &masters);
    // The name of the first line's ledger that is bill-wise; none without one.
    static voucher_entry::OptText guessPartyLedger(const voucher_entry::WizardDraft &draft,
                                                   const voucher_entry::VoucherMasterSet &masters);
    // An invoice that carries e-way input asks first: Tally does not generate the bill.
    static bool asksEwayNotice(const voucher_entry::WizardDraft &draft);

    bool posting() const { return m_poster.posting(); }
    // Builds the payload of the draft's flow and sends it; an unexpected failure is thrown to the
    // screen's task, which ends the posting state.
    QCoro::Task<voucher_entry::PostOutcome> post(voucher_entry::WizardDraft draft,
                                                 voucher_entry::VoucherMasterSet masters);

private:
    voucher_entry::VoucherPoster m_poster;
};

} // namespace zuvo
