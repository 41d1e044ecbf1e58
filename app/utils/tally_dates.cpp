/*
 * Converts between QDate, month numbers and Tally's date texts, and splits a range into calendar
 * months. One fixed table serves both directions of the month lookup, so names do not follow the
 * system's language. The parsers check a text's shape first and then let QDate reject days that do
 * not exist.
 */
#include "utils/tally_dates.h"

#include <QStringList>
#include <array>

namespace zuvo::tally_dates {

namespace {
const std::array<const char *, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Accepts ASCII digits only, and an empty text is not a number.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}
} // namespace

std::optional<int> monthNumber(const QString &abbreviation)
{
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (abbreviation.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return std::nullopt;
}

QString monthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(kMonths[size_t(month - 1)]);
}

QString toYmd(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

std::optional<QDate> fromYmd(const QString &text)
{
    // The digit check matters because toInt() takes a sign: without it "2024+4+5" would read as 5
    // April 2024.
    if (text.size() != 8 || !allDigits(text))
        return std::nullopt;
    const QDate date(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    // Catches well-formed texts that name no real day, such as "20240230".
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> fromDayMonthYear(const QString &text)
{
    // Each piece is trimmed as well, so "5 - Apr - 24" is read like "5-Apr-24".
    const QStringList pieces = text.trimmed().split(QLatin1Char('-'));
    if (pieces.size() != 3)
        return std::nullopt;
    const QString day = pieces[0].trimmed();
    const QString year = pieces[2].trimmed();
    const std::optional<int> month = monthNumber(pieces[1].trimmed());
    if (!month || day.isEmpty() || day.size() > 2 || !allDigits(day) || !allDigits(year) ||
        (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    // "24" becomes 2024 and "99" becomes 2099; a two-digit year never lands in the 1900s.
    const int y = year.size() == 2 ? 2000 + year.toInt() : year.toInt();
    const QDate date(y, *month, day.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString monthYearLabel(const QDate &date)
{
    if (!date.isValid())
        return {};
    return monthAbbreviation(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

std::vector<MonthWindow> monthWindows(const QDate &from, const QDate &to)
{
    std::vector<MonthWindow> windows;
    if (!from.isValid() || !to.isValid())
        return windows;
    const QDate end(to.year(), to.month(), 1);
    // Steps from first day to first day: 15 April to 3 June gives whole April, May and June. The
    // day before the next month's first is the last day, which gets leap years right.
    for (QDate month(from.year(), from.month(), 1); month <= end; month = month.addMonths(1))
        windows.push_back({month, month.addMonths(1).addDays(-1)});
    return windows;
}

} // namespace zuvo::tally_dates
