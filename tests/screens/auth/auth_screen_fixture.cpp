/*
 * Runs the whole application offscreen and lets a test act on it as a user would. A test starts
 * the pool when it needs accounts, then the backend when it needs workspaces, and after that opens
 * a route, which loads the root application, waits for the splash to leave and puts that route
 * alone on the root stack. Lookups then start from the screen on top of that stack, and typing and
 * clicking send real key and mouse events. Timers run on a fake clock, so waits have to advance
 * it; real time alone would leave them pending.
 */
#include "auth_screen_fixture.h"

#include "database/database_helper.h"
#include "platform/app_brightness.h"
#include "screens/main/app_navigator.h"
#include "services/auth/auth_service.h"
#include "support/fast_animations.h"
#include "support/posted_events.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/snack_bar_queue.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QUuid>

namespace zuvo::test {

namespace {
// Depth-first search through the visual children, the starting item included. It reaches items
// that QML placed under another item without making that item their QObject parent.
QObject *walk(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QObject *found = walk(child, name))
            return found;
    return nullptr;
}
} // namespace

// Suits Latin-1 text: QChar::toLatin1 gives 0 for any other character, so no usable key would be
// pressed for it.
void typeKeys(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void AuthScreenTest::SetUp()
{
    // The fixture keeps a plain pointer to the installed clock and does not own it.
    clock = &installFakeClock();
    AppBrightness::set(AppBrightness::Light);
    AuthService::resetForTest();
    plugins = std::make_unique<FakePluginRegistry>();
    snacks = std::make_unique<SnackRecorder>();
}

void AuthScreenTest::TearDown()
{
    h.load("import QtQuick\nItem {}"); // the screens go before the stand-ins
    snacks.reset();
    // The backend was started with the pool's address, so it goes before the pool that it refers
    // to.
    backend.reset();
    pool.reset();
    plugins.reset();
    AuthService::resetForTest();
    AppBrightness::set(AppBrightness::Light);
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
}

// The caller's options follow the shared key arguments. The app is pointed at the pool before
// AuthService::init runs, and the assertion stops both steps when the process is not running.
void AuthScreenTest::startPool(QStringList arguments)
{
    pool = std::make_unique<UserPoolProcess>(UserPoolProcess::sharedKeyArguments() + arguments);
    ASSERT_TRUE(pool->running());
    pool->useForApp();
    AuthService::init();
}

void AuthScreenTest::startBackend()
{
    // GTEST_SKIP returns from this function and not from the test, so a caller has to check
    // IsSkipped() and return by itself.
    if (pgDsn().isEmpty())
        GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
    ASSERT_TRUE(pool) << "start the pool first";
    backend = std::make_unique<BackendProcess>(pool->baseUrl());
    ASSERT_TRUE(backend->running());
    backend->useForApp();
}

QString AuthScreenTest::uniqueEmail(const char *local)
{
    return QStringLiteral("%1-%2@firm.example")
        .arg(QLatin1String(local), QUuid::createUuid().toString(QUuid::Id128).left(10));
}

void AuthScreenTest::open(const QString &route, const QVariantMap &properties)
{
    {
        // The splash's hand-over and the route's replace are page transitions; what a test checks
        // starts once the route shows.
        const FastAnimations fast;
        ASSERT_NE(h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                         "Item { MyApp { anchors.fill: parent } }"),
                  nullptr);
        QQuickWindow *window = h.root()->window();
        window->resize(1280, 1400); // every part of the tallest screen within reach of a click
        h.root()->setSize(window->size());
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // The splash decides first, so its decision cannot replace the route afterwards.
        until(
            [&] {
                const QString shown = topName();
                return !shown.isEmpty() && shown != QStringLiteral("splashScreen");
            },
            "the splash to hand over");
        // A replace, not a push, so the route stands alone with nothing beneath it to go back to.
        AppNavigator::instance()->replace(route, properties);
        // Relies on a naming rule: the route "login" has a screen whose objectName is
        // "loginScreen". A route whose screen is named otherwise would wait here in vain.
        until([&] { return topName() == route + QStringLiteral("Screen"); }, "the route");
    }
    settle();
}

QQuickItem *AuthScreenTest::top() const
{
    // Mid-transition the new screen is still sliding in: a click would land beside its controls.
    QQuickItem *stack = h.item(QStringLiteral("rootStack"));
    // Null while a transition runs, which passes on to topName as an empty string and to find as
    // no object. Callers therefore wait for a screen with until before they use it.
    if (!stack || stack->property("busy").toBool())
        return nullptr;
    // The stack holds a wrapper, and the screen itself is the wrapper's screenItem.
    auto *scope = stack->property("currentItem").value<QQuickItem *>();
    return scope ? scope->property("screenItem").value<QQuickItem *>() : nullptr;
}

QString AuthScreenTest::topName() const
{
    QQuickItem *screen = top();
    return screen ? screen->objectName() : QString();
}

int AuthScreenTest::depth() const
{
    QQuickItem *stack = h.item(QStringLiteral("rootStack"));
    return stack ? stack->property("depth").toInt() : 0;
}

QObject *AuthScreenTest::find(const QString &objectName, bool anywhere) const
{
    if (anywhere)
        return h.find(objectName);
    QQuickItem *screen = top();
    if (!screen)
        return nullptr;
    // Two trees are searched. findChild follows QObject ownership and so reaches objects that are
    // not items, such as dialogs; walk then covers items that hang in the screen only visually.
    if (QObject *child = screen->findChild<QObject *>(objectName))
        return child;
    return walk(screen, objectName);
}

QQuickItem *AuthScreenTest::item(const QString &objectName, bool anywhere) const
{
    return qobject_cast<QQuickItem *>(find(objectName, anywhere));
}

void AuthScreenTest::until(const std::function<bool()> &done, const char *what)
{
    // Well short of the test's own time limit, so a wait in vain names what it waited for.
    QDeadlineTimer deadline(std::chrono::seconds(30));
    try {
        // The pump also ends when the real-time deadline passes, and an exception from it is
        // swallowed, because the check below decides the outcome. That check calls done once more,
        // so done must be repeatable.
        pumpWithFakeClock(
            *clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
    } catch (const std::exception &) {
    }
    if (!done())
        ADD_FAILURE() << "waited in vain for " << what;
}

// Each round is 50 ms of fake time: the default ten rounds let timers of up to 500 ms fire, and
// the two rounds after a click or typing cover 100 ms.
void AuthScreenTest::settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        clock->advance(std::chrono::milliseconds(50));
        runPostedEvents(); // what the timers the fake clock let go posted
    }
    h.waitForRest(); // the popups they moved, and the layout
}

void AuthScreenTest::type(const QString &field, const QString &text)
{
    QQuickItem *input = item(field + QStringLiteral("Input"));
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    QMetaObject::invokeMethod(input, "selectAll");
    // The first key typed replaces the selection. Empty text has no such key, so Delete clears the
    // old content instead.
    if (text.isEmpty())
        QTest::keyClick(input->window(), Qt::Key_Delete);
    else
        typeKeys(input->window(), text);
    settle(2);
}

void AuthScreenTest::click(const QString &objectName, bool anywhere)
{
    QQuickItem *target = item(objectName, anywhere);
    ASSERT_NE(target, nullptr) << objectName.toStdString();
    ASSERT_TRUE(target->isVisible()) << objectName.toStdString();
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, centre.toPoint());
    settle(2);
}

QString AuthScreenTest::fieldText(const QString &field) const
{
    QQuickItem *input = item(field + QStringLiteral("Input"), true);
    // The placeholder keeps an absent field apart from an empty one. The lookup covers the whole
    // application, so it also works while top() is null.
    return input ? input->property("text").toString() : QStringLiteral("<no field>");
}

bool AuthScreenTest::dialogOpen(const QString &objectName) const
{
    QObject *dialog = find(objectName);
    // On a Qt Quick popup, opened turns true when the enter transition has finished, so tests wait
    // for this instead of checking it once.
    return dialog && dialog->property("opened").toBool();
}

QString AuthScreenTest::dialogText(const QString &objectName) const
{
    QObject *dialog = find(objectName);
    return dialog ? dialog->property("text").toString() : QString();
}

} // namespace zuvo::test
