/*
 * Supplies the decks' colours and text styles in two layers. Surface and ink colours come from one
 * of two shared themes, chosen by AppBrightness each time of() is called; family colours are read
 * from the light palette whatever the look. Calls with an OnbFamily are mapped to RavOzeFamily and
 * share its code. The text styles read of() when they are made, so one that is kept does not
 * follow a later change of look.
 */
#include "rav_oze/theme/onb_theme.h"

#include "platform/app_brightness.h"
#include "platform/palette.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// The values are matched to OnbTheme's fields by position, so the order here must follow the
// declaration there: all but the first are colours, and a swap would still compile.
OnbTheme make(bool dark)
{
    using R = Palette::Role;
    const auto c = [dark](R role) { return Palette::of(role, dark); };
    return {dark,
            c(R::deckPage),
            c(R::deckCard),
            c(R::deckFill),
            c(R::deckBorder),
            c(R::deckTrack),
            c(R::deckDangerTrack),
            c(R::deckInk),
            c(R::deckMuted),
            c(R::deckAccent),
            c(R::deckDanger)};
}

RavOzeFamily answerFamily(OnbFamily family)
{
    switch (family) {
    case OnbFamily::income:
        return RavOzeFamily::income;
    case OnbFamily::expense:
        return RavOzeFamily::expense;
    case OnbFamily::neutral:
        break;
    }
    return RavOzeFamily::neutral;
}

} // namespace

const OnbTheme &OnbTheme::light()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference; the palette is not read again for this theme.
    static const OnbTheme theme = make(false);
    return theme;
}

const OnbTheme &OnbTheme::darkTheme()
{
    static const OnbTheme theme = make(true);
    return theme;
}

const OnbTheme &OnbTheme::of()
{
    return AppBrightness::isDark() ? darkTheme() : light();
}

QColor OnbTheme::base(OnbFamily family)
{
    return base(answerFamily(family));
}

QColor OnbTheme::lightShade(OnbFamily family)
{
    return lightShade(answerFamily(family));
}

QColor OnbTheme::shade(OnbFamily family, int i, int n)
{
    return shade(answerFamily(family), i, n);
}

QColor OnbTheme::base(RavOzeFamily family)
{
    switch (family) {
    case RavOzeFamily::income:
        return Palette::light(Palette::Role::deckIncome);
    case RavOzeFamily::expense:
        return Palette::light(Palette::Role::deckExpense);
    case RavOzeFamily::stock:
        return Palette::light(Palette::Role::deckStock);
    case RavOzeFamily::neutral:
        break;
    }
    return Palette::light(Palette::Role::deckNeutral);
}

QColor OnbTheme::lightShade(RavOzeFamily family)
{
    switch (family) {
    case RavOzeFamily::income:
        return Palette::light(Palette::Role::deckIncomeLight);
    case RavOzeFamily::expense:
        return Palette::light(Palette::Role::deckExpenseLight);
    case RavOzeFamily::stock:
        return Palette::light(Palette::Role::deckStockLight);
    case RavOzeFamily::neutral:
        break;
    }
    return Palette::light(Palette::Role::deckNeutralLight);
}

QColor OnbTheme::shade(RavOzeFamily family, int i, int n)
{
    const QColor from = base(family);
    // Leaves before the division by n - 1, which would be zero for a single step. With n = 5, i =
    // 1 gives t = 0.25 and i = 4 the full light shade; an i beyond the run is clamped to an end.
    if (n <= 1)
        return from;
    const double t = std::clamp(double(i) / double(n - 1), 0.0, 1.0);
    const QColor to = lightShade(family);
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QColor OnbTheme::deltaColor(OnbFamily family, double change)
{
    // Must come first: NaN is neither equal to nor greater than 0, so for expenses it would pass
    // below as a fall and turn green.
    if (std::isnan(change))
        return Palette::light(Palette::Role::deckExpense);
    if (change == 0)
        return base(OnbFamily::neutral);
    const bool up = change > 0;
    // For expenses the direction is flipped: a change of -5 gives up = false and so green, while
    // the same -5 for income is red. Neutral is judged like income.
    return (family == OnbFamily::expense ? !up : up) ? Palette::light(Palette::Role::deckIncome)
                                                     : Palette::light(Palette::Role::deckExpense);
}

OnbTextStyle OnbText::_s(int weight, QColor color, double size, std::optional<double> height,
                         std::optional<double> letterSpacing, bool tabular)
{
    return {weight, std::move(color), size, height, letterSpacing, tabular};
}

OnbTextStyle OnbText::title(std::optional<double> size)
{
    return _s(800, OnbTheme::of().ink, size.value_or(17));
}

OnbTextStyle OnbText::caption(std::optional<QColor> color)
{
    return _s(400, color.value_or(OnbTheme::of().muted), 12.5, 1.4);
}

OnbTextStyle OnbText::label()
{
    return _s(400, OnbTheme::of().muted, 12.5);
}

OnbTextStyle OnbText::labelStrong()
{
    return _s(700, OnbTheme::of().ink, 12.5);
}

OnbTextStyle OnbText::kicker(std::optional<QColor> color)
{
    // The line height is left unset; the 1.2 is letter spacing in pixels.
    return _s(800, color.value_or(OnbTheme::of().muted), 11, std::nullopt, 1.2);
}

OnbTextStyle OnbText::metric(std::optional<double> size, std::optional<QColor> color)
{
    return _s(800, color.value_or(OnbTheme::of().ink), size.value_or(14.5), std::nullopt, std::nullopt, true);
}

OnbTextStyle OnbText::hero(double size)
{
    return _s(800, OnbTheme::of().ink, size, 1.05, std::nullopt, true);
}

OnbTextStyle OnbText::detail()
{
    return _s(400, OnbTheme::of().muted, 11, 1.3);
}

OnbTextStyle OnbText::rowName()
{
    return _s(600, OnbTheme::of().ink, 14.5);
}

OnbTextStyle OnbText::axis()
{
    return _s(400, OnbTheme::of().muted, 9.5);
}

OnbTextStyle OnbText::chip(bool selected, std::optional<QColor> color)
{
    return _s(selected ? 700 : 500, color.value_or(OnbTheme::of().ink), 12.5);
}

OnbTextStyle OnbText::chartMeta(bool selected)
{
    const OnbTheme &t = OnbTheme::of();
    return _s(selected ? 600 : 500, selected ? t.ink : t.muted, 10, 1.2);
}

} // namespace zuvo
