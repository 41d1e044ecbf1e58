#include "services/sync/background_sync_status.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

BackgroundSyncStatus BackgroundSyncStatus::copyWith(std::optional<bool> running,
                                                    std::optional<double> percent,
                                                    std::optional<bool> completed,
                                                    std::optional<QString> error,
                                                    std::optional<SyncTotals> totals, bool clearError) const
{
    BackgroundSyncStatus next = *this;
    if (running)
        next.running = *running;
    if (percent)
        next.percent = *percent;
    if (completed)
        next.completed = *completed;
    if (error)
        next.error = error;
    if (totals)
        next.totals = totals;
    if (clearError)
        next.error.reset();
    return next;
}

int BackgroundSyncStatus::percentInt() const
{
    return int(std::lround(std::clamp(percent * 100.0, 0.0, 100.0)));
}

} // namespace zuvo
