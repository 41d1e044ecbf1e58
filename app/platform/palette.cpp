#include "platform/palette.h"

#include "platform/app_brightness.h"

namespace zuvo {

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// As QML's Qt.rgba() makes it, so a colour written that way keeps its exact value.
QColor rgbaF(float r, float g, float b, float a)
{
    return QColor::fromRgbF(r, g, b, a);
}

} // namespace

const std::vector<Palette::Entry> &Palette::entries()
{
    static const std::vector<Entry> table = {
#define ZUVO_PALETTE_ENTRY(name, light, dark) {#name, light, dark},
        ZUVO_PALETTE_ROLES(ZUVO_PALETTE_ENTRY)
#undef ZUVO_PALETTE_ENTRY
    };
    return table;
}

QColor Palette::light(Role role)
{
    return entries()[size_t(role)].light;
}

QColor Palette::dark(Role role)
{
    return entries()[size_t(role)].dark;
}

QColor Palette::of(Role role, bool dark)
{
    return dark ? Palette::dark(role) : light(role);
}

QColor Palette::current(Role role)
{
    return of(role, AppBrightness::isDark());
}

} // namespace zuvo
