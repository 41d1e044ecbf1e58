#pragma once
// Tally's dates and month names in one place: yyyymmdd texts, "d-Mon-yy" and "d-Mon-yyyy" in any
// letter case, the months a range covers and the "Apr 2024" label. (The Tally simulator keeps its
// own copy, since it does not link App.)

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo::tally_dates {

// 1 for "jan", "Jan" or "JAN" … 12 for "dec"; none for anything else.
std::optional<int> monthNumber(const QString &abbreviation);
// "Jan" … "Dec" for 1 … 12.
QString monthAbbreviation(int month);

// "20240405" ↔ 5 April 2024; an invalid date or text gives none.
QString toYmd(const QDate &date);
std::optional<QDate> fromYmd(const QString &text);

// "5-Apr-24", "05-apr-2024", "5-APR-2024" (a two-digit year is in 2000s); none when it is not
// such a date or names no real day.
std::optional<QDate> fromDayMonthYear(const QString &text);

// "Apr 2024"
QString monthYearLabel(const QDate &date);

// One calendar month of a range, first to last day.
struct MonthWindow
{
    QDate first;
    QDate last;
};
// The months from the month of `from` to the month of `to`, both included; none when `to` is
// before `from`'s month or either date is invalid.
std::vector<MonthWindow> monthWindows(const QDate &from, const QDate &to);

} // namespace zuvo::tally_dates
