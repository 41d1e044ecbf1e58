#pragma once
// yyyymmdd texts and financial years (1 April to 31 March), in the device's local time.
// Day steps are calendar steps: the day before is the previous calendar day whatever the clock
// does across a daylight-saving change.

#include <QDate>
#include <QString>
#include <optional>

namespace zuvo {

QString dateToString(QDate date); // 20240405

QDate getFyStartDate(QDate date); // 1 April of the year that holds the date
// 1 April of the financial year of a yyyymmdd text (only its year and month are read), as yyyymmdd.
// Never throws, so a card asked before it has its date still opens a year: an unreadable year is
// the current one (the Clock's), an unreadable month January.
QString getFyStartYmd(const QString &ymd);
QDate getFyEndDate(QDate date); // 31 March that closes it
QString getFyStartDateString(QDate date);
QString getFyEndDateString(QDate date);

QString getCurrentFyStartDate();
QString getCurrentFyEndDate();

// The last financial year that has ended by `today` (now when absent); on 31 March the year that
// ends that day counts as ended.
QDate getLastCompletedFyEndDate(std::optional<QDate> today = std::nullopt);
QDate getLastCompletedFyStartDate(std::optional<QDate> today = std::nullopt);

// The day before a yyyymmdd text. Throws std::invalid_argument when the text is shorter than eight
// characters or its year, month or day is not a number; an out-of-range month or day rolls over
// into the next month or year (20240230 is read as 1 March 2024).
QString getPreviousDate(const QString &yyyymmdd);
QString getPreviousDayString(QDate date);

} // namespace zuvo
