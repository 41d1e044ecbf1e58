/*
 * Formats amounts, quantities and month texts for the stock screens, and derives earlier period
 * ends from yyyymmdd texts. The date functions pick year and month out by position through
 * digitsAt, which turns unreadable digits into 0, so they work on odd input without throwing.
 * Financial years run from April to March throughout.
 */
#include "screens/analysis/stock_screen_texts.h"

#include "utils/amount_formatter.h"
#include "utils/fixed_point.h"
#include "utils/tally_dates.h"

#include <array>

namespace zuvo::stock_texts {

QString _fmt(double x)
{
    // The absolute value goes to the formatter so that the minus lands before the rupee sign.
    return (x < 0 ? QStringLiteral("-₹") : QStringLiteral("₹")) + AmountFormatter::formatIndian(std::abs(x));
}

QString _fmtQty(double q)
{
    QString fixed = fixed_point::toFixedAbs(q, 3);
    qsizetype point = fixed.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Runs only when there is a point, or a whole number such as 100 would lose its zeros.
        // "12.500" becomes "12.5", and "3.000" becomes "3." and then "3".
        while (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
        if (fixed.endsWith(QLatin1Char('.')))
            fixed.chop(1);
    }
    // Searched again because the point may just have been cut off. Only the whole part is grouped;
    // the decimals are put back with their point.
    point = fixed.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString decimals = point < 0 ? QString() : fixed.mid(point);
    return (q < 0 ? QStringLiteral("-") : QString()) + AmountFormatter::groupIndianWhole(whole) + decimals;
}

QString _formatAmount(double x)
{
    return AmountFormatter::formatIndian(x);
}

int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    // mid clips to the text, so a range past the end reads what is there, or 0 if nothing is. A
    // result of 0 can therefore mean "00", no characters or a non-digit.
    const QStringView part = QStringView(text).mid(from, count);
    if (part.isEmpty())
        return 0;
    int n = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QString _formatMonthLabel(const QString &month)
{
    if (month.size() != 8)
        return month;
    const int m = digitsAt(month, 4, 2);
    if (m > 12)
        return month;
    return tally_dates::monthAbbreviation(m) + QLatin1Char(' ') + QString::number(digitsAt(month, 0, 4));
}

QString _getFYLabel(const QString &month)
{
    if (month.size() != 8)
        return {};
    const int y = digitsAt(month, 0, 4);
    const int m = digitsAt(month, 4, 2);
    // January to March belong to the year that began the April before: "20250331" gives 2024 and
    // "FY 2024-25", "20250430" gives 2025 and "FY 2025-26".
    const int s = m < 4 ? y - 1 : y;
    // Characters from the third on of s + 1; none when it has fewer than three digits.
    const QString next = QString::number(s + 1);
    return QStringLiteral("FY ") + QString::number(s) + QLatin1Char('-') + next.mid(2);
}

bool _isMonthEnd(QDate date)
{
    // A month ends where the next day falls in another one, which handles leap years: 28 February
    // counts in 2025 but not in 2024.
    return date.isValid() && date.addDays(1).month() != date.month();
}

namespace {

// Zero padding keeps the width at eight for four-digit years, so that such texts sort in date
// order.
QString ymd(QDate d)
{
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

} // namespace

QString _priorMonthEndYmd(const QString &text)
{
    if (text.size() < 8)
        return {};
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 4, 2);
    // Month 0 is the December before; a month past 12 rolls into the next year.
    const QDate first = QDate(y, 1, 1).addMonths(m - 1);
    // "20250315" goes to 1 March 2025 and back one day to "20250228". Year 0 does not exist in
    // QDate, so an unreadable year ends in an empty text.
    return first.isValid() ? ymd(first.addDays(-1)) : QString();
}

QString _priorFyEndYmd(const QString &text)
{
    if (text.size() < 6)
        return {};
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 4, 2);
    // "20250215" gives "20240331" and "20250510" gives "20250331". The day is never read, which is
    // why six characters are enough.
    return QStringLiteral("%1").arg(m < 4 ? y - 1 : y, 4, 10, QLatin1Char('0')) + QStringLiteral("0331");
}

} // namespace zuvo::stock_texts
