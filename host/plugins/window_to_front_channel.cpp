/*
 * Restores and raises the window, then answers whether there was one. QPointer turns null when the
 * widget is destroyed, so a later call answers false instead of touching a dead object.
 */
#include "plugins/window_to_front_channel.h"

namespace zuvo::host {

WindowToFrontChannel::WindowToFrontChannel(const QString &name, QObject *registry, QWidget *window)
    : MethodChannel(name, registry), m_window(window)
{
}

void WindowToFrontChannel::handle(quint64 id, const QString &method, const QVariantMap &)
{
    if (method != QLatin1String("activate")) {
        unknownMethod(id, method);
        return;
    }
    if (m_window) {
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }
    respond(id, m_window != nullptr);
}

} // namespace zuvo::host
