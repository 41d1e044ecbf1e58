// The stock summary's tree and level rows over small hand-made lists: which items are shown and
// where, units and negative marks, the loop guard, and the path trimmed after a rebuild.
#include "screens/analysis/stock_group_tree.h"
#include "screens/analysis/stock_level_list_model.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Builds small groups and items by hand, files them in a stock group tree, and checks the tree's
// own figures and the texts the level model makes of them. The helpers derive a guid from the
// name, so two groups called R share a guid as well. Level joins the parts in the order they need:
// the tree is rebuilt from the lists first, then the model gets that tree with its top groups and
// ungrouped items. The tests on paths and loops use a bare tree, since they look at no rows.
StockGroupRecord group(const char *name, const char *parent)
{
    return {{"name", name}, {"parent", parent}, {"guid", QString("g-") + name}};
}

// The rate is worked out from value and quantity, so a case can't give figures that disagree. A
// zero quantity gets rate 0 instead of a division by zero.
StockItemInfo item(const char *name, const char *parent, const char *unit, double qty, double value)
{
    StockItemInfo i;
    i.itemName = name;
    i.stockItemGuid = QString("i-") + name;
    i.parentName = parent;
    i.unit = unit;
    i.closingQty = qty;
    i.closingValue = value;
    i.closingRate = qty != 0 ? value / qty : 0;
    return i;
}

// The model is handed a pointer to the tree beside it, so the tree is declared first and outlives
// the model when a Level is destroyed.
struct Level
{
    StockGroupTree tree;
    StockLevelListModel model;
    QStringList path;
    Level(const QList<StockGroupRecord> &groups, const QList<StockItemInfo> &items)
    {
        tree.rebuild(groups, items, path);
        model.setLevel(&tree, tree.topGroups(), tree.ungroupedItems());
    }
    QVariant at(int row, int role) { return model.data(model.index(row), role); }
};

TEST(StockGroupTree, FilesGroupsAndShownItems)
{
    // C is worth 100, A gets 0.01 from dime through B, and Orphan is worth 0, which gives the
    // order C, A, Orphan. A parent that is empty, "Primary" or not in the list puts a group at the
    // top.
    Level l({group("A", ""), group("B", "A"), group("C", "Primary"), group("Orphan", "Nowhere"),
             group("", "A"), group("Self", "Self")},
            {item("tiny", "A", "Nos", 0.004, -0.003), item("dime", "B", "Nos", 0, 0.01),
             item("loose", "", "Nos", 1, 5), item("lost", "Nowhere", "Nos", 2, 7),
             item("big", "C", "Kg", 1, 100)});
    QStringList top;
    for (const StockGroupRecord &g : l.tree.topGroups())
        top << g["name"];
    EXPECT_EQ(top, (QStringList{"C", "A", "Orphan"})) << "by subtree value; Self is its own parent";
    EXPECT_EQ(l.tree.shownItems().size(), 4) << "tiny is negligible";
    EXPECT_EQ(l.tree.ungroupedItems().size(), 2) << "loose and lost";
    // Only dime counts: with tiny's -0.003 let in, the sum would be 0.007.
    EXPECT_DOUBLE_EQ(l.tree._subtreeValue("A"), 0.01);
    EXPECT_EQ(l.tree._subtreeItemCount("Self"), 0) << "a self loop stays finite";
}

TEST(StockLevelRows, UnitsAndNegativeMarksInBothForms)
{
    struct Case
    {
        const char *label;
        QList<StockItemInfo> items;
        const char *wideQty;
        bool red;
        const char *narrow;
    };
    // Units that differ can't be added, so such a group shows "mixed" and is marked when one item
    // is negative. With a single unit the sign of the sum decides: 5 and -1 give 4.00 unmarked, -5
    // and 2 give -3.00 marked. "Nos " with a trailing space counts as "Nos", and an item without a
    // unit doesn't make the group mixed.
    const Case cases[] = {
        {"mixed, one negative",
         {item("a", "G", "Nos", 5, 50), item("b", "G", "Kg", -1, 10)},
         "⚠ mixed",
         true,
         "2 items • ⚠ mixed units"},
        {"mixed",
         {item("a", "G", "Nos", 5, 50), item("b", "G", "Kg", 1, 10)},
         "mixed",
         false,
         "2 items • mixed units"},
        {"one unit, negative sum",
         {item("a", "G", "Nos", -5, 50), item("b", "G", "Nos ", 2, 10)},
         "-3.00",
         true,
         "2 items • -3.00 Nos"},
        {"one unit, positive sum",
         {item("a", "G", "Nos", 5, 50), item("b", "G", "Nos", -1, 10)},
         "4.00",
         false,
         "2 items • 4.00 Nos"},
        {"unit and none",
         {item("a", "G", "Nos", 5, 50), item("b", "G", "", 2, 10)},
         "7.00",
         false,
         "2 items • 7.00 Nos"},
        {"no unit", {item("a", "G", "", 1, 50)}, "1.00", false, "1 item • 1.00"},
    };
    for (const Case &c : cases) {
        Level l({group("G", "")}, c.items);
        // The tester is attached once the level is filled and aborts the run if the model breaks
        // the item model contract.
        QAbstractItemModelTester tester(&l.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(l.at(0, StockLevelListModel::QtyTextRole).toString().toStdString(), c.wideQty) << c.label;
        EXPECT_EQ(l.at(0, StockLevelListModel::QtyNegativeRole).toBool(), c.red) << c.label;
        EXPECT_EQ(l.at(0, StockLevelListModel::NarrowLineRole).toString().toStdString(), c.narrow) << c.label;
        EXPECT_EQ(l.at(0, StockLevelListModel::NarrowNegativeRole).toBool(), c.red) << c.label;
    }
}

TEST(StockLevelRows, ItemRowsAndEmptyGroups)
{
    // The item "gone" has neither quantity nor value and isn't counted, while "bare" is shown for
    // its quantity of -2 although it is worth nothing. Groups come before loose items, so Empty is
    // row 0 and bare is row 1.
    Level l({group("Empty", ""), group("Sub", "Empty")},
            {item("gone", "Empty", "Nos", 0, 0), item("bare", "", "", -2, 0)});
    ASSERT_EQ(l.model.rowCount(), 2);
    EXPECT_EQ(l.at(0, StockLevelListModel::CountTextRole).toString(), "0 items • has sub-groups");
    EXPECT_EQ(l.at(0, StockLevelListModel::ValueTextRole).toString(), "0.00");
    EXPECT_TRUE(l.at(0, StockLevelListModel::ValueZeroRole).toBool());
    EXPECT_EQ(l.at(1, StockLevelListModel::NarrowLineRole).toString(), "-2.00") << "no unit after the number";
    EXPECT_TRUE(l.at(1, StockLevelListModel::QtyNegativeRole).toBool());
    EXPECT_FALSE(l.at(1, StockLevelListModel::IsGroupRole).toBool());
}

TEST(StockGroupTree, ARebuildTrimsThePathOfGroupsThatWent)
{
    StockGroupTree tree;
    // B is missing from the groups, yet the path stays whole because C is still there. Trimming
    // works from the end and stops at the first name that exists.
    QStringList path{"A", "B", "C"};
    tree.rebuild({group("A", ""), group("C", "A")}, {}, path);
    EXPECT_EQ(path, (QStringList{"A", "B", "C"}))
        << "the last entry names a group: nothing before it is looked at";
    path = {"A", "B", "Gone"};
    tree.rebuild({group("A", ""), group("B", "A")}, {}, path);
    EXPECT_EQ(path, (QStringList{"A", "B"}));
    tree.rebuild({}, {}, path);
    EXPECT_TRUE(path.isEmpty());
}

TEST(StockGroupTree, NegativeFlagLooksNoFurtherOnceTrue)
{
    // Two groups share a name and hang below each other: the figures still end.
    StockGroupTree tree;
    // From R the walk takes a (10), goes on to M for b (20) and stops on meeting R again, so the
    // value is 30 and not 40.
    QStringList path;
    tree.rebuild({group("R", ""), group("M", "R"), group("R", "M")},
                 {item("a", "R", "Nos", -1, 10), item("b", "M", "Kg", 2, 20)}, path);
    EXPECT_TRUE(tree._subtreeHasNegativeQty("R"));
    EXPECT_DOUBLE_EQ(tree._subtreeValue("R"), 30);
    EXPECT_EQ(tree._subtreeItemCount("M"), 2) << "M's subtree meets R once, then stops";
}

} // namespace
