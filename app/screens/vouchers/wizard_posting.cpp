/*
 * Turns a wizard draft and the masters into a payload and posts it. The totals decide between two
 * routes: inventory mode builds an invoice, otherwise the ledger lines are first converted to the
 * entries the shared builder takes. Nothing is kept from the draft between calls.
 */
#include "screens/vouchers/wizard_posting.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_payloads.h"
#include "services/voucher_entry/voucher_totals.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

// The wizard's lines as the shared payload builder takes them: a bill-wise ledger's line carries
// one bill of its whole amount, any other none.
QList<EntryModel> wizardAsFormEntries(const WizardDraft &draft, const VoucherMasterSet &masters)
{
    QList<EntryModel> out;
    for (const SingleBillEntryModel &line : draft.entries) {
        EntryModel e(line.isDebit);
        e.ledgerGuid = line.ledgerGuid;
        e.amountText = line.amountText;
        // The name comes from the masters by guid. Without a match the entry keeps its guid and
        // amount but gets no name and no bill.
        const auto ledger = ledgerByGuid(masters.ledgers, line.ledgerGuid);
        if (ledger) {
            e.ledgerName = ledger->name;
            if (ledger->billWise) {
                BillModel bill;
                bill.billType = line.billType;
                bill.name = line.billName;
                // A bill-wise line of 500 thus yields one bill of 500, so bill and line cannot
                // differ.
                bill.amountText = line.amountText;
                e.bills.append(bill);
            }
        }
        // Outside the ledger check, so a line without a known ledger is still included and the
        // entries keep the draft's count and order.
        out.append(e);
    }
    return out;
}

} // namespace

voucher_writer::VoucherPayload WizardPosting::buildGenericPayload(const WizardDraft &draft,
                                                                  const VoucherMasterSet &masters)
{
    return VoucherPayloads(draft, masters, wizard_rules::policy())
        ._buildGenericPayload(wizardAsFormEntries(draft, masters));
}

voucher_writer::SalesVoucherPayload WizardPosting::buildInventoryPayload(const WizardDraft &draft,
                                                                         const VoucherMasterSet &masters)
{
    voucher_writer::SalesVoucherPayload p =
        VoucherPayloads(draft, masters, wizard_rules::policy())._buildInventoryPayload();
    if (wizard_rules::skipsDispatch(draft))
        p.eway.reset(); // the accounting view carries none, and the notice was not asked
    return p;
}

// Guesses from the same converted entries that buildGenericPayload() uses, so both see the same
// names and bills.
OptText WizardPosting::guessPartyLedger(const WizardDraft &draft, const VoucherMasterSet &masters)
{
    return VoucherPayloads(draft, masters, wizard_rules::policy())
        ._guessPartyLedger(wizardAsFormEntries(draft, masters));
}

// Uses the same skipsDispatch() test that makes buildInventoryPayload() drop the e-way part, so
// the notice is not asked for a draft whose e-way part will be removed.
bool WizardPosting::asksEwayNotice(const WizardDraft &draft)
{
    return VoucherTotals(draft, wizard_rules::policy()).isInventoryMode() &&
           !wizard_rules::skipsDispatch(draft) && hasEwayBillInput(draft, wizard_rules::policy());
}

// Draft and masters are taken by value because this is a coroutine: it can be suspended while the
// caller's objects change or go away, and its own copies stay valid.
QCoro::Task<PostOutcome> WizardPosting::post(WizardDraft draft, VoucherMasterSet masters)
{
    // The mode is worked out from the copied draft, so the choice of route and the payload rest on
    // the same data.
    if (VoucherTotals(draft, wizard_rules::policy()).isInventoryMode()) {
        voucher_writer::SalesVoucherPayload invoice = buildInventoryPayload(draft, masters);
        co_return co_await m_poster.postPayload(std::move(invoice));
    }
    voucher_writer::VoucherPayload plain = buildGenericPayload(draft, masters);
    co_return co_await m_poster.postPayload(std::move(plain));
}

} // namespace zuvo
