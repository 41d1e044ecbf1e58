#pragma once
// One godown (storage location).

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo {

struct Godown
{
    QString godown_guid;
    QString company_guid;
    QString name;
    QString parent;
    std::optional<QString> parent_guid;
    std::optional<bool> is_deleted;
    std::optional<bool> has_no_space;
    std::optional<bool> has_no_stock;
    std::optional<bool> is_external;
    std::optional<bool> is_internal;
    qint64 alter_id = 0;

    // synced_at is the local time when the map is built.
    Json toMap() const;

    bool operator==(const Godown &) const = default;
};

} // namespace zuvo
