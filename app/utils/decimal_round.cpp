#include "utils/decimal_round.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zuvo::decimal_round {

namespace {

constexpr int kSignificant = 15; // what a double holds of a decimal amount without noise

} // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    decimals = std::clamp(decimals, 0, 9);
    const double magnitude = std::fabs(value);
    const int wholeDigits = std::max(1, int(std::floor(std::log10(magnitude))) + 1);
    // Digits after the point that still lie within the significant ones; at least one past the
    // kept ones, so the half can be seen.
    const int precision = std::clamp(kSignificant - wholeDigits, decimals + 1, 40);
    char text[400];
    const auto printed =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, precision);
    std::string digits(text, printed.ptr);

    const size_t point = digits.find('.');
    const size_t keep = point + 1 + size_t(decimals);
    const bool up = digits[keep] >= '5';
    digits.resize(decimals == 0 ? point : keep);
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            char &c = digits[size_t(i)];
            if (c == '.')
                continue;
            if (c == '9') {
                c = '0';
                continue;
            }
            ++c;
            break;
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }
    double rounded = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    return value < 0 ? -rounded : rounded;
}

} // namespace zuvo::decimal_round
