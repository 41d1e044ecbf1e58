#pragma once
// ISO-8601 texts of local date-times without a zone ("2024-04-15T10:05:09.123"), as stored in
// preferences and local rows; their text order is their time order.

#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo::local_time {

QString isoString(const QDateTime &when);
// Clock::instance().now() as above.
QString nowIso();
// Null for an empty or malformed text.
std::optional<QDateTime> parseIso(const QString &text);

} // namespace zuvo::local_time
