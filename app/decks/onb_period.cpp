/*
 * Works out a reporting period, the earlier period it is compared with, and how finely a chart
 * splits it. Each path, preset or custom, computes calendar dates first and passes through make(),
 * which stores them as text and picks the bucket from the main range. The chart rules then read
 * that stored text and bucket, and widen the bucket when a comparison is drawn.
 */
#include "decks/onb_period.h"

#include "decks/onb_fmt.h"
#include "utils/clock.h"
#include "utils/date_utils.h"

namespace zuvo {

namespace {

// Counts both end months, however few days each holds: 31 January to 1 February is 2.
int monthsTouched(QDate from, QDate to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
}

// The first of the month `offset` months from the first of d's month, rolling over the year.
QDate firstOfMonthPlus(QDate d, int offset)
{
    return QDate(d.year(), d.month(), 1).addMonths(offset);
}

OnbPeriod make(OnbPeriodKind kind, QString label, QDate from, QDate to, QDate compareFrom, QDate compareTo,
               QString compareLabel)
{
    return OnbPeriod(kind, dateToString(from), dateToString(to), std::move(label), dateToString(compareFrom),
                     dateToString(compareTo), std::move(compareLabel), OnbPeriod::bucketForRange(from, to));
}

} // namespace

OnbPeriod::OnbPeriod(OnbPeriodKind kind, QString fromYmd, QString toYmd, QString label,
                     QString compareFromYmd, QString compareToYmd, QString compareLabel, OnbBucket bucket)
    : kind(kind), fromYmd(std::move(fromYmd)), toYmd(std::move(toYmd)), label(std::move(label)),
      compareFromYmd(std::move(compareFromYmd)), compareToYmd(std::move(compareToYmd)),
      compareLabel(std::move(compareLabel)), bucket(bucket)
{
}

// Text that is short or not numeric gives an invalid date. Out-of-range parts roll over instead of
// failing: 20250230 becomes 2 March 2025.
QDate OnbPeriod::parseYmd(const QString &ymd)
{
    bool okY = false, okM = false, okD = false;
    const int year = ymd.left(4).toInt(&okY);
    const int month = ymd.mid(4, 2).toInt(&okM);
    const int day = ymd.mid(6, 2).toInt(&okD);
    if (!okY || !okM || !okD)
        return {};
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// Expects the first day of the financial year, as only the calendar year is read: 1 April 2024
// gives "FY 2024-25". The padding keeps 1999 as "FY 1999-00".
QString OnbPeriod::fyLabel(QDate date)
{
    return QStringLiteral("FY %1-%2").arg(date.year()).arg((date.year() + 1) % 100, 2, 10, QChar(u'0'));
}

QDate OnbPeriod::_yearBefore(QDate date)
{
    const QDate first(date.year() - 1, date.month(), 1);
    // The day is capped at the month's length, so 29 February 2024 gives 28 February 2023.
    return QDate(first.year(), first.month(), std::min(date.day(), first.daysInMonth()));
}

// Both ends count as days: 1 to 20 April is 20 days and daily, 1 to 21 April is weekly. More than
// three months touched is monthly.
OnbBucket OnbPeriod::bucketForRange(QDate from, QDate to)
{
    if (monthsTouched(from, to) > 3)
        return OnbBucket::month;
    if (from.daysTo(to) + 1 < 21)
        return OnbBucket::day;
    return OnbBucket::week;
}

OnbPeriod OnbPeriod::build(OnbPeriodKind kind)
{
    return build(kind, Clock::instance().now());
}

OnbPeriod OnbPeriod::build(OnbPeriodKind kind, const QDateTime &now)
{
    const QDate today = now.date();
    const QDate fy = getFyStartDate(today);
    const QDate lastFy = fy.addYears(-1);
    const QDate lastMonthEnd = QDate(today.year(), today.month(), 1).addDays(-1);
    switch (kind) {
    case OnbPeriodKind::lastFy: {
        const QDate earlier = lastFy.addYears(-1);
        return make(OnbPeriodKind::lastFy, QStringLiteral("Last FY"), lastFy, fy.addDays(-1), earlier,
                    lastFy.addDays(-1), fyLabel(earlier));
    }
    case OnbPeriodKind::last3Months:
    case OnbPeriodKind::last12Months: {
        const bool three = kind == OnbPeriodKind::last3Months;
        // The end month is itself one of the 3 or 12, hence −2 and −11. On 15 July 2025 three
        // months run from 1 April to 30 June.
        const QDate from = firstOfMonthPlus(lastMonthEnd, three ? -2 : -11);
        return make(kind, three ? QStringLiteral("Last 3 months") : QStringLiteral("Last 12 months"), from,
                    lastMonthEnd, _yearBefore(from), _yearBefore(lastMonthEnd),
                    three ? QStringLiteral("the same 3 months last year")
                          : QStringLiteral("the same 12 months last year"));
    }
    case OnbPeriodKind::thisFy:
    // A custom period has no dates here and comes out as This FY; custom() is the way to build
    // one.
    case OnbPeriodKind::custom:
        break;
    }
    // The comparison holds only as many days of the last year as this one has run: named as that
    // year alone, "FY 2024-25 was ₹1.78 L" read as the whole year's sales, which Tally gives as more.
    const QDate compareTo = lastFy.addDays(fy.daysTo(today));
    // The comparison matches in days elapsed, so a leap day shifts its end: for a year starting 1
    // April, 15 March 2025 is set against 14 March 2024.
    return make(OnbPeriodKind::thisFy, QStringLiteral("This FY"), fy, today, lastFy, compareTo,
                fyLabel(lastFy) + QStringLiteral(" to ") + OnbFmt::dayMonth(compareTo));
}

OnbPeriod OnbPeriod::custom(QDate from, QDate to)
{
    return make(OnbPeriodKind::custom, QStringLiteral("Custom"), from, to, _yearBefore(from), _yearBefore(to),
                QStringLiteral("the same dates last year"));
}

OnbPeriodKind OnbPeriod::defaultKind(const QDateTime &today)
{
    // In April the new year has at most 30 days to show, so twelve full months are the default.
    return today.date().month() == 4 ? OnbPeriodKind::last12Months : OnbPeriodKind::thisFy;
}

int OnbPeriod::monthsIntoFy(const QDateTime &today)
{
    return monthsTouched(getFyStartDate(today.date()), today.date());
}

int OnbPeriod::monthSpan() const
{
    const int fy = fromYmd.left(4).toInt(), fm = fromYmd.mid(4, 2).toInt();
    const int ty = toYmd.left(4).toInt(), tm = toYmd.mid(4, 2).toInt();
    return (ty - fy) * 12 + tm - fm + 1;
}

OnbBucket OnbPeriod::bucketWhen(bool compare) const
{
    // A comparison is drawn by month, except within a single month, which would leave just one
    // point.
    return compare && monthSpan() > 1 ? OnbBucket::month : bucket;
}

bool OnbPeriod::isLineWhen(bool compare) const
{
    // With a comparison, seven months or more make a line; without one, daily and weekly buckets
    // do.
    return compare ? monthSpan() > 6 : bucket != OnbBucket::month;
}

QString OnbPeriod::windowLine() const
{
    return OnbFmt::window(fromYmd, toYmd);
}

} // namespace zuvo
