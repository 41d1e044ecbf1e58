// The stored periods of the saved statements viewer: reading both date texts, the labels, the
// default period and the sections of the period sheet.
#include "screens/analysis/report_period.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The texts are plain C strings. The label is read back as UTF-8, since range labels carry an en
// dash.
struct LabelCase
{
    const char *start, *end, *label;
};

class ReportViewScreenPeriodLabel : public ::testing::TestWithParam<LabelCase>
{
};

// Each case passes the two texts to ReportPeriod exactly as written, so dashed, compact and
// timestamped forms all go through the same parsing.
TEST_P(ReportViewScreenPeriodLabel, LabelsTheStoredTexts)
{
    const LabelCase &c = GetParam();
    EXPECT_EQ(ReportPeriod(c.start, c.end).label(), QString::fromUtf8(c.label));
}

// A whole financial year, 1 April to 31 March, is labelled FY, and a whole calendar month by its
// name. Other readable pairs become a date range, and a pair with an unreadable text shows both
// texts as stored. February 2024 has 29 days, so an end on the 29th gives "Feb 2024" and one on
// the 28th gives a range. The second year of an FY label is its last two digits, so 2100 becomes
// "00".
INSTANTIATE_TEST_SUITE_P(
    ReportViewScreen, ReportViewScreenPeriodLabel,
    ::testing::Values(LabelCase{"2024-04-01", "2025-03-31", "FY 2024-25"},
                      LabelCase{"20240401", "20250331", "FY 2024-25"},
                      LabelCase{"2024-04-01T00:00:00Z", "2025-03-31T00:00:00", "FY 2024-25"},
                      LabelCase{"20240201", "20240229", "Feb 2024"},
                      LabelCase{"20240201", "20240228", "01-Feb-2024 – 28-Feb-2024"},
                      LabelCase{"20240401", "20240630", "01-Apr-2024 – 30-Jun-2024"},
                      LabelCase{"2024-04-01", "open", "2024-04-01 – open"},
                      LabelCase{"2024-04-01", "2024-13-45", "2024-04-01 – 2024-13-45"},
                      LabelCase{"20240401", "2025033", "20240401 – 2025033"},
                      LabelCase{"20990401", "21000331", "FY 2099-00"},
                      // yyyymmdd rolls over: month 13 is January of the next year, 31 April is 1 May
                      LabelCase{"20231301", "20240131", "Jan 2024"},
                      LabelCase{"20240431", "20240530", "01-May-2024 – 30-May-2024"}));

// The label needs only a readable start. 15 January 2025 lies before April, so it belongs to the
// year that began in April 2024. isFullFy also reads the end: both days must match exactly, and
// the span must be one year, not two.
TEST(ReportViewScreen, FinancialYearLabelComesFromTheStartAlone)
{
    EXPECT_EQ(ReportPeriod("20250115", "x").fyLabel(), "FY 2024-25");
    EXPECT_EQ(ReportPeriod("2025-04-01", "2025-04-30").fyLabel(), "FY 2025-26");
    EXPECT_EQ(ReportPeriod("soon", "20250430").fyLabel(), "");
    EXPECT_FALSE(ReportPeriod("20240401", "20260331").isFullFy());
    EXPECT_FALSE(ReportPeriod("20240402", "20250331").isFullFy());
    EXPECT_TRUE(ReportPeriod("2024-04-01", "20250331").isFullFy());
}

// The two texts of a period may be in different forms, as each is read on its own.
TEST(ReportViewScreen, StripShowsTheEndDateWithSingleSpaces)
{
    EXPECT_EQ(ReportPeriod("20240401", "20250331").endDateText(), "31 Mar 2025");
    EXPECT_EQ(ReportPeriod("20240401", "2024-06-05").endDateText(), "05 Jun 2024");
    EXPECT_EQ(ReportPeriod("20240401", "later").endDateText(), "");
    // Months outside the range are clamped to the nearest end instead of reading past the names.
    EXPECT_EQ(report_period::mon(0), "Jan");
    EXPECT_EQ(report_period::mon(13), "Dec");
}

TEST(ReportViewScreen, PeriodsAreEqualByTheirTexts)
{
    EXPECT_EQ(ReportPeriod("20240401", "20250331"), ReportPeriod("20240401", "20250331"));
    // Equality compares the stored texts, so the same dates written in two forms make two
    // different periods.
    EXPECT_FALSE(ReportPeriod("2024-04-01", "2025-03-31") == ReportPeriod("20240401", "20250331"));
    // Equal periods must hash alike, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(ReportPeriod("a", "b")), qHash(ReportPeriod("a", "b")));
}

QStringList pillLabels(const QVariant &section)
{
    QStringList out;
    for (const QVariant &p : section.toMap()["pills"].toList())
        out << p.toMap()["label"].toString();
    return out;
}

TEST(ReportViewScreen, SheetListsFullYearsFirstThenOtherPeriodsByYear)
{
    // The order is mixed on purpose: a quarter stands before the full years, and one entry has no
    // readable dates. This shows that the sections sort by kind and year.
    const QList<ReportPeriod> periods{{"20240401", "20240630"}, {"20240401", "20250331"},
                                      {"20230401", "20240331"}, {"20230501", "20230531"},
                                      {"20240701", "20240731"}, {"x", "y"}};
    const auto selected = report_period::defaultPeriod(periods);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->label(), "FY 2024-25");
    EXPECT_EQ(selected->endText(), "20250331"); // goes back to getReportLines unchanged
    const QVariantList sections = report_period::sheetSections(periods, selected);
    ASSERT_EQ(sections.size(), 4);
    EXPECT_EQ(sections[0].toMap()["title"], "FULL YEAR");
    EXPECT_EQ(pillLabels(sections[0]), (QStringList{"Current FY (FY 2024-25)", "Last FY (FY 2023-24)"}));
    EXPECT_TRUE(sections[0].toMap()["pills"].toList()[0].toMap()["selected"].toBool());
    // The index is the position in the list passed in, not in the section. FY 2023-24 is the
    // second pill here but entry 2 of the periods.
    EXPECT_EQ(sections[0].toMap()["pills"].toList()[1].toMap()["index"], 2);
    EXPECT_EQ(sections[1].toMap()["title"], "FY 2024-25");
    EXPECT_EQ(pillLabels(sections[1]), (QStringList{"01-Apr-2024 – 30-Jun-2024", "Jul 2024"}));
    EXPECT_EQ(sections[2].toMap()["title"], "FY 2023-24");
    EXPECT_EQ(sections[3].toMap()["title"], ""); // unreadable dates: a section without heading
    EXPECT_EQ(pillLabels(sections[3]), QStringList{"x – y"});
}

TEST(ReportViewScreen, WithoutAFullYearTheFirstPeriodIsTheDefault)
{
    // The later month stands first, so the default is shown to follow list order and not the
    // earliest date.
    const QList<ReportPeriod> periods{{"20240501", "20240531"}, {"20240401", "20240430"}};
    EXPECT_EQ(report_period::defaultPeriod(periods), periods[0]);
    const QVariantList sections = report_period::sheetSections(periods, periods[0]);
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].toMap()["title"], "FY 2024-25");
    // With no periods there is no default, and the sheet accepts the missing selection.
    EXPECT_FALSE(report_period::defaultPeriod({}));
    EXPECT_TRUE(report_period::sheetSections({}, std::nullopt).isEmpty());
}

} // namespace

} // namespace zuvo::test
