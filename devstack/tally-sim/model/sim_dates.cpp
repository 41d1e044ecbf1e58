/*
 * Converts between calendar dates and a single day count, and builds month and financial-year
 * arithmetic on it. dayNumber and civil undo each other; the month-end, year-start and text
 * functions split a day with civil, then go back through dayNumber or into a buffer.
 * parseRequestDate runs the other way, from text through checked parts to a day number. Nothing is
 * stored between calls, and only todayDayNumber reads the clock.
 */
#include "sim_dates.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace zuvo::sim {

namespace {
constexpr std::array<const char *, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Expects digits only; the parser below tests its pieces with allDigits first.
int toInt(std::string_view s)
{
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}
} // namespace

// Howard Hinnant's days-from-civil algorithm.
int dayNumber(int y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Shifting negative years by 399 makes the division round down: year -1 gives era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. For 5 April the month term is (153 * 1 + 2) / 5 = 31, and 31 + 5 - 1 =
    // 35.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

Ymd civil(int z)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days, so that dividing by 365 gives the year within
    // the 400-year era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula of dayNumber: day 35 gives (175 + 2) / 153 = 1, which is April,
    // and then 35 - 31 + 1 = 5.
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

// The month must be 1 to 12, because it indexes the table unchecked.
int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int lastDayOfMonth(int day)
{
    const Ymd c = civil(day);
    return dayNumber(c.year, c.month, daysInMonth(c.year, c.month));
}

int financialYearStart(int day)
{
    const Ymd c = civil(day);
    // January to March belong to the year that began the April before: 15 Feb 2024 gives 1 Apr
    // 2023.
    return dayNumber(c.month >= 4 ? c.year : c.year - 1, 4, 1);
}

RecentBooks recentBooks(int today, int months)
{
    const Ymd now = civil(today);
    // One running month index makes crossing a year plain subtraction. For February 2024 and 12
    // months it lands on March 2023, so the books start on 1 Apr 2022 and span 23 months.
    const int monthIndex = now.year * 12 + (now.month - 1) - (months - 1);
    const int from = financialYearStart(dayNumber(monthIndex / 12, monthIndex % 12 + 1, 1));
    const Ymd start = civil(from);
    return {from, (now.year - start.year) * 12 + (now.month - start.month) + 1};
}

int monthsThrough(int from, int to)
{
    const Ymd a = civil(from), b = civil(to);
    return (b.year - a.year) * 12 + (b.month - a.month) + 1;
}

int todayDayNumber()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string yyyymmdd(int day)
{
    const Ymd c = civil(day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", c.year, c.month, c.day);
    return buf;
}

std::string tallyShortDate(int day)
{
    const Ymd c = civil(day);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d-%s-%02d", c.day, kMonths[c.month - 1], c.year % 100);
    return buf;
}

std::string tallyLongDate(int day)
{
    const Ymd c = civil(day);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d-%s-%04d", c.day, kMonths[c.month - 1], c.year);
    return buf;
}

std::string fyLabel(int day)
{
    // Each half is cut to two digits on its own, so a year starting in 1999 reads "99-00".
    const int start = civil(financialYearStart(day)).year;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d", start % 100, (start + 1) % 100);
    return buf;
}

std::optional<int> parseRequestDate(std::string_view text)
{
    text = trim(text);
    if (text.size() == 8 && allDigits(text)) {
        const int y = toInt(text.substr(0, 4)), m = toInt(text.substr(4, 2)), d = toInt(text.substr(6, 2));
        // The month is tested before daysInMonth uses it as an index; the order of these
        // conditions matters.
        if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
            return std::nullopt;
        return dayNumber(y, m, d);
    }
    const size_t a = text.find('-');
    // Without a first dash the search must stop here, since npos + 1 would wrap to 0 and search
    // from the start again.
    const size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos)
        return std::nullopt;
    const std::string_view ds = text.substr(0, a), ms = text.substr(a + 1, b - a - 1),
                           ys = text.substr(b + 1);
    // The length check on the month lets the loop below read three characters without testing
    // again.
    if (!allDigits(ds) || !allDigits(ys) || (ys.size() != 2 && ys.size() != 4) || ms.size() != 3)
        return std::nullopt;
    int month = 0;
    for (size_t i = 0; i < kMonths.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < 3; ++k)
            same = same && std::tolower(static_cast<unsigned char>(ms[k])) ==
                               std::tolower(static_cast<unsigned char>(kMonths[i][k]));
        if (same)
            month = static_cast<int>(i) + 1;
    }
    // Two-digit years all fall in 2000 to 2099, so "99" means 2099.
    const int year = ys.size() == 2 ? 2000 + toInt(ys) : toInt(ys);
    const int d = toInt(ds);
    // An unknown month name leaves 0, which has to be caught before daysInMonth is called.
    if (month == 0 || d < 1 || d > daysInMonth(year, month))
        return std::nullopt;
    return dayNumber(year, month, d);
}

} // namespace zuvo::sim
