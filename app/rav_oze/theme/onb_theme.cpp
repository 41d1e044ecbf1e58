#include "rav_oze/theme/onb_theme.h"

#include "platform/app_brightness.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

OnbTheme make(bool dark, const char *page, const char *card, const char *fill, const char *border,
              const char *track, const char *dangerTrack, const char *ink, const char *muted,
              const char *accent, const char *danger)
{
    return {dark,
            QColor(QLatin1String(page)),
            QColor(QLatin1String(card)),
            QColor(QLatin1String(fill)),
            QColor(QLatin1String(border)),
            QColor(QLatin1String(track)),
            QColor(QLatin1String(dangerTrack)),
            QColor(QLatin1String(ink)),
            QColor(QLatin1String(muted)),
            QColor(QLatin1String(accent)),
            QColor(QLatin1String(danger))};
}

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kRed(0xEF, 0x44, 0x44);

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
    static const OnbTheme theme = make(false, "#F7F8FA", "#FFFFFF", "#F3F4F6", "#E5E7EB", "#F3F4F6",
                                       "#FEE2E2", "#1A1A2E", "#6B7280", "#1A6FD8", "#991B1B");
    return theme;
}

const OnbTheme &OnbTheme::darkTheme()
{
    static const OnbTheme theme = make(true, "#121218", "#1E1E2A", "#252535", "#2C2C3A", "#252535", "#4D1F1F",
                                       "#E8E8ED", "#8A8A9A", "#93C5FD", "#FCA5A5");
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
        return kGreen;
    case RavOzeFamily::expense:
        return kRed;
    case RavOzeFamily::stock:
        return QColor(0x8B, 0x5C, 0xF6);
    case RavOzeFamily::neutral:
        break;
    }
    return QColor(0x4B, 0x55, 0x63);
}

QColor OnbTheme::lightShade(RavOzeFamily family)
{
    switch (family) {
    case RavOzeFamily::income:
        return QColor(0x86, 0xEF, 0xAC);
    case RavOzeFamily::expense:
        return QColor(0xFC, 0xA5, 0xA5);
    case RavOzeFamily::stock:
        return QColor(0xC4, 0xB5, 0xFD);
    case RavOzeFamily::neutral:
        break;
    }
    return QColor(0xD1, 0xD5, 0xDB);
}

QColor OnbTheme::shade(RavOzeFamily family, int i, int n)
{
    const QColor from = base(family);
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
    if (std::isnan(change))
        return kRed;
    if (change == 0)
        return base(OnbFamily::neutral);
    const bool up = change > 0;
    return (family == OnbFamily::expense ? !up : up) ? kGreen : kRed;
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
