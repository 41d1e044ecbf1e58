#pragma once
// The automatic sync's settings, read once at start-up.

namespace zuvo {

struct AutoSyncConfig
{
    bool enabled = false;
    int intervalMinutes = 10;

    bool operator==(const AutoSyncConfig &) const = default;
};

} // namespace zuvo
