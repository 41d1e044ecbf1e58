#pragma once
// The app's one table of colours (palette_roles.h): each role's value in the light and in the dark
// look. AppColors hands the two sets to QML; AppColors, the decks' theme and the drill-down kit read
// their own roles from here by name.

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
    static const std::vector<Entry> &entries();
    static QColor light(Role role);
    static QColor dark(Role role);
    static QColor of(Role role, bool dark);
    // The role's colour in the application brightness in force.
    static QColor current(Role role);
};

} // namespace zuvo
