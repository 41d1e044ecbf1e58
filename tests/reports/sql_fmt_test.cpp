// Display rules of answers: money, counts, percentages, dates, months, labels and FY windows.

#include "reports/sql_fmt.h"
#include "utils/date_utils.h"

#include <functional>
#include <gtest/gtest.h>

namespace zuvo {
namespace {

// Checks that amounts, counts, percentages, dates, months, labels and financial years come out as
// the exact text an answer shows. Each case pairs a closure with its expected text, and one
// parameterized body runs the closure and compares the whole string. A second table asks whether a
// text counts as a period key, and a plain test asks which column names hold codes. The cases
// share no state, so a new rule only needs a new row in a table.
struct FmtCase
{
    const char *name;
    // A closure lets one table hold calls with different arguments, and the formatter runs inside
    // the test body rather than while the table is built.
    std::function<QString()> format;
    // Held as UTF-8 bytes and decoded in the test, because the rupee sign lies outside Latin-1.
    const char *expected;
};

class SqlFmtTest : public ::testing::TestWithParam<FmtCase>
{
};

TEST_P(SqlFmtTest, FormatsAsTheAnswerShowsIt)
{
    EXPECT_EQ(GetParam().format(), QString::fromUtf8(GetParam().expected));
}

// Some cases pass a Json cell instead of this text, to cover null and a padded string.
const QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Money drops the minus sign, while counts and percentages keep it. A third decimal survives up to
// a fraction of .004: 1234.004 stays whole, 1234.0041 becomes 1,234.00. The short form picks its
// unit before it rounds, so 99999.5 reads 1,00,000 without an L and 9999999.999 reads 100.00 L,
// not 1.00 Cr. A date with a bad month comes back as given, but the day is not checked, hence
// 31-Feb-2025. The second year of a financial year is cut to two digits, so 2099 gives 2099-00.
INSTANTIATE_TEST_SUITE_P(
    Rules, SqlFmtTest,
    ::testing::Values(
        FmtCase{"MoneyWhole", [] { return SqlFmt::money(1234567); }, "₹12,34,567"},
        FmtCase{"MoneyHalf", [] { return SqlFmt::money(1234567.5); }, "₹12,34,567.50"},
        FmtCase{"MoneyNegative", [] { return SqlFmt::money(-2500.75); }, "₹2,500.75"},
        FmtCase{"MoneyZero", [] { return SqlFmt::money(0); }, "₹0"},
        FmtCase{"MoneyRoundsUp", [] { return SqlFmt::money(99.999); }, "₹100.00"},
        FmtCase{"MoneyThreeDecimals", [] { return SqlFmt::money(1234.003); }, "₹1,234.003"},
        FmtCase{"MoneyFractionNotAbove", [] { return SqlFmt::money(1234.004); }, "₹1,234.004"},
        FmtCase{"MoneyFractionAbove", [] { return SqlFmt::money(1234.0041); }, "₹1,234.00"},
        FmtCase{"MoneyFixedNegative", [] { return SqlFmt::moneyFixed(-1500); }, "₹1,500.00"},
        FmtCase{"MoneyFixedHalf", [] { return SqlFmt::moneyFixed(0.5); }, "₹0.50"},
        FmtCase{"AbbrCrore", [] { return SqlFmt::moneyAbbr(12345678); }, "₹1.23 Cr"},
        FmtCase{"AbbrOneCrore", [] { return SqlFmt::moneyAbbr(10000000); }, "₹1.00 Cr"},
        FmtCase{"AbbrLakh", [] { return SqlFmt::moneyAbbr(250000); }, "₹2.50 L"},
        FmtCase{"AbbrRoundedBelowLakh", [] { return SqlFmt::moneyAbbr(99999.5); }, "₹1,00,000"},
        FmtCase{"AbbrRoundedBelowLakh2", [] { return SqlFmt::moneyAbbr(99999.6); }, "₹1,00,000"},
        FmtCase{"AbbrNearCrore", [] { return SqlFmt::moneyAbbr(9999999.999); }, "₹100.00 L"},
        FmtCase{"AbbrWhole", [] { return SqlFmt::moneyAbbr(4567.4); }, "₹4,567"},
        FmtCase{"AbbrNegative", [] { return SqlFmt::moneyAbbr(-300000); }, "₹3.00 L"},
        FmtCase{"Count", [] { return SqlFmt::count(1234567); }, "12,34,567"},
        FmtCase{"CountFraction", [] { return SqlFmt::count(2.5); }, "2.5"},
        FmtCase{"CountNegative", [] { return SqlFmt::count(-1234.5); }, "-1,234.5"},
        FmtCase{"Pct", [] { return SqlFmt::pct(12.345); }, "12.3%"},
        FmtCase{"PctNegativeHalf", [] { return SqlFmt::pct(-4.25); }, "-4.3%"},
        FmtCase{"PctZero", [] { return SqlFmt::pct(0); }, "0.0%"},
        FmtCase{"CountNounOne", [] { return countNoun(1, S("bill"), S("bills")); }, "1 bill"},
        FmtCase{"CountNounZero", [] { return countNoun(0, S("bill"), S("bills")); }, "0 bills"},
        FmtCase{"CountNounMinusOne", [] { return countNoun(-1, S("bill"), S("bills")); }, "-1 bills"},
        FmtCase{"Digits", [] { return SqlFmt::_digits(S("2025-04-01")); }, "20250401"},
        FmtCase{"DigitsTooFew", [] { return SqlFmt::_digits(S("2025/4/1")); }, ""},
        FmtCase{"Date", [] { return SqlFmt::date(S("20250401")); }, "01-Apr-2025"},
        FmtCase{"DateDashed", [] { return SqlFmt::date(S("2025-04-01")); }, "01-Apr-2025"},
        FmtCase{"DateBadMonth", [] { return SqlFmt::date(S("20251301")); }, "20251301"},
        FmtCase{"DateDayZero", [] { return SqlFmt::date(S("20250400")); }, "00-Apr-2025"},
        FmtCase{"DateEmpty", [] { return SqlFmt::date(S("")); }, ""},
        FmtCase{"Month", [] { return SqlFmt::month(S("202504")); }, "Apr-25"},
        FmtCase{"MonthDashed", [] { return SqlFmt::month(S("2025-04")); }, "Apr-25"},
        FmtCase{"MonthOfDay", [] { return SqlFmt::month(S("20250401")); }, "Apr-25"},
        FmtCase{"MonthSlash", [] { return SqlFmt::month(S("2025/04")); }, "2025/04"},
        FmtCase{"MonthBad", [] { return SqlFmt::month(S("2025-13")); }, "2025-13"},
        FmtCase{"MonthNull", [] { return SqlFmt::month(Json(nullptr)); }, ""},
        FmtCase{"MonthPadded", [] { return SqlFmt::month(Json(" 202504 ")); }, "Apr-25"},
        FmtCase{"LabelCodeColumn", [] { return SqlFmt::label(Json("20250401"), S("Vch No.")); }, "20250401"},
        FmtCase{"LabelDateColumn", [] { return SqlFmt::label(Json("20250401"), S("Date")); }, "01-Apr-2025"},
        FmtCase{"LabelCompact", [] { return SqlFmt::label(Json("20250401"), std::nullopt, true); },
                "01-Apr-25"},
        FmtCase{"LabelNumber", [] { return SqlFmt::label(Json(42)); }, "42"},
        FmtCase{"LabelMonth", [] { return SqlFmt::label(Json("2025-04")); }, "Apr-25"},
        FmtCase{"LabelUnvalidatedDay", [] { return SqlFmt::label(Json("20250231")); }, "31-Feb-2025"},
        FmtCase{"FyStartAfterApril", [] { return getFyStartYmd(S("20250715")); }, "20250401"},
        FmtCase{"FyStartBeforeApril", [] { return getFyStartYmd(S("20250215")); }, "20240401"},
        FmtCase{"Fy", [] { return SqlFmt::fy(S("20250401")); }, "FY 2025-26"},
        FmtCase{"FyMarch", [] { return SqlFmt::fy(S("20250331")); }, "FY 2024-25"},
        FmtCase{"FyCentury", [] { return SqlFmt::fy(S("20991231")); }, "FY 2099-00"},
        FmtCase{"FyEmpty", [] { return SqlFmt::fy(S("")); }, ""},
        FmtCase{"WindowToDate", [] { return SqlFmt::window(S("20250401"), S("20250716"), S("20250716")); },
                "01-Apr-2025 to 16-Jul-2025 (FY 2025-26, to date)"},
        FmtCase{"WindowPast", [] { return SqlFmt::window(S("20240401"), S("20250331"), S("20250716")); },
                "01-Apr-2024 to 31-Mar-2025 (FY 2024-25)"},
        FmtCase{"WindowNoDataEnd", [] { return SqlFmt::window(S("20240401"), S("20250331"), S("")); },
                "01-Apr-2024 to 31-Mar-2025 (FY 2024-25)"}),
    [](const auto &info) { return std::string(info.param.name); });

// A second parameter type needs its own fixture, since a parameterized suite takes one type.
struct PeriodCase
{
    const char *text;
    bool isKey;
};

class SqlFmtPeriodTest : public ::testing::TestWithParam<PeriodCase>
{
};

TEST_P(SqlFmtPeriodTest, RecognisesPeriodKeys)
{
    // The text is streamed because this table has no name generator, so a failing case would
    // otherwise be known only by its index.
    EXPECT_EQ(SqlFmt::isPeriodKey(QString::fromUtf8(GetParam().text)), GetParam().isKey) << GetParam().text;
}

// The accepted years depend on the length: 19991231 is a key as a full day, but 199912 is refused
// as a month, and 18991231 is refused even with eight digits. Dots, dashes and outer blanks do not
// stop a match.
INSTANTIATE_TEST_SUITE_P(Keys, SqlFmtPeriodTest,
                         ::testing::Values(PeriodCase{"202504", true}, PeriodCase{"19991231", true},
                                           PeriodCase{"2025.04.01", true}, PeriodCase{"201904", true},
                                           PeriodCase{"18991231", false}, PeriodCase{"199912", false},
                                           PeriodCase{"abc", false}, PeriodCase{" 2025-04 ", true}));

TEST(SqlFmtCodeColumnTest, KnowsColumnsThatHoldCodes)
{
    // The name decides how a cell is read: in the table above, 20250401 stays as it is under "Vch
    // No." but turns into 01-Apr-2025 under "Date".
    EXPECT_TRUE(SqlFmt::_isCodeColumn(QStringLiteral("Bill No.")));
    EXPECT_TRUE(SqlFmt::_isCodeColumn(QStringLiteral("Pincode")));
    EXPECT_TRUE(SqlFmt::_isCodeColumn(QStringLiteral("Party GSTIN")));
    // Shares its word with "Party GSTIN", so it is the GSTIN part that marks a code column.
    EXPECT_FALSE(SqlFmt::_isCodeColumn(QStringLiteral("Party")));
}

} // namespace
} // namespace zuvo
