#pragma once
// The sign-in screens inside the real root application, over the user-pool stand-in (and the
// backend stand-in where workspaces matter), with a fake clock, the fake web-authentication
// plug-in and every snack bar recorded.

#include "support/backend_process.h"
#include "support/fake_clock.h"
#include "support/fake_plugins.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/userpool_process.h"
#include "utils/json.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zuvo::test {

// The password every screen test signs up and signs in with; the pool accepts it.
inline const QString kPassword = QStringLiteral("Ledger2024x");

// Key presses of each character into the window's focused item.
void typeKeys(QWindow *window, const QString &text);

class AuthScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A user pool with these options, for the app; fails the test when it does not start.
    void startPool(QStringList arguments = {});
    // The backend over the test cluster; skips the test without one.
    void startBackend();
    // A fresh address for this test.
    static QString uniqueEmail(const char *local);

    // The root application, showing `route` alone.
    void open(const QString &route, const QVariantMap &properties = {});
    // The screen on top of the root stack, and its objectName.
    QQuickItem *top() const;
    QString topName() const;
    int depth() const;
    // The named object inside the screen on top (dialogs included), or anywhere when `anywhere`.
    QObject *find(const QString &objectName, bool anywhere = false) const;
    QQuickItem *item(const QString &objectName, bool anywhere = false) const;

    // Runs the event loop and the fake clock until `done`, failing the test after a while.
    void until(const std::function<bool()> &done, const char *what);
    // Lets bindings, transitions and short waits settle.
    void settle(int rounds = 10);

    // Types into a field (an AuthField's objectName) the way a user does.
    void type(const QString &field, const QString &text);
    // A mouse click on the middle of the named item.
    void click(const QString &objectName, bool anywhere = false);
    // The text of an AuthField.
    QString fieldText(const QString &field) const;
    bool dialogOpen(const QString &objectName) const;
    QString dialogText(const QString &objectName) const;

    QmlHarness h{QmlHarness::Engine::Program};
    FakeClock *clock = nullptr;
    std::unique_ptr<SnackRecorder> snacks;
    std::unique_ptr<UserPoolProcess> pool;
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<FakePluginRegistry> plugins;
};

} // namespace zuvo::test
