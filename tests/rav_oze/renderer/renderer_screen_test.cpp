// The renderer on screen: record cards under 700 px with the caller's panels, taps on the ranked,
// grouped and comparison views, the chart's touch tooltip, the reminder through the share channel
// and the calculation sheet's window.
#include "rav_oze/openability/rav_oze_openability.h"
#include "rav_oze/renderer/answer_table_support.h"
#include "rav_oze/renderer/rav_oze_answer_view_model.h"
#include "support/fake_plugins.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace renderer_screen_test {

QVariantMap ctxMap()
{
    return decemberCtx().toVariant();
}

// The TOTAL row carries the sums of the two parties, 48000 + 21000 = 69000 and 4 + 2 = 6, so a
// test can tell a total apart from a party by how it behaves rather than by odd figures.
Json partyRows()
{
    return Json::array({{{"Party", "Navrang Textiles"}, {"Outstanding", 48000}, {"Bills", 4}},
                        {{"Party", "Mehta Trading Co"}, {"Outstanding", 21000}, {"Bills", 2}},
                        {{"Party", "TOTAL"}, {"Outstanding", 69000}, {"Bills", 6}}});
}

// Clicks the middle of the item on the window it belongs to. The item must already be placed in a
// window and have its size, because the point is worked out from its width and height at the time
// of the call. Settling afterwards lets the handlers run before the caller looks at its spies.
void tapItem(QmlHarness &h, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    h.settle();
}

// Waits up to 30 seconds for a condition that one settle may be too short for, such as a call
// arriving on a plugin channel. The result says whether the condition was met, so callers assert
// on it.
bool settleUntil(QmlHarness &h, const std::function<bool()> &done)
{
    return waitUntil(done, std::chrono::seconds(30));
}

} // namespace renderer_screen_test

using namespace renderer_screen_test;

TEST(RendererDispatchTest, UnderSevenHundredTheTableIsCardsThatOpenTheCallersPanel)
{
    QmlHarness h;
    // Width and viewportWidth both start at 600, but the later step raises viewportWidth alone,
    // which shows that it is the property that picks cards or table. The panel's text is built
    // from its key, so reading the text proves that the right key reached the caller's component.
    QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nRavOzeAnswerRenderer {\n"
                              "  width: 600; viewportWidth: 600; expansionColumn: \"Party\"\n"
                              "  expansionPanel: Component { Text { objectName: \"testPanel\"; property "
                              "string key; text: \"bills of \" + key } }\n}",
                              {{"rows", QVariant::fromValue(RavOzeRowList::of(partyRows(), 1))},
                               {"spec", QVariantMap{{"format", "table"}}},
                               {"context", ctxMap()},
                               {"openKeys", QStringList{"Mehta Trading Co"}}});
    ASSERT_NE(root, nullptr);
    h.settle();
    // Hidden cards are filtered out, since an item can exist without being on screen. Three
    // remain: one for each party and one for the total.
    QList<QQuickItem *> cards;
    for (QQuickItem *card : h.items("recordCard"))
        if (card->isVisible())
            cards << card;
    ASSERT_EQ(cards.size(), 3);
    QQuickItem *panel = h.item("testPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("text").toString(), "bills of Mehta Trading Co");
    EXPECT_TRUE(h.visibleTexts().contains("₹48,000"));

    // The string form of SIGNAL is needed because expansionToggled belongs to the QML type and the
    // test holds a plain QQuickItem, which has no such member to point at.
    QSignalSpy toggled(root, SIGNAL(expansionToggled(QString)));
    tapItem(h, cards.at(0));
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toString(), "Navrang Textiles");
    tapItem(h, cards.at(2)); // the total card never expands
    EXPECT_EQ(toggled.size(), 1);

    // 700 is the first width that counts as wide. The cards may still exist afterwards, so the
    // check is on their visibility and not on their number.
    root->setProperty("viewportWidth", 700.0);
    h.settle();
    for (QQuickItem *card : h.items("recordCard"))
        EXPECT_FALSE(card->isVisible());
    const QList<QQuickItem *> tables = h.items("ravOzeAnswerTable");
    EXPECT_TRUE(std::any_of(tables.begin(), tables.end(), [](QQuickItem *t) { return t->isVisible(); }));
}

TEST(RendererDispatchTest, AKpiAnswerKeepsThePanelsToItsTableFormats)
{
    RavOzeAnswerViewModel vm;
    vm.setRowsVariant(QVariant::fromValue(RavOzeRowList::of(partyRows(), 1)));
    vm.setExpansionGiven(true);
    // The rows and setExpansionGiven(true) stay the same through the loop, so the format alone
    // makes the difference between the cases.
    const struct
    {
        const char *format;
        bool expansion;
    } cases[] = {{"table", true}, {"in_out_summary", false}, {"kpi", false}, {"bar", false}};
    for (const auto &c : cases) {
        // The value column matters to the bar case: a bar answer without a usable number falls
        // back to a table, and a table does allow expansion.
        vm.setSpecMap({{"format", c.format}, {"valueColumns", QStringList{"Outstanding"}}});
        EXPECT_EQ(vm.expansion(), c.expansion) << c.format;
    }
}

// One view model takes two results in turn. Both drills are switched on before any tap, and the
// spies are attached first so that no signal is missed.
TEST(RendererChartsTest, TapsOnRankedGroupedAndComparedRowsReachTheScreensDrills)
{
    RavOzeAnswerViewModel vm;
    vm.setContext(ctxMap());
    vm.setPartyDrill(true);
    vm.setGroupDrill(true);
    QSignalSpy party(&vm, &RavOzeAnswerViewModel::partyTapped);
    QSignalSpy group(&vm, &RavOzeAnswerViewModel::groupTapped);

    // The smaller customer comes first in the rows, so index 0 can mean Navrang Textiles (9000
    // against 5000) only if taps count by rank and not by row order.
    vm.setRowsVariant(QVariant::fromValue(
        RavOzeRowList::of(Json::array({{{"Customer", "Mehta Trading Co"}, {"Sales Value", 5000}},
                                       {{"Customer", "Navrang Textiles"}, {"Sales Value", 9000}}}),
                          1)));
    vm.setSpecMap({{"format", "bar"}, {"valueColumns", QStringList{"Sales Value"}}});
    ASSERT_EQ(vm.kind(), "rankedBars");
    // With the party drill on, the tap goes out as the partyTapped signal and the call itself
    // returns empty.
    EXPECT_TRUE(vm.rankedList()->tap(0).isEmpty());
    ASSERT_EQ(party.size(), 1);
    EXPECT_EQ(party.at(0).at(0).toString(), "Navrang Textiles"); // the largest ranks first

    vm.setRowsVariant(QVariant::fromValue(RavOzeRowList::of(
        Json::array({{{"Group", "Sundry Debtors"}, {"This", 500}, {"Prior", 400}, {"Delta", 100}},
                     {{"Group", "TOTAL"}, {"This", 500}, {"Prior", 400}, {"Delta", 100}}}),
        2)));
    vm.setSpecMap({{"format", "compare"}, {"valueColumns", QStringList{"This", "Prior"}}});
    ASSERT_EQ(vm.kind(), "compare");
    // A tap from the table and one from the cards both name the group in row 0, while the third
    // lands on TOTAL. That gives two signals out of three taps.
    vm.compareTap(0, 0);
    vm.compareCardTap(0, -1);
    vm.compareTap(1, 0); // a total row opens nothing
    ASSERT_EQ(group.size(), 2);
    EXPECT_EQ(group.at(1).at(0).toString(), "Sundry Debtors");

    // Switching the drill off takes effect without setting the rows or the spec again: the same
    // tap as before now leaves the count at two.
    vm.setGroupDrill(false);
    vm.compareTap(0, 0);
    EXPECT_EQ(group.size(), 2);
}

// The item stays 1280 wide while viewportWidth steps through 1100, 1099 and 699, one value for
// each layout: roomy table, tight table and cards.
TEST(RendererChartsTest, AComparisonUnder1100IsTightWithItsScrollbarAndUnder700Cards)
{
    const Json rows = Json::array({{{"Component", "Taxable Value"}, {"This", 7000000}, {"Prior", 6400000}},
                                   {{"Component", "Total"}, {"This", 7000000}, {"Prior", 6400000}}});
    QmlHarness h;
    QQuickItem *root =
        h.load("import QtQuick\nimport Zuvo\nRavOzeAnswerRenderer { width: 1280 }",
               {{"rows", QVariant::fromValue(RavOzeRowList::of(rows, 1))},
                {"spec", QVariantMap{{"format", "compare"}, {"valueColumns", QStringList{"This", "Prior"}}}},
                {"context", ctxMap()},
                {"viewportWidth", 1100.0}});
    ASSERT_NE(root, nullptr);
    h.settle();
    QQuickItem *scroll = h.item("compareScroll");
    ASSERT_NE(scroll, nullptr);
    // Finds the horizontal scrollbar among all descendants by class name, because the Qt Quick
    // Controls class is not in the public C++ headers. The orientation test keeps a vertical bar
    // from being taken instead. With no bar the result is -1, which is no policy value, so the
    // checks below fail rather than pass by chance.
    const auto barPolicy = [&] {
        QObject *bar = nullptr;
        for (QObject *child : scroll->findChildren<QObject *>())
            if (child->inherits("QQuickScrollBar") &&
                child->property("orientation").toInt() == Qt::Horizontal)
                bar = child;
        return bar ? bar->property("policy").toInt() : -1;
    };
    // Searches afresh on every call, so no pointer to a layout is kept across a width change. A
    // missing grid gives -1, which matches neither 28 nor 14.
    const auto spacing = [&] {
        for (QQuickItem *child : scroll->findChildren<QQuickItem *>())
            if (child->inherits("QQuickGridLayout"))
                return child->property("columnSpacing").toDouble();
        return -1.0;
    };
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(barPolicy(), 1); // ScrollBar.AlwaysOff
    EXPECT_DOUBLE_EQ(spacing(), 28);
    root->setProperty("viewportWidth", 1099.0);
    h.settle();
    EXPECT_EQ(barPolicy(), 2); // ScrollBar.AlwaysOn
    EXPECT_DOUBLE_EQ(spacing(), 14);
    // The table is hidden here, so the row's label can be among the visible texts only if the
    // cards now draw it.
    root->setProperty("viewportWidth", 699.0);
    h.settle();
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Taxable Value"));
}

// The rows skip February, yet the chart has three labels, so point 1 is a month filled in by the
// chart. Its tooltips must read ₹0 for both series, in the order of valueColumns.
TEST(TrendChartTest, TheTouchTooltipNamesThePeriodAndEachSeriesFigure)
{
    RavOzeAnswerViewModel vm;
    vm.setRowsVariant(QVariant::fromValue(
        RavOzeRowList::of(Json::array({{{"Month", "2024-01"}, {"Sales", 1200}, {"Purchase", 800}},
                                       {{"Month", "2024-03"}, {"Sales", 900}, {"Purchase", 300}}}),
                          1)));
    vm.setSpecMap({{"format", "line"}, {"x", "Month"}, {"valueColumns", QStringList{"Sales", "Purchase"}}});
    const QStringList labels = vm.chart()->view().value("labels").toStringList();
    ASSERT_EQ(labels.size(), 3);
    const QVariantList gap = vm.chart()->tips(1);
    ASSERT_EQ(gap.size(), 2);
    EXPECT_EQ(gap.at(0).toMap().value("text").toString(), labels.at(1) + "\nSales: ₹0");
    EXPECT_EQ(gap.at(1).toMap().value("text").toString(), labels.at(1) + "\nPurchase: ₹0");
    EXPECT_EQ(vm.chart()->tips(0).at(0).toMap().value("text").toString(), labels.at(0) + "\nSales: ₹1,200");
    // Valid points are 0 to 2. An index past the last one gives an empty list, so a touch beyond
    // the chart's end shows no tooltip.
    EXPECT_TRUE(vm.chart()->tips(3).isEmpty());
}

TEST(RankedRiskTest, RemindOnWhatsAppSharesTheRowsReminderThroughTheShareChannel)
{
    // The registry is declared before the harness, so it is destroyed after it and the channel
    // outlives the QML that calls it. The answer is prepared before anything can press the button.
    FakePluginRegistry plugins;
    plugins.channel("share").answer("shareText", QStringLiteral("copied"));
    QmlHarness h;
    const Json rows = Json::array({{{"Party", "NAVRANG TEXTILES PVT LTD"},
                                    {"View", "Payment-adjusted FIFO"},
                                    {"Outstanding", 48000},
                                    {"Bills", 3},
                                    {"0-30", 18000},
                                    {"31-60", 30000}}});
    QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nRavOzeAnswerRenderer { width: 900 }",
                              {{"rows", QVariant::fromValue(RavOzeRowList::of(rows, 1))},
                               {"spec", QVariantMap{{"format", "ranked_risk"}}},
                               {"context", ctxMap()}});
    ASSERT_NE(root, nullptr);
    auto *vm = qobject_cast<RavOzeAnswerViewModel *>(h.find("answerViewModel"));
    ASSERT_NE(vm, nullptr);
    vm->riskList()->toggle(0);
    h.settle();
    // The expected text is read from the same view model that feeds the button. It must not be
    // empty, or the last comparison could pass with two empty strings.
    const QString reminder =
        vm->riskList()->view().value("rows").toList().at(0).toMap().value("reminder").toString();
    ASSERT_FALSE(reminder.isEmpty());
    QQuickItem *button = h.item("remindButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // Raises the signal by name instead of clicking, so the button's position in the window plays
    // no part.
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_TRUE(settleUntil(h, [&] { return !plugins.channel("share").calls.isEmpty(); }));
    EXPECT_EQ(plugins.channel("share").calls.at(0).method, "shareText");
    EXPECT_EQ(plugins.channel("share").calls.at(0).arguments.toMap().value("text").toString(), reminder);
}

TEST(CalcSheetTest, TheSheetListsTheRowsLargestFirstAndALedgerRowOpensItsLedger)
{
    RecordingDrillLayer layer;
    AskZuvoResult result;
    result.ui.valueColumns = {"Amount"};
    ComposedAnswer answer;
    answer.hero = "₹7,500";
    answer.heroUnit = "expenses";
    answer.heroValue = 7500;
    // The two ledgers add up to the hero figure, 4500 + 3000 = 7500, and the TOTAL row repeats it.
    const Json rows = Json::array({{{"Ledger", "Office Rent"}, {"Amount", 4500}},
                                   {{"Ledger", "Electricity"}, {"Amount", 3000}},
                                   {{"Ledger", "TOTAL"}, {"Amount", 7500}}});
    const auto sheet = RavOzeOpenability::showHeroCalcSheet(answer, decemberCtx(), result, rows);
    ASSERT_TRUE(sheet);
    QmlHarness h;
    // The outer item holds the sheet under the id page. Inside the view, a plain "sheet: sheet"
    // would bind the property to itself.
    QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nItem { id: page; property var sheet\n"
                              "  RavOzeCalcSheetView { sheet: page.sheet }\n}",
                              {{"sheet", sheet->toVariant(decemberCtx())}});
    ASSERT_NE(root, nullptr);
    QMetaObject::invokeMethod(h.find("ravOzeCalcSheet"), "open");
    h.settle(400);
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("How this number adds up"));
    EXPECT_TRUE(texts.contains("₹7,500 expenses"));
    EXPECT_TRUE(texts.contains("Sum"));
    // Three rows went in and two calcRow items come out: the total is not listed as a part of its
    // own sum.
    const QList<QQuickItem *> calcRows = h.items("calcRow");
    ASSERT_EQ(calcRows.size(), 2);
    EXPECT_LT(texts.indexOf("Office Rent"), texts.indexOf("Electricity"));
    tapItem(h, calcRows.at(0));
    // The drill layer was created at the top of the test, before the tap, so the opening is
    // recorded there and can be read back by entity name.
    ASSERT_EQ(layer.opened.size(), 1u);
    EXPECT_EQ(layer.opened.front().entityName(), "Office Rent");
}

} // namespace zuvo::test
