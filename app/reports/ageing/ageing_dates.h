#pragma once
// Date texts of the ageing computations: yyyymmdd texts and day-month-year texts as Tally users
// type them into credit periods ("31-May-24", "5 Jun 99", "31/may/2024").

#include "reports/report_helpers.h"
#include "utils/json.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zuvo::ageing_dates {

// The two views' names, as the bill rows and the views label them.
inline const QString kFifoView = QStringLiteral("Payment-adjusted FIFO");
inline const QString kBillwiseView = QStringLiteral("Tally bill-wise");

// A row's field as text; absent and null are empty.
QString textAt(const Json &row, const char *key);
// A row's number field; absent and non-numbers are 0. Inline: the ageing passes read it per row.
inline double numberAt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || !it->is_number() ? 0.0 : it->get<double>();
}
using reports::s;

// Eight digits as year, month and day; a day or month beyond its range rolls over.
std::optional<QDate> rolledYmd(const QString &text);
// Eight digits that name a calendar date; anything else gives none.
std::optional<QDate> strictYmd(const QString &text);
// One or two digits, a separator, three to nine letters naming a month, a separator and two to four
// digits; separators "-", "/" or a blank. Two-digit years below 70 are 20xx, 70 to 99 are 19xx.
std::optional<QDate> dayMonthYear(const QString &text);
// A yyyymmdd date, with or without dashes ("2024-05-31"), else a day-month-year text.
std::optional<QDate> writtenDate(const QString &trimmedText);
// The first run of digits scaled by the word that follows it anywhere in the text (week, month,
// year); none gives none.
std::optional<int> periodDays(const QString &lowerText);
QString ymdText(QDate date);

} // namespace zuvo::ageing_dates
