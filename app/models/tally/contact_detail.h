#pragma once
// One contact person of a ledger.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct ContactDetail
{
    QString name;
    QString phone_number;
    QString country_isd_code;
    std::optional<bool> is_default_whatsapp_num;

    Json toJson() const;

    bool operator==(const ContactDetail &) const = default;
};

} // namespace zuvo
