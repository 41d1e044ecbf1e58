// The metric information sheet: the two fact rows by GST and time basis, the period line as the
// caller writes it, the button's spoken name, and the sheet a tap opens.

#include "support/qml_harness.h"
#include "widgets/charts/metric_info_texts.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// The same meta object is switched from one time basis to the other, so the difference between the
// two texts comes from the basis alone. A balance names the end date and drops the start date; a
// period flow names both.
TEST(MetricInfoSheet, AnAsOnEntryReadsAsABalanceOnTheEndDate)
{
    MetricMeta meta;
    meta.timeBasis = TimeBasis::asOn;
    const QString text = MetricInfoTexts::timeText(meta, "01-04-2025", "31-03-2026");
    EXPECT_TRUE(text.startsWith("as on 31-03-2026. A balance as on the end date")) << text.toStdString();
    EXPECT_FALSE(text.contains("01-04-2025"));
    meta.timeBasis = TimeBasis::periodFlow;
    EXPECT_EQ(MetricInfoTexts::timeText(meta, "01-04-2025", "13-12-2025"),
              "01-04-2025 to 13-12-2025. Adds up everything in the selected period.");
}

TEST(MetricInfoSheet, EachGstBasisHasItsSentence)
{
    EXPECT_TRUE(MetricInfoTexts::gstText(GstBasis::excludes).startsWith("Before GST."));
    EXPECT_TRUE(MetricInfoTexts::gstText(GstBasis::includes).startsWith("Including GST."));
    EXPECT_EQ(MetricInfoTexts::gstText(GstBasis::notApplicable), "GST does not arise on this figure.");
}

// An unknown id gives an empty name and an empty sheet instead of a fallback text, so emptiness is
// what tells a caller that there is no entry.
TEST(MetricInfoSheet, AnIdWithoutAnEntryHasNoButtonAndNoSheet)
{
    EXPECT_EQ(MetricInfoTexts::buttonName("net_sales"), "What does Net Sales mean");
    EXPECT_TRUE(MetricInfoTexts::buttonName("nothing").isEmpty());
    EXPECT_TRUE(MetricInfoTexts::sheet("nothing", "a", "b").isEmpty());
}

TEST(MetricInfoSheet, ATapOpensTheSheetWithTheEntrysTexts)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport Zuvo\nItem { width: 400; height: 760\n"
           "MetricInfoButton { objectName: 'info'; metaId: 'net_sales'; fromText: '01-04-2025'; "
           "toText: '13-12-2025' } }");
    h.settle();
    QQuickItem *button = h.item("info");
    ASSERT_TRUE(button);
    // Role and name are read through the accessibility interface, which is what a screen reader
    // queries, so this covers what is spoken and not just a property set in QML.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name), "What does Net Sales mean");
    // mouseClick takes a position in the window, so the button's centre is mapped out of its own
    // coordinates first.
    QTest::mouseClick(button->window(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    h.settle(400);
    const QStringList texts = h.visibleTexts();
    // contains() on a string list compares whole entries, so each expected text must match one
    // visible item exactly. The source heading and its sentence therefore have to be a single item
    // with a line break inside.
    EXPECT_TRUE(texts.contains("Net Sales"));
    EXPECT_TRUE(texts.contains("What you billed customers in this period, before GST."));
    EXPECT_TRUE(texts.contains("01-04-2025 to 13-12-2025. Adds up everything in the selected period."));
    EXPECT_TRUE(texts.contains("WHAT IS COUNTED"));
    EXPECT_TRUE(texts.contains("WHAT IS NOT"));
    EXPECT_FALSE(texts.contains("WORTH KNOWING")); // its list is empty
    EXPECT_TRUE(
        texts.contains("Where it comes from\nMovement on every ledger under the Sales Accounts group."));
    // The check below climbs two visual parents from this body to reach the scroller. Wrapping the
    // body in another item would make it measure the wrong one.
    QQuickItem *sheetBody = h.item("metricInfoBody");
    ASSERT_TRUE(sheetBody);
    // The sheet never passes 80 % of the window's height.
    QQuickItem *scroller = sheetBody->parentItem()->parentItem();
    EXPECT_LE(scroller->mapToScene(QPointF(0, scroller->height())).y() -
                  scroller->mapToScene(QPointF(0, 0)).y(),
              sheetBody->window()->height() * 0.8);
}

} // namespace
} // namespace zuvo::test
