/*
 * Keeps one light-or-dark value for the whole process, shared by C++ and QML, and signals only
 * when a call really alters it.
 */
#include "platform/app_brightness.h"

#include <QQmlEngine>

namespace zuvo {

AppBrightness *AppBrightness::instance()
{
    static AppBrightness *single = new AppBrightness;
    return single;
}

AppBrightness *AppBrightness::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise take ownership of the object create() returns and delete it,
    // while C++ callers go on using the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppBrightness::set(Brightness brightness)
{
    AppBrightness *self = instance();
    if (self->m_brightness == brightness)
        return;
    self->m_brightness = brightness;
    emit self->changed();
}

} // namespace zuvo
