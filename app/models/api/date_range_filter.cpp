/*
 * Builds report periods as plain values and words them for display. The one-argument ytd does the
 * date arithmetic; the other overload only hands it the clock's time.
 */
#include "models/api/date_range_filter.h"

#include "utils/clock.h"

namespace zuvo {

DateRangeFilter DateRangeFilter::custom(const QDateTime &from, const QDateTime &to)
{
    return {DateRangeType::custom, from, to};
}

DateRangeFilter DateRangeFilter::ytd(const QDateTime &now)
{
    const QDate today = now.date();
    // January to March belong to the year that began the previous April: 15 February 2025 gives
    // 2024, while 1 April 2025 gives 2025.
    const int startYear = today.month() >= 4 ? today.year() : today.year() - 1;
    return {DateRangeType::ytd, QDateTime(QDate(startYear, 4, 1), QTime(0, 0)), now};
}

DateRangeFilter DateRangeFilter::ytd()
{
    return ytd(Clock::instance().now());
}

QString DateRangeFilter::displayText() const
{
    if (type == DateRangeType::ytd)
        return QStringLiteral("Year to Date");
    const auto dmy = [](const QDateTime &t) {
        const QDate d = t.date();
        return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
    };
    return dmy(from) + QStringLiteral(" - ") + dmy(to);
}

} // namespace zuvo
