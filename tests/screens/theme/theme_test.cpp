/*
 * Checks the stored theme mode and font scale, and the colours, text styles and shadows that
 * depend on the brightness. The two notifiers load from and write to the preferences store, while
 * the tokens read the brightness, which changes separately through AppBrightness. Notifiers, store
 * and brightness are shared by the process, so the fixture sets a known start before each of its
 * tests. The last part computes contrast ratios from the tokens in both brightnesses.
 */
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/theme/app_colors.h"
#include "screens/theme/app_shadows.h"
#include "screens/theme/app_typography.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

using namespace zuvo;

namespace {
class Theme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ThemeModeNotifier::instance()->resetForTest();
        FontScaleNotifier::instance()->resetForTest();
        AppBrightness::set(AppBrightness::Light);
    }
    void TearDown() override { AppBrightness::set(AppBrightness::Light); }
    PreferencesStore &prefs() { return PreferencesStore::instance(); }
};

struct StoredMode
{
    // Nullopt stands for a key that is absent, which differs from a key holding an unknown text.
    std::optional<const char *> stored;
    ThemeModeNotifier::Mode mode;
};

class ThemeModeLoad : public Theme, public ::testing::WithParamInterface<StoredMode>
{
};
} // namespace

TEST_P(ThemeModeLoad, ReadsOnlyTheExactTexts)
{
    // Start away from the expected value, so the load must publish it.
    zuvo::waitFor(ThemeModeNotifier::instance()->setMode(
        GetParam().mode == ThemeModeNotifier::Dark ? ThemeModeNotifier::Light : ThemeModeNotifier::Dark));
    // The setMode() above has also written the key, so it must go; otherwise the nullopt case
    // would read that text back.
    prefs().remove(QLatin1String(ThemeModeNotifier::kPreferenceKey));
    if (GetParam().stored)
        prefs().setValue(QLatin1String(ThemeModeNotifier::kPreferenceKey),
                         QString::fromLatin1(*GetParam().stored));
    zuvo::waitFor(ThemeModeNotifier::instance()->load());
    EXPECT_EQ(ThemeModeNotifier::instance()->mode(), GetParam().mode);
}

// The match is exact: "Dark" with a capital and the unknown "sepia" both fall back to System, just
// as an absent key does.
INSTANTIATE_TEST_SUITE_P(Texts, ThemeModeLoad,
                         ::testing::Values(StoredMode{std::nullopt, ThemeModeNotifier::System},
                                           StoredMode{"light", ThemeModeNotifier::Light},
                                           StoredMode{"dark", ThemeModeNotifier::Dark},
                                           StoredMode{"Dark", ThemeModeNotifier::System},
                                           StoredMode{"system", ThemeModeNotifier::System},
                                           StoredMode{"sepia", ThemeModeNotifier::System}));

TEST_F(Theme, SetModePublishesAndStoresButLeavesTheBrightnessToTheNextBuild)
{
    auto *notifier = ThemeModeNotifier::instance();
    // The spy is attached after the fixture's reset, so it counts the change made by setMode() and
    // nothing earlier.
    QSignalSpy changed(notifier, &ValueNotifierBase::changed);
    zuvo::waitFor(notifier->setMode(ThemeModeNotifier::Dark));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(notifier->variantValue(), QVariant(int(ThemeModeNotifier::Dark)));
    EXPECT_EQ(prefs().text(QLatin1String(ThemeModeNotifier::kPreferenceKey)), QStringLiteral("dark"));

    // A token read before the theme in force is recorded still gives its light value.
    EXPECT_EQ(AppColors::background(), QColor::fromRgba(0xFFF7F8FA));
    AppBrightness::syncBrightness(true);
    EXPECT_EQ(AppColors::background(), QColor::fromRgba(0xFF121218));

    zuvo::waitFor(notifier->setMode(ThemeModeNotifier::System));
    EXPECT_EQ(prefs().text(QLatin1String(ThemeModeNotifier::kPreferenceKey)), QStringLiteral("system"));
}

TEST_F(Theme, AFailingStoreFailsTheLoadAndKeepsTheValues)
{
    // The failure flag is set before the store is handed over, because the move leaves this
    // pointer empty.
    auto store = std::make_unique<MemoryPreferencesStore>();
    store->failing = true;
    PreferencesStore::setInstance(std::move(store));
    // The error of the store comes out where the task is awaited, so waitFor() has to stand inside
    // the expectation.
    EXPECT_THROW(zuvo::waitFor(ThemeModeNotifier::instance()->load()), PreferencesError);
    EXPECT_THROW(zuvo::waitFor(FontScaleNotifier::instance()->load()), PreferencesError);
    ThemeModeNotifier::instance()->loadStored(); // logs, does not throw
    EXPECT_EQ(ThemeModeNotifier::instance()->mode(), ThemeModeNotifier::System);
    EXPECT_EQ(FontScaleNotifier::instance()->scale(), 1.0);
}

namespace {
// One stored number, or none, and the scale that a load must publish for it.
struct StoredScale
{
    std::optional<double> stored;
    double published;
};

class FontScaleLoad : public Theme, public ::testing::WithParamInterface<StoredScale>
{
};
} // namespace

TEST_P(FontScaleLoad, SnapsToAnOptionWithinAHundredth)
{
    // 0.5 is the expected result of no case, so a load that published nothing would leave it
    // standing and fail.
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(0.5));
    prefs().remove(QLatin1String(FontScaleNotifier::kPreferenceKey));
    if (GetParam().stored)
        prefs().setValue(QLatin1String(FontScaleNotifier::kPreferenceKey), *GetParam().stored);
    zuvo::waitFor(FontScaleNotifier::instance()->load());
    EXPECT_DOUBLE_EQ(FontScaleNotifier::instance()->scale(), GetParam().published);
}

// The distance must be below 0.01. 0.8401 is 0.0099 from 0.85 and snaps to it, while 1.31 is a
// full hundredth from 1.3 and gives the default 1.0. 1.2 lies 0.05 from 1.15 and also gives 1.0.
INSTANTIATE_TEST_SUITE_P(Scales, FontScaleLoad,
                         ::testing::Values(StoredScale{std::nullopt, 1.0}, StoredScale{1.151, 1.15},
                                           StoredScale{1.2, 1.0}, StoredScale{0.85, 0.85},
                                           StoredScale{0.8401, 0.85}, StoredScale{1.3, 1.3},
                                           StoredScale{1.31, 1.0}));

TEST_F(Theme, SetScaleStoresAnyValueThatTheNextLoadSnaps)
{
    auto *notifier = FontScaleNotifier::instance();
    // setScale() does not snap: 1.2 is published and stored as it is, and only the load below
    // turns it into 1.0.
    zuvo::waitFor(notifier->setScale(1.2));
    EXPECT_DOUBLE_EQ(notifier->scale(), 1.2);
    EXPECT_DOUBLE_EQ(prefs().number(QLatin1String(FontScaleNotifier::kPreferenceKey)), 1.2);
    zuvo::waitFor(notifier->load());
    EXPECT_DOUBLE_EQ(notifier->scale(), 1.0);

    QStringList labels;
    for (const FontScaleOption &o : fontScaleOptions())
        labels << QString::fromLatin1(o.label);
    EXPECT_EQ(labels, (QStringList{"Small", "Default", "Large", "Extra Large"}));
    // The list of variants keeps the order of the labels, so index 2 is "Large".
    EXPECT_EQ(FontScaleNotifier::optionList().at(2).toMap().value("scale").toDouble(), 1.15);
}

TEST_F(Theme, TokensTakeTheValueOfTheBrightness)
{
    // The token is kept as a function and not as a colour, so the same table can be evaluated
    // again after the brightness changes.
    struct Case
    {
        QColor (*token)();
        QRgb light, dark;
    };
    const Case cases[] = {{AppColors::surface, 0xFFFFFFFF, 0xFF1E1E2A},
                          {AppColors::textPrimary, 0xFF1A1A2E, 0xFFE8E8ED},
                          {AppColors::successBgSubtle, 0xFFF0FDF4, 0xFF0A2813},
                          {AppColors::infoBg, 0xFFDBEAFE, 0xFF1E3A8A},
                          {AppColors::iconBgPurple, 0xFFF5F3FF, 0xFF2D2150}};
    for (const Case &c : cases)
        EXPECT_EQ(c.token(), QColor::fromRgba(c.light));
    EXPECT_EQ(AppTypography::chartSectionTitle().color, QColor::fromRgba(0xFF4A4A5A));
    ASSERT_EQ(AppShadows::card().size(), 1);
    const Shadow card = AppShadows::card().first();
    // rgb() leaves the alpha out, so the shadow's tint and its strength are checked apart.
    EXPECT_EQ(card.color.rgb(), QColor(Qt::black).rgb());
    // QColor keeps alpha as an integer, so a fraction such as 0.04 need not come back exactly;
    // hence the tolerance.
    EXPECT_NEAR(card.color.alphaF(), 0.04, 0.001);
    EXPECT_EQ(card.offset, QPointF(0, 2));
    EXPECT_EQ(card.blur, 12);
    EXPECT_NEAR(AppShadows::pillActive().first().color.alphaF(), 0.08, 0.001);
    EXPECT_EQ(AppShadows::cardBorder(), std::nullopt);
    EXPECT_EQ(AppShadows::pillActive().first().blur, 4);

    // One switch of the brightness must give one signal, however many tokens change with it.
    QSignalSpy colours(AppColors::instance(), &AppColors::changed);
    AppBrightness::syncBrightness(true);
    EXPECT_EQ(colours.count(), 1);
    for (const Case &c : cases)
        EXPECT_EQ(c.token(), QColor::fromRgba(c.dark));
    EXPECT_EQ(AppTypography::chartSectionTitle().color, QColor::fromRgba(0xFFD0D0DA));
    EXPECT_EQ(AppTypography::pageTitle().color, QColor::fromRgba(0xFFE8E8ED));
    // In the dark look the lists are empty, so a caller must not take first() without looking; a
    // thin border marks the card there. In the light look it is the other way round.
    EXPECT_TRUE(AppShadows::card().isEmpty());
    EXPECT_TRUE(AppShadows::pillActive().isEmpty());
    EXPECT_EQ(AppShadows::cardBorder(), (Border{0.5, QColor::fromRgba(0xFF2C2C3A)}));
}

TEST_F(Theme, TypographyCarriesSizeWeightSpacingAndFigures)
{
    const TextStyle value = AppTypography::cardValue();
    EXPECT_EQ(value.size, 22);
    EXPECT_EQ(value.weight, 700);
    EXPECT_EQ(value.letterSpacing, -0.5);
    EXPECT_TRUE(value.tabular);
    // The size is handed to QFont in pixels, not points, so pointSize() would not give 22.
    EXPECT_EQ(value.font().pixelSize(), 22);
    EXPECT_EQ(value.font().weight(), QFont::Bold);
    const TextStyle label = AppTypography::cardLabel();
    EXPECT_EQ(label.color, QColor::fromRgba(0xFF6B7280));
    EXPECT_EQ(label.letterSpacing, 0.8);
    EXPECT_FALSE(label.tabular);
    EXPECT_EQ(AppTypography::itemSubtitle().weight, 400);
    EXPECT_TRUE(AppTypography::chartAxisLabel().tabular);
}

namespace {

// Every text colour of the theme on every surface it is drawn on reads at 4.5:1 or more (WCAG AA
// for body text), computed from the tokens in each brightness.
struct ContrastPair
{
    const char *text;
    // Functions again, because the parameters are built before any test has set its brightness.
    QColor (*fg)();
    const char *surface;
    QColor (*bg)();
    bool tinted; // the surface carries the selected tab's accent fill
};

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1, and green counts most.
double relativeLuminance(const QColor &c)
{
    // Turns a gamma-coded sRGB channel into linear light; small values lie on a straight line, the
    // others on a power curve.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Lays a translucent colour on an opaque one and gives an opaque result. Black at alpha 0.25 over
// white gives 0 x 0.25 + 1 x 0.75 = 0.75 in each channel. The alpha of the lower colour is
// ignored.
QColor over(const QColor &top, const QColor &below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter.
// Black and white give 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ThemeContrast : public ::testing::TestWithParam<std::tuple<ContrastPair, bool>>
{
protected:
    void TearDown() override { AppBrightness::set(AppBrightness::Light); }
};

TEST_P(ThemeContrast, TextReadsOnItsSurface)
{
    const auto &[pair, dark] = GetParam();
    AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
    // The tokens may be called only after the brightness is set, since they answer for the
    // brightness in force.
    QColor surface = pair.bg();
    if (pair.tinted)
        surface = over(AppColors::accentTint(), surface);
    // The luminance ignores alpha, so a tinted surface has to be blended into one opaque colour
    // before this point.
    const double ratio = contrast(pair.fg(), surface);
    EXPECT_GE(ratio, 4.5) << pair.text << " on " << pair.surface << (pair.tinted ? " (selected)" : "")
                          << (dark ? ", dark" : ", light") << ": " << ratio << ":1";
}

// The accent on the surface stands here twice, plain and under the tint, because the tint changes
// the colour behind the text and with it the ratio.
const ContrastPair kContrastPairs[] = {
    {"textPrimary", AppColors::textPrimary, "background", AppColors::background, false},
    {"textPrimary", AppColors::textPrimary, "surface", AppColors::surface, false},
    {"textSecondary", AppColors::textSecondary, "background", AppColors::background, false},
    {"textSecondary", AppColors::textSecondary, "surface", AppColors::surface, false},
    {"accent", AppColors::accent, "background", AppColors::background, false},
    {"accent", AppColors::accent, "surface", AppColors::surface, false},
    {"accent", AppColors::accent, "surface", AppColors::surface, true},
    {"successFg", AppColors::successFg, "successBg", AppColors::successBg, false},
    {"dangerFg", AppColors::dangerFg, "dangerBg", AppColors::dangerBg, false},
    {"dangerFg", AppColors::dangerFg, "surface", AppColors::surface, false},
    {"warningFg", AppColors::warningFg, "warningBg", AppColors::warningBg, false},
    {"infoFg", AppColors::infoFg, "infoBg", AppColors::infoBg, false},
};

// Twelve pairs in two brightnesses make 24 tests; false stands for light and true for dark.
INSTANTIATE_TEST_SUITE_P(Pairs, ThemeContrast,
                         ::testing::Combine(::testing::ValuesIn(kContrastPairs), ::testing::Bool()));

} // namespace
