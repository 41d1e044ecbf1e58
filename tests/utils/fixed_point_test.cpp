#include "utils/fixed_point.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;

struct FixedCase
{
    double value;
    int decimals;
    const char *text;
};

class FixedPoint : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(FixedPoint, RoundsHalvesAwayFromZeroOnTheExactValue)
{
    EXPECT_EQ(fixed_point::toFixed(GetParam().value, GetParam().decimals),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPoint,
    ::testing::Values(FixedCase{2.5, 0, "3"},                                // printf gives 2
                      FixedCase{0.5, 0, "1"},                                // printf gives 0
                      FixedCase{-2.5, 0, "-3"}, FixedCase{0.125, 2, "0.13"}, // printf gives 0.12
                      FixedCase{1.005, 2, "1.00"},                           // stored as 1.00499999...
                      FixedCase{1.015, 2, "1.01"},                           // stored as 1.01499999...
                      FixedCase{1.025, 2, "1.02"}, FixedCase{0.045, 2, "0.04"}, FixedCase{99.95, 1, "100.0"},
                      FixedCase{999.5, 0, "1000"}, FixedCase{9.995, 2, "9.99"}, FixedCase{9.9951, 2, "10.00"},
                      FixedCase{-0.001, 2, "-0.00"}, FixedCase{-0.0, 2, "0.00"}, FixedCase{0.0, 0, "0"},
                      FixedCase{12345678901.0, 2, "12345678901.00"}, FixedCase{1e-300, 3, "0.000"},
                      FixedCase{123.456, 5, "123.45600"}, FixedCase{4.35, 1, "4.3"}, // 4.3499999...
                      FixedCase{4.45, 1, "4.5"}));                                   // 4.4500000...02

TEST(FixedPoint, NonFiniteValuesHaveNoDigits)
{
    EXPECT_EQ(fixed_point::toFixed(std::nan(""), 2), QStringLiteral("NaN"));
    EXPECT_EQ(fixed_point::toFixed(std::numeric_limits<double>::infinity(), 2), QStringLiteral("Infinity"));
    EXPECT_EQ(fixed_point::toFixed(-std::numeric_limits<double>::infinity(), 2), QStringLiteral("-Infinity"));
    EXPECT_EQ(fixed_point::toFixedAbs(-3.14159, 3), QStringLiteral("3.142"));
}

TEST(FixedPoint, LargestDoubleKeepsAllItsDigits)
{
    const QString text = fixed_point::toFixed(std::numeric_limits<double>::max(), 2);
    EXPECT_EQ(text.size(), 309 + 3);
    EXPECT_TRUE(text.endsWith(QStringLiteral(".00")));
}
