#pragma once
// One post of a voucher into Tally, as the voucher screens run it: a second press while a post
// runs is ignored; the draft is checked, built into the writer's record and checked to balance;
// then it goes to the Tally the app is configured for, and Tally's verdict comes back as what the
// screen shows and whether it starts a fresh draft. Nothing here holds a screen: the form's state
// class drives it and drops a result that arrives after its screen has gone.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "services/vouchers/tally_invoice_records.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace zuvo::voucher_entry {

struct PostOutcome
{
    enum class Kind
    {
        Ignored,  // a post was already running
        Refused,  // a check failed; nothing was sent
        Posted,   // Tally created (or altered) the voucher
        Rejected, // Tally or the way to it failed; the draft stays as it was
    };
    Kind kind = Kind::Ignored;
    QString message; // shown green when posted, red otherwise; empty when ignored
    std::optional<voucher_writer::TallyWriteResult> result;
    QString warning; // shown orange after a post that went in with something left out

    bool resetsForm() const { return kind == Kind::Posted; }
};

class VoucherPoster
{
public:
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::seconds(60);

    explicit VoucherPoster(std::chrono::milliseconds timeout = kTimeout);

    bool posting() const { return *m_posting; }

    // The desktop form's post: checks, then the invoice or the accounting voucher by the draft's kind.
    QCoro::Task<PostOutcome> post(FormDraft draft, VoucherMasterSet masters, VoucherEntryPolicy policy);
    // A payload a screen built and checked itself: balanced, then sent.
    QCoro::Task<PostOutcome> postPayload(voucher_writer::VoucherPayload payload);
    QCoro::Task<PostOutcome> postPayload(voucher_writer::SalesVoucherPayload payload);

private:
    QCoro::Task<PostOutcome> send(std::optional<voucher_writer::VoucherPayload> plain,
                                  std::optional<voucher_writer::SalesVoucherPayload> invoice);

    std::chrono::milliseconds m_timeout;
    // Shared with a running post, which may outlive the poster.
    std::shared_ptr<bool> m_posting = std::make_shared<bool>(false);
};

// After a successful post: a fresh draft with a new remote id, keeping the masters' company fields,
// the voucher type and the tax and round-off ledgers (guessed by name where unset).
void resetFormAfterSuccessfulPost(FormDraft &draft, const VoucherMasterSet &masters,
                                  const VoucherEntryPolicy &policy);

} // namespace zuvo::voucher_entry
