// Reporting windows and their comparison windows on fixed days, and the bucket rules.

#include "decks/onb_period.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_period_test {

// The hour is the same for each date, so a test that passes a date here varies only the day. The
// windows below are expected as whole days whatever the hour.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(18, 30));
}

// One row per kind. The fields are plain C strings, so a row can be written as a brace list; the
// test turns them into QString with fromUtf8 before comparing.
struct KindCase
{
    const char *name;
    OnbPeriodKind kind;
    const char *from, *to, *label, *compareFrom, *compareTo, *compareLabel;
    OnbBucket bucket;
};

class OnbPeriodKinds : public ::testing::TestWithParam<KindCase>
{
};

// Today is 15 June 2025, taken from the clock.
TEST_P(OnbPeriodKinds, OnFifteenthJune2025)
{
    // The fake clock has to be in place before build(), which is called here without a date and so
    // takes today from the clock. It is taken out again before the checks, because the period
    // already holds its values and later tests must not inherit 15 June.
    Clock::setInstance(std::make_unique<zuvo::test::FakeClock>(at(2025, 6, 15)));
    const KindCase &c = GetParam();
    const OnbPeriod p = OnbPeriod::build(c.kind);
    Clock::setInstance(nullptr);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.fromYmd, QString::fromUtf8(c.from));
    EXPECT_EQ(p.toYmd, QString::fromUtf8(c.to));
    EXPECT_EQ(p.label, QString::fromUtf8(c.label));
    EXPECT_EQ(p.compareFromYmd, QString::fromUtf8(c.compareFrom));
    EXPECT_EQ(p.compareToYmd, QString::fromUtf8(c.compareTo));
    EXPECT_EQ(p.compareLabel, QString::fromUtf8(c.compareLabel));
    EXPECT_EQ(p.bucket, c.bucket);
}

// A year still running is compared only up to the same day: 1 April to 15 June 2025 against 1
// April to 15 June 2024. The rolling kinds leave out the running month, so on 15 June three months
// means 1 March to 31 May. The 76 days of thisFy and the 92 days of last3Months fall into weeks,
// while the two windows of a full year fall into months.
INSTANTIATE_TEST_SUITE_P(
    OnbPeriod, OnbPeriodKinds,
    ::testing::Values(KindCase{"thisFy", OnbPeriodKind::thisFy, "20250401", "20250615", "This FY", "20240401",
                               "20240615", "FY 2024-25 to 15 Jun", OnbBucket::week},
                      KindCase{"lastFy", OnbPeriodKind::lastFy, "20240401", "20250331", "Last FY", "20230401",
                               "20240331", "FY 2023-24", OnbBucket::month},
                      KindCase{"last3Months", OnbPeriodKind::last3Months, "20250301", "20250531",
                               "Last 3 months", "20240301", "20240531", "the same 3 months last year",
                               OnbBucket::week},
                      KindCase{"last12Months", OnbPeriodKind::last12Months, "20240601", "20250531",
                               "Last 12 months", "20230601", "20240531", "the same 12 months last year",
                               OnbBucket::month}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnbPeriod, RollingWindowsCrossTheYear)
{
    // January is the running month and is left out, so the window is October to December of the
    // year before. The financial year starts on 1 April, so 10 January 2025 still belongs to the
    // one that began in April 2024.
    const OnbPeriod three = OnbPeriod::build(OnbPeriodKind::last3Months, at(2025, 1, 10));
    EXPECT_EQ(three.fromYmd, QStringLiteral("20241001"));
    EXPECT_EQ(three.toYmd, QStringLiteral("20241231"));
    EXPECT_EQ(OnbPeriod::build(OnbPeriodKind::thisFy, at(2025, 1, 10)).fromYmd, QStringLiteral("20240401"));

    // The window ends on 29 February 2024, a day 2023 does not have, so the comparison must end on
    // 28 February 2023 and not spill into March.
    const OnbPeriod leap = OnbPeriod::build(OnbPeriodKind::last3Months, at(2024, 3, 5));
    EXPECT_EQ(leap.toYmd, QStringLiteral("20240229"));
    EXPECT_EQ(leap.compareToYmd, QStringLiteral("20230228"));

    // A kind alone carries no dates for a custom window, so build() falls back to thisFy, and the
    // returned kind says so. Custom windows come from OnbPeriod::custom().
    const OnbPeriod custom = OnbPeriod::build(OnbPeriodKind::custom, at(2025, 6, 15));
    EXPECT_EQ(custom.kind, OnbPeriodKind::thisFy);
}

TEST(OnbPeriod, CustomWindowsAndBuckets)
{
    // Both ends count: 1 to 20 March is 20 days and still gets daily buckets, while one day more,
    // 21, moves to weeks.
    const OnbPeriod twenty = OnbPeriod::custom(QDate(2025, 3, 1), QDate(2025, 3, 20));
    EXPECT_EQ(twenty.kind, OnbPeriodKind::custom);
    EXPECT_EQ(twenty.label, QStringLiteral("Custom"));
    EXPECT_EQ(twenty.compareLabel, QStringLiteral("the same dates last year"));
    EXPECT_EQ(twenty.compareFromYmd, QStringLiteral("20240301"));
    EXPECT_EQ(twenty.bucket, OnbBucket::day);
    EXPECT_EQ(twenty.bucketWhen(true), OnbBucket::day); // one month: compare keeps days
    EXPECT_EQ(OnbPeriod::custom(QDate(2025, 3, 1), QDate(2025, 3, 21)).bucket, OnbBucket::week);

    // 20 February to 5 March is only 14 days, so it has daily buckets, but it touches two calendar
    // months. monthSpan() counts months touched, not months elapsed, and with a span of 2 the
    // comparison switches from days to months, which also ends the line form.
    const OnbPeriod twoMonths = OnbPeriod::custom(QDate(2025, 2, 20), QDate(2025, 3, 5));
    EXPECT_EQ(twoMonths.bucket, OnbBucket::day);
    EXPECT_EQ(twoMonths.bucketWhen(true), OnbBucket::month);
    EXPECT_EQ(twoMonths.monthSpan(), 2);
    EXPECT_TRUE(twoMonths.isLineWhen(false));
    EXPECT_FALSE(twoMonths.isLineWhen(true));
    EXPECT_EQ(twoMonths.windowLine(), QStringLiteral("20-Feb-2025 to 05-Mar-2025"));
}

TEST(OnbPeriod, FinancialYearHelpers)
{
    // The second year is cut to two digits, so the year ending in 2100 must read 00, with its
    // leading zero.
    EXPECT_TRUE(OnbPeriod::fyLabel(QDate(2099, 4, 1)).endsWith(QStringLiteral("-00")));
    EXPECT_EQ(OnbPeriod::fyLabel(QDate(2024, 4, 1)), QStringLiteral("FY 2024-25"));
    // During April the new year has less than one full month, so the default is the last 12
    // months. The switch comes exactly on 1 May, and March, the last month of a year, still gives
    // thisFy.
    EXPECT_EQ(OnbPeriod::defaultKind(at(2025, 4, 30)), OnbPeriodKind::last12Months);
    EXPECT_EQ(OnbPeriod::defaultKind(at(2025, 5, 1)), OnbPeriodKind::thisFy);
    EXPECT_EQ(OnbPeriod::defaultKind(at(2025, 3, 15)), OnbPeriodKind::thisFy);
    // Months count from 1, with April as 1 and March as 12.
    EXPECT_EQ(OnbPeriod::monthsIntoFy(at(2025, 4, 2)), 1);
    EXPECT_EQ(OnbPeriod::monthsIntoFy(at(2026, 3, 31)), 12);
}

TEST(OnbPeriod, ParsingRollsOverAsACalendarDoes)
{
    // A day or month out of range is carried over, not rejected. 30 February 2024 is one past the
    // 29th, so 1 March; month 13 is January of the next year; day 0 is the day before the 1st.
    // Only text that is not a number gives an invalid date.
    EXPECT_EQ(OnbPeriod::parseYmd(QStringLiteral("20240230")), QDate(2024, 3, 1));
    EXPECT_EQ(OnbPeriod::parseYmd(QStringLiteral("20241301")), QDate(2025, 1, 1));
    EXPECT_EQ(OnbPeriod::parseYmd(QStringLiteral("20250300")), QDate(2025, 2, 28));
    EXPECT_FALSE(OnbPeriod::parseYmd(QStringLiteral("2025ab01")).isValid());
}

} // namespace onb_period_test
