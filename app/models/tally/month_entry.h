#pragma once
// One month window of the stock closing requests: from 1 April of its financial year to the
// month's last day, both eight-digit dates.

#include <QString>

namespace zuvo {

struct MonthEntry
{
    QString from_date;
    QString to_date;

    bool operator==(const MonthEntry &) const = default;
};

} // namespace zuvo
