#pragma once
// The masters load that the desktop form and the desktop wizard start when they open and on a
// retry, through the screen's guarded task. A task that throws reaches the screen as a load without
// masters whose error is the friendly sentence, so `takeMasters` handles both failures alike.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <utility>

namespace zuvo {

template <ScreenState State>
void startMastersLoad(State *state, void (State::*loaded)(voucher_entry::MastersLoadResult),
                      voucher_entry::VoucherMastersLoader::Ports ports,
                      voucher_entry::VoucherEntryPolicy policy, QString whileDoing = {})
{
    using voucher_entry::MastersLoadResult;
    using voucher_entry::VoucherMastersLoader;
    auto work = [](VoucherMastersLoader loader,
                   voucher_entry::VoucherEntryPolicy p) -> QCoro::Task<MastersLoadResult> {
        MastersLoadResult result = co_await loader.load(p);
        co_return result;
    };
    runScreenTask<State, MastersLoadResult>(
        state, work(VoucherMastersLoader(std::move(ports)), std::move(policy)),
        [loaded](State &s, MastersLoadResult r) { (s.*loaded)(std::move(r)); },
        [loaded, whileDoing](State &s, ScreenTaskError e) {
            (s.*loaded)(MastersLoadResult{std::nullopt, UserMessages::friendly(e, whileDoing)});
        });
}

// A load as a screen takes it. A good one clears the error, keeps the rows and fills the draft's
// company and unset defaults: true. A failed one sets the sentence to show: false.
inline bool takeMasters(const voucher_entry::MastersLoadResult &result,
                        const voucher_entry::VoucherEntryPolicy &policy, QString &error,
                        voucher_entry::VoucherMasterSet &masters, voucher_entry::VoucherFields &draft)
{
    if (!result.masters) {
        error = result.error.isEmpty() ? QStringLiteral("Unknown error") : result.error;
        return false;
    }
    error.clear();
    masters = result.masters->rows;
    result.masters->applyTo(draft, policy);
    return true;
}

} // namespace zuvo
