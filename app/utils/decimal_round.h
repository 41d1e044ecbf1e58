#pragma once
// Rounding amounts as the books write them: halves of the decimal amount go away from zero, so
// 90.045 gives 90.05 even though its nearest double lies just below. The double is first read at 15
// significant digits, which drops the binary noise of a typed or computed amount; fixed_point.h
// then prints what this gives without changing it.

namespace zuvo::decimal_round {

// `decimals` digits after the point (0 to 9); NaN and infinities come back unchanged.
double roundHalfAway(double value, int decimals);

// To paise.
inline double paise(double value)
{
    return roundHalfAway(value, 2);
}

} // namespace zuvo::decimal_round
