/*
 * Reads dates and credit periods out of typed text and hands back none when the text does not fit.
 * writtenDate tries the year-first form strictly, then the day-month-year form. Impossible days
 * are treated in two ways: rolledYmd and dayMonthYear carry them into the next month, while
 * strictYmd rejects them.
 */
#include "reports/ageing/ageing_dates.h"

#include "reports/ageing/ageing_query.h"

#include <QRegularExpression>
#include <algorithm>

namespace zuvo::ageing_dates {

namespace {

bool eightDigits(const QString &text)
{
    if (text.size() != 8)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool asciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Counts on from 1 January, so 31 February 2024 becomes 1 February plus 30 days, 2 March 2024, and
// month 13 lands in January of the next year.
QDate rolled(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

} // namespace

std::optional<QDate> rolledYmd(const QString &text)
{
    if (!eightDigits(text))
        return std::nullopt;
    return rolled(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

std::optional<QDate> strictYmd(const QString &text)
{
    if (!eightDigits(text))
        return std::nullopt;
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QDate> dayMonthYear(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})[-/ ]([A-Za-z]{3,9})[-/ ]([0-9]{2,4})$"));
    // Most texts asked are credit periods ("30 Days"): what cannot match is turned away before the
    // pattern runs ("$" also matches before a final line feed).
    const qsizetype last = text.endsWith(QLatin1Char('\n')) ? text.size() - 2 : text.size() - 1;
    // A lone line feed gives last = -1 and is turned away here, before at() would be asked for
    // that position.
    if (last < 0 || !asciiDigit(text.front()) || !asciiDigit(text.at(last)))
        return std::nullopt;
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<int> month = AgeingQuery::_monthNumber(m.captured(2));
    if (!month)
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (year < 70)
        year += 2000;
    else if (year <= 99)
        year += 1900;
    return rolled(year, *month, m.captured(1).toInt());
}

std::optional<QDate> writtenDate(const QString &text)
{
    const QString digits = QString(text).remove(QLatin1Char('-'));
    // Eight digits settle the form: "31-05-2024" becomes 31052024, read as month 20, and gives
    // none without trying the other pattern.
    if (eightDigits(digits))
        return strictYmd(digits);
    return dayMonthYear(text);
}

std::optional<int> periodDays(const QString &lowerText)
{
    // The first run of digits.
    qsizetype from = 0;
    while (from < lowerText.size() && !asciiDigit(lowerText.at(from)))
        ++from;
    if (from == lowerText.size())
        return std::nullopt;
    qsizetype to = from;
    while (to < lowerText.size() && asciiDigit(lowerText.at(to)))
        ++to;
    // Nine digits at most are read, as a longer run could exceed int and toInt would then give 0.
    const int n = lowerText.mid(from, std::min<qsizetype>(to - from, 9)).toInt();
    // The unit may stand anywhere: "2 weeks" gives 14, "3 months" 90, and "45 days" or a bare 45
    // stays 45. Capital letters would not be found, hence the lower-case input.
    if (lowerText.contains(QLatin1String("week")))
        return 7 * n;
    if (lowerText.contains(QLatin1String("month")))
        return 30 * n;
    if (lowerText.contains(QLatin1String("year")))
        return 365 * n;
    return n;
}

QString ymdText(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString textAt(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it);
}

} // namespace zuvo::ageing_dates
