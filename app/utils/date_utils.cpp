/*
 * Computes financial-year limits and neighbouring days, and writes them as yyyymmdd text. The year
 * rule is that months from April on belong to the year that starts in the same calendar year, and
 * earlier months to the one before. Functions that need the current day read it through Clock, so
 * replacing the clock changes their results too.
 */
#include "utils/date_utils.h"

#include "utils/clock.h"

#include <stdexcept>

namespace zuvo {

namespace {
QDate today()
{
    return Clock::instance().now().date();
}

// The year whose 1 April opens the financial year of a month.
int fyStartYear(int year, int month)
{
    return month >= 4 ? year : year - 1;
}

// toInt() also fails on an empty piece, so missing digits throw just as letters do.
int numberPiece(const QString &text, qsizetype from, qsizetype length)
{
    bool ok = false;
    const int n = text.mid(from, length).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Invalid date text: " + text.toStdString());
    return n;
}
} // namespace

QString dateToString(QDate date)
{
    return QStringLiteral("%1%2%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate getFyStartDate(QDate date)
{
    return QDate(fyStartYear(date.year(), date.month()), 4, 1);
}

QString getFyStartYmd(const QString &ymd)
{
    bool yearOk = false, monthOk = false;
    const int year = ymd.left(4).toInt(&yearOk);
    const int month = ymd.mid(4, 2).toInt(&monthOk);
    // "202402" gives 20230401, as February precedes April. "2024" has no month, counts as January
    // and gives the same.
    return QString::number(fyStartYear(yearOk ? year : today().year(), monthOk ? month : 1)) +
           QStringLiteral("0401");
}

QDate getFyEndDate(QDate date)
{
    return QDate(date.month() >= 4 ? date.year() + 1 : date.year(), 3, 31);
}

QString getFyStartDateString(QDate date)
{
    return dateToString(getFyStartDate(date));
}

QString getFyEndDateString(QDate date)
{
    return dateToString(getFyEndDate(date));
}

QString getCurrentFyStartDate()
{
    return getFyStartDateString(today());
}

QString getCurrentFyEndDate()
{
    return getFyEndDateString(today());
}

QDate getLastCompletedFyEndDate(std::optional<QDate> day)
{
    const QDate d = day.value_or(today());
    const QDate end = getFyEndDate(d);
    // For 10 June 2024 the year closes on 31 March 2025, still ahead, so the result is 31 March
    // 2024. On 31 March itself, end equals d and is kept.
    return end > d ? QDate(end.year() - 1, 3, 31) : end;
}

QDate getLastCompletedFyStartDate(std::optional<QDate> day)
{
    return QDate(getLastCompletedFyEndDate(day).year() - 1, 4, 1);
}

QString getPreviousDate(const QString &yyyymmdd)
{
    if (yyyymmdd.size() < 8)
        throw std::invalid_argument("Date text too short: " + yyyymmdd.toStdString());
    const int year = numberPiece(yyyymmdd, 0, 4);
    const int month = numberPiece(yyyymmdd, 4, 2);
    const int day = numberPiece(yyyymmdd, 6, 2);
    // Starting from 1 January keeps addMonths() from clamping the day, and the surplus days then
    // roll over. 20240230 becomes 1 February plus 29 days, 1 March, so the function returns
    // 20240229.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return getPreviousDayString(date);
}

QString getPreviousDayString(QDate date)
{
    return dateToString(date.addDays(-1));
}

} // namespace zuvo
