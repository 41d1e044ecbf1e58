// Rounding amounts by their decimal value: a half goes away from zero whatever the double's
// binary form leaves of it.

#include "utils/decimal_round.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using zuvo::decimal_round::paise;
using zuvo::decimal_round::roundHalfAway;

namespace {

struct RoundCase
{
    double value;
    int decimals;
    double rounded;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(DecimalRound, HalvesGoAwayFromZero)
{
    EXPECT_EQ(roundHalfAway(GetParam().value, GetParam().decimals), GetParam().rounded)
        << GetParam().value << " to " << GetParam().decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, DecimalRound,
    ::testing::Values(
        // Stored just below the half: 90.04499999... and 1.00499999...
        RoundCase{90.045, 2, 90.05}, RoundCase{1.005, 2, 1.01}, RoundCase{-90.045, 2, -90.05},
        // Computed: 100.30 x 5 / 200 is 2.5075 give or take the last bit.
        RoundCase{100.30 * 5 / 200, 2, 2.51}, RoundCase{0.1 + 0.2, 2, 0.3}, RoundCase{2.5, 0, 3.0},
        RoundCase{-2.5, 0, -3.0}, RoundCase{1234.49, 0, 1234.0}, RoundCase{1234.5, 0, 1235.0},
        RoundCase{99.995, 2, 100.0}, RoundCase{100.005 - 100, 3, 0.005}, RoundCase{100.004 - 100, 3, 0.004},
        RoundCase{12345678.125, 2, 12345678.13}, RoundCase{0.0, 2, 0.0}, RoundCase{7.0, 2, 7.0}));

TEST(DecimalRound, NonFiniteValuesPassThrough)
{
    EXPECT_TRUE(std::isnan(paise(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(paise(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

} // namespace
