/*
 * Formats numbers with a choice of decimals, optional zero trimming and an optional prefix. The
 * number is first made into fixed text, then split at the point so that only the whole part is
 * grouped, and the sign goes on last. Compact forms divide by the unit and trim, while small
 * amounts take the indianNumber() path.
 */
#include "utils/audit_number_formatter.h"

#include "utils/amount_formatter.h"
#include "utils/fixed_point.h"

#include <cmath>

namespace zuvo {

namespace {
// The text must contain a point, which callers check first; without one, "100" would shrink to
// "1".
void trimZeros(QString &text)
{
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
}
} // namespace

QString AuditNumberFormatter::indianNumber(double number, int decimals, bool trimTrailingZeros)
{
    const bool negative = number < 0;
    QString fixed = fixed_point::toFixedAbs(number, decimals);
    if (trimTrailingZeros && fixed.contains(QLatin1Char('.')))
        trimZeros(fixed);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString out = indianDigits(point < 0 ? fixed : fixed.left(point));
    if (point >= 0 && point + 1 < fixed.size())
        out += fixed.mid(point);
    return negative ? QLatin1Char('-') + out : out;
}

QString AuditNumberFormatter::indianDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Four digits stay together, so 1234 is unchanged while 12345 becomes 12,345.
    if (digits.size() <= 4)
        return digits;
    return AmountFormatter::groupIndianWhole(digits);
}

QString AuditNumberFormatter::compactIndianNumber(double amount, const QString &prefix)
{
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(amount);
    if (a >= 10'000'000.0)
        return sign + prefix + _trimCompact(a / 10'000'000.0) + QStringLiteral(" Cr");
    if (a >= 100'000.0)
        return sign + prefix + _trimCompact(a / 100'000.0) + QStringLiteral(" L");
    if (a >= 1'000.0)
        return sign + prefix + _trimCompact(a / 1'000.0) + QStringLiteral(" K");
    // Passes the absolute value, since the sign already stands before the prefix. 999.999 is still
    // below the K limit and prints as "1000.00".
    return sign + prefix + indianNumber(a, 2);
}

QString AuditNumberFormatter::_trimCompact(double number)
{
    // Rounding comes before trimming: 99,999 arrives as 99.999, becomes "100.00" and then "100".
    QString text = fixed_point::toFixed(number, 2);
    if (text.contains(QLatin1Char('.')))
        trimZeros(text);
    return text;
}

} // namespace zuvo
