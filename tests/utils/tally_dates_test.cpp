/*
 * Checks the date helpers in both directions: two text forms read into dates, dates written back
 * as text, months named, and a range cut into whole months. One table feeds both readers through a
 * small dispatcher, so good and bad text run through the same test body. Failure shows in the
 * result, not as an exception: nullopt from the readers, an empty string from the writers, an
 * empty list from monthWindows.
 */
#include "utils/tally_dates.h"

#include <gtest/gtest.h>

using namespace zuvo;
namespace td = zuvo::tally_dates;

namespace {

enum class Form
{
    Ymd,
    DayMonthYear,
};

struct DateCase
{
    // Becomes the end of the test's name through the lambda below the table, so it must be unique
    // there and hold only letters, digits or underscores, as GoogleTest demands.
    const char *name;
    Form form;
    const char *text;
    QDate expected; // invalid: none
};

std::optional<QDate> read(const DateCase &c)
{
    const QString text = QString::fromUtf8(c.text);
    return c.form == Form::Ymd ? td::fromYmd(text) : td::fromDayMonthYear(text);
}

class TallyDateText : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(TallyDateText, ReadsOnlyRealDays)
{
    const DateCase &c = GetParam();
    const std::optional<QDate> got = read(c);
    // A row without a valid date expects nullopt, and the message shows the date that was read
    // instead. The return is needed because the ASSERT_TRUE below would fail such a row.
    if (!c.expected.isValid()) {
        EXPECT_EQ(got, std::nullopt) << got.value_or(QDate()).toString().toStdString();
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected);
    // Only the year-first form can be checked by writing it back. "5-Apr-24" and "05-Apr-2024"
    // both give 5 April 2024, so the other form's text cannot be recovered from the date.
    if (c.form == Form::Ymd)
        EXPECT_EQ(td::toYmd(*got), QString::fromUtf8(c.text)) << "round trip";
}

// "+2024040" has eight characters and would pass both a length check and a number parser that
// takes a sign, so the reader has to insist on digits. "20230229" has the right shape and fails on
// the calendar alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TallyDateText,
    ::testing::Values(DateCase{"ymd", Form::Ymd, "20240405", QDate(2024, 4, 5)},
                      DateCase{"ymdLeapDay", Form::Ymd, "20240229", QDate(2024, 2, 29)},
                      DateCase{"ymdNoSuchDay", Form::Ymd, "20230229", QDate()},
                      DateCase{"ymdMonth13", Form::Ymd, "20241301", QDate()},
                      DateCase{"ymdShort", Form::Ymd, "2024045", QDate()},
                      DateCase{"ymdDashed", Form::Ymd, "2024-04-05", QDate()},
                      DateCase{"ymdSigned", Form::Ymd, "+2024040", QDate()},
                      DateCase{"shortYear", Form::DayMonthYear, "5-Apr-24", QDate(2024, 4, 5)},
                      DateCase{"longYear", Form::DayMonthYear, "05-Apr-2024", QDate(2024, 4, 5)},
                      DateCase{"lowerCase", Form::DayMonthYear, "1-jan-2025", QDate(2025, 1, 1)},
                      DateCase{"upperCase", Form::DayMonthYear, "31-DEC-23", QDate(2023, 12, 31)},
                      DateCase{"spaced", Form::DayMonthYear, " 1-Mar-2024 ", QDate(2024, 3, 1)},
                      DateCase{"unknownMonth", Form::DayMonthYear, "5-Abr-2024", QDate()},
                      DateCase{"fullMonthName", Form::DayMonthYear, "5-April-2024", QDate()},
                      DateCase{"noSuchDay", Form::DayMonthYear, "31-Apr-2024", QDate()},
                      DateCase{"threeDigitYear", Form::DayMonthYear, "5-Apr-202", QDate()},
                      DateCase{"twoPieces", Form::DayMonthYear, "Apr-2024", QDate()},
                      DateCase{"empty", Form::DayMonthYear, "", QDate()}),
    [](const ::testing::TestParamInfo<DateCase> &info) { return std::string(info.param.name); });

TEST(TallyDates, MonthNamesAndLabel)
{
    // Case is ignored, but the name must be the three-letter one: "Sept" is refused.
    EXPECT_EQ(td::monthNumber(QStringLiteral("sEp")), 9);
    EXPECT_EQ(td::monthNumber(QStringLiteral("Sept")), std::nullopt);
    EXPECT_EQ(td::monthAbbreviation(12), QStringLiteral("Dec"));
    EXPECT_EQ(td::monthAbbreviation(0), QString());
    EXPECT_EQ(td::monthYearLabel(QDate(2024, 4, 30)), QStringLiteral("Apr 2024"));
    EXPECT_EQ(td::toYmd(QDate()), QString());
}

TEST(TallyDates, MonthWindowsCoverEveryMonthOfTheRangeWhole)
{
    // The windows reach past both ends of the range: 15 December to 3 February gives December,
    // January and February, from 1 December to 29 February.
    const auto windows = td::monthWindows(QDate(2023, 12, 15), QDate(2024, 2, 3));
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].first, QDate(2023, 12, 1));
    EXPECT_EQ(windows[0].last, QDate(2023, 12, 31));
    EXPECT_EQ(windows[2].first, QDate(2024, 2, 1));
    EXPECT_EQ(windows[2].last, QDate(2024, 2, 29)) << "a leap February ends on the 29th";
    // The order is judged by month, not by day: 31 May to 1 May still gives the one window for
    // May, while 1 May to 30 April crosses a month boundary backwards and gives none.
    EXPECT_EQ(td::monthWindows(QDate(2024, 5, 31), QDate(2024, 5, 1)).size(), 1u) << "same month";
    EXPECT_TRUE(td::monthWindows(QDate(2024, 5, 1), QDate(2024, 4, 30)).empty());
    EXPECT_TRUE(td::monthWindows(QDate(), QDate(2024, 4, 30)).empty());
}

} // namespace
