#pragma once
// An HSN or SAC code of a stock item valid from a date.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct HSNDetail
{
    QString applicable_from;
    QString hsn_code;
    QString hsn_description;
    QString source_of_details;

    Json toJson() const;

    bool operator==(const HSNDetail &) const = default;
};

} // namespace zuvo
