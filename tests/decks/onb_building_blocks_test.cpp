// The plain rules under the deck's building blocks: names in capitals re-cased, the row-count
// menu's offers, the change chip and the hero figure's size. The names are made up.
#include "decks/onb_home_screen.h"
#include "decks/onb_widgets.h"
#include "screens/theme/font_scale_notifier.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QFont>
#include <QQuickItem>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_building_blocks_test {

struct CaseOfName
{
    const char *name;
    const char *shown;
};

class OnbBuildingBlocksDisplayCase : public ::testing::TestWithParam<CaseOfName>
{
};

TEST_P(OnbBuildingBlocksDisplayCase, OnlyNamesInCapitalsAreReCased)
{
    EXPECT_EQ(OnbLedgerName::displayCase(QString::fromUtf8(GetParam().name)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    OnbBuildingBlocks, OnbBuildingBlocksDisplayCase,
    ::testing::Values(CaseOfName{"NORTHERN TRADERS OF INDIA", "Northern Traders of India"},
                      CaseOfName{"OF INDIA", "OF India"}, CaseOfName{"ABC PVT. LTD.", "ABC Pvt. Ltd."},
                      CaseOfName{"ZED-MART", "Zed-Mart"}, CaseOfName{"ROCK'N'ROLL", "Rock'N'Roll"},
                      CaseOfName{"CHEF'S", "Chef'S"}, CaseOfName{"GST A/C", "GST A/C"},
                      CaseOfName{"M/S.", "M/S."}, CaseOfName{"THE SUNRISE AND CO", "THE Sunrise and CO"},
                      CaseOfName{"NORTHERN  TRADERS", "Northern  Traders"},
                      CaseOfName{"NORTHERN TRADERS · no item", "NORTHERN TRADERS · no item"},
                      CaseOfName{"Northern TRADERS", "Northern TRADERS"},
                      CaseOfName{"गणेश STORES", "गणेश Stores"}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(OnbBuildingBlocks, TheRowCountMenuOffersOnlyCountsUnderTheTotal)
{
    EXPECT_FALSE(OnbRowCountMenu::worthShowing(10));
    EXPECT_TRUE(OnbRowCountMenu::entries(10, 3).isEmpty());
    EXPECT_EQ(OnbRowCountMenu::buttonText(11, 3), QStringLiteral("Top 3"));
    EXPECT_EQ(OnbRowCountMenu::entries(11, 3), (QList<OnbRowCountEntry>{{10, QStringLiteral("10"), false},
                                                                        {-1, QStringLiteral("All"), false}}));
    const auto values = [](int total, int shown) {
        QList<int> out;
        for (const OnbRowCountEntry &e : OnbRowCountMenu::entries(total, shown))
            out << e.value;
        return out;
    };
    EXPECT_EQ(values(26, 3), (QList<int>{10, 15, 25, -1}));
    EXPECT_EQ(values(60, 3), (QList<int>{10, 15, 25, 50, -1}));
    // The current choice is marked; "All" once the rows shown reach the total.
    EXPECT_TRUE(OnbRowCountMenu::entries(60, 15)[1].current);
    EXPECT_EQ(OnbRowCountMenu::buttonText(26, 26), QStringLiteral("All"));
    EXPECT_TRUE(OnbRowCountMenu::entries(26, 40).last().current);
    EXPECT_EQ(OnbRowCountMenu::_label(-1), QStringLiteral("All"));
}

TEST(OnbBuildingBlocks, TheChangeChipShowsToneArrowAndSignedPercent)
{
    const OnbDeltaChipLook zero = OnbDeltaChip::look(0.0, OnbFamily::income);
    EXPECT_TRUE(zero.visible);
    EXPECT_EQ(zero.tone, OnbTheme::base(OnbFamily::neutral));
    EXPECT_TRUE(zero.arrowUp);
    EXPECT_EQ(zero.text, QStringLiteral("0.0%"));
    EXPECT_FALSE(OnbDeltaChip::look(std::nullopt, OnbFamily::income).visible);
    const OnbDeltaChipLook spent = OnbDeltaChip::look(12.5, OnbFamily::expense);
    EXPECT_EQ(spent.tone, QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(spent.text, QStringLiteral("+12.5%"));
    const OnbDeltaChipLook unknown = OnbDeltaChip::look(std::nan(""), OnbFamily::income);
    EXPECT_FALSE(unknown.arrowUp);
    EXPECT_EQ(unknown.tone, QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(unknown.text, QStringLiteral("—"));
}

TEST(OnbBuildingBlocks, TheHeroFigureAndThePillToggleFollowTheirSizes)
{
    EXPECT_EQ(OnbHeroFigure::fontSizeFor(359), 27);
    EXPECT_EQ(OnbHeroFigure::fontSizeFor(360), 34);
    EXPECT_FALSE(OnbPillToggle::visibleFor(1));
    EXPECT_TRUE(OnbPillToggle::visibleFor(2));
}

// The deck's texts and the set-up wizard's grow with the user's text size: Extra Large left them
// at their default size while the rest of the phone grew.
TEST(OnbBuildingBlocks, DeckAndSetUpTextsGrowWithTheTextSize)
{
    zuvo::test::QmlHarness h;
    int deckAtOne = 0, wizardAtOne = 0;
    for (const FontScaleOption &option : fontScaleOptions()) {
        SCOPED_TRACE(option.label);
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(option.scale));
        QQuickItem *root =
            h.load("import QtQuick\nimport QtQuick.Controls\nimport Zuvo\n"
                   "import \"qrc:/Zuvo/screens/onboarding/onboarding_ui\"\n"
                   "Item { width: 400; height: 300\n"
                   "  OnbLabel { objectName: 'deckText'; styleName: 'title'; text: 'Sales' }\n"
                   "  Label { objectName: 'wizardText'; font: Onb.text(15); text: 'Sign in' } }");
        ASSERT_NE(root, nullptr);
        const double scale = FontScaleNotifier::instance()->textScale();
        const int deck = h.item("deckText")->property("font").value<QFont>().pixelSize();
        const int wizard = h.item("wizardText")->property("font").value<QFont>().pixelSize();
        if (option.scale == 1.0) {
            deckAtOne = deck;
            wizardAtOne = wizard;
            EXPECT_EQ(wizard, 15);
        }
        EXPECT_EQ(wizard, int(std::floor(15 * scale)));
        EXPECT_GT(deck, 0);
    }
    // The options run from the smallest to the largest: Extra Large is the last one loaded.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScaleOptions().back().scale));
    h.load("import QtQuick\nimport Zuvo\nOnbLabel { objectName: 'deckText'; styleName: 'title'; text: "
           "'Sales' }");
    EXPECT_GT(h.item("deckText")->property("font").value<QFont>().pixelSize(), deckAtOne);
    EXPECT_GT(wizardAtOne, 0);
    FontScaleNotifier::instance()->resetForTest();
}

// A cross-fade keeps one child while its key stays: another child under the same key replaces it at
// once, and a new key fades the old one out beside the new.
TEST(OnbBuildingBlocks, ACrossFadeSwapsItsChildInPlaceUnderTheSameKey)
{
    zuvo::test::QmlHarness h;
    QQuickItem *root = h.load(
        "import QtQuick\nimport Zuvo\nItem { width: 300; height: 200\n"
        "  property alias fade: fade\n"
        "  Component { id: red; Rectangle { objectName: 'red'; height: 20 } }\n"
        "  Component { id: blue; Rectangle { objectName: 'blue'; height: 20 } }\n"
        "  function useBlue() { fade.sourceComponent = blue }\n"
        "  OnbDataCrossfade { id: fade; objectName: 'fade'; width: 300; key: 'k1'; sourceComponent: red } }");
    ASSERT_TRUE(root);
    h.settle();
    QQuickItem *fade = h.item(QStringLiteral("fade"));
    ASSERT_TRUE(fade);
    // What shows on arrival is never animated: a new key fades only once the fade is ready.
    ASSERT_TRUE(waitUntil([&] { return fade->property("_ready").toBool(); }, std::chrono::seconds(30)));
    QMetaObject::invokeMethod(root, "useBlue");
    QCoreApplication::processEvents();
    QList<QQuickItem *> children = fade->childItems();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->objectName(), QStringLiteral("blue"));
    EXPECT_DOUBLE_EQ(children[0]->opacity(), 1.0);

    fade->setProperty("key", QStringLiteral("k2"));
    QCoreApplication::processEvents();
    children = fade->childItems();
    EXPECT_EQ(children.size(), 2); // the old child fading out under the new one
    EXPECT_TRUE(
        waitUntil([&] { return fade->childItems().size() == 1 && fade->childItems()[0]->opacity() == 1.0; },
                  std::chrono::seconds(30)));
    h.settle();
    EXPECT_EQ(fade->childItems().size(), 1);
    EXPECT_DOUBLE_EQ(fade->childItems()[0]->opacity(), 1.0);

    OnbMotion::setReducedMotion(true);
    fade->setProperty("key", QStringLiteral("k3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(fade->childItems().size(), 1);
    OnbMotion::setReducedMotion(false);
}

} // namespace onb_building_blocks_test
