#include "support/fake_clock.h"
#include "utils/date_utils.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace zuvo;

TEST(DateUtils, DateToStringPadsMonthAndDay)
{
    EXPECT_EQ(dateToString(QDate(2024, 4, 5)), QStringLiteral("20240405"));
    EXPECT_EQ(dateToString(QDate(2024, 12, 31)), QStringLiteral("20241231"));
}

struct FyCase
{
    QDate date;
    const char *start;
    const char *end;
};

class FinancialYear : public ::testing::TestWithParam<FyCase>
{
};

TEST_P(FinancialYear, RunsFromAprilToMarch)
{
    EXPECT_EQ(getFyStartDateString(GetParam().date), QString::fromLatin1(GetParam().start));
    EXPECT_EQ(getFyEndDateString(GetParam().date), QString::fromLatin1(GetParam().end));
}

INSTANTIATE_TEST_SUITE_P(Cases, FinancialYear,
                         ::testing::Values(FyCase{QDate(2024, 4, 1), "20240401", "20250331"},
                                           FyCase{QDate(2025, 3, 31), "20240401", "20250331"},
                                           FyCase{QDate(2025, 1, 10), "20240401", "20250331"},
                                           FyCase{QDate(2024, 12, 31), "20240401", "20250331"},
                                           FyCase{QDate(2024, 3, 1), "20230401", "20240331"}));

TEST(FinancialYear, CurrentYearFollowsTheClock)
{
    auto &clock = test::installFakeClock(QDateTime(QDate(2025, 3, 31), QTime(23, 59)));
    EXPECT_EQ(getCurrentFyStartDate(), QStringLiteral("20240401"));
    EXPECT_EQ(getCurrentFyEndDate(), QStringLiteral("20250331"));
    clock.setNow(QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    EXPECT_EQ(getCurrentFyStartDate(), QStringLiteral("20250401"));
    EXPECT_EQ(getCurrentFyEndDate(), QStringLiteral("20260331"));
}

TEST(FinancialYear, ATextIsReadByItsYearAndMonthAndAnUnreadableOneStandsForThisYearsJanuary)
{
    // A card asked before it has its date still opens a whole year: the fall-back never throws.
    test::installFakeClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    const std::pair<const char *, const char *> cases[] = {
        {"20250331", "20240401"}, {"20250401", "20250401"}, {"202512", "20250401"},
        {"2025", "20240401"},     {"", "20250401"},         {"abcd05", "20260401"},
    };
    for (const auto &[ymd, start] : cases)
        EXPECT_EQ(getFyStartYmd(QString::fromLatin1(ymd)), QString::fromLatin1(start)) << ymd;
}

struct CompletedCase
{
    QDate today;
    QDate end;
    QDate start;
};

class LastCompletedFy : public ::testing::TestWithParam<CompletedCase>
{
};

TEST_P(LastCompletedFy, CountsTheYearEndingTodayAsCompleted)
{
    EXPECT_EQ(getLastCompletedFyEndDate(GetParam().today), GetParam().end);
    EXPECT_EQ(getLastCompletedFyStartDate(GetParam().today), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastCompletedFy,
    ::testing::Values(CompletedCase{QDate(2025, 6, 15), QDate(2025, 3, 31), QDate(2024, 4, 1)},
                      CompletedCase{QDate(2025, 1, 10), QDate(2024, 3, 31), QDate(2023, 4, 1)},
                      CompletedCase{QDate(2025, 3, 31), QDate(2025, 3, 31), QDate(2024, 4, 1)},
                      CompletedCase{QDate(2025, 4, 1), QDate(2025, 3, 31), QDate(2024, 4, 1)}));

TEST(LastCompletedFy, DefaultsToTheClockToday)
{
    test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    EXPECT_EQ(getLastCompletedFyEndDate(), QDate(2025, 3, 31));
    EXPECT_EQ(getLastCompletedFyStartDate(), QDate(2024, 4, 1));
}

struct PreviousCase
{
    const char *text;
    const char *previous;
};

class PreviousDate : public ::testing::TestWithParam<PreviousCase>
{
};

TEST_P(PreviousDate, IsThePreviousCalendarDay)
{
    EXPECT_EQ(getPreviousDate(QString::fromLatin1(GetParam().text)),
              QString::fromLatin1(GetParam().previous));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviousDate,
    ::testing::Values(PreviousCase{"20250301", "20250228"}, PreviousCase{"20240301", "20240229"},
                      PreviousCase{"20250101", "20241231"}, PreviousCase{"20240401", "20240331"},
                      PreviousCase{"20240230", "20240229"},     // rolls into 1 March
                      PreviousCase{"2024030199", "20240229"})); // extra characters ignored

TEST(PreviousDate, RefusesShortOrNonNumericText)
{
    for (const char *bad : {"2024031", "", "2024ab01", "abcdefgh"})
        EXPECT_THROW(getPreviousDate(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

// A day earlier across a daylight-saving change is still the previous calendar day.
TEST(PreviousDate, IgnoresDaylightSavingChanges)
{
    qputenv("TZ", "Europe/London");
    EXPECT_EQ(getPreviousDate(QStringLiteral("20240331")), QStringLiteral("20240330"));
    EXPECT_EQ(getPreviousDate(QStringLiteral("20241028")), QStringLiteral("20241027"));
    EXPECT_EQ(getPreviousDayString(QDate(2024, 3, 31)), QStringLiteral("20240330"));
    qputenv("TZ", "Asia/Kolkata");
}
