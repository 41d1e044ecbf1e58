/*
 * Builds each text style afresh from fixed numbers and the colour of the current brightness, so a
 * returned style is a snapshot. The singleton exists to give QML a changed() signal; the static
 * getters work without it.
 */
#include "screens/theme/app_typography.h"

#include "platform/app_brightness.h"
#include "platform/palette.h"
#include "screens/theme/app_colors.h"
#include "screens/theme/font_scale_notifier.h"

#include <QQmlEngine>

namespace zuvo {

namespace {
// The last two arguments go by position: a style that wants tabular but no spacing must still pass
// 0, as cardUnit() does.
TextStyle style(double size, int weight, QColor color, double letterSpacing = 0, bool tabular = false)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.color = std::move(color);
    s.letterSpacing = letterSpacing;
    s.tabular = tabular;
    return s;
}
} // namespace

AppTypography::AppTypography()
{
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &AppTypography::changed);
    // A font scale change leaves through the same signal as a brightness change. The sizes
    // returned below are unscaled numbers in both cases.
    connect(FontScaleNotifier::instance(), &FontScaleNotifier::changed, this, &AppTypography::changed);
}

AppTypography *AppTypography::instance()
{
    static AppTypography *single = new AppTypography;
    return single;
}

AppTypography *AppTypography::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the engine from deleting the shared object that instance() goes on returning.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

TextStyle AppTypography::pageTitle()
{
    return style(18, 700, AppColors::textPrimary());
}

TextStyle AppTypography::cardTitle()
{
    return style(15, 700, AppColors::textPrimary());
}

// The only style with negative spacing, which draws its large characters closer together;
// cardLabel() spreads its small ones by 0.8.
TextStyle AppTypography::cardValue()
{
    return style(22, 700, AppColors::textPrimary(), -0.5, true);
}

TextStyle AppTypography::cardLabel()
{
    return style(11, 600, AppColors::textSecondary(), 0.8);
}

TextStyle AppTypography::cardUnit()
{
    return style(13, 500, AppColors::textSecondary(), 0, true);
}

TextStyle AppTypography::itemTitle()
{
    return style(14, 600, AppColors::textPrimary());
}

TextStyle AppTypography::itemSubtitle()
{
    return style(12, 400, AppColors::textSecondary());
}

TextStyle AppTypography::pillInactive()
{
    return style(12, 500, AppColors::textSecondary());
}

TextStyle AppTypography::chartAxisLabel()
{
    return style(10, 500, AppColors::textSecondary(), 0, true);
}

TextStyle AppTypography::chartLegendLabel()
{
    return style(11, 400, AppColors::textSecondary());
}

TextStyle AppTypography::chartLegendValue()
{
    return style(12, 600, AppColors::textPrimary(), 0, true);
}

// Its colour comes straight from the palette, as AppColors has no named token for this role.
TextStyle AppTypography::chartSectionTitle()
{
    return style(13, 600, Palette::current(Palette::Role::chartLabel), 0.5);
}

} // namespace zuvo
