// The two-value side of the chart period grouping: sales and purchases summed apart per group.

#include "widgets/chart_period_grouping.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// `count` months from `year`/`month`, sales i+1 and purchases 10×(i+1) for the i-th month.
QList<SalesPurchaseDataPoint> comboMonths(int count, int year = 2024, int month = 4)
{
    QList<SalesPurchaseDataPoint> out;
    QDate d(year, month, 1);
    for (int i = 0; i < count; ++i, d = d.addMonths(1))
        out.append({d.toString("yyyyMM"), double(i + 1), 10.0 * (i + 1)});
    return out;
}

QStringList comboLabels(const QList<SalesPurchaseDataPoint> &points)
{
    QStringList out;
    for (const auto &p : points)
        out << p.label;
    return out;
}

TEST(ChartPeriodGrouping, ComboQuartersSumSalesAndPurchasesApart)
{
    SalesPurchaseChartData year{comboMonths(12), "Sales vs Purchase"};
    const SalesPurchaseChartData q = aggregateSalesPurchaseData(year, ChartPeriod::quarterly);
    EXPECT_EQ(comboLabels(q.points), (QStringList{"Q1'24", "Q2'24", "Q3'24", "Q4'24"}));
    EXPECT_EQ(q.title, "Sales vs Purchase");
    // Q4'24 is January to March 2025: months 10, 11 and 12.
    EXPECT_DOUBLE_EQ(q.points[3].sales, 10 + 11 + 12);
    EXPECT_DOUBLE_EQ(q.points[3].purchase, 100 + 110 + 120);
    EXPECT_DOUBLE_EQ(q.points[0].sales, 1 + 2 + 3);
}

TEST(ChartPeriodGrouping, ComboYearsAreSortedWhateverTheMonthsOrder)
{
    QList<SalesPurchaseDataPoint> months = comboMonths(36, 2023, 1);
    std::reverse(months.begin(), months.end());
    months.insert(5, {"Ledger name", 1000, 1000}); // no period: dropped
    const auto years = _groupComboByYear(months);
    EXPECT_EQ(comboLabels(years), (QStringList{"FY22", "FY23", "FY24", "FY25"}));
    EXPECT_DOUBLE_EQ(years[0].sales, 1 + 2 + 3); // January to March 2023
    EXPECT_DOUBLE_EQ(years[0].purchase, 60);
    // Quarters keep the order in which they were first met.
    EXPECT_EQ(comboLabels(_groupComboByQuarter(comboMonths(6, 2024, 1))), (QStringList{"Q4'23", "Q1'24"}));
}

TEST(ChartPeriodGrouping, ThirteenComboPointsMergeToSeven)
{
    const auto merged = _mergeComboToFit(comboMonths(13));
    ASSERT_EQ(merged.size(), 7);
    EXPECT_EQ(merged[0].label, "Apr-May-24");
    EXPECT_EQ(merged[4].label, "Dec-24-Jan-25");
    EXPECT_EQ(merged[6].label, "202504"); // a chunk of one keeps its label
    EXPECT_DOUBLE_EQ(merged[0].sales, 3);
    EXPECT_DOUBLE_EQ(merged[0].purchase, 30);
    EXPECT_DOUBLE_EQ(merged[6].purchase, 130);

    // The merged range label is the same one the single series gets.
    QList<ChartDataPoint> single;
    for (const auto &p : comboMonths(13))
        single.append({p.label, p.sales});
    QStringList singleLabels;
    for (const auto &p : _mergeChartToFit(single))
        singleLabels << p.label;
    EXPECT_EQ(comboLabels(merged), singleLabels);
}

TEST(ChartPeriodGrouping, EmptyComboSeriesComesBackUnchanged)
{
    const SalesPurchaseChartData empty{{}, "Sales vs Purchase"};
    for (ChartPeriod p : {ChartPeriod::monthly, ChartPeriod::quarterly, ChartPeriod::yearly}) {
        const auto out = aggregateSalesPurchaseData(empty, p);
        EXPECT_TRUE(out.points.isEmpty());
        EXPECT_EQ(out.title, "Sales vs Purchase");
    }
    // Names only: nothing left after yearly grouping, kept by monthly merging.
    const SalesPurchaseChartData names{{{"A", 1, 2}, {"B", 3, 4}}, "t"};
    EXPECT_TRUE(aggregateSalesPurchaseData(names, ChartPeriod::yearly).points.isEmpty());
    EXPECT_EQ(aggregateSalesPurchaseData(names, ChartPeriod::monthly).points.size(), 2);
}

} // namespace
} // namespace zuvo::test
