/*
 * Checks how period keys turn into labels. One table drives the long, compact and month-only forms
 * and the recognition of a key over the same input, so they have to agree on what a valid key is.
 * A key that is not understood comes back trimmed, not as an error. Separate tests cover missing
 * input, the parts that _parse hands back, and the display of dates with and without a time.
 */
#include "utils/period_label.h"

#include <gtest/gtest.h>

using namespace zuvo;

// For a rejected key the three expected texts are all the trimmed key: " FY 2024-25 " expects "FY
// 2024-25" three times.
struct LabelCase
{
    const char *key;
    const char *label;
    const char *compact;
    const char *month;
};

class PeriodLabel : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(PeriodLabel, ShowsMonthAndDayKeys)
{
    const LabelCase &c = GetParam();
    const QString key = QString::fromUtf8(c.key);
    EXPECT_EQ(formatPeriodLabel(key), QString::fromUtf8(c.label));
    EXPECT_EQ(formatPeriodLabel(key, true), QString::fromUtf8(c.compact));
    EXPECT_EQ(formatMonthLabel(key), QString::fromUtf8(c.month));
    // Ties recognition to formatting: a key counts as a period exactly when its label differs from
    // its trimmed text. "2024-04" becomes "Apr-24", so it must be recognised; "2024-13" stays as
    // it is, so it must not.
    EXPECT_EQ(looksLikePeriodKey(key), formatPeriodLabel(key) != key.trimmed());
}

// The compact form changes day keys alone, "05-Apr-2024" to "05-Apr-24", since month keys have a
// two-digit year in both forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodLabel,
    ::testing::Values(LabelCase{"2024-04", "Apr-24", "Apr-24", "Apr-24"},
                      LabelCase{"202404", "Apr-24", "Apr-24", "Apr-24"},
                      LabelCase{"2024.04", "Apr-24", "Apr-24", "Apr-24"},
                      LabelCase{"2024/04/05", "05-Apr-2024", "05-Apr-24", "Apr-24"},
                      LabelCase{"20240405", "05-Apr-2024", "05-Apr-24", "Apr-24"},
                      LabelCase{"2024-04/05", "05-Apr-2024", "05-Apr-24", "Apr-24"}, // mixed separators
                      LabelCase{"  2024-04-05 ", "05-Apr-2024", "05-Apr-24", "Apr-24"},
                      LabelCase{"1999-12", "1999-12", "1999-12", "1999-12"}, // month keys start at 2000
                      LabelCase{"1999-12-31", "31-Dec-1999", "31-Dec-99", "Dec-99"}, // day keys at 1900
                      LabelCase{"1899-12-31", "1899-12-31", "1899-12-31", "1899-12-31"},
                      LabelCase{"2024-02-31", "31-Feb-2024", "31-Feb-24",
                                "Feb-24"}, // day not checked by month
                      LabelCase{"2024-13", "2024-13", "2024-13", "2024-13"},
                      LabelCase{"2024-04-32", "2024-04-32", "2024-04-32", "2024-04-32"},
                      LabelCase{"2024-00", "2024-00", "2024-00", "2024-00"},
                      LabelCase{" FY 2024-25 ", "FY 2024-25", "FY 2024-25", "FY 2024-25"},
                      LabelCase{"2024--04", "2024--04", "2024--04", "2024--04"},
                      LabelCase{"2005-01", "Jan-05", "Jan-05", "Jan-05"}));

TEST(PeriodLabel, MonthLabelOfNothingIsEmpty)
{
    EXPECT_EQ(formatMonthLabel(std::nullopt), QString());
    EXPECT_EQ(formatMonthLabel(QStringLiteral("  ")), QString());
}

TEST(PeriodLabel, ParseGivesTheParts)
{
    const auto day = _parse(QStringLiteral("2024.04.05"));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->year, 2024);
    EXPECT_EQ(day->month, 4);
    EXPECT_EQ(day->day, 5);
    const auto month = _parse(QStringLiteral("2024-04"));
    ASSERT_TRUE(month);
    // A month key parses with its day left unset, so callers must test day before they use it.
    EXPECT_FALSE(month->day);
    // Month and day need two digits each; "2024-4-5" is refused, not padded.
    EXPECT_FALSE(_parse(QStringLiteral("2024-4-5")));
    // 2005 leaves 5 after the century is taken off, and the zero in front must be kept.
    EXPECT_EQ(_yy(2005), QStringLiteral("05"));
    EXPECT_EQ(_yy(1999), QStringLiteral("99"));
}

TEST(DisplayDate, DayMonthYearAndTime)
{
    const QDateTime t(QDate(2024, 4, 5), QTime(9, 7, 42));
    EXPECT_EQ(formatDisplayDate(t), QStringLiteral("05-Apr-2024"));
    // The 42 seconds are dropped, and hour and minute are padded to two digits on a 24-hour clock.
    EXPECT_EQ(formatDisplayDateTime(t), QStringLiteral("05-Apr-2024 09:07"));
    EXPECT_EQ(formatDisplayDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59))),
              QStringLiteral("31-Dec-2024 23:59"));
}
