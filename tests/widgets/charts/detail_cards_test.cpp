// The detail cards: the expandable card reveals its rows five at a time and drops its button once
// all show; a ranked row cuts a long name, never its units, and draws its divider only when asked.

#include "screens/theme/font_scale_notifier.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QFont>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {
namespace {

QByteArray card(int rows)
{
    return "import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\nColumnLayout { width: 380\n"
           "ExpandableCard { id: card; Layout.fillWidth: true; title: 'Top Selling Items'; "
           "rowCount: " +
           QByteArray::number(rows) +
           "\n Repeater { model: card.shownCount; TopSellingItemRow { required property int index; rank: "
           "index + 1; "
           "name: 'Item ' + (index + 1); unitsText: '12'; amountText: '₹1.25 L'; changeText: '+0.0%' } } } }";
}

void press(QmlHarness &h, const char *name)
{
    QQuickItem *b = h.item(name);
    ASSERT_TRUE(b);
    QTest::mouseClick(b->window(), Qt::LeftButton, {},
                      b->mapToScene(QPointF(b->width() / 2, b->height() / 2)).toPoint());
    h.settle();
}

int shownRows(QmlHarness &h)
{
    return int(h.items("topSellingItemRow").size());
}

TEST(DetailCards, TwelveRowsShowFiveThenTenThenAllAndTheButtonGoes)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load(card(12));
    h.settle();
    EXPECT_EQ(shownRows(h), 5);
    EXPECT_TRUE(h.item("showMore")->isVisible());
    press(h, "showMore");
    EXPECT_EQ(shownRows(h), 10);
    press(h, "showMore");
    EXPECT_EQ(shownRows(h), 12);
    EXPECT_FALSE(h.item("showMore")->isVisible());
}

TEST(DetailCards, FiveRowsNeverShowTheButtonAndTenNeedOnePress)
{
    QmlHarness five{QmlHarness::Engine::Program};
    five.load(card(5));
    five.settle();
    EXPECT_FALSE(five.item("showMore")->isVisible());
    QmlHarness ten{QmlHarness::Engine::Program};
    ten.load(card(10));
    ten.settle();
    press(ten, "showMore");
    EXPECT_EQ(shownRows(ten), 10);
    EXPECT_FALSE(ten.item("showMore")->isVisible());
}

TEST(DetailCards, ALongNameEndsInAnEllipsisAndTheUnitsStay)
{
    QmlHarness h{QmlHarness::Engine::Program};
    h.load("import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\nColumnLayout { width: 320\n"
           "TopSellingItemRow { Layout.fillWidth: true; rank: 1; divider: false; unitsText: '1.5K'; "
           "amountText: '₹1.25 L'; changeText: '+0.0%'; name: 'Very long item name '.repeat(30) } }");
    h.settle();
    QQuickItem *name = h.item("itemName");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->property("truncated").toBool());
    EXPECT_EQ(name->property("lineCount").toInt(), 5);
    EXPECT_TRUE(h.item("itemUnits")->isVisible());
    EXPECT_FALSE(h.item("itemDivider")->isVisible());
}

// A row shows the change it is given and, given none, no tag at all: every row read "+0.0%" where
// no change had been worked out.
TEST(DetailCards, ARowTagsOnlyAChangeItIsGiven)
{
    for (const char *change : {"'+12.5%'", "''"}) {
        SCOPED_TRACE(change);
        QmlHarness h{QmlHarness::Engine::Program};
        h.load(
            QByteArray("import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\nColumnLayout { width: 320\n"
                       "TopSellingItemRow { Layout.fillWidth: true; rank: 1; name: 'Ghee'; unitsText: '85'; "
                       "amountText: '₹54.7 K'; changeText: ") +
            change + " } }");
        h.settle();
        const bool given = QByteArray(change) != "''";
        ASSERT_TRUE(h.item("itemChangeTag"));
        EXPECT_EQ(h.item("itemChangeTag")->isVisible(), given);
        EXPECT_EQ(h.visibleTexts().contains(QStringLiteral("+12.5%")), given);
    }
}

// A top item's amount, rank and change grow with the user's text size as its name does: at Extra
// Large the name grew and the amount stayed at 14 px beside it.
TEST(DetailCards, ARowsFiguresGrowWithTheTextSizeAsItsNameDoes)
{
    QmlHarness h{QmlHarness::Engine::Program};
    const auto sizes = [&](double scale) {
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(scale));
        h.load("import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\nColumnLayout { width: 320\n"
               "TopSellingItemRow { Layout.fillWidth: true; rank: 1; name: 'Ghee'; unitsText: '85'; "
               "amountText: '₹54.7 K'; changeText: '+12.5%' } }");
        h.settle();
        std::map<std::string, int> out;
        for (const char *name : {"itemName", "itemAmount", "itemChange"})
            out[name] = h.item(name)->property("font").value<QFont>().pixelSize();
        return out;
    };
    const std::map<std::string, int> normal = sizes(1.0);
    const std::map<std::string, int> large = sizes(fontScaleOptions().back().scale);
    FontScaleNotifier::instance()->resetForTest();
    EXPECT_EQ(normal.at("itemAmount"), normal.at("itemName"));
    EXPECT_EQ(large.at("itemAmount"), large.at("itemName"));
    EXPECT_GT(large.at("itemAmount"), normal.at("itemAmount"));
    EXPECT_GT(large.at("itemChange"), normal.at("itemChange"));
}

} // namespace
} // namespace zuvo::test
