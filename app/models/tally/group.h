#pragma once
// One account group as Tally exports it.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct Group
{
    QString group_guid;
    QString company_guid;
    QString name;
    QString reserved_name;
    qint64 alter_id = 0;
    QString parent;
    std::optional<QString> parent_guid;
    std::optional<QString> narration;
    qint64 is_billwise_on = 0;
    qint64 is_addable = 0;
    qint64 is_deleted = 0;
    qint64 is_subledger = 0;
    qint64 is_revenue = 0;
    qint64 affects_gross_profit = 0;
    qint64 is_deemed_positive = 0;
    qint64 track_negative_balances = 0;
    qint64 is_condensed = 0;
    QString addl_alloc_type;
    std::optional<QString> gst_applicable;
    std::optional<QString> tds_applicable;
    std::optional<QString> tcs_applicable;
    qint64 sort_position = 0;
    QStringList language_names;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    // The parent's name is not in the map: the master writer adds it as "parent".
    Json toMap() const;

    bool operator==(const Group &) const = default;
};

} // namespace zuvo
