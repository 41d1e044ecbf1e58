// Long answer lists page ten rows at a time; the row menu and the footer, and what a new result
// does to the count.
#include "rav_oze/renderer/rav_oze_row_pager.h"
#include "support/qml_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace row_pager_test {

// Builds the data rows "Party 1" to "Party n" with falling amounts, plus a TOTAL row by default.
// The array is then one longer than the data count: partyRows(10) holds 11 entries.
Json partyRows(int data, bool total = true)
{
    Json rows = Json::array();
    for (int i = 0; i < data; ++i)
        rows.push_back({{"Party", "Party " + std::to_string(i + 1)}, {"Amount", 1000 - i}});
    // TOTAL goes in after the third data row, not at the end, so a pager that took the last row
    // for the total would fail the tests below. std::min keeps the insert position inside lists
    // shorter than three rows.
    if (total)
        rows.insert(rows.begin() + std::min(data, 3), Json{{"Party", "TOTAL"}, {"Amount", 99999}});
    return rows;
}

// Reads the pager's list back as party names, in list order, so a test can check where TOTAL
// stands.
QStringList partiesOf(const RavOzeRowList &rows)
{
    QStringList out;
    for (const Json &row : rows.json())
        out << QString::fromStdString(row["Party"].get<std::string>());
    return out;
}

QStringList optionLabels(const QVariantList &options)
{
    QStringList out;
    for (const QVariant &o : options)
        out << o.toMap().value("label").toString();
    return out;
}

// Returns the label of the first option flagged current. With none flagged it gives an empty
// string, which fails the comparison with a real label.
QString currentOption(const QVariantList &options)
{
    for (const QVariant &o : options)
        if (o.toMap().value("current").toBool())
            return o.toMap().value("label").toString();
    return {};
}

// The limit of ten counts data rows and leaves TOTAL out: 10 data rows plus TOTAL make 11 rows and
// still fit on one page. Unpaged, TOTAL stays at index 3, where partyRows put it.
TEST(RowPagerTest, TenDataRowsShowWholeWithNoControls)
{
    RavOzePagedRows pager;
    pager.setRows(RavOzeRowList::of(partyRows(10), 1));
    EXPECT_FALSE(pager.paged());
    EXPECT_EQ(pager.page().count(), 11);
    EXPECT_EQ(partiesOf(pager.page())[3], "TOTAL"); // in the order given
    EXPECT_TRUE(pager.showingText().isEmpty());
}

// One data row over the limit switches paging on. The first page is 10 data rows plus TOTAL, so 11
// rows; after loadMore it is 11 plus TOTAL, so 12. While paged, TOTAL moves to the end even though
// it came in at index 3.
TEST(RowPagerTest, ElevenRowsPageTenThenAll)
{
    RavOzePagedRows pager;
    pager.setRows(RavOzeRowList::of(partyRows(11), 1));
    ASSERT_TRUE(pager.paged());
    EXPECT_EQ(pager.showingText(), "Showing 10 of 11");
    EXPECT_EQ(pager.menuLabel(), "Top 10");
    EXPECT_EQ(optionLabels(pager.menuOptions()), (QStringList{"10", "All (11)"}));
    EXPECT_EQ(currentOption(pager.menuOptions()), "10");
    // The footer offers what is left, 11 - 10 = 1, and not a full step of ten.
    EXPECT_EQ(pager.footerText(), "Load next 1");
    EXPECT_EQ(pager.page().count(), 11);
    EXPECT_EQ(partiesOf(pager.page()).last(), "TOTAL");

    pager.loadMore();
    EXPECT_EQ(pager.page().count(), 12);
    EXPECT_EQ(partiesOf(pager.page()).last(), "TOTAL");
    EXPECT_FALSE(pager.canLoadMore());
    EXPECT_EQ(pager.footerText(), "Showing all 11.");
    EXPECT_EQ(pager.menuLabel(), "All");
    EXPECT_EQ(currentOption(pager.menuOptions()), "All (11)");
}

struct MenuCase
{
    int total;
    QStringList options;
};

class RowPagerMenus : public ::testing::TestWithParam<MenuCase>
{
};

// A fixed count is offered when it is below the total. With 60 rows 50 is listed; with exactly 50
// it is dropped, because "All (50)" already covers it.
TEST_P(RowPagerMenus, OfferCountsBelowTheTotal)
{
    EXPECT_EQ(optionLabels(RavOzeRowPager::optionsAsVariant(RavOzeRowPager::selector(10, GetParam().total))),
              GetParam().options);
}

INSTANTIATE_TEST_SUITE_P(RowPagerTest, RowPagerMenus,
                         ::testing::Values(MenuCase{30, {"10", "15", "25", "All (30)"}},
                                           MenuCase{60, {"10", "15", "25", "50", "All (60)"}},
                                           MenuCase{50, {"10", "15", "25", "All (50)"}},
                                           MenuCase{11, {"10", "All (11)"}}));

// One user action between two results: `before` and `after` are the data row counts of each, `act`
// is what the user does to the first, and `shownAfter` is how many data rows the second then
// shows.
struct ResetCase
{
    const char *name;
    int before;
    std::function<void(RavOzePagedRows &)> act;
    int after;
    int shownAfter;
};

class RowPagerResets : public ::testing::TestWithParam<ResetCase>
{
};

// The second argument of RavOzeRowList::of tells a rebuild from a new result: the lists under 1
// must keep the page, the list under 2 drops whatever was not picked from the menu.
TEST_P(RowPagerResets, ANewResultKeepsOnlyAPick)
{
    const ResetCase &c = GetParam();
    RavOzePagedRows pager;
    pager.setRows(RavOzeRowList::of(partyRows(c.before), 1));
    c.act(pager);
    // The same result rebuilt keeps the page.
    pager.setRows(pager.rowsVariant().value<RavOzeRowList>());
    const int kept = pager.shown();
    // This list has equal rows but is built afresh, so the page has to survive without the list
    // object being the same one.
    pager.setRows(RavOzeRowList::of(partyRows(c.before), 1));
    EXPECT_EQ(pager.shown(), kept) << "a rebuild of the same result";
    pager.setRows(RavOzeRowList::of(partyRows(c.after), 2));
    // A pick may be larger than the new result: 25 picked and 12 rows returned means 12 rows on
    // view, hence the smaller of the two.
    EXPECT_EQ(std::min(pager.shown(), pager.dataCount()), c.shownAfter);
}

// select(-1) is the All pick, and it follows the result from 12 rows to 40. Two loadMore calls
// reach 30 of 40 but are no pick, so the next result starts at 10 again.
INSTANTIATE_TEST_SUITE_P(
    RowPagerTest, RowPagerResets,
    ::testing::Values(ResetCase{"pick25", 30, [](RavOzePagedRows &p) { p.select(25); }, 12, 12},
                      ResetCase{"pickAll", 12, [](RavOzePagedRows &p) { p.select(-1); }, 40, 40},
                      ResetCase{"loadMoreIsNoPick", 40,
                                [](RavOzePagedRows &p) {
                                    p.loadMore();
                                    p.loadMore();
                                },
                                40, 10},
                      ResetCase{"pick15", 40, [](RavOzePagedRows &p) { p.select(15); }, 60, 15}),
    [](const ::testing::TestParamInfo<ResetCase> &info) { return std::string(info.param.name); });

TEST(RowPagerTest, TheSameResultRebuiltKeepsItsPage)
{
    // Same list object, same generation: a drawer or a resize rebuilt the view.
    RavOzePagedRows pager;
    const RavOzeRowList rows = RavOzeRowList::of(partyRows(30), 7);
    pager.setRows(rows);
    pager.loadMore();
    pager.setRows(rows);
    // One loadMore on top of the first ten gives 20 of the 30 rows; a reset would show 10.
    EXPECT_EQ(pager.shown(), 20);
}

TEST(RowPagerTest, TheViewShowsTheMenuAndLoadsMore)
{
    QmlHarness harness;
    QQuickItem *root = harness.load("import QtQuick\nimport Zuvo\nRavOzePagedTable { width: 1000 }",
                                    {{"rows", QVariant::fromValue(RavOzeRowList::of(partyRows(11), 1))}});
    ASSERT_NE(root, nullptr);
    QStringList texts = harness.visibleTexts();
    EXPECT_TRUE(texts.contains("Showing 10 of 11"));
    EXPECT_TRUE(texts.contains("Top 10"));
    EXPECT_TRUE(texts.contains("Load next 1"));
    // The conversion gives null when the property is missing or holds another type, so the pointer
    // is checked before use.
    auto *pager = root->property("pager").value<RavOzePagedRows *>();
    ASSERT_NE(pager, nullptr);
    pager->loadMore();
    // The view has to take in the pager's change first, and the texts are then read again because
    // the earlier list is a snapshot.
    harness.settle();
    texts = harness.visibleTexts();
    EXPECT_TRUE(texts.contains("Showing all 11."));
    EXPECT_TRUE(texts.contains("Party 11"));
}

} // namespace row_pager_test

} // namespace zuvo::test
