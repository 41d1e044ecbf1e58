/*
 * Turns an amount into either a short value with a unit or a full two-decimal text with Indian
 * commas. format() works on the absolute amount and drops the sign, so shortSigned() and
 * currencyShort() read the sign again from the original argument. The digits come from
 * fixed_point, and this code adds units, commas and signs around them.
 */
#include "utils/amount_formatter.h"

#include "utils/fixed_point.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {
constexpr double kCrore = 10'000'000.0;
constexpr double kLakh = 100'000.0;
constexpr double kThousand = 1'000.0;

// A leading blank and the unit, or nothing when there is no unit.
QString spacedUnit(const ShortAmount &s)
{
    return s.unit.isEmpty() ? QString() : QLatin1Char(' ') + s.unit;
}
} // namespace

ShortAmount AmountFormatter::format(double amount)
{
    const double a = std::fabs(amount); // minus zero becomes 0
    // The largest unit is tested first, because a crore would also pass the smaller tests:
    // 12,500,000 / 10,000,000 gives "1.25" and "Cr".
    if (a >= kCrore)
        return {fixed_point::toFixedAbs(a / kCrore, 2), QStringLiteral("Cr")};
    if (a >= kLakh)
        return {fixed_point::toFixedAbs(a / kLakh, 2), QStringLiteral("L")};
    if (a >= kThousand)
        return {fixed_point::toFixedAbs(a / kThousand, 1), QStringLiteral("K")};
    // NaN fails the three comparisons above and ends here, as "NaN" without a unit.
    return {fixed_point::toFixedAbs(a, 0), QString()};
}

QString AmountFormatter::shortText(double amount)
{
    const ShortAmount s = format(amount);
    return s.value + s.unit;
}

QString AmountFormatter::shortSpaced(double amount)
{
    const ShortAmount s = format(amount);
    return s.value + spacedUnit(s);
}

QString AmountFormatter::shortSigned(double amount)
{
    const ShortAmount s = format(amount);
    return (amount < 0 ? QStringLiteral("-") : QString()) + s.value + spacedUnit(s);
}

QString AmountFormatter::currencyShort(double amount)
{
    const ShortAmount s = format(amount);
    return (amount < 0 ? QStringLiteral("-₹") : QStringLiteral("₹")) + s.value + spacedUnit(s);
}

QString AmountFormatter::formatIndian(double amount)
{
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const QString fixed = fixed_point::toFixedAbs(amount, 2);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    if (point < 0) // NaN and infinities have no digits to group
        return sign + fixed;
    return sign + groupIndianWhole(fixed.left(point)) + fixed.mid(point);
}

QString AmountFormatter::groupIndianWhole(const QString &digits)
{
    if (digits.size() <= 3)
        return digits;
    QString head = digits.left(digits.size() - 3);
    QString out = digits.right(3);
    // Stops at two digits or fewer, so no comma leads the result. 1234567 starts as "1234" and
    // "567", becomes "12" and "34,567", and ends as "12,34,567".
    while (head.size() > 2) {
        out.prepend(head.right(2) + QLatin1Char(','));
        head.chop(2);
    }
    if (!head.isEmpty())
        out.prepend(head + QLatin1Char(','));
    return out;
}

QString AmountFormatter::applyIndianGrouping(const QString &fixedText)
{
    // The lookahead consumes no digits, so one pass can place several commas: 1234567.89 gets them
    // after 2 and 4. A text without a point stays unchanged.
    static const QRegularExpression pattern(QStringLiteral("([0-9])(?=([0-9][0-9])+[0-9]\\.)"));
    QString out = fixedText;
    return out.replace(pattern, QStringLiteral("\\1,"));
}

} // namespace zuvo
