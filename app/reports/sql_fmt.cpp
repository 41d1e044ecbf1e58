/*
 * Turns amounts, date texts and period keys into display strings, without keeping state between
 * calls. The money methods drop the sign before they call _inr or _inr2, which keep it, so a
 * caller that needs debit or credit must show it separately. Dates go through _digits, which
 * reduces a text to eight digits or to nothing. Text that can't be read as a date or month comes
 * back as given, while fy gives an empty string.
 */
#include "reports/sql_fmt.h"

#include "utils/amount_formatter.h"
#include "utils/date_utils.h"
#include "utils/fixed_point.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {

const QString kRupee = QStringLiteral("\u20B9");

// Indian grouping of a fixed text such as "-1234567.50".
QString grouped(const QString &fixed)
{
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const QString body = negative ? fixed.mid(1) : fixed;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString rest = point < 0 ? QString() : body.mid(point);
    return (negative ? QStringLiteral("-") : QString()) + AmountFormatter::groupIndianWhole(whole) + rest;
}

} // namespace

QString SqlFmt::_inr(double value)
{
    QString fixed = fixed_point::toFixed(value, 3);
    // The check for a point keeps a whole text such as "100" from losing its zeros. "1234.500" is
    // cut to "1234.5", and "5.000" loses its point as well.
    if (fixed.contains(QLatin1Char('.'))) {
        while (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
        if (fixed.endsWith(QLatin1Char('.')))
            fixed.chop(1);
    }
    // A tiny negative written as "-0.000" has been cut to "-0" by now and must not show a sign.
    if (fixed == QStringLiteral("-0"))
        fixed = QStringLiteral("0");
    return grouped(fixed);
}

QString SqlFmt::_inr2(double value)
{
    return grouped(fixed_point::toFixed(value, 2));
}

QString SqlFmt::money(double amount)
{
    const double magnitude = std::fabs(amount);
    // 1234.5 has a fraction of 0.5 and shows as ₹1,234.50; 1234 has none and shows as ₹1,234.
    const double fraction = magnitude - std::floor(magnitude);
    return kRupee + (fraction > 0.004 ? _inr2(magnitude) : _inr(magnitude));
}

QString SqlFmt::moneyFixed(double amount)
{
    return kRupee + _inr2(std::fabs(amount));
}

QString SqlFmt::moneyAbbr(double amount)
{
    // The unit is chosen before rounding: 12345678 gives ₹1.23 Cr, 250000 gives ₹2.50 L, and
    // 99999.6 stays below the lakh limit and shows as ₹1,00,000.
    const double magnitude = std::fabs(amount);
    if (magnitude >= 10000000.0)
        return kRupee + fixed_point::toFixed(magnitude / 10000000.0, 2) + QStringLiteral(" Cr");
    if (magnitude >= 100000.0)
        return kRupee + fixed_point::toFixed(magnitude / 100000.0, 2) + QStringLiteral(" L");
    return kRupee + _inr(std::round(magnitude));
}

QString SqlFmt::count(double value)
{
    return _inr(value);
}

QString SqlFmt::pct(double x)
{
    return fixed_point::toFixed(x, 1) + QLatin1Char('%');
}

QString SqlFmt::_digits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Both "2025-04-01" and "20250401120000" give "20250401"; fewer than eight digits count as no
    // date.
    return digits.size() >= 8 ? digits.left(8) : QString();
}

QString SqlFmt::date(const QString &text)
{
    const QString d = _digits(text);
    if (d.isEmpty())
        return text;
    const int month = d.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return text;
    return d.mid(6, 2) + QLatin1Char('-') + tally_dates::monthAbbreviation(month) + QLatin1Char('-') +
           d.left(4);
}

QString SqlFmt::month(const QString &value)
{
    // Anchored at the start only, so "202504" and "2025-04-15" both become Apr-25.
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})-?([0-9]{2})"));
    const auto m = re.match(value.trimmed());
    if (!m.hasMatch())
        return value;
    const int mo = m.captured(2).toInt();
    if (mo < 1 || mo > 12)
        return value;
    return tally_dates::monthAbbreviation(mo) + QLatin1Char('-') + m.captured(1).right(2);
}

QString SqlFmt::month(const Json &value)
{
    return month(value.is_null() ? QString() : json::textForm(value));
}

std::optional<_Period> SqlFmt::_period(const QString &text)
{
    return _parse(text);
}

bool SqlFmt::isPeriodKey(const QString &text)
{
    return _period(text.trimmed()).has_value();
}

bool SqlFmt::_isCodeColumn(const QString &column)
{
    const QString c = column.toLower();
    for (const char *marker :
         {"no.", "number", "code", "pin", "gstin", "pan", "phone", "mobile", "guid", "ref"})
        if (c.contains(QLatin1String(marker)))
            return true;
    return false;
}

QString SqlFmt::label(const Json &value, const std::optional<QString> &column, bool compact)
{
    const QString text = (value.is_null() ? QString() : json::textForm(value)).trimmed();
    // The column test comes before the period test, so digits under a heading such as Pincode
    // aren't turned into a month.
    if (text.isEmpty() || (column && _isCodeColumn(*column)) || !_period(text))
        return text;
    return formatPeriodLabel(text, compact);
}

QString SqlFmt::_yy(int year)
{
    return zuvo::_yy(year);
}

QString SqlFmt::fy(const QString &text)
{
    if (_digits(text).isEmpty())
        return {};
    const int start = getFyStartYmd(_digits(text)).left(4).toInt();
    return QStringLiteral("FY ") + QString::number(start) + QLatin1Char('-') + _yy(start + 1);
}

QString SqlFmt::window(const QString &from, const QString &to, const QString &dataEnd)
{
    // Comparing digits lets "2025-09-30" equal "20250930". The financial year is taken from the
    // end date, not from the start.
    const QString toDigits = _digits(to);
    const bool toDate = !toDigits.isEmpty() && toDigits == _digits(dataEnd);
    return date(from) + QStringLiteral(" to ") + date(to) + QStringLiteral(" (") + fy(to) +
           (toDate ? QStringLiteral(", to date") : QString()) + QLatin1Char(')');
}

QString countNoun(qint64 n, const QString &singular, const QString &plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

} // namespace zuvo
