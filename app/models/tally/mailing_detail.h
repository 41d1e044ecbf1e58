#pragma once
// A ledger's mailing details valid from a date.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct MailingDetail
{
    QString applicable_from;
    QString mailing_name;
    QString state;
    QString country;
    QString pincode;
    QStringList address;

    Json toJson() const;

    bool operator==(const MailingDetail &) const = default;
};

} // namespace zuvo
