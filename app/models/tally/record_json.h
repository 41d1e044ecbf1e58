#pragma once
// Small conversions from record fields to their map-form values: absent fields become null.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo::record_json {

inline Json text(const QString &value)
{
    return value.toStdString();
}

template <typename T> Json optional(const std::optional<T> &value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

inline Json texts(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &v : values)
        list.push_back(v.toStdString());
    return list;
}

template <typename Record> Json records(const std::vector<Record> &values)
{
    Json list = Json::array();
    for (const Record &r : values)
        list.push_back(r.toJson());
    return list;
}

// The writers' own time stamps: local time, ISO 8601 with milliseconds and no zone.
QString localTimestamp();

} // namespace zuvo::record_json
