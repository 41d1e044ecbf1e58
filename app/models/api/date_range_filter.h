#pragma once
// A report period: the financial year to date, or an explicit from/to pair of local date-times.

#include <QDateTime>
#include <QString>

namespace zuvo {

enum class DateRangeType
{
    ytd,
    custom
};

struct DateRangeFilter
{
    DateRangeType type = DateRangeType::custom;
    QDateTime from;
    QDateTime to;

    // Both date-times as given: no ordering check, no truncation to dates.
    static DateRangeFilter custom(const QDateTime &from, const QDateTime &to);
    // From 1 April of the financial year that holds `now` (00:00) to `now` itself.
    static DateRangeFilter ytd(const QDateTime &now);
    static DateRangeFilter ytd(); // now by Clock
    // "Year to Date", or the two dates as 1/4/2025 - 13/12/2025.
    QString displayText() const;
};

} // namespace zuvo
