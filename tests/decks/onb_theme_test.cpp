// The deck palette: family shades, the colour of a change, the text styles' defaults by look, and
// reduced motion.
#include "decks/onb_home_screen.h"
#include "decks/onb_style.h"
#include "platform/app_brightness.h"
#include "rav_oze/theme/onb_theme.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_theme_test {

TEST(OnbTheme, ShadesRunFromTheBaseColourToTheLightShade)
{
    // Index 2 of 5 lies halfway between the two ends, so each channel is the mean of its ends: (22
    // + 134) / 2 = 78, (163 + 239) / 2 = 201 and (74 + 172) / 2 = 123.
    const QColor mid = OnbTheme::shade(OnbFamily::income, 2, 5);
    EXPECT_EQ(mid, QColor((0x16 + 0x86 + 1) / 2, (0xA3 + 0xEF) / 2, (0x4A + 0xAC) / 2));
    // With a count of 0 or 1 there is no span to divide, so the base colour must come back
    // whatever the index is.
    for (const int n : {0, 1})
        for (const int i : {-1, 0, 3})
            EXPECT_EQ(OnbTheme::shade(OnbFamily::expense, i, n), QColor(0xEF, 0x44, 0x44)) << n << " " << i;
    // An index outside the run is held to its nearest end: 7 of 3 gives the light shade, and -2 of
    // 3 gives the base colour.
    EXPECT_EQ(OnbTheme::shade(OnbFamily::neutral, 7, 3), QColor(0xD1, 0xD5, 0xDB));
    EXPECT_EQ(OnbTheme::shade(OnbFamily::neutral, -2, 3), QColor(0x4B, 0x55, 0x63));
    EXPECT_EQ(OnbTheme::shade(OnbFamily::income, 1, 2), QColor(0x86, 0xEF, 0xAC));
}

TEST(OnbTheme, AChangeIsGoodOrBadByFamily)
{
    // The sign alone does not decide the colour: a rise of 12 is good for income and bad for
    // expense. Neutral follows income on a fall.
    const QColor green(0x16, 0xA3, 0x4A), red(0xEF, 0x44, 0x44), grey(0x4B, 0x55, 0x63);
    EXPECT_EQ(OnbTheme::deltaColor(OnbFamily::expense, 12), red);
    EXPECT_EQ(OnbTheme::deltaColor(OnbFamily::income, 12), green);
    EXPECT_EQ(OnbTheme::deltaColor(OnbFamily::expense, -3), green);
    EXPECT_EQ(OnbTheme::deltaColor(OnbFamily::neutral, -3), red);
    for (const OnbFamily f : {OnbFamily::income, OnbFamily::expense}) {
        EXPECT_EQ(OnbTheme::deltaColor(f, 0.0), grey);
        // Negative zero compares equal to zero, so it must not be taken for a fall.
        EXPECT_EQ(OnbTheme::deltaColor(f, -0.0), grey);
        // NaN equals nothing and is neither above nor below zero, so it is not grey and fails the
        // test for a good change in both families.
        EXPECT_EQ(OnbTheme::deltaColor(f, std::nan("")), red);
    }
}

TEST(OnbTheme, TextStylesTakeTheirDefaultColoursFromTheLook)
{
    // The look is shared by the whole process, and the styles read it at each call, so it is set
    // before any colour is compared.
    AppBrightness::set(AppBrightness::Light);
    EXPECT_EQ(OnbText::chip().weight, 700);
    EXPECT_EQ(OnbText::chip().color, OnbTheme::light().ink);
    EXPECT_EQ(OnbText::chip(false).weight, 500);
    EXPECT_EQ(OnbText::chartMeta().weight, 500);
    EXPECT_EQ(OnbText::chartMeta().color, OnbTheme::light().muted);
    EXPECT_EQ(OnbText::chartMeta(true).color, OnbTheme::light().ink);
    EXPECT_TRUE(OnbText::hero(34).tabularFigures);
    EXPECT_EQ(OnbText::hero(34).height, 1.05);
    EXPECT_EQ(OnbText::kicker().letterSpacing, 1.2);
    EXPECT_EQ(OnbText::title().size, 17);
    // A colour passed by the caller wins over the one from the look.
    EXPECT_EQ(OnbText::metric(20, QColor(Qt::red)).color, QColor(Qt::red));

    AppBrightness::set(AppBrightness::Dark);
    EXPECT_TRUE(OnbTheme::of().dark);
    EXPECT_EQ(OnbText::chip().color, QColor(0xE8, 0xE8, 0xED));
    EXPECT_EQ(OnbTheme::of().page, QColor(0x12, 0x12, 0x18));
    // Besides checking the switch back, this leaves the light look in place for whichever test
    // runs next.
    AppBrightness::set(AppBrightness::Light);
    EXPECT_EQ(OnbTheme::of().page, QColor(0xF7, 0xF8, 0xFA));
}

TEST(OnbTheme, ReducedMotionMakesEveryChangeInstant)
{
    EXPECT_EQ(OnbMotion::durationFor(280), 280);
    OnbMotion::setReducedMotion(true);
    EXPECT_EQ(OnbMotion::durationFor(280), 0);
    EXPECT_EQ(OnbMotion::durationFor(1200), 0);
    // The flag is static and outlives the test; left on, it would turn later durations into 0.
    OnbMotion::setReducedMotion(false);
    EXPECT_EQ(OnbMotion::durationFor(280), 280);
}

TEST(OnbTheme, QmlReachesTheStylesThroughOneSingleton)
{
    AppBrightness::set(AppBrightness::Light);
    const QVariantMap chip = OnbStyle::text(QStringLiteral("chip"));
    EXPECT_EQ(chip.value(QStringLiteral("weight")).toInt(), 700);
    EXPECT_EQ(chip.value(QStringLiteral("color")).value<QColor>(), OnbTheme::light().ink);
    const QVariantMap meta =
        OnbStyle::text(QStringLiteral("chartMeta"), {{QStringLiteral("selected"), true}});
    // Selecting raises the weight from the plain 500 to 600, which shows that the option map
    // reaches the style.
    EXPECT_EQ(meta.value(QStringLiteral("weight")).toInt(), 600);
    EXPECT_DOUBLE_EQ(meta.value(QStringLiteral("lineHeight")).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(OnbStyle::text(QStringLiteral("hero"), {{QStringLiteral("size"), 27}})
                         .value(QStringLiteral("size"))
                         .toDouble(),
                     27);
    EXPECT_EQ(OnbStyle::shade(OnbStyle::Income, 0, 3), QColor(0x16, 0xA3, 0x4A));
    int changes = 0;
    // Declared after the counter, this context object is destroyed first, which ends the
    // connection before the captured reference goes stale.
    QObject scope; // the count is this test's alone
    QObject::connect(OnbStyle::instance(), &OnbStyle::changed, &scope, [&changes] { ++changes; });
    // The look was set to light above, so this is a real change and must signal exactly once.
    AppBrightness::set(AppBrightness::Dark);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(OnbStyle::instance()->card(), QColor(0x1E, 0x1E, 0x2A));
    AppBrightness::set(AppBrightness::Light);
}

} // namespace onb_theme_test
