// The dashboard's figure boxes and rows: the card's height as arithmetic at any text scale, what an
// unavailable card shows, the period line, and the badge's two colours.

#include "support/qml_harness.h"
#include "widgets/metric_card_metrics.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// The text blocks give 27.5 + 28.6 + 26 = 82.1 and the fixed parts 64 + 4 + 6 + 16 = 90, together
// 172.1. At scale 1.3 only the 82.1 grows, by 24.63, so the card becomes 196.73 high.
TEST(DashboardMetricComponents, CardHeightIsTheSumOfItsBlocks)
{
    EXPECT_NEAR(MetricCardMetrics::heightOf(1), 11 * 1.25 * 2 + 64 + 4 + 22 * 1.3 + 6 + 10 * 1.3 * 2 + 16,
                1e-9);
    EXPECT_NEAR(MetricCardMetrics::heightOf(1), 172.1, 1e-9);
    // Only the text blocks grow with the scale.
    EXPECT_NEAR(MetricCardMetrics::heightOf(1.3) - MetricCardMetrics::heightOf(1), 0.3 * (27.5 + 28.6 + 26),
                1e-9);
    // The three expected heights equal 200, 220 and 180 times the text scale, so each card has its
    // own base height.
    EXPECT_DOUBLE_EQ(MetricCardMetrics::chartHeight("combined", 1.3), 260);
    EXPECT_DOUBLE_EQ(MetricCardMetrics::chartHeight("gap", 1), 220);
    EXPECT_DOUBLE_EQ(MetricCardMetrics::chartHeight("margin", 2), 360);
}

TEST(DashboardMetricComponents, PeriodLineFollowsTheMetricsBasis)
{
    struct Case
    {
        const char *key;
        bool unavailable;
        const char *line;
    };
    // A known key gives the period with its basis, or the failure text when unavailable. An
    // unknown key gives an empty line in both cases, so it never claims that something failed to
    // load.
    for (const Case &c : {Case{"net_sales", false, "01-04-2024 to 31-03-2025 · before GST"},
                          Case{"net_sales", true, "could not be loaded"}, Case{"no_such_key", false, ""},
                          Case{"no_such_key", true, ""}})
        EXPECT_EQ(MetricCardMetrics::basisText(c.key, "01-04-2024", "31-03-2025", c.unavailable),
                  QString::fromUtf8(c.line))
            << c.key << c.unavailable;
}

TEST(DashboardMetricComponents, AnUnavailableCardShowsNoAmount)
{
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    // The unavailable card is still given an amount and a unit, so the dash proves that they are
    // held back and not merely missing.
    ASSERT_NE(
        h.load("import QtQuick\nimport Zuvo\nColumn { width: 180\n"
               "MetricCard { objectName: \"off\"; width: 180; key: \"net_purchase\"; label: \"Net Purchase\";"
               " valueText: \"2.50\"; unit: \"L\"; unavailable: true; fromText: \"a\"; toText: \"b\" }\n"
               "MetricCard { objectName: \"on\"; width: 180; key: \"revenue\"; label: \"A label long enough "
               "to need both of its lines and then some more words\"; valueText: \"950\"; unit: \"\" }\n"
               "TrendBadge { objectName: \"zero\"; text: \"0%\"; isPositive: true }\n"
               "TrendBadge { objectName: \"down\"; text: \"-3%\"; isPositive: false } }"),
        nullptr);
    // Both cards use the same object names inside, so the lookup starts from the named card; a
    // search of the whole document could return the other card's item.
    const auto texts = [&](const char *card, const char *item) {
        return h.item(card)->findChild<QQuickItem *>(item);
    };
    EXPECT_EQ(texts("off", "metricValue")->property("text").toString(), "—");
    EXPECT_FALSE(texts("off", "metricUnit")->isVisible());
    EXPECT_EQ(texts("off", "metricBasis")->property("text").toString(), "could not be loaded");
    EXPECT_EQ(texts("on", "metricValue")->property("text").toString(), "950");
    EXPECT_FALSE(texts("on", "metricUnit")->isVisible()) << "an empty unit leaves no gap";
    EXPECT_EQ(texts("on", "metricBasis")->property("text").toString(), "");
    // One card has a short label and no amount, the other a label too long for its two lines. Both
    // must be 172.1 high, so cards in a row line up whatever they hold.
    for (const char *card : {"off", "on"})
        EXPECT_NEAR(h.item(card)->height(), MetricCardMetrics::heightOf(1), 1e-6) << card;
    // Zero percent with isPositive set takes the green tone: the badge's colour follows the flag
    // and not the sign in its text.
    EXPECT_EQ(h.item("zero")->property("tone").value<QColor>(), QColor("#16A34A"));
    EXPECT_EQ(h.item("down")->property("tone").value<QColor>(), QColor("#EF4444"));
}

// At Extra Large the period line keeps its end in its two lines ("· before GST" was cut).
TEST(DashboardMetricComponents, ThePeriodLineKeepsItsEndAtExtraLarge)
{
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    for (const double scale : {1.0, 1.15, 1.3, 1.5}) {
        SCOPED_TRACE(scale);
        // The document is loaded anew for each scale, so the items must be looked up again in
        // every round; pointers from the round before are not kept.
        ASSERT_NE(
            h.load("import QtQuick\nimport Zuvo\nColumn { width: 180\n"
                   "MetricCard { objectName: \"card\"; width: 180; key: \"net_sales\"; label: \"Net Sales\";"
                   " valueText: \"1.85\"; unit: \"Cr\"; fromText: \"01-04-2024\"; toText: \"31-03-2025\";"
                   " textScale: " +
                   QByteArray::number(scale) + " } }"),
            nullptr);
        QQuickItem *basis = h.item("card")->findChild<QQuickItem *>("metricBasis");
        ASSERT_NE(basis, nullptr);
        EXPECT_EQ(basis->property("text").toString(),
                  QString::fromUtf8("01-04-2024 to 31-03-2025 · before GST"));
        // The text property holds the whole string even when the end is cut on screen, so only
        // this flag shows that the line fits.
        EXPECT_FALSE(basis->property("truncated").toBool());
        EXPECT_NEAR(h.item("card")->height(), MetricCardMetrics::heightOf(scale), 1e-6);
    }
}

} // namespace
