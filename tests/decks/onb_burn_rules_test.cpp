// The Burn page's plain rules: the window of each option and its comparison, the ceiling, the
// section bar, the concentration and basis lines; and the two charts' running totals, crossing,
// texts, scale and labels, and the day map's shading and names.

#include "decks/onb_burn_charts.h"
#include "decks/onb_burn_rules.h"
#include "decks/onb_fmt.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_burn_rules_test {

// Checks the Burn rules and chart helpers on fixed inputs, with no clock, repository or page
// involved. The window tests pass a reference time and an optional last day of the books to
// onbBurnWindowFor and compare the dates that come back. Later tests use such a window to start a
// snapshot, then overwrite the fields that the rule under test reads. The helpers section() and
// cells() fill those fields by hand, so totals and cells need not agree or fall inside the window.
// This reference makes May 2025 the last month and April its comparison.
const QDateTime kRef(QDate(2025, 6, 15), QTime(10, 0));

// One row of the window table: the inputs of onbBurnWindowFor, then the five strings it must give.
// An empty custom or latest means that no range was picked or that no end of the books is known.
// The name becomes part of the test's name, so it must be unique in the table and hold no spaces
// or punctuation.
struct WindowCase
{
    const char *name;
    OnbBurnPeriodKind kind;
    QDateTime reference;
    std::optional<OnbPeriod> custom;
    std::optional<QString> latest;
    const char *from, *to, *compareFrom, *compareTo, *compareLabel;
};

class OnbBurnSwipeWindow : public ::testing::TestWithParam<WindowCase>
{
};

// Both windows are inclusive at each end, and the comparison ends on the day before the window
// starts. Checking the label with the dates matters because the charts put it into their
// sentences.
TEST_P(OnbBurnSwipeWindow, TheWindowAndItsComparison)
{
    const WindowCase &c = GetParam();
    const OnbPeriod p = onbBurnWindowFor(c.kind, c.reference, c.custom, c.latest);
    EXPECT_EQ(p.fromYmd, QString::fromUtf8(c.from));
    EXPECT_EQ(p.toYmd, QString::fromUtf8(c.to));
    EXPECT_EQ(p.compareFromYmd, QString::fromUtf8(c.compareFrom));
    EXPECT_EQ(p.compareToYmd, QString::fromUtf8(c.compareTo));
    EXPECT_EQ(p.compareLabel, QString::fromUtf8(c.compareLabel));
}

// Ten days counted with both ends. The comparison must also hold ten days and end on 28 February,
// which puts its start on 19 February.
const OnbPeriod kMarch1To10 = OnbPeriod::custom(QDate(2025, 3, 1), QDate(2025, 3, 10));
const OnbPeriod kMarch5 = OnbPeriod::custom(QDate(2025, 3, 5), QDate(2025, 3, 5));

// A month counts as last month once its final day is on or before the ceiling, the earlier of the
// reference day and the books' end. Books ending on 10 March leave March unfinished, so February
// is taken; books ending on 31 March make March itself the window. With no books' end, a reference
// of 30 June already gives June. Books dated 1 July lie past the reference day and change nothing.
// The January case guards the step back over a year's end.
INSTANTIATE_TEST_SUITE_P(Rule, OnbBurnSwipeWindow,
                         ::testing::Values(WindowCase{"LastMonth",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      kRef,
                                                      {},
                                                      {},
                                                      "20250501",
                                                      "20250531",
                                                      "20250401",
                                                      "20250430",
                                                      "Apr 2025"},
                                           WindowCase{"BooksEndMidMarch",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      kRef,
                                                      {},
                                                      QStringLiteral("20250310"),
                                                      "20250201",
                                                      "20250228",
                                                      "20250101",
                                                      "20250131",
                                                      "Jan 2025"},
                                           WindowCase{"BooksEndMarch31",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      kRef,
                                                      {},
                                                      QStringLiteral("20250331"),
                                                      "20250301",
                                                      "20250331",
                                                      "20250201",
                                                      "20250228",
                                                      "Feb 2025"},
                                           WindowCase{"BooksAfterToday",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      kRef,
                                                      {},
                                                      QStringLiteral("20250701"),
                                                      "20250501",
                                                      "20250531",
                                                      "20250401",
                                                      "20250430",
                                                      "Apr 2025"},
                                           WindowCase{"LastDayOfJune",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      QDateTime(QDate(2025, 6, 30), QTime(10, 0)),
                                                      {},
                                                      {},
                                                      "20250601",
                                                      "20250630",
                                                      "20250501",
                                                      "20250531",
                                                      "May 2025"},
                                           WindowCase{"January",
                                                      OnbBurnPeriodKind::lastMonth,
                                                      QDateTime(QDate(2026, 1, 10), QTime(10, 0)),
                                                      {},
                                                      {},
                                                      "20251201",
                                                      "20251231",
                                                      "20251101",
                                                      "20251130",
                                                      "Nov 2025"},
                                           WindowCase{"ThreeMonths",
                                                      OnbBurnPeriodKind::last3Months,
                                                      kRef,
                                                      {},
                                                      {},
                                                      "20250301",
                                                      "20250531",
                                                      "20241201",
                                                      "20250228",
                                                      "the 3 months before"},
                                           WindowCase{"CustomTenDays",
                                                      OnbBurnPeriodKind::custom,
                                                      kRef,
                                                      kMarch1To10,
                                                      {},
                                                      "20250301",
                                                      "20250310",
                                                      "20250219",
                                                      "20250228",
                                                      "the 10 days before"},
                                           WindowCase{"CustomOneDay",
                                                      OnbBurnPeriodKind::custom,
                                                      kRef,
                                                      kMarch5,
                                                      {},
                                                      "20250305",
                                                      "20250305",
                                                      "20250304",
                                                      "20250304",
                                                      "the 1 days before"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The window carries a label of its own but the plain custom kind, so code that switches on the
// period's kind sees it as a custom range. Day buckets are what give the charts one cell for each
// day.
TEST(OnbBurnSwipeRules, LastMonthIsLabelledAndBucketedByDay)
{
    const OnbPeriod p = onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef);
    EXPECT_EQ(p.label, QStringLiteral("Last month"));
    EXPECT_EQ(p.kind, OnbPeriodKind::custom);
    EXPECT_EQ(p.bucket, OnbBucket::day);
    // The financial years are the reporting periods' own.
    EXPECT_EQ(onbBurnWindowFor(OnbBurnPeriodKind::lastFy, kRef),
              OnbPeriod::build(OnbPeriodKind::lastFy, kRef));
}

// The result is the earlier of two days: 10 March beats 15 June, while 1 July loses to it. The
// seven-digit date is not a valid day, so the reference day stands instead of an error or an
// invalid date. The clamp only pulls a day back to the ceiling and never moves an earlier one
// forward.
TEST(OnbBurnSwipeRules, TheCeilingIsTheBooksEndOnlyWhenItIsEarlier)
{
    EXPECT_EQ(OnbBurnRules::ceiling(QStringLiteral("20250310"), kRef), QDate(2025, 3, 10));
    EXPECT_EQ(OnbBurnRules::ceiling(QStringLiteral("20250701"), kRef), QDate(2025, 6, 15));
    EXPECT_EQ(OnbBurnRules::ceiling(QStringLiteral("2025031"), kRef), QDate(2025, 6, 15));
    EXPECT_EQ(OnbBurnRules::clamp(QDate(2025, 3, 31), QDate(2025, 3, 10)), QDate(2025, 3, 10));
    EXPECT_EQ(OnbBurnRules::clamp(QDate(2025, 3, 1), QDate(2025, 3, 10)), QDate(2025, 3, 1));
}

// Builds a section whose total is set apart from its units, so a test can give a total without any
// units. Units are named U0, U1 and so on, with no children, flag or note.
OnbBurnSection section(OnbBurnSectionId id, double total, QList<double> units = {})
{
    OnbBurnSection s{id, OnbBurnRepository::sectionTitle(id), total, {}};
    for (int i = 0; i < units.size(); ++i)
        s.units.append(OnbBurnUnit{QStringLiteral("U%1").arg(i), units[i], {}, false, std::nullopt});
    return s;
}

// Weights are thousandths of the total burn. Operating is 99960 / 100000, or 999.6, which rounds
// to 1000. Finance is 0.4, which would round to nothing, so it is raised to 1 and stays visible.
// Parked money is twice the burn and is held at 1000. The withdrawals section has a total of zero
// and gets no slice, which is why four sections give three slices and index 2 is the parked one.
TEST(OnbBurnSwipeRules, TheSectionBarWeighsSlicesAndKeepsASliver)
{
    OnbBurnSnapshot s(onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef));
    s.totalBurn = 100000;
    s.sections = {section(OnbBurnSectionId::operating, 99960), section(OnbBurnSectionId::finance, 40),
                  section(OnbBurnSectionId::withdrawals, 0), section(OnbBurnSectionId::parked, 200000)};
    const auto bar = OnbBurnRules::sectionBar(s);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->size(), 3);
    EXPECT_EQ((*bar)[0].weight, 1000);
    EXPECT_EQ((*bar)[1].weight, 1);
    EXPECT_EQ((*bar)[2].weight, 1000);
    EXPECT_EQ((*bar)[0].color, OnbTheme::base(OnbFamily::expense));
    EXPECT_EQ((*bar)[2].color, OnbTheme::base(OnbFamily::neutral));
    // Two different kinds of nothing: a total this close to zero gives no bar at all, while a real
    // total without sections gives a bar that exists but is empty. Callers must test the optional
    // before they read the list.
    s.totalBurn = 0.004;
    EXPECT_FALSE(OnbBurnRules::sectionBar(s));
    s.totalBurn = 10;
    s.sections.clear();
    EXPECT_TRUE(OnbBurnRules::sectionBar(s)->isEmpty());
}

// The share is the three units' sum over the section's total: (300 + 200 + 100) / 600 is 100.0%.
// With two units the line would say nothing new, so it is left empty. Three units with a zero
// total also give an empty line, since there is no share to work out.
TEST(OnbBurnSwipeRules, TheConcentrationLineNeedsThreeUnits)
{
    EXPECT_EQ(OnbBurnRules::concentration(section(OnbBurnSectionId::operating, 600, {300, 200, 100})),
              QStringLiteral("The top 3 lines take 100.0% of operating burn."));
    EXPECT_TRUE(OnbBurnRules::concentration(section(OnbBurnSectionId::operating, 500, {300, 200})).isEmpty());
    EXPECT_TRUE(OnbBurnRules::concentration(section(OnbBurnSectionId::operating, 0, {0, 0, 0})).isEmpty());
}

// The window is May 2025. Books that end on its last day need no remark, and a transfer of exactly
// 0.005 is still left out, so the first line is the bare sentence. Moving the books back to 20 May
// and the transfers up to 0.006 brings in both additions, with the remark on the books inside the
// first sentence and the moves in a sentence after it.
TEST(OnbBurnSwipeRules, TheBasisLineAddsMovesAboveHalfAPaisa)
{
    OnbBurnSnapshot s(onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef));
    s.latestYmd = QStringLiteral("20250531");
    s.transfers = 0.005;
    EXPECT_EQ(OnbBurnRules::basisLine(s), QStringLiteral("Everything that left Cash & Bank, ") +
                                              OnbFmt::window(s.period.fromYmd, s.period.toYmd) +
                                              QLatin1Char('.'));
    s.transfers = 0.006;
    s.latestYmd = QStringLiteral("20250520");
    EXPECT_TRUE(OnbBurnRules::basisLine(s).contains(QStringLiteral(" · books synced till 20-May-2025.")));
    EXPECT_TRUE(OnbBurnRules::basisLine(s).endsWith(QStringLiteral(" Moves between own accounts (") +
                                                    OnbFmt::compact(0.006) +
                                                    QStringLiteral(") are not counted.")));
    // Only the first letter changes; an empty text must come back empty and not be indexed.
    EXPECT_EQ(OnbBurnRules::cap(QStringLiteral("the 3 months before")),
              QStringLiteral("The 3 months before"));
    EXPECT_EQ(OnbBurnRules::cap(QString()), QString());
}

// Makes one cell a day from the given start. The default start of 30 March puts the third cell on
// 1 April, so a test can tell a label taken from the cell's own date from one counted off the
// start.
QList<OnbBurnCell> cells(const QList<double> &amounts, QDate from = QDate(2025, 3, 30))
{
    QList<OnbBurnCell> out;
    for (int i = 0; i < amounts.size(); ++i)
        out.append({from.addDays(i).toString(QStringLiteral("yyyyMMdd")), amounts[i]});
    return out;
}

// The comparison adds up to 60 + 40 = 100. The running totals 10, 50, 100, 120 first reach that at
// index 2, so meeting the figure counts as crossing and the total need not be above it on that
// day.
TEST(OnbBurnCharts, TheWindowCrossesTheComparisonsWholeBurn)
{
    OnbBurnSnapshot s(onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef));
    s.cells = cells({10, 40, 50, 20});
    s.compareCells = cells({60, 40});
    const QList<double> totals = OnbBurnPace::runningTotals(s.cells);
    EXPECT_EQ(totals, (QList<double>{10, 50, 100, 120}));
    EXPECT_EQ(OnbBurnPace::crossing(totals, OnbBurnPace::compareTotals(s)), 2);
    EXPECT_TRUE(OnbBurnPace::text(s, true).endsWith(QStringLiteral("crossed that on ") +
                                                    OnbFmt::date(s.cells[2].ymd) + QLatin1Char('.')));
    // The third day is 1 April: the chart's label is its day and month.
    EXPECT_EQ(OnbBurnPace::crossingLabel(s, 2), QStringLiteral("01-Apr"));
    EXPECT_EQ(OnbFmt::date(s.cells[2].ymd), QStringLiteral("01-Apr-2025"));
}

// Both sides end at 100. The last running total does reach the comparison's, yet there is no
// crossing, so the window must finish above the comparison before a crossing day is looked for.
// The text then falls back to the gap, which is zero here, and a missing crossing gives a missing
// label.
TEST(OnbBurnCharts, EqualTotalsHaveNoCrossing)
{
    OnbBurnSnapshot s(onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef));
    s.cells = cells({50, 50});
    s.compareCells = cells({70, 30});
    EXPECT_EQ(OnbBurnPace::crossing(OnbBurnPace::runningTotals(s.cells), OnbBurnPace::compareTotals(s)),
              std::nullopt);
    EXPECT_TRUE(OnbBurnPace::text(s, true).endsWith(QStringLiteral(" — ₹0 behind that pace.")))
        << OnbBurnPace::text(s, true).toStdString();
    EXPECT_EQ(OnbBurnPace::crossingLabel(s, std::nullopt), std::nullopt);
}

// A single comparison cell cannot make a line, so the text says so and names the comparison by its
// label. Passing false leaves the comparison out of the text, and the same snapshot then gets the
// plain running-total sentence.
TEST(OnbBurnCharts, NothingToDrawAgainstUnderTwoComparisonCells)
{
    OnbBurnSnapshot s(onbBurnWindowFor(OnbBurnPeriodKind::lastMonth, kRef));
    s.cells = cells({50, 50});
    s.compareCells = cells({70});
    EXPECT_EQ(OnbBurnPace::text(s, true), QStringLiteral("Nothing in Apr 2025 to draw against."));
    EXPECT_TRUE(OnbBurnPace::text(s, false).startsWith(QStringLiteral("Running total through the window.")));
}

TEST(OnbBurnCharts, TheScaleLeavesHeadroomAndTheEndLabelDropsNearTheTop)
{
    // The larger end value, 200, is raised by 6% to 212. The next line ends at zero and gives no
    // scale, even though it holds a 10 on the way.
    EXPECT_DOUBLE_EQ(*OnbBurnPace::top({10, 100}, QList<double>{50, 200}), 212);
    EXPECT_EQ(OnbBurnPace::top({10, 0}, std::nullopt), std::nullopt);
    // In a height of 150 the zero line sits 6 above the bottom edge and the top of the scale 10
    // below the top edge, so 134 is left for the drawing.
    EXPECT_DOUBLE_EQ(OnbBurnPace::y(0, 212, 150), 144);
    EXPECT_DOUBLE_EQ(OnbBurnPace::y(212, 212, 150), 10);
    // The label stands 8 to the left of the end point. At a height of 26 or more it goes 6 above
    // the point; at 25 there is too little room, so it drops to 12 below.
    EXPECT_EQ(OnbBurnPace::endLabelAnchor(QPointF(300, 25)), QPointF(292, 37));
    EXPECT_EQ(OnbBurnPace::endLabelAnchor(QPointF(300, 26)), QPointF(292, 20));
}

// The shade follows a cell's share of the largest amount without starting from nothing: a half
// share gives 0.54, which fits 0.08 + 0.92 × 0.5, and the largest cell is fully opaque. Zero and
// negative amounts have no shade, and a list without a positive amount has no largest cell. A
// missing or out-of-range selection falls back to index 0.
TEST(OnbBurnCharts, TheDayMapShadesByTheLargestCell)
{
    const QList<OnbBurnCell> c = cells({100, 50, -20, 0});
    const double m = *OnbBurnHeat::largest(c);
    EXPECT_NEAR(*OnbBurnHeat::opacity(c[1].amount, m), 0.54, 1e-12);
    EXPECT_DOUBLE_EQ(*OnbBurnHeat::opacity(c[0].amount, m), 1.0);
    EXPECT_EQ(OnbBurnHeat::opacity(c[2].amount, m), std::nullopt);
    EXPECT_EQ(OnbBurnHeat::opacity(c[3].amount, m), std::nullopt);
    EXPECT_EQ(OnbBurnHeat::largest(cells({0, -5})), std::nullopt);
    EXPECT_EQ(OnbBurnHeat::shownCell(c, std::nullopt), 0);
    EXPECT_EQ(OnbBurnHeat::shownCell(c, 3), 3);
    EXPECT_EQ(OnbBurnHeat::shownCell(c, 9), 0);
    // Sixteen cells of 20 with fifteen gaps of 3 fill this width of 365 exactly. The next two
    // lines hold the limits: a lone cell in a wide space stops at 30, and a crowded row never goes
    // below 8 even if it no longer fits.
    EXPECT_DOUBLE_EQ(OnbBurnHeat::cellSide(16 * 20 + 15 * 3, 40), 20);
    EXPECT_DOUBLE_EQ(OnbBurnHeat::cellSide(1000, 1), 30);
    EXPECT_DOUBLE_EQ(OnbBurnHeat::cellSide(100, 31), 8);
}

// The flag for day cells wins over the span. Without it the span decides, and the same date names
// a week at 60 days but a whole month at 101.
TEST(OnbBurnCharts, CellsAreNamedByDayWeekOrMonth)
{
    const OnbBurnCell cell{QStringLiteral("20250505"), 1};
    EXPECT_EQ(OnbBurnHeat::cellName(cell, true, 31), QStringLiteral("05-May-2025"));
    EXPECT_EQ(OnbBurnHeat::cellName(cell, false, 60), QStringLiteral("week of 05-May-2025"));
    EXPECT_EQ(OnbBurnHeat::cellName(cell, false, 101), QStringLiteral("May 2025"));
}

} // namespace onb_burn_rules_test
