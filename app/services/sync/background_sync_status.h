#pragma once
// The published state of a background full sync.

#include <QString>
#include <optional>

namespace zuvo {

// What a successful run attaches to its status; it carries no values.
struct SyncTotals
{
    bool operator==(const SyncTotals &) const = default;
};

struct BackgroundSyncStatus
{
    bool running = false;
    double percent = 0.0;
    QString companyName;
    std::optional<QString> companyGuid;
    std::optional<QString> error;
    std::optional<SyncTotals> totals;
    bool completed = false;

    BackgroundSyncStatus
    copyWith(std::optional<bool> running = std::nullopt, std::optional<double> percent = std::nullopt,
             std::optional<bool> completed = std::nullopt, std::optional<QString> error = std::nullopt,
             std::optional<SyncTotals> totals = std::nullopt, bool clearError = false) const;
    int percentInt() const;

    bool operator==(const BackgroundSyncStatus &) const = default;
};

} // namespace zuvo
