// Sales against purchases: one scale over both magnitudes, the pictures by kind and the pie of totals.

#include "utils/amount_formatter.h"
#include "widgets/charts/sales_purchase_combo_model.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Months run from April 2024 with sales at twice the purchases: the third is 202406 with 3000 and
// 1500. Both stay above zero, so a test that needs negative or zero amounts builds its own data.
SalesPurchaseChartData comboMonthsOf(int count)
{
    SalesPurchaseChartData d{{}, "Sales vs Purchase"};
    QDate m(2024, 4, 1);
    for (int i = 0; i < count; ++i, m = m.addMonths(1))
        d.points.append({m.toString("yyyyMM"), 1000.0 * (i + 1), 500.0 * (i + 1)});
    return d;
}

TEST(ComboChartModel, NegativePurchasesStandUpwardsOnOneScale)
{
    // The scale goes by magnitude. The larger amount is 120000, so steps of 50000 end at 150000,
    // and upper leaves 2 % above that, 153000. The negative purchase does not pull lower under
    // zero.
    const SalesPurchaseChartData d{{{"202404", 120000, -80000}}, ""};
    const ChartScene s = SalesPurchaseComboModel::build(d, 220, ReportChartType::bar, false);
    EXPECT_DOUBLE_EQ(s.interval, 50000);
    EXPECT_DOUBLE_EQ(s.top, 150000);
    EXPECT_DOUBLE_EQ(s.upper, 153000);
    EXPECT_DOUBLE_EQ(s.lower, 0);
    ASSERT_EQ(s.bars.size(), 2);
    EXPECT_DOUBLE_EQ(s.bars[0].to, 120000);
    // The bar stands up to 80000 and its tooltip names 80000 as well, so the minus sign shows in
    // neither.
    EXPECT_DOUBLE_EQ(s.bars[1].to, 80000);
    EXPECT_EQ(s.bars[1].tooltip, "Apr-24\nPurchase: " + AmountFormatter::shortSpaced(80000));
    EXPECT_LT(s.bars[0].offset, s.bars[1].offset);
}

// Runs the same checks for four chart kinds that are expected to come out as plain pairs of bars.
class ComboFallback : public ::testing::TestWithParam<ReportChartType>
{
};
TEST_P(ComboFallback, KindsWithoutAPictureDrawBarPairsWithTheLegend)
{
    const ChartScene s = SalesPurchaseComboModel::build(comboMonthsOf(3), 220, GetParam(), false);
    // Three months with two bars each. Sales and purchase alternate, so the first two bars are the
    // pair of the first month and carry the two colours.
    ASSERT_EQ(s.bars.size(), 6);
    EXPECT_EQ(s.bars[0].color, QColor(0x2D8BE0));
    EXPECT_EQ(s.bars[1].color, QColor(0xF59E0B));
    EXPECT_TRUE(s.lines.isEmpty());
    ASSERT_EQ(s.legend.size(), 2);
    EXPECT_EQ(s.legend[0].text, "Sales");
    EXPECT_EQ(s.legend[1].text, "Purchase");
}
INSTANTIATE_TEST_SUITE_P(ComboChartModel, ComboFallback,
                         ::testing::Values(ReportChartType::lollipop, ReportChartType::candlestick,
                                           ReportChartType::scatter, ReportChartType::rangeLine));

TEST(ComboChartModel, PieOfTotalsAlwaysCarriesItsShares)
{
    // The pie adds up the periods first: sales 200 + 100 = 300 and purchases 90 + 10 = 100, so the
    // shares are 300 of 400, 75.0%, and 100 of 400, 25.0%. There are two slices however many
    // months go in.
    const SalesPurchaseChartData d{{{"202404", 200, 90}, {"202405", 100, 10}}, ""};
    const ChartScene s = SalesPurchaseComboModel::build(d, 220, ReportChartType::pie, false);
    ASSERT_EQ(s.kind, ChartSceneKind::pie);
    ASSERT_EQ(s.slices.size(), 2);
    EXPECT_EQ(s.slices[0].share, "75.0%");
    EXPECT_EQ(s.slices[1].share, "25.0%");
    EXPECT_EQ(s.legend[0].value, AmountFormatter::shortSpaced(300));
    // A share under 9 % keeps its text here.
    const SalesPurchaseChartData small{{{"202404", 95, 5}}, ""};
    EXPECT_EQ(SalesPurchaseComboModel::build(small, 220, ReportChartType::pie, false).slices[1].share,
              "5.0%");
}

TEST(ComboChartModel, TwelvePeriodsAreAllLabelledWithBarsSixWide)
{
    const ChartScene s = SalesPurchaseComboModel::build(comboMonthsOf(12), 220, ReportChartType::bar, false);
    EXPECT_EQ(s.categoryLabels.size(), 12);
    // The twelfth month counted from April 2024 is March 2025, so the label has to carry the new
    // year.
    EXPECT_EQ(s.categoryLabels[11].text, "Mar-25");
    for (const ChartBar &b : s.bars)
        EXPECT_DOUBLE_EQ(b.width, 6);
    for (const ChartLabel &l : s.valueLabels)
        EXPECT_NE(l.at, 0);
}

TEST(ComboChartModel, LinesAndAreasAndTurnedBars)
{
    const ChartScene line =
        SalesPurchaseComboModel::build(comboMonthsOf(4), 220, ReportChartType::line, false);
    ASSERT_EQ(line.lines.size(), 2);
    // Four months on two lines give eight dots, one for each amount.
    EXPECT_EQ(line.dots.size(), 8);
    // The second line is purchases, and its first tip belongs to April, where the helper sets 500.
    EXPECT_EQ(line.lines[1].tips[0], "Apr-24\nPurchase: " + AmountFormatter::shortSpaced(500));
    const ChartScene area =
        SalesPurchaseComboModel::build(comboMonthsOf(4), 220, ReportChartType::area, false);
    // An area uses the same two lines as the line chart but has a fill under them and no dots.
    EXPECT_TRUE(area.dots.isEmpty());
    EXPECT_DOUBLE_EQ(area.lines[0].fillTopOpacity, 0.3);
    const ChartScene turned =
        SalesPurchaseComboModel::build(comboMonthsOf(4), 220, ReportChartType::horizontalBar, false);
    EXPECT_TRUE(turned.horizontal);
    EXPECT_DOUBLE_EQ(turned.bars[0].width, 10);
}

TEST(ComboChartModel, AllZerosShowTheEmptyText)
{
    // Periods that exist but hold nothing except zeros count as no data, whichever kind is asked
    // for, and the scene keeps the requested height of 220. For the pie this matters most, as its
    // shares would otherwise be divided by a total of zero.
    for (ReportChartType type : allReportChartTypes()) {
        const SalesPurchaseChartData zeros{{{"202404", 0, 0}, {"202405", 0, 0}}, ""};
        const ChartScene s = SalesPurchaseComboModel::build(zeros, 220, type, false);
        EXPECT_EQ(s.emptyText, "No data for selected period");
        EXPECT_DOUBLE_EQ(s.height, 220);
    }
    // With no periods at all the kind itself must be empty, although bars were asked for.
    EXPECT_EQ(SalesPurchaseComboModel::build({}, 220, ReportChartType::bar, false).kind,
              ChartSceneKind::empty);
}

} // namespace
} // namespace zuvo::test
