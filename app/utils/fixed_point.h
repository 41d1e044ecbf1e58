#pragma once
// The one place where doubles become decimal texts. Halves round away from zero, judged on the
// double's exact binary value (so 2.5 gives 3 and 1.005, stored as 1.00499..., gives 1.00); the C
// library's own rounding sends exact halves to the even digit instead.

#include <QString>

namespace zuvo::fixed_point {

// `decimals` digits after the point (none and no point for 0). A negative value keeps its "-" even
// when the rounded text is all zeros (-0.001 gives "-0.00"); minus zero gives no sign. NaN gives
// "NaN", infinities "Infinity" and "-Infinity".
QString toFixed(double value, int decimals);

// The same for the absolute value: never a sign.
QString toFixedAbs(double value, int decimals);

} // namespace zuvo::fixed_point
