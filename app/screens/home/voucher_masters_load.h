#pragma once
// The masters load that the desktop form and the desktop wizard start when they open and on a
// retry, through the screen's guarded task. A task that throws reaches the screen as a load without
// masters whose error is the friendly sentence, so the screen handles both failures in one place.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <utility>

namespace zuvo {

template <ScreenState State>
void startMastersLoad(State *state, void (State::*loaded)(voucher_entry::MastersLoadResult),
                      voucher_entry::VoucherMastersLoader::Ports ports, voucher_entry::VoucherEntryPolicy policy,
                      QString whileDoing = {})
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

// The sentence of a load without masters.
inline QString mastersLoadError(const voucher_entry::MastersLoadResult &result)
{
    return result.error.isEmpty() ? QStringLiteral("Unknown error") : result.error;
}

} // namespace zuvo
