// The revenue, expense and profit bars and rings worked out in C++, and the components drawn
// offscreen: an empty period shows only the headings, and the chart-kind chips report every tap.

#include "platform/app_brightness.h"
#include "support/qml_harness.h"
#include "widgets/charts/profit_overview_rules.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// One row of the table test. The figures, heights, amounts and ring centres all run in the order
// revenue, expense, profit, because the test compares them by position.
struct ProfitCase
{
    const char *name;
    RevenueExpenseProfitData data;
    // Percent of the largest magnitude among the three figures. In the loss row 600000 is the
    // largest, so revenue gives 500000 / 600000 = 83.333 and the loss of 100000 gives 16.667.
    std::vector<double> heights;
    QStringList amounts;
    // Written in upper case, since the test converts the colour name to upper case before
    // comparing.
    QString profitColour;
    // The first two match the bar heights rounded to whole percent. The third is the size of the
    // margin, profit over revenue, capped at 100: a loss of 100000 on 500000 reads 20%, while
    // 250000 on 100000 reads 100%.
    QStringList ringCentres;
    QString marginText;
};

class MetricValueComponentsShapes : public ::testing::TestWithParam<ProfitCase>
{
};

TEST_P(MetricValueComponentsShapes, BarsAndRings)
{
    const ProfitCase &c = GetParam();
    const QList<ProfitBar> bars = ProfitOverviewRules::bars(c.data);
    // This has to be an ASSERT: a shorter list would otherwise be indexed past its end in the
    // loop.
    ASSERT_EQ(bars.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The table writes heights to three decimals, so 83.333 stands for 83.3333... and an exact
        // comparison would fail.
        EXPECT_NEAR(bars[i].height, c.heights[size_t(i)], 0.005) << bars[i].label.toStdString();
        EXPECT_EQ(bars[i].amountText, c.amounts[i]);
    }
    // Joining the labels checks their wording and their order in one comparison.
    EXPECT_EQ(bars[0].label + bars[1].label + bars[2].label, "RevenueExpenseProfit");
    EXPECT_EQ(bars[2].color.name(QColor::HexRgb).toUpper(), c.profitColour);
    const QList<ProfitGauge> gauges = ProfitOverviewRules::gauges(c.data);
    ASSERT_EQ(gauges.size(), 3);
    EXPECT_EQ((QStringList{gauges[0].centreText, gauges[1].centreText, gauges[2].centreText}), c.ringCentres);
    EXPECT_EQ(gauges[2].amountText, c.marginText);
    EXPECT_EQ(gauges[2].label, "Margin");
}

// The lambda at the end turns the name field into the test's name, so a new row needs a unique
// name of letters and digits without spaces. As a worked row, SmallLoss has 1227.66 as its largest
// figure: 1000 / 1227.66 = 81.457 and 227.66 / 1227.66 = 18.544, while its margin is -227.66 /
// 1000 = -22.8%, shown as 23% in the ring.
INSTANTIATE_TEST_SUITE_P(
    MetricValueComponents, MetricValueComponentsShapes,
    ::testing::Values(ProfitCase{"Gain",
                                 {1000000, 800000, 200000},
                                 {100, 80, 20},
                                 {"10.00 L", "8.00 L", "2.00 L"},
                                 "#16A34A",
                                 {"100%", "80%", "20%"},
                                 "20.0%"},
                      // A loss: an amber bar of its magnitude that says it is a loss, a signed margin
                      // over a ring of its size.
                      ProfitCase{"Loss",
                                 {500000, 600000, -100000},
                                 {83.333, 100, 16.667},
                                 {"5.00 L", "6.00 L", "-1.00 L"},
                                 "#F59E0B",
                                 {"83%", "100%", "20%"},
                                 "-20.0%"},
                      // No revenue: the margin is 0 and its ring empty, the expense ring full.
                      ProfitCase{"NoRevenue",
                                 {0, 50000, -50000},
                                 {0, 100, 100},
                                 {"0", "50.0 K", "-50.0 K"},
                                 "#F59E0B",
                                 {"0%", "100%", "0%"},
                                 "0.0%"},
                      // A month's small gross loss: "-228", not "228".
                      ProfitCase{"SmallLoss",
                                 {1000, 1227.66, -227.66},
                                 {81.457, 100, 18.544},
                                 {"1.0 K", "1.2 K", "-228"},
                                 "#F59E0B",
                                 {"81%", "100%", "23%"},
                                 "-22.8%"},
                      // A margin past 100 % fills its ring and says 100 %, while the text keeps the figure.
                      ProfitCase{"WideMargin",
                                 {100000, 0, 250000},
                                 {40, 0, 100},
                                 {"1.00 L", "0", "2.50 L"},
                                 "#16A34A",
                                 {"40%", "0%", "100%"},
                                 "250.0%"}),
    [](const auto &info) { return std::string(info.param.name); });

// Without a non-zero figure there is no largest value to take shares of, so the result is an empty
// list and not three marks of height zero.
TEST(MetricValueComponents, AllZerosGiveNoBarsOrRings)
{
    EXPECT_TRUE(ProfitOverviewRules::bars({}).isEmpty());
    EXPECT_TRUE(ProfitOverviewRules::gauges({}).isEmpty());
}

// Wraps the components in a ColumnLayout because the Layout properties they set are read by an
// enclosing layout. Its width of 380 gives fillWidth something definite to fill.
QByteArray document(const QByteArray &body)
{
    return "import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\nColumnLayout { width: 380\n" + body + "\n}";
}

TEST(MetricValueComponents, AllZerosShowTheHeadingsAndTheEmptyText)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load(document("SalesPurchaseProfitBarChart { Layout.fillWidth: true }\n"
                    "SalesPurchaseProfitGauges { Layout.fillWidth: true }"));
    h.settle();
    const QStringList texts = h.visibleTexts();
    // Comparing the whole list also proves that nothing else is visible, such as a stray amount or
    // bar label, and that each heading is followed by its own empty text.
    EXPECT_EQ(texts, (QStringList{"Revenue vs Expense vs Profit", "No data for selected period",
                                  "Profit Margin Overview", "No data for selected period"}));
}

TEST(MetricValueComponents, TheBarsStandAsHighAsTheirShare)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load(document("SalesPurchaseProfitBarChart { Layout.fillWidth: true; revenue: 500000; expense: 600000; "
                    "profit: -100000 }"));
    h.settle();
    const QList<QQuickItem *> blocks = h.items("barBlock");
    ASSERT_EQ(blocks.size(), 3);
    // The tallest block is 100 high, so a height equals its percentage: 100000 / 600000 * 100 =
    // 16.67 for the loss, drawn with a positive height.
    EXPECT_NEAR(blocks[2]->height(), 16.67, 0.01);
    EXPECT_DOUBLE_EQ(blocks[1]->height(), 100);
    // The three bars share one base line.
    const auto base = [](QQuickItem *b) { return b->mapToScene(QPointF(0, b->height())).y(); };
    // Scene y grows downwards, so a block's lower edge is its local y = height. Blocks of about
    // 83.33 and 16.67 can agree here only if they are aligned at the bottom.
    EXPECT_DOUBLE_EQ(base(blocks[0]), base(blocks[2]));
}

TEST(MetricValueComponents, TheSelectorReportsTheKindInForceWhenTappedAgain)
{
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *root = h.load(document("ChartTypeSelector { objectName: 'selector'; Layout.fillWidth: true; "
                                       "Layout.preferredHeight: 30; selected: 'pie' }"));
    ASSERT_TRUE(root);
    h.settle();
    QObject *selector = h.find("selector");
    // The signal is named by string because the selector is held as a plain QObject, which has no
    // C++ member for it. The spy must exist before the click, since it records only later
    // emissions.
    QSignalSpy chosen(selector, SIGNAL(chosen(QString)));
    QQuickItem *pie = h.item("chartTypeChip_pie");
    ASSERT_TRUE(pie);
    // An alpha above 0 marks the selected chip; the unselected one below is fully transparent.
    EXPECT_EQ(pie->property("color").value<QColor>().alpha() > 0, true); // the tinted chip
    EXPECT_EQ(h.item("chartTypeChip_bar")->property("color").value<QColor>().alpha(), 0);
    QTest::mouseClick(pie->window(), Qt::LeftButton, {},
                      pie->mapToScene(QPointF(pie->width() / 2, pie->height() / 2)).toPoint());
    // The tapped chip was already selected, so a signal tied to a change of selection would give 0
    // here. The ASSERT also guards the indexing that follows.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "pie");
    // Chips read as words, as the rest of the page writes them ("BAR", "HORIZONTALBAR" before).
    for (const auto &[kind, text] : {std::pair{"bar", "Bar"}, std::pair{"horizontalBar", "H-Bar"}})
        EXPECT_EQ(
            h.item(QStringLiteral("chartTypeChipText_") + QLatin1String(kind))->property("text").toString(),
            QLatin1String(text));
}

} // namespace
} // namespace zuvo::test
