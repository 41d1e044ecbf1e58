// The drill-down kit: the palette follows the one process-wide brightness, the type roles keep
// their sizes and faces, the FY pill rule, and the shared pieces' edge cases offscreen.

#include "support/qml_harness.h"
#include "widgets/universal_drilldown/ud_colors.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Puts the light palette back when the scope ends, also when a failed ASSERT leaves the test
// early. The brightness is shared by the whole process, so a dark palette left behind would change
// the colours that later tests compare.
struct LightAfter
{
    ~LightAfter() { UdColors::instance()->sync(false); }
};

TEST(DrilldownKitTest, EveryRoleFollowsTheBrightnessInForce)
{
    LightAfter restore;
    // Starts from light explicitly, whatever brightness an earlier test left in force.
    UdColors::instance()->sync(false);
    EXPECT_FALSE(UdColors::isDark());
    // The values are plain RGB numbers; QColor ignores the alpha part of such a number and makes
    // the colour opaque.
    EXPECT_EQ(UdColors::accent(), QColor(0x1A6FD8));
    EXPECT_EQ(UdColors::accentSoft(), QColor(0xEAF2FD));
    EXPECT_EQ(UdColors::warningBg(), QColor(0xFFF7ED));
    EXPECT_EQ(UdColors::warningBorder(), QColor(0xFED7AA));
    EXPECT_EQ(UdColors::warningText(), QColor(0x9A3412));
    EXPECT_EQ(UdColors::fyPillBorder(), QColor(0xBBF7D0));
    EXPECT_EQ(UdColors::bgModal(), QColor(Qt::white));
    const QColor lightPrimary = UdColors::textPrimary();

    int changes = 0;
    QObject::connect(UdColors::instance(), &UdColors::changed, [&changes] { ++changes; });
    UdColors::instance()->sync(true);
    UdColors::instance()->sync(true); // the same brightness again changes nothing
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(UdColors::isDark());
    EXPECT_EQ(UdColors::accent(), QColor(0x7CB5EC));
    EXPECT_EQ(UdColors::accentSoft(), QColor(0x102A44));
    EXPECT_EQ(UdColors::warningBg(), QColor(0x2B2113));
    EXPECT_EQ(UdColors::warningBorder(), QColor(0x7C4A16));
    EXPECT_EQ(UdColors::warningText(), QColor(0xFBBF24));
    EXPECT_EQ(UdColors::fyPillBorder(), QColor(0x065F46));
    EXPECT_EQ(UdColors::errorIcon(), QColor(0xB91C1C));
    // Only a difference is required here, so these two shades may be tuned without touching the
    // test.
    EXPECT_NE(UdColors::textPrimary(), lightPrimary);
    EXPECT_NE(UdColors::bgModal(), QColor(Qt::white));
}

// Looks up each role by name in text() and compares the map it returns. The `mono` column decides
// which of the two font families is expected, so a role moved to the other face fails even if its
// size is right.
TEST(DrilldownKitTest, TypeRolesKeepTheirSizesWeightsAndFaces)
{
    const struct
    {
        const char *role;
        int size, weight;
        bool mono;
    } roles[] = {{"h1", 26, 800, false},   {"mobileH1", 20, 800, false}, {"h2", 20, 800, false},
                 {"body", 13, 400, false}, {"small", 12, 400, false},    {"xs", 11, 400, false},
                 {"xxs", 10, 400, false},  {"mono", 13, 400, true},      {"monoXs", 12, 400, true}};
    for (const auto &r : roles) {
        const QVariantMap style = UdColors::instance()->text(QLatin1String(r.role));
        EXPECT_EQ(style.value(QStringLiteral("pixelSize")).toInt(), r.size) << r.role;
        EXPECT_EQ(style.value(QStringLiteral("weight")).toInt(), r.weight) << r.role;
        EXPECT_EQ(style.value(QStringLiteral("family")).toString(),
                  r.mono ? UdColors::figureFamily() : UdColors::labelFamily())
            << r.role;
    }
    // A role carries its colour as well as its font; "small" takes the secondary text colour.
    EXPECT_EQ(
        UdColors::instance()->text(QStringLiteral("small")).value(QStringLiteral("color")).value<QColor>(),
        UdColors::textSecondary());
    // If both families were the same, the family checks in the loop could not tell a mono role
    // from a label.
    EXPECT_NE(UdColors::figureFamily(), UdColors::labelFamily());
}

// The rule is the prefix "FY" with the blank after it: "FY24-25" fails for want of the blank, and
// "Period FY 24-25" because the prefix is not at the start.
TEST(DrilldownKitTest, OnlyATextStartingWithFyIsTheHighlightedPill)
{
    EXPECT_TRUE(UdColors::isFyPill(QStringLiteral("FY 24-25 (YTD)")));
    EXPECT_TRUE(UdColors::isFyPill(QStringLiteral("FY 24-25")));
    EXPECT_FALSE(UdColors::isFyPill(QStringLiteral("Period FY 24-25")));
    EXPECT_FALSE(UdColors::isFyPill(QStringLiteral("FY24-25")));
}

// No PDF action is given to the bar, in either form. The button must still exist under its name,
// since it is looked up and then found hidden.
TEST(DrilldownKitTest, ActionBarWithoutAPdfActionShowsOnlyClose)
{
    for (const bool mobile : {false, true}) {
        // Built anew for each form, so nothing from the desktop bar is found when the mobile one
        // is searched.
        QmlHarness h{QmlHarness::Engine::Program};
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport Zuvo\nItem { DrilldownActionBar { width: 800; "
                              "mobile: ") +
                   (mobile ? "true" : "false") + " } }");
        ASSERT_NE(root, nullptr);
        h.settle();
        EXPECT_FALSE(h.item(QStringLiteral("universal_drilldown_pdf"))->isVisible()) << mobile;
        EXPECT_TRUE(h.item(QStringLiteral("universal_drilldown_close"))->isVisible()) << mobile;
    }
}

// Sets both flags on one cell to fix which wins: the accent takes precedence over the muted tone.
TEST(DrilldownKitTest, AnAccentCellThatIsAlsoMutedIsDrawnInTheAccent)
{
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *root =
        h.load("import QtQuick\nimport Zuvo\nItem { DrilldownTableCell { objectName: \"cell\"; "
               "width: 120; height: 40; accent: true; muted: true; text: \"5 Nos\" } }");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(h.item(QStringLiteral("cell"))->property("tone").value<QColor>(), UdColors::accent());
}

} // namespace
