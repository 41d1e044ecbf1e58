#pragma once
// The whole application on the desktop shell for screen tests: the splash is held by a fixed clock
// (installed by the caller), the shell replaces it, and a card's tap is followed to the stand-in
// page it opens.

#include "support/qml_harness.h"

#include <QString>
#include <QVariantMap>
#include <functional>

namespace zuvo::test {

// Settles until `done` holds, for at most about three seconds; whether it held.
bool settleUntil(QmlHarness &h, const std::function<bool()> &done);

// Loads the application and shows the desktop shell; whether it is on screen.
bool openDesktopShell(QmlHarness &h);

// Taps the item named `item`, expects the stand-in page for `route` with `arguments` on top, and
// closes it again.
void expectOpens(QmlHarness &h, const QString &item, const QString &route, const QVariantMap &arguments = {});
// The same for a route that is a built screen: tapping the item shows the screen named `screen`.
void expectOpensScreen(QmlHarness &h, const QString &item, const QString &route, const QString &screen);

} // namespace zuvo::test
