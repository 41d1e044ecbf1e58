#pragma once
// Civil dates as day numbers (days since 1970-01-01) and the texts Tally writes for them.

#include <optional>
#include <string>
#include <string_view>

namespace zuvo::sim {

struct Ymd
{
    int year = 1970;
    int month = 1;
    int day = 1;
};

int dayNumber(int year, int month, int day);
Ymd civil(int dayNumber);
int daysInMonth(int year, int month);
int lastDayOfMonth(int dayNumber);     // day number of the month's last day
int financialYearStart(int dayNumber); // day number of the 1 April on or before it

// The books of a sample company that runs up to today's month: from the 1 April on or before the
// first day of the month `months - 1` months back, through today's month (so at least `months`).
struct RecentBooks
{
    int booksFrom = 0;
    int months = 0;
};
RecentBooks recentBooks(int today, int months);
// The months from the month of `from` through the month of `to`, both counted.
int monthsThrough(int from, int to);
// Today's day number in local time.
int todayDayNumber();

std::string yyyymmdd(int dayNumber);       // "20240405"
std::string tallyShortDate(int dayNumber); // "5-Apr-24"
std::string tallyLongDate(int dayNumber);  // "5-Apr-2024"
std::string fyLabel(int dayNumber);        // "24-25"

// Reads "20240405", "5-Apr-2024" or "5-Apr-24" (month in any letter case); nothing otherwise.
std::optional<int> parseRequestDate(std::string_view text);

} // namespace zuvo::sim
