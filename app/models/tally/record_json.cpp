/*
 * Formats the clock's current time for stamping records.
 */
#include "models/tally/record_json.h"

#include "utils/clock.h"

namespace zuvo::record_json {

QString localTimestamp()
{
    // Read once, so date and time cannot fall on different sides of midnight.
    const QDateTime now = Clock::instance().now().toLocalTime();
    return now.date().toString(Qt::ISODate) + QLatin1Char('T') +
           now.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace zuvo::record_json
