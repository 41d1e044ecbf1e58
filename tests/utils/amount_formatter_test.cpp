#include "utils/amount_formatter.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

struct ShortCase
{
    double amount;
    const char *value;
    const char *unit;
    const char *shortText;
    const char *spaced;
    const char *signedText;
    const char *currency;
};

class AmountShortForm : public ::testing::TestWithParam<ShortCase>
{
};

TEST_P(AmountShortForm, GivesEveryShortForm)
{
    const ShortCase &c = GetParam();
    const ShortAmount s = AmountFormatter::format(c.amount);
    EXPECT_EQ(s.value, QString::fromUtf8(c.value));
    EXPECT_EQ(s.unit, QString::fromUtf8(c.unit));
    EXPECT_EQ(AmountFormatter::shortText(c.amount), QString::fromUtf8(c.shortText));
    EXPECT_EQ(AmountFormatter::shortSpaced(c.amount), QString::fromUtf8(c.spaced));
    EXPECT_EQ(AmountFormatter::shortSigned(c.amount), QString::fromUtf8(c.signedText));
    EXPECT_EQ(AmountFormatter::currencyShort(c.amount), QString::fromUtf8(c.currency));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountShortForm,
    ::testing::Values(ShortCase{12345678, "1.23", "Cr", "1.23Cr", "1.23 Cr", "1.23 Cr", "₹1.23 Cr"},
                      ShortCase{250000, "2.50", "L", "2.50L", "2.50 L", "2.50 L", "₹2.50 L"},
                      ShortCase{-250000, "2.50", "L", "2.50L", "2.50 L", "-2.50 L", "-₹2.50 L"},
                      ShortCase{1500, "1.5", "K", "1.5K", "1.5 K", "1.5 K", "₹1.5 K"},
                      ShortCase{-1500, "1.5", "K", "1.5K", "1.5 K", "-1.5 K", "-₹1.5 K"},
                      ShortCase{-4567.8, "4.6", "K", "4.6K", "4.6 K", "-4.6 K", "-₹4.6 K"},
                      ShortCase{999.4, "999", "", "999", "999", "999", "₹999"},
                      ShortCase{999.5, "1000", "", "1000", "1000", "1000",
                                "₹1000"}, // unit chosen before rounding
                      ShortCase{99999, "100.0", "K", "100.0K", "100.0 K", "100.0 K", "₹100.0 K"},
                      ShortCase{9999999, "100.00", "L", "100.00L", "100.00 L", "100.00 L", "₹100.00 L"},
                      ShortCase{10000000, "1.00", "Cr", "1.00Cr", "1.00 Cr", "1.00 Cr", "₹1.00 Cr"},
                      ShortCase{1000, "1.0", "K", "1.0K", "1.0 K", "1.0 K", "₹1.0 K"},
                      ShortCase{1050, "1.1", "K", "1.1K", "1.1 K", "1.1 K", "₹1.1 K"}, // exact half goes up
                      ShortCase{0, "0", "", "0", "0", "0", "₹0"},
                      ShortCase{-0.0, "0", "", "0", "0", "0", "₹0"},
                      ShortCase{-0.4, "0", "", "0", "0", "-0", "-₹0"}));

TEST(AmountShortForm, NaNIsNotNegativeAndHasNoUnit)
{
    const double nan = std::nan("");
    EXPECT_EQ(AmountFormatter::format(nan), (ShortAmount{QStringLiteral("NaN"), QString()}));
    EXPECT_EQ(AmountFormatter::shortSigned(nan), QStringLiteral("NaN"));
    EXPECT_EQ(AmountFormatter::currencyShort(nan), QStringLiteral("₹NaN"));
}

TEST(AmountShortForm, MapHasValueAndUnit)
{
    const QVariantMap m = AmountFormatter::format(99999).toMap();
    EXPECT_EQ(m.value("value").toString(), QStringLiteral("100.0"));
    EXPECT_EQ(m.value("unit").toString(), QStringLiteral("K"));
}

struct IndianCase
{
    double amount;
    const char *text;
};

class AmountIndian : public ::testing::TestWithParam<IndianCase>
{
};

TEST_P(AmountIndian, GroupsInLakhsAndCrores)
{
    EXPECT_EQ(AmountFormatter::formatIndian(GetParam().amount), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountIndian,
    ::testing::Values(IndianCase{1234567.891, "12,34,567.89"}, IndianCase{-1234.5, "-1,234.50"},
                      IndianCase{100000, "1,00,000.00"}, IndianCase{12345678901.0, "12,34,56,78,901.00"},
                      IndianCase{999, "999.00"}, IndianCase{1234, "1,234.00"}, IndianCase{-0.001, "-0.00"},
                      IndianCase{0, "0.00"}, IndianCase{-0.0, "0.00"}, IndianCase{999.995, "1,000.00"},
                      IndianCase{0.125, "0.13"}, IndianCase{std::nan(""), "NaN"}));

// The replacement step the screens use must agree with formatIndian on every size of number.
TEST(AmountIndian, ReplacementStepGivesTheSameGrouping)
{
    double amount = 0.37;
    for (int digits = 1; digits <= 15; ++digits, amount = amount * 10 + 7) {
        const QString fixed = QString::number(amount, 'f', 2);
        EXPECT_EQ(AmountFormatter::applyIndianGrouping(fixed), AmountFormatter::formatIndian(amount))
            << fixed.toStdString();
    }
    EXPECT_EQ(AmountFormatter::applyIndianGrouping(QStringLiteral("1234567.89")),
              QStringLiteral("12,34,567.89"));
}
