#include "utils/audit_number_formatter.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

struct NumberCase
{
    double number;
    int decimals;
    bool trim;
    const char *text;
};

class AuditIndianNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(AuditIndianNumber, GroupsFromFiveDigits)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(AuditNumberFormatter::indianNumber(c.number, c.decimals, c.trim), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuditIndianNumber,
    ::testing::Values(NumberCase{1234567.5, 2, false, "12,34,567.50"},
                      NumberCase{1234567.5, 2, true, "12,34,567.5"}, NumberCase{100, 2, true, "100"},
                      NumberCase{1234, 0, false, "1234"}, NumberCase{1234, 2, false, "1234.00"},
                      NumberCase{1000, 2, true, "1000"}, NumberCase{-98765.4321, 2, false, "-98,765.43"},
                      NumberCase{12345, 0, true, "12,345"}, NumberCase{0.5, 0, false, "1"},
                      NumberCase{-0.001, 2, false, "-0.00"}, NumberCase{std::nan(""), 2, false, ""}));

TEST(AuditIndianDigits, KeepsOnlyDigits)
{
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QStringLiteral("12345")), QStringLiteral("12,345"));
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QStringLiteral("1234567")), QStringLiteral("12,34,567"));
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QStringLiteral("-1,23,4.5")), QStringLiteral("12,345"));
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QStringLiteral("१२३४५")), QString()); // not 0-9
    EXPECT_EQ(AuditNumberFormatter::indianDigits(QString()), QString());
}

struct CompactCase
{
    double amount;
    const char *prefix;
    const char *text;
};

class AuditCompact : public ::testing::TestWithParam<CompactCase>
{
};

TEST_P(AuditCompact, ShortensWithABlankBeforeTheUnit)
{
    const CompactCase &c = GetParam();
    EXPECT_EQ(AuditNumberFormatter::compactIndianNumber(c.amount, QString::fromUtf8(c.prefix)),
              QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, AuditCompact,
                         ::testing::Values(CompactCase{12500000, "₹", "₹1.25 Cr"},
                                           CompactCase{-150000, "", "-1.5 L"}, CompactCase{2000, "", "2 K"},
                                           CompactCase{1234, "", "1.23 K"}, CompactCase{999.5, "", "999.50"},
                                           CompactCase{-50, "₹", "-₹50.00"}, CompactCase{-0.0, "", "0.00"},
                                           CompactCase{99999, "", "100 K"},
                                           CompactCase{123456789012.0, "", "12345.68 Cr"},
                                           CompactCase{std::nan(""), "₹", "₹"}));

TEST(AuditCompact, TrimKeepsAtMostTwoDecimals)
{
    EXPECT_EQ(AuditNumberFormatter::_trimCompact(1.2345), QStringLiteral("1.23"));
    EXPECT_EQ(AuditNumberFormatter::_trimCompact(2.0), QStringLiteral("2"));
    EXPECT_EQ(AuditNumberFormatter::_trimCompact(100.0), QStringLiteral("100"));
    EXPECT_EQ(AuditNumberFormatter::_trimCompact(1.105), QStringLiteral("1.1")); // stored below the half
    EXPECT_EQ(AuditNumberFormatter::_trimCompact(0.0), QStringLiteral("0"));
}
