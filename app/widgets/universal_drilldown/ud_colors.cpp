/*
 * Keeps one light or dark flag for the process and answers the kit's colours from it at the moment
 * of asking. The colour getters go through pick, which looks a role up in the palette with the
 * current flag, so no colour is stored here. sync changes the flag and emits changed, on which
 * bindings to the notifying properties read their colours again. text and font draw on one table
 * of type roles, so both give the same family, size and weight for a name.
 */
#include "widgets/universal_drilldown/ud_colors.h"

#include "platform/palette.h"
#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <QQmlEngine>

namespace zuvo {

namespace {

// Outside the class object because the static getters read it without an instance. It starts
// light, so a first sync(false) emits nothing.
bool g_dark = false;

QColor pick(Palette::Role role)
{
    return Palette::of(role, g_dark);
}

struct TextRole
{
    const char *name;
    int size;
    int weight;
    // A function rather than a colour, so the brightness is looked up at each use; a stored colour
    // would keep the one in force when the table was built.
    QColor (*color)();
    double lineHeight;
    bool mono;
};

const TextRole kRoles[] = {
    {"h1", 26, 800, &UdColors::textPrimary, 1.15, false},
    {"mobileH1", 20, 800, &UdColors::textPrimary, 1.2, false},
    {"h2", 20, 800, &UdColors::textPrimary, 0, false},
    {"body", 13, 400, &UdColors::textPrimary, 0, false},
    {"small", 12, 400, &UdColors::textSecondary, 0, false},
    {"xs", 11, 400, &UdColors::textTertiary, 0, false},
    {"xxs", 10, 400, &UdColors::textMuted, 0, false},
    {"mono", 13, 400, &UdColors::textPrimary, 0, true},
    {"monoXs", 12, 400, &UdColors::textPrimary, 0, true},
};

const TextRole &roleOf(const QString &name)
{
    for (const TextRole &r : kRoles)
        if (name == QLatin1String(r.name))
            return r;
    // Index 3 is "body". A role inserted above it in the table would change the fallback.
    return kRoles[3];
}

} // namespace

UdColors *UdColors::instance()
{
    // Made on first use and never deleted, so it outlives any QML engine.
    static UdColors *colors = new UdColors;
    return colors;
}

UdColors *UdColors::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine could delete the shared object on its own shutdown, while instance()
    // still hands out the pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void UdColors::sync(bool dark)
{
    if (g_dark == dark)
        return;
    // The flag is set before the signal, because bindings read the colours back while it is being
    // emitted.
    g_dark = dark;
    emit instance()->changed();
}

bool UdColors::isDark()
{
    return g_dark;
}

QColor UdColors::bgPage()
{
    return pick(Palette::Role::drilldownBgPage);
}
QColor UdColors::bgModal()
{
    return pick(Palette::Role::drilldownBgModal);
}
QColor UdColors::bgSoft()
{
    return pick(Palette::Role::drilldownBgSoft);
}
QColor UdColors::heroBg()
{
    return pick(Palette::Role::drilldownHeroBg);
}
QColor UdColors::bgPill()
{
    return pick(Palette::Role::drilldownBgPill);
}
QColor UdColors::border()
{
    return pick(Palette::Role::drilldownBorder);
}
QColor UdColors::borderSoft()
{
    return pick(Palette::Role::drilldownBorderSoft);
}
QColor UdColors::rowHover()
{
    return pick(Palette::Role::drilldownRowHover);
}
QColor UdColors::tableTotalBg()
{
    return pick(Palette::Role::drilldownTableTotalBg);
}
QColor UdColors::textPrimary()
{
    return pick(Palette::Role::drilldownTextPrimary);
}
QColor UdColors::textSecondary()
{
    return pick(Palette::Role::drilldownTextSecondary);
}
QColor UdColors::textTertiary()
{
    return pick(Palette::Role::drilldownTextTertiary);
}
QColor UdColors::textMuted()
{
    return pick(Palette::Role::drilldownTextMuted);
}
QColor UdColors::accent()
{
    return pick(Palette::Role::drilldownAccent);
}
QColor UdColors::accentSoft()
{
    return pick(Palette::Role::drilldownAccentSoft);
}
QColor UdColors::warningBg()
{
    return pick(Palette::Role::drilldownWarningBg);
}
QColor UdColors::warningBorder()
{
    return pick(Palette::Role::drilldownWarningBorder);
}
QColor UdColors::warningText()
{
    return pick(Palette::Role::drilldownWarningText);
}
QColor UdColors::fyPillBorder()
{
    return pick(Palette::Role::drilldownFyPillBorder);
}
QColor UdColors::errorIcon()
{
    return pick(Palette::Role::drilldownErrorIcon);
}
QColor UdColors::handleDark()
{
    return pick(Palette::Role::drilldownHandleDark);
}

QColor UdColors::barrier()
{
    return pick(Palette::Role::drilldownBarrier);
}

QString UdColors::labelFamily()
{
    return drilldown::labelFamily();
}

QString UdColors::figureFamily()
{
    return drilldown::figureFamily();
}

QVariantMap UdColors::text(const QString &role) const
{
    // The map is a snapshot: its colour is resolved now, and a later sync does not alter a map
    // already handed out.
    const TextRole &r = roleOf(role);
    return {{QStringLiteral("family"), r.mono ? figureFamily() : labelFamily()},
            {QStringLiteral("pixelSize"), r.size},
            {QStringLiteral("weight"), r.weight},
            {QStringLiteral("color"), r.color()},
            {QStringLiteral("lineHeight"), r.lineHeight},
            {QStringLiteral("mono"), r.mono}};
}

QFont UdColors::font(const QString &role)
{
    const TextRole &r = roleOf(role);
    QFont f(r.mono ? figureFamily() : labelFamily());
    f.setPixelSize(r.size);
    // The table's weights are on Qt 6's own scale, where 400 is normal and 800 extra bold, so they
    // convert directly.
    f.setWeight(QFont::Weight(r.weight));
    // If the figure family is not installed, the hint steers Qt to another fixed-width font, which
    // keeps digits aligned.
    if (r.mono)
        f.setStyleHint(QFont::Monospace);
    return f;
}

bool UdColors::isFyPill(const QString &text)
{
    // The space is part of the prefix and case counts: "FY 2024-25" matches, "FYI" and "fy 2024"
    // do not.
    return text.startsWith(QLatin1String("FY "));
}

} // namespace zuvo
