// The deck's figure and date texts.

#include "decks/onb_fmt.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zuvo;

namespace onb_fmt_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextCase
{
    const char *name;
    std::function<QString()> make;
    const char *expected;
};

class OnbFmtTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(OnbFmtTexts, Gives)
{
    EXPECT_EQ(GetParam().make(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    OnbFmt, OnbFmtTexts,
    ::testing::Values(
        TextCase{"CompactCrore", [] { return OnbFmt::compact(12345678); }, "₹1.23 Cr"},
        TextCase{"CompactLakh", [] { return OnbFmt::compact(250000); }, "₹2.50 L"},
        TextCase{"CompactThousand", [] { return OnbFmt::compact(5000); }, "₹5 K"},
        TextCase{"CompactRoundsBelowK", [] { return OnbFmt::compact(999.6); }, "₹1,000"},
        TextCase{"CompactNegative", [] { return OnbFmt::compact(-150000); }, "₹1.50 L Dr"},
        TextCase{"CompactZero", [] { return OnbFmt::compact(0); }, "₹0"},
        TextCase{"CompactNegativeZero", [] { return OnbFmt::compact(-0.0); }, "₹0"},
        TextCase{"CompactNone", [] { return OnbFmt::compact(std::nullopt); }, "—"},
        TextCase{"CompactNaN", [] { return OnbFmt::compact(kNaN); }, "—"},
        TextCase{"Money", [] { return OnbFmt::money(1234567.5); }, "₹12,34,567.50"},
        TextCase{"MoneyNegative", [] { return OnbFmt::money(-500); }, "₹500.00 Dr"},
        TextCase{"MoneyCrores", [] { return OnbFmt::money(123456789.994); }, "₹12,34,56,789.99"},
        TextCase{"MoneyInfinity", [] { return OnbFmt::money(-kInf); }, "—"},
        TextCase{"CountLosesSign", [] { return OnbFmt::count(-1234567); }, "12,34,567"},
        TextCase{"CountNone", [] { return OnbFmt::count(std::nullopt); }, "—"},
        TextCase{"PctSignedPositive", [] { return OnbFmt::pctSigned(3.21); }, "+3.2%"},
        TextCase{"PctSignedZero", [] { return OnbFmt::pctSigned(0); }, "0.0%"},
        TextCase{"PctSignedNegative", [] { return OnbFmt::pctSigned(-2); }, "-2.0%"},
        TextCase{"PctNaN", [] { return OnbFmt::pct(kNaN); }, "—"},
        TextCase{"Date", [] { return OnbFmt::date(QStringLiteral("20251231")); }, "31-Dec-2025"},
        TextCase{"DateSevenCharacters", [] { return OnbFmt::date(QStringLiteral("2025123")); }, "2025123"},
        TextCase{"DateMonth00", [] { return OnbFmt::date(QStringLiteral("20250001")); }, "20250001"},
        TextCase{"DateMonth13", [] { return OnbFmt::date(QStringLiteral("20251301")); }, "20251301"},
        TextCase{"Month", [] { return OnbFmt::month(QStringLiteral("202504")); }, "Apr 2025"},
        TextCase{"MonthShortOfDate", [] { return OnbFmt::monthShort(QStringLiteral("20250415")); }, "Apr"},
        TextCase{"MonthFiveCharacters", [] { return OnbFmt::month(QStringLiteral("20254")); }, "20254"},
        TextCase{"MonthThirteen", [] { return OnbFmt::month(QStringLiteral("202513")); }, "202513"},
        TextCase{"InLakhTiny", [] { return OnbFmt::inUnit(OnbUnit::lakh, 400); }, "< ₹0.01 L"},
        TextCase{"InLakhTinyNegative", [] { return OnbFmt::inUnit(OnbUnit::lakh, -400); }, "< ₹0.01 L"},
        TextCase{"InLakhZero", [] { return OnbFmt::inUnit(OnbUnit::lakh, 0); }, "₹0.00 L"},
        TextCase{"InLakhNegative", [] { return OnbFmt::inUnit(OnbUnit::lakh, -250000); }, "₹2.50 L Dr"},
        TextCase{"InCroreKeepsDecimals", [] { return OnbFmt::inUnit(OnbUnit::crore, 30000000); }, "₹3.00 Cr"},
        TextCase{"InRupee", [] { return OnbFmt::inUnit(OnbUnit::rupee, 123456.5); }, "₹1,23,457"},
        TextCase{"InUnitNaN", [] { return OnbFmt::inUnit(OnbUnit::lakh, kNaN); }, "—"},
        TextCase{"TrimWhole", [] { return OnbFmt::_trim(2.0); }, "2"},
        TextCase{"TrimHalf", [] { return OnbFmt::_trim(2.5); }, "2.50"},
        TextCase{"TrimRoundsTheStoredValue", [] { return OnbFmt::_trim(1.005); }, "1"},
        TextCase{"TrimRoundsBelowAStoredHalf", [] { return OnbFmt::_trim(2.675); }, "2.67"},
        TextCase{"TrimDown", [] { return OnbFmt::_trim(1.234); }, "1.23"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnbFmt, UnitForTakesTheMedianMagnitude)
{
    EXPECT_EQ(OnbFmt::unitFor({5000, 90000000, 20000000}), OnbUnit::crore);
    EXPECT_EQ(OnbFmt::unitFor({150000, 50000}), OnbUnit::lakh);
    EXPECT_EQ(OnbFmt::unitFor({}), OnbUnit::rupee);
    EXPECT_EQ(OnbFmt::unitFor({-20000000, -5000, 90000000}), OnbUnit::crore);
    EXPECT_EQ(OnbFmt::unitFor({99999}), OnbUnit::rupee);
}

} // namespace onb_fmt_test
