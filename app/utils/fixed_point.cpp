#include "utils/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zuvo::fixed_point {

QString toFixedAbs(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return QStringLiteral("Infinity");
    value = std::fabs(value);
    decimals = std::max(decimals, 0);

    // A double is m * 2^(exp - 53) with a 53-bit m, so its decimal expansion ends within
    // 53 - exp digits after the point: printed with that many digits it is exact, and the rounding
    // below sees the true value.
    int exp = 0;
    std::frexp(value, &exp);
    const int exactDigits = std::clamp(53 - exp, 0, 1100);
    const int precision = std::max(decimals + 1, exactDigits);
    std::string text(size_t(precision) + 320, '\0');
    const int len = std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    text.resize(size_t(len));

    const size_t point = text.find('.');
    const size_t keep = point + 1 + size_t(decimals); // digits kept end here
    const bool roundUp = text[keep] >= '5';
    text.resize(decimals == 0 ? point : keep);
    if (roundUp) {
        int i = int(text.size()) - 1;
        for (; i >= 0; --i) {
            if (text[size_t(i)] == '.')
                continue;
            if (text[size_t(i)] == '9') {
                text[size_t(i)] = '0';
                continue;
            }
            ++text[size_t(i)];
            break;
        }
        if (i < 0)
            text.insert(text.begin(), '1');
    }
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString toFixed(double value, int decimals)
{
    const QString digits = toFixedAbs(value, decimals);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace zuvo::fixed_point
