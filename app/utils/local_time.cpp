/*
 * Writes date-times as zone-less local texts with milliseconds and reads them back, giving nullopt
 * for blank or invalid input.
 */
#include "utils/local_time.h"

#include "utils/clock.h"

namespace zuvo::local_time {

QString isoString(const QDateTime &when)
{
    // Converted first, because the text has no zone to show that a UTC value was meant.
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString nowIso()
{
    return isoString(Clock::instance().now());
}

std::optional<QDateTime> parseIso(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

} // namespace zuvo::local_time
