#pragma once
// The app's one table of colours (palette_roles.h): each role's value in the light and in the dark
// look. AppColors hands the two sets to QML; AppColors, the decks' theme and the drill-down kit read
// their own roles from here by name.

#include "platform/app_brightness.h"
#include "platform/palette_roles.h"

#include <QColor>
#include <vector>

namespace zuvo {

class Palette
{
public:
    enum class Role
    {
#define ZUVO_PALETTE_ROLE(name, light, dark) name,
        ZUVO_PALETTE_ROLES(ZUVO_PALETTE_ROLE)
#undef ZUVO_PALETTE_ROLE
    };

    struct Entry
    {
        const char *name;
        QColor light;
        QColor dark;
    };

    // Every role in the table's order.
    static const std::vector<Entry> &entries()
    {
        static const std::vector<Entry> table = {
#define ZUVO_PALETTE_ENTRY(name, light, dark) {#name, light, dark},
            ZUVO_PALETTE_ROLES(ZUVO_PALETTE_ENTRY)
#undef ZUVO_PALETTE_ENTRY
        };
        return table;
    }
    static QColor light(Role role)
    {
        return entries()[size_t(role)].light;
    }
    static QColor dark(Role role)
    {
        return entries()[size_t(role)].dark;
    }
    static QColor of(Role role, bool dark)
    {
        return dark ? Palette::dark(role) : light(role);
    }
    // The role's colour in the application brightness in force.
    static QColor current(Role role)
    {
        return of(role, AppBrightness::isDark());
    }

private:
    static QColor argb(QRgb value)
    {
        return QColor::fromRgba(value);
    }
    // As QML's Qt.rgba() makes it, so a colour written that way keeps its exact value.
    static QColor rgbaF(float r, float g, float b, float a)
    {
        return QColor::fromRgbF(r, g, b, a);
    }
};

} // namespace zuvo
