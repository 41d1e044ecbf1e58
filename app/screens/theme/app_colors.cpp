/*
 * Serves the palette to C++ and QML in two ways: named tokens that look up the current colour on
 * each call, and two property maps, light and dark, that hold every palette entry by name. The
 * maps are filled once and keep their values; a brightness change only alters which of them
 * currentSet() returns. AppBrightness::changed is passed on as changed(), which makes QML bindings
 * read again.
 */
#include "screens/theme/app_colors.h"

#include "platform/app_brightness.h"
#include "platform/palette.h"

#include <QQmlEngine>
#include <QQmlPropertyMap>

namespace zuvo {

namespace {
QQmlPropertyMap *makeSet(bool dark, QObject *parent)
{
    auto *set = new QQmlPropertyMap(parent);
    // Handed to QML by of(): the engine must never take it for its own.
    QJSEngine::setObjectOwnership(set, QJSEngine::CppOwnership);
    // The entry's name becomes the property name, so QML reads a role as a plain property of the
    // set.
    for (const Palette::Entry &entry : Palette::entries())
        set->insert(QString::fromLatin1(entry.name), dark ? entry.dark : entry.light);
    return set;
}
} // namespace

// Both maps are children of this object and live as long as it does, which is why the light and
// dark properties can be CONSTANT.
AppColors::AppColors() : m_light(makeSet(false, this)), m_dark(makeSet(true, this))
{
    connect(AppBrightness::instance(), &AppBrightness::changed, this, &AppColors::changed);
}

AppColors *AppColors::instance()
{
    // Made on first use and never deleted, so pointers to it and its sets stay valid until the
    // program ends.
    static AppColors *single = new AppColors;
    return single;
}

AppColors *AppColors::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine would otherwise own what create() returns and delete it with itself, while
    // instance() went on returning the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

// Like the tokens below, this is static and looks the colour up at the call: a QColor that C++
// code stores does not follow a later brightness change.
QColor AppColors::background()
{
    return Palette::current(Palette::Role::background);
}

QColor AppColors::surface()
{
    return Palette::current(Palette::Role::surface);
}

QColor AppColors::textPrimary()
{
    return Palette::current(Palette::Role::textPrimary);
}

QColor AppColors::textSecondary()
{
    return Palette::current(Palette::Role::textSecondary);
}

QColor AppColors::divider()
{
    return Palette::current(Palette::Role::divider);
}

QColor AppColors::chartGrid()
{
    return Palette::current(Palette::Role::chartGrid);
}

QColor AppColors::pillBg()
{
    return Palette::current(Palette::Role::pillBg);
}

QColor AppColors::successFg()
{
    return Palette::current(Palette::Role::successFg);
}

QColor AppColors::successBg()
{
    return Palette::current(Palette::Role::successBg);
}

QColor AppColors::successBgSubtle()
{
    return Palette::current(Palette::Role::successBgSubtle);
}

QColor AppColors::dangerFg()
{
    return Palette::current(Palette::Role::dangerFg);
}

QColor AppColors::dangerBg()
{
    return Palette::current(Palette::Role::dangerBg);
}

QColor AppColors::warningFg()
{
    return Palette::current(Palette::Role::warningFg);
}

QColor AppColors::warningBg()
{
    return Palette::current(Palette::Role::warningBg);
}

QColor AppColors::infoFg()
{
    return Palette::current(Palette::Role::infoFg);
}

QColor AppColors::infoBg()
{
    return Palette::current(Palette::Role::infoBg);
}

QColor AppColors::iconBgBlue()
{
    return Palette::current(Palette::Role::iconBgBlue);
}

QColor AppColors::iconBgGreen()
{
    return Palette::current(Palette::Role::iconBgGreen);
}

QColor AppColors::iconBgAmber()
{
    return Palette::current(Palette::Role::iconBgAmber);
}

QColor AppColors::iconBgRed()
{
    return Palette::current(Palette::Role::iconBgRed);
}

QColor AppColors::iconBgPurple()
{
    return Palette::current(Palette::Role::iconBgPurple);
}

QColor AppColors::accent()
{
    return Palette::current(Palette::Role::accent);
}

QColor AppColors::accentTint()
{
    return Palette::current(Palette::Role::accentTint);
}

QObject *AppColors::lightSet() const
{
    return m_light;
}

QObject *AppColors::darkSet() const
{
    return m_dark;
}

// A different object after each brightness change, so a view should bind to it again and not keep
// the pointer.
QObject *AppColors::currentSet() const
{
    return of(AppBrightness::isDark());
}

// Being a call and not a property, it has no notify signal: a binding runs it again when its
// argument changes.
QObject *AppColors::of(bool dark) const
{
    return dark ? m_dark : m_light;
}

} // namespace zuvo
