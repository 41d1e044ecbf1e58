// The stock summary over the fixture company on the backend stand-in, the state and the screen
// offscreen: the month chip, drilling through the tree with its duplicate group name, the narrow
// and wide rows, the footer, and the month picker by the clock.
#include "screens/analysis/stock_summary_screen_state.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The labels in crumb order, starting with "All Groups" for the top level, which is not part of
// path().
QStringList crumbLabels(const StockSummaryScreenState &s)
{
    QStringList labels;
    for (const QVariant &c : s.crumbs())
        labels << c.toMap()["label"].toString();
    return labels;
}

// Names in row order, so a comparison checks the sorting as well as the contents.
QStringList levelNames(StockSummaryScreenState &s)
{
    QStringList names;
    for (int i = 0; i < s.level()->rowCount(); ++i)
        names << s.level()->data(s.level()->index(i), StockLevelListModel::NameRole).toString();
    return names;
}

QString levelText(StockSummaryScreenState &s, int row, int role)
{
    return s.level()->data(s.level()->index(row), role).toString();
}

// Puts a fixed clock and a fixed company under the stock screens. A test then either drives a
// state alone through loaded() or a whole page through openScreen().
class StockSummaryStandin : public StockStandinTest
{
protected:
    void SetUp() override
    {
        StockStandinTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the code below
        // would go on to use the world of a skipped test.
        if (IsSkipped())
            return;
        // Mid-February 2025 lies in FY 2024-25. The picker's sections depend on this day, while
        // the month first shown is the latest one with data, March 2025.
        clock = &installFakeClock(QDateTime(QDate(2025, 2, 15), QTime(10, 0)));
        auto ports = StockSummaryScreenState::defaultPorts();
        // The lambda keeps its own copy of the guid, so a later call does not reach back into
        // world.
        ports.selectedCompany = [guid = world->companyGuid]() -> QCoro::Task<std::optional<SqlRow>> {
            co_return SqlRow{{"company_guid", guid}, {"company_name", "Mehta Traders"}};
        };
        // Done before any state is made, so that both loaded() and openScreen() work on these
        // ports.
        StockSummaryScreenState::setPortsForTest(ports);
    }
    // Googletest calls this after a skipped SetUp too, so each step must also work when nothing
    // was installed.
    void TearDown() override
    {
        // The empty Item takes the screen's place first, while the ports and the clock that the
        // screen uses are still there.
        h.load("import QtQuick\nItem {}");
        StockSummaryScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
        StockStandinTest::TearDown();
    }
    // Loads a state without any QML. The checks are EXPECT because an ASSERT can only stand in a
    // function that returns void.
    std::unique_ptr<StockSummaryScreenState> loaded()
    {
        auto s = std::make_unique<StockSummaryScreenState>();
        s->loadData();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        EXPECT_EQ(s->error(), "");
        return s;
    }
    // Gives null when the page or its state is missing, so callers must test the result before
    // use. The state belongs to the page: take it anew after each call.
    StockSummaryScreenState *openScreen(int width)
    {
        QQuickItem *page = h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                             "StockSummaryScreen { Material.theme: Material.Light; width: ") +
                                  QByteArray::number(width) + "; height: 760 }");
        if (!page)
            return nullptr;
        resizeScreen(page, width, 760);
        auto *state = page->property("summaryState").value<StockSummaryScreenState *>();
        if (state)
            settleUntil([&] { return !state->loading(); });
        // The end of loading only says that the data is in; the items drawn from it may need
        // further turns of the event loop.
        h.settle();
        return state;
    }
    // Null until the row's item exists, which is why the tests wait for it before reading its
    // texts.
    QQuickItem *rowItem(int row) { return h.item(QStringLiteral("stockSummaryRow_%1").arg(row)); }
    // The text of the first item of that name below `item` in the item tree.
    static QString childText(QQuickItem *item, const char *name)
    {
        if (!item)
            return QStringLiteral("<none>");
        if (item->objectName() == QLatin1String(name))
            return item->property("text").toString();
        // Depth first: a child's whole subtree is searched before its next sibling, and the first
        // match ends the search.
        for (QQuickItem *child : item->childItems()) {
            const QString text = childText(child, name);
            if (text != QLatin1String("<none>"))
                return text;
        }
        return QStringLiteral("<none>");
    }

    FakeClock *clock = nullptr;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(StockSummaryStandin, DrillsThroughTheTreeWithoutLoopingOnTheDuplicateName)
{
    auto s = loaded();
    // Checks the model's signals and indexes through every drill and jump below, and aborts the
    // run at the first breach. Declared after the state, it is destroyed before the model it
    // watches.
    QAbstractItemModelTester tester(s->level(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s->monthChipText(), "Closing: Mar 2025");
    EXPECT_EQ(s->companyName(), "Mehta Traders");
    EXPECT_EQ(levelNames(*s), (QStringList{"Raw Material", "Finished Goods", "Tiny"}))
        << "groups by subtree value, then the ungrouped item";
    // The count covers the whole subtree: alpha2 directly in the group, and Alpha and beta one
    // level down in Metals.
    EXPECT_EQ(levelText(*s, 0, StockLevelListModel::CountTextRole), "3 items • has sub-groups");
    // By the stock valuer on 31 Mar 2025: Alpha 1280, alpha2 690, beta 3 short at 53.33 (-160).
    EXPECT_EQ(levelText(*s, 0, StockLevelListModel::ValueTextRole), "1,810.00");
    EXPECT_EQ(levelText(*s, 1, StockLevelListModel::CountTextRole), "0 items");
    EXPECT_EQ(levelText(*s, 1, StockLevelListModel::ValueTextRole), "0.00");
    EXPECT_EQ(s->footerTitle(), "Total Closing Stock");
    EXPECT_EQ(s->footerAsOf(), "As of Mar 2025");
    EXPECT_EQ(s->footerQtyText(), "") << "Kg and Nos: no quantity line";
    EXPECT_EQ(s->footerTotalText(), "1,810.00");

    s->drillInto("Raw Material");
    EXPECT_EQ(crumbLabels(*s), (QStringList{"All Groups", "Raw Material"}));
    EXPECT_EQ(s->footerTitle(), "Raw Material — subtotal");
    EXPECT_EQ(levelNames(*s), (QStringList{"Metals", "alpha2"}));
    s->drillInto("Metals");
    EXPECT_EQ(levelNames(*s), (QStringList{"Raw Material", "Alpha", "beta"}));
    // Alpha's 1,280 less beta's 160. The Raw Material listed inside Metals adds nothing here;
    // following it again would bring in alpha2's 690 and could go round forever.
    EXPECT_EQ(s->footerTotalText(), "1,120.00");
    // The duplicate name below Metals: its figures stop where the name was met before.
    s->drillInto("Raw Material");
    EXPECT_EQ(levelNames(*s), (QStringList{"Metals", "alpha2"}));
    EXPECT_EQ(s->footerTotalText(), "1,810.00");

    // The index counts entries of path(), not the crumb labels: of Raw Material, Metals, Raw
    // Material, index 0 keeps the first, although crumb label 0 is "All Groups".
    s->jumpToCrumb(0);
    EXPECT_EQ(s->path(), QStringList{"Raw Material"});
    // The first call empties the path and the second finds nothing left to leave.
    EXPECT_TRUE(s->goUp());
    EXPECT_FALSE(s->goUp()) << "at the top, back closes the screen";
    s->drillInto("Finished Goods");
    EXPECT_EQ(s->emptyText(), "No stock in this group");
}

// The second load runs with a group open, so it must replace the data without going back to the
// top level.
TEST_F(StockSummaryStandin, ARefreshKeepsTheMonthAndTheLevel)
{
    auto s = loaded();
    s->drillInto("Raw Material");
    s->loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->path(), QStringList{"Raw Material"});
    EXPECT_EQ(*s->selectedMonth(), "20250331");
}

TEST_F(StockSummaryStandin, ThePickerOffersThisAndLastFinancialYearByTheClock)
{
    auto s = loaded();
    // Month ends with data, latest first. They span three financial years: two in 2024-25, one in
    // 2023-24 and one in 2022-23.
    EXPECT_EQ(s->availableMonths(), (QStringList{"20250331", "20241231", "20231231", "20230331"}));
    struct Case
    {
        QDate today;
        QStringList labels;
    };
    // In February 2025 last year is 2023-24, so 2022-23 drops out. In April 2025 last year is
    // 2024-25 and the new year has no months yet, which leaves one section. On 1 January 2024 the
    // later 2024-25 is still listed.
    const Case cases[] = {{QDate(2025, 2, 15), {"FY 2024-25", "FY 2023-24"}},
                          {QDate(2025, 4, 15), {"FY 2024-25"}},
                          {QDate(2024, 1, 1), {"FY 2024-25", "FY 2023-24", "FY 2022-23"}}};
    for (const Case &c : cases) {
        // Only the clock moves and nothing is reloaded, so the sections must be worked out from
        // the present day at each call.
        clock->setNow(QDateTime(c.today, QTime(9, 0)));
        QStringList labels;
        for (const QVariant &section : s->monthSections())
            labels << section.toMap()["label"].toString();
        EXPECT_EQ(labels, c.labels) << c.today.toString(Qt::ISODate).toStdString();
    }
    clock->setNow(QDateTime(QDate(2025, 2, 15), QTime(9, 0)));
    const QVariantList first = s->monthSections().front().toMap()["months"].toList();
    // The front section is FY 2024-25 with March 2025 and December 2024. The size is asserted
    // because the lines below index both.
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].toMap()["label"].toString(), "Mar 2025");
    EXPECT_TRUE(first[0].toMap()["selected"].toBool());
    EXPECT_FALSE(first[1].toMap()["selected"].toBool());

    s->drillInto("Raw Material");
    s->onMonthSelected("20241231");
    // Picking a month starts a load, so the chip and the footer are read only once it has ended.
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->monthChipText(), "Closing: Dec 2024");
    EXPECT_EQ(s->path(), QStringList{"Raw Material"}) << "the level stays while its group exists";
    // Every item as on 31 Dec 2024: Alpha 15 for 1600, alpha2 10 for 560, beta 3 for 160.
    EXPECT_EQ(s->footerTotalText(), "2,320.00") << "the valuation on that day, not a stored closing";
}

// The layout changes at 600 pixels, so 599 and 600 test both sides of the edge.
TEST_F(StockSummaryStandin, NarrowRowsMarkMixedUnitsAndWideRowsShowTheRateColumn)
{
    StockSummaryScreenState *s = openScreen(599);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(settleUntil([&] { return rowItem(0) != nullptr; }));
    EXPECT_EQ(childText(h.root(), "stockSummaryMonthChipText"), "Closing: Mar 2025");
    ASSERT_NE(h.item("stockSummaryHeaderRow"), nullptr);
    EXPECT_FALSE(h.item("stockSummaryHeaderRow")->isVisible());
    // Raw Material holds both Kg and Nos, which cannot be added up, so a warning replaces the
    // quantity. Row 2 is the single item Tiny and shows its own figure and unit.
    EXPECT_EQ(childText(rowItem(0), "stockSummaryNarrowLine"), "3 items • ⚠ mixed units");
    EXPECT_EQ(childText(rowItem(2), "stockSummaryNarrowLine"), "10.00 Nos");

    // The second page brings its own state and its own rows, so both are fetched and awaited
    // again.
    s = openScreen(600);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(settleUntil([&] { return rowItem(0) != nullptr; }));
    EXPECT_TRUE(h.item("stockSummaryHeaderRow")->isVisible());
    EXPECT_EQ(childText(h.root(), "stockSummaryNameHeader"), "Group / Item");
    ASSERT_NE(h.item("stockSummaryRateHeader"), nullptr);
    EXPECT_TRUE(h.item("stockSummaryRateHeader")->isVisible());
    EXPECT_EQ(childText(rowItem(0), "stockSummaryQtyCell"), "⚠ mixed");

    // A tap on the group opens its level; the crumb and the footer follow.
    QMetaObject::invokeMethod(rowItem(0), "clicked");
    ASSERT_TRUE(settleUntil([&] { return s->path() == QStringList{"Raw Material"}; }));
    h.settle();
    EXPECT_EQ(childText(h.root(), "stockSummaryFooterTitle"), "Raw Material — subtotal");
    // Item names count the top level as crumb 0, so the first group opened is crumb 1.
    EXPECT_EQ(childText(h.root(), "stockSummaryCrumb_1"), "Raw Material");
    EXPECT_EQ(childText(h.root(), "stockSummaryCrumb_0"), "All Groups");
}

} // namespace

} // namespace zuvo::test
