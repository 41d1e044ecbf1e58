#pragma once
// What screen tests do with a loaded screen: collect the engine's QML warnings, ask whether an item
// of a name shows, and click the last visible one of a name as a user would.

#include "support/qml_harness.h"

#include <QStringList>

namespace zuvo::test {

// Appends every QML warning of the harness's engine to `warnings` while the harness lives.
void collectWarnings(QmlHarness &h, QStringList &warnings);
bool showsItem(const QmlHarness &h, const QString &objectName);
// A mouse click at the centre of the last visible item of the name; fails the test when none shows.
void clickItem(QmlHarness &h, const QString &objectName, int settleMs = 100);

} // namespace zuvo::test
