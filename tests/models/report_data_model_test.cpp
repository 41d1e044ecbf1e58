// The report records on a fixed clock: financial years, the date-range filter and the chart kinds.

#include "models/api/chart_records.h"
#include "models/api/date_range_filter.h"
#include "models/api/fiscal_year.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Each test sets its own day through the fake clock before asking for anything relative to today.
class ReportDataModel : public ::testing::Test
{
protected:
    void on(QDate day, QTime time = QTime(9, 0)) { installFakeClock(QDateTime(day, time)); }
    // The clock instance is global, so it is reset here; otherwise the next test would still see
    // this one's date.
    void TearDown() override { Clock::setInstance(nullptr); }
};

TEST_F(ReportDataModel, CurrentYearTurnsOnTheFirstOfApril)
{
    // The last day of March still belongs to the year that began the April before, hence 2025-26.
    on(QDate(2026, 3, 31));
    const FiscalYear march = FiscalYear::current();
    EXPECT_EQ(march.displayText(), "FY 2025-26");
    EXPECT_EQ(march.startYear, 2025);
    EXPECT_EQ(march.endYear, 2026);
    EXPECT_EQ(march.startDate, QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    // The end is midnight at the start of 31 March, not the last moment of that day.
    EXPECT_EQ(march.endDate, QDateTime(QDate(2026, 3, 31), QTime(0, 0)));

    // The first instant of 1 April is already in the new year.
    on(QDate(2026, 4, 1), QTime(0, 0));
    EXPECT_EQ(FiscalYear::current().toString(), "FY 2026-27");
}

TEST_F(ReportDataModel, AvailableYearsAreTheCurrentAndTwoBeforeNewestFirst)
{
    on(QDate(2025, 5, 10));
    QStringList texts;
    for (const FiscalYear &y : FiscalYear::available())
        texts << y.displayText();
    EXPECT_EQ(texts, (QStringList{"FY 2025-26", "FY 2024-25", "FY 2023-24"}));
    EXPECT_EQ(FiscalYear::available()[2].startDate, QDateTime(QDate(2023, 4, 1), QTime(0, 0)));
    EXPECT_EQ(FiscalYear::available()[2].endDate, QDateTime(QDate(2024, 3, 31), QTime(0, 0)));

    // In February the current year is still the one begun in April 2024, so the newest entry is
    // not the calendar year.
    on(QDate(2025, 2, 20));
    EXPECT_EQ(FiscalYear::available().first().displayText(), "FY 2024-25");
}

TEST_F(ReportDataModel, CenturyYearReadsItsLastTwoDigits)
{
    // The second part is the end year's last two digits, padded: 2100 gives 00 and not 0, and 2010
    // gives 10.
    EXPECT_EQ(FiscalYear::starting(2099).displayText(), "FY 2099-00");
    EXPECT_EQ(FiscalYear::starting(2009).displayText(), "FY 2009-10");
}

TEST_F(ReportDataModel, YearToDateRunsFromAprilMidnightToNow)
{
    // January comes before April, so the range starts in the previous calendar year, while its end
    // keeps the clock's time of 10:30.
    const QDateTime now(QDate(2026, 1, 15), QTime(10, 30));
    on(now.date(), now.time());
    const DateRangeFilter ytd = DateRangeFilter::ytd();
    EXPECT_EQ(ytd.type, DateRangeType::ytd);
    EXPECT_EQ(ytd.from, QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    EXPECT_EQ(ytd.to, now);
    EXPECT_EQ(ytd.displayText(), "Year to Date");
}

TEST_F(ReportDataModel, CustomRangeReadsBothDatesWithoutLeadingZeros)
{
    // The text puts the day first and leaves the time out, so 18:00 does not show.
    const QDateTime from(QDate(2024, 7, 5), QTime(0, 0)), to(QDate(2025, 3, 9), QTime(18, 0));
    EXPECT_EQ(DateRangeFilter::custom(from, to).displayText(), "5/7/2024 - 9/3/2025");
    // Reversed dates are kept as given.
    const DateRangeFilter reversed = DateRangeFilter::custom(to, from);
    EXPECT_EQ(reversed.from, to);
    EXPECT_EQ(reversed.displayText(), "9/3/2025 - 5/7/2024");
}

TEST_F(ReportDataModel, ElevenChartKindsInSelectorOrder)
{
    QStringList names;
    for (ReportChartType t : allReportChartTypes()) {
        names << reportChartTypeSelectorName(t);
        // Turning each type into its name and back catches a name that is missing or shared by two
        // types.
        EXPECT_EQ(reportChartTypeFromName(reportChartTypeName(t)), t);
    }
    EXPECT_EQ(names, (QStringList{"BAR", "LINE", "AREA", "PIE", "HORIZONTALBAR", "SCATTER", "STEPLINE",
                                  "RANGELINE", "GRADIENTBAR", "LOLLIPOP", "CANDLESTICK"}));
    EXPECT_EQ(reportChartTypeName(ReportChartType::horizontalBar), "horizontalBar");
}

} // namespace
} // namespace zuvo::test
