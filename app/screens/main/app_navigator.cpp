/*
 * Turns navigation calls into signals that the root application carries out, and keeps what that
 * application reports back: the current route and the stack depth. It holds no screens itself. A
 * caller that must wait for a screen uses pushUntilClosed, which is released by the screenClosed
 * signal that pop emits.
 */
#include "screens/main/app_navigator.h"

#include "utils/log.h"

#include <QCoroSignal>
#include <QJSEngine>

namespace zuvo {

// Read once at construction: exactly "phone" selects the phone face, and an unset or different
// value the desktop one.
AppNavigator::AppNavigator(QObject *parent)
    : QObject(parent), m_phoneFace(qEnvironmentVariable("ZUVO_FACE") == QLatin1String("phone"))
{
}

AppNavigator *AppNavigator::instance()
{
    static auto *navigator = new AppNavigator;
    return navigator;
}

AppNavigator *AppNavigator::create(QQmlEngine *, QJSEngine *)
{
    // C++ callers share this object, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppNavigator::replace(const QString &route, const QVariantMap &properties)
{
    emit replaceRequested(route, properties);
}

void AppNavigator::push(const QString &route, const QVariantMap &properties)
{
    emit pushRequested(route, properties);
}

QCoro::Task<> AppNavigator::pushUntilClosed(QString route, QVariantMap properties)
{
    push(route, properties);
    // The wait ends at the next screenClosed; the result it carries is dropped.
    co_await qCoro(this, &AppNavigator::screenClosed);
}

void AppNavigator::replaceTop(const QString &route, const QVariantMap &properties)
{
    emit replaceTopRequested(route, properties);
}

void AppNavigator::pop(const QVariant &result)
{
    // The removal is asked for first, so directly connected listeners have handled it before the
    // result is announced.
    emit popRequested();
    emit screenClosed(result);
}

void AppNavigator::setDepth(int depth)
{
    if (m_depth == depth)
        return;
    m_depth = depth;
    emit depthChanged();
}

void AppNavigator::setCurrentRoute(const QString &route)
{
    if (m_currentRoute == route)
        return;
    // Stored before the signal, so a handler that reads currentRoute gets the new one.
    m_currentRoute = route;
    // The screen a user sees now, which is what someone reading the log (or a script taking a
    // picture of the window) waits for.
    log::line(QStringLiteral("[SCREEN] ") + route);
    emit currentRouteChanged();
}

void AppNavigator::recordPlaceholder(const QString &route, const QVariantMap &arguments)
{
    m_placeholders.append(
        QVariantMap{{QStringLiteral("route"), route}, {QStringLiteral("arguments"), arguments}});
}

} // namespace zuvo
