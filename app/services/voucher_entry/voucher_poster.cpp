/*
 * Takes a draft or a ready payload through the balance check, the Tally limits and the write, and
 * turns the result into the outcome a screen shows. The public posts meet in send, which holds the
 * shared busy flag from just before the write until it ends. The checks run before the flag is
 * set, so a refusal leaves the poster free for the next press. Once a voucher is posted,
 * resetFormAfterSuccessfulPost can prepare the next draft.
 */
#include "services/voucher_entry/voucher_poster.h"

#include "config/app_config.h"
#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_form_checks.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_payloads.h"
#include "services/voucher_entry/voucher_totals.h"
#include "services/vouchers/tally_voucher_limits.h"
#include "services/vouchers/tally_voucher_writer_service.h"

namespace zuvo::voucher_entry {

using namespace voucher_writer;

namespace {

PostOutcome posterRefused(const QString &message)
{
    PostOutcome out;
    out.kind = PostOutcome::Kind::Refused;
    out.message = message;
    return out;
}

// Clears the flag however the post ends.
struct PosterBusyGuard
{
    std::shared_ptr<bool> flag;
    ~PosterBusyGuard() { *flag = false; }
};

} // namespace

VoucherPoster::VoucherPoster(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

QCoro::Task<PostOutcome> VoucherPoster::post(FormDraft draft, VoucherMasterSet masters,
                                             VoucherEntryPolicy policy)
{
    // Tested before validation, so a second press during a running post gets the ignored outcome
    // and not a check's message.
    if (*m_posting)
        co_return PostOutcome{};
    if (const OptText problem = VoucherFormChecks(draft, masters, policy).validate())
        co_return posterRefused(*problem);
    if (!draft.companyName)
        co_return posterRefused(QStringLiteral("Company name not resolved."));
    // The builder only refers to the draft, masters and policy; they live in this coroutine's
    // frame because they were taken by value.
    const VoucherPayloads payloads(draft, masters, policy);
    if (VoucherTotals(draft, policy).isInventoryMode())
        co_return co_await send(std::nullopt, payloads._buildInventoryPayload());
    co_return co_await send(payloads._buildGenericPayload(draft.entries), std::nullopt);
}

QCoro::Task<PostOutcome> VoucherPoster::postPayload(VoucherPayload payload)
{
    co_return co_await send(std::move(payload), std::nullopt);
}

QCoro::Task<PostOutcome> VoucherPoster::postPayload(SalesVoucherPayload payload)
{
    co_return co_await send(std::nullopt, std::move(payload));
}

// Exactly one of the two must be set: when plain is empty, invoice is dereferenced.
QCoro::Task<PostOutcome> VoucherPoster::send(std::optional<VoucherPayload> plain,
                                             std::optional<SalesVoucherPayload> invoice)
{
    if (*m_posting)
        co_return PostOutcome{};
    try {
        if (plain)
            VoucherBalance::check(*plain);
        else
            VoucherBalance::check(*invoice);
    } catch (const UnbalancedVoucherError &e) {
        co_return posterRefused(VoucherBalance::message(e));
    }
    const std::optional<QString> beyond =
        plain ? TallyVoucherLimits::check(*plain) : TallyVoucherLimits::check(*invoice);
    if (beyond)
        co_return posterRefused(*beyond);
    // No suspension lies between the test at the top and this set, so two posts on one thread
    // cannot both get through.
    const std::shared_ptr<bool> flag = m_posting;
    *flag = true;
    const PosterBusyGuard guard{flag};
    // The Tally the app is configured for: a fixed address could reach another Tally, even one
    // holding a company of the same name.
    const TallyVoucherWriterService writer(AppConfig::tallyUrl(), m_timeout);
    // From the await on only locals are used and no member is read, so the poster may be destroyed
    // while the write is under way.
    TallyWriteResult result;
    if (plain)
        result = co_await writer.postVoucher(std::move(*plain));
    else
        result = co_await writer.postSalesVoucher(std::move(*invoice));

    PostOutcome out;
    if (result.success) {
        out.kind = PostOutcome::Kind::Posted;
        out.message = result.tallyVoucherId
                          ? QStringLiteral("Posted to Tally. Voucher ID: ") + *result.tallyVoucherId
                          : QStringLiteral("Posted to Tally successfully.");
        out.warning = result.warning.value_or(QString());
    } else {
        out.kind = PostOutcome::Kind::Rejected;
        out.message = result.error.value_or(QStringLiteral("Tally rejected the voucher."));
    }
    out.result = std::move(result);
    co_return out;
}

void resetFormAfterSuccessfulPost(FormDraft &draft, const VoucherMasterSet &masters,
                                  const VoucherEntryPolicy &policy)
{
    FormDraft fresh; // a new remote id, now, one Dr and one Cr line, one empty item line
    fresh.companyName = draft.companyName;
    fresh.companyState = draft.companyState;
    fresh.companyGstin = draft.companyGstin;
    fresh.voucherType = draft.voucherType;
    fresh.category = draft.category;
    // A ledger the draft already had stays, whatever its name; only an unset one is looked up by
    // the hints.
    const auto keepOrGuess = [&masters](const std::optional<LedgerRow> &kept, QStringList hints) {
        return kept ? kept : ledgerByNameHint(masters.ledgers, hints);
    };
    fresh.cgstLedger = keepOrGuess(draft.cgstLedger, {QStringLiteral("CGST")});
    fresh.sgstLedger = keepOrGuess(draft.sgstLedger, {QStringLiteral("SGST")});
    fresh.igstLedger = keepOrGuess(draft.igstLedger, {QStringLiteral("IGST")});
    fresh.roundOffLedger =
        keepOrGuess(draft.roundOffLedger, {QStringLiteral("Round Off"), QStringLiteral("Round-off")});
    // Built from fresh once its type and category are in place. The sales ledger is not carried
    // over but picked again by group, and in accounting mode it is left as a new draft has it.
    const VoucherTotals totals(fresh, policy);
    if (totals.isInventoryMode())
        fresh.salesLedger = firstLedgerUnder(masters.ledgers,
                                             totals.isSalesType() ? QStringLiteral("Sales Accounts")
                                                                  : QStringLiteral("Purchase Accounts"),
                                             policy);
    fresh.companyGstinText = draft.companyGstin.value_or(QString());
    fresh.placeOfSupply = draft.companyState;
    // Derived from the new draft, not the posted one. The move comes last because the old draft is
    // read until here.
    fresh.billName = defaultBillRefName(fresh);
    draft = std::move(fresh);
}

} // namespace zuvo::voucher_entry
