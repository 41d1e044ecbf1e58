/*
 * Holds one registration as plain values that can be compared and written to JSON.
 */
#pragma once
// A ledger's GST registration valid from a date.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct GSTRegistrationDetail
{
    QString applicable_from;
    QString gst_registration_type;
    QString place_of_supply;
    QString gstin;
    QString transporter_id;
    // An empty optional means no value was given, which is not equal to false in operator==.
    std::optional<bool> is_oth_territory_assessee;
    std::optional<bool> consider_purchase_for_export;
    std::optional<bool> is_transporter;

    Json toJson() const;

    bool operator==(const GSTRegistrationDetail &) const = default;
};

} // namespace zuvo
