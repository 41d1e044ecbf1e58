/*
 * Helpers that load QML snippets into a harness, drive items by object name and wait on a
 * condition, plus the sign-in fixture built on them. A test deriving from PoolPagesTest starts a
 * pool process first, through startPool, seedUser or signUp, and then loads its pages into the
 * harness. Input goes in by setting an item's text property or by a real mouse click, and results
 * are read back from the items or the form state. The auth service is reset on both sides of a
 * test.
 */
#include "onboarding_fixture.h"

#include "screens/onboarding/steps/verify_code_form_state.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "support/posted_events.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>
#include <QUuid>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

namespace zuvo::test {

// The body lands inside the root Item, so its handlers can write root.calls++ and a test can read
// the count back from the root object.
QByteArray kitDocument(const QByteArray &body)
{
    return "import QtQuick\nimport QtQuick.Controls.Material\nimport QtQuick.Layouts\nimport Zuvo\n"
           "import \"qrc:/Zuvo/screens/onboarding/onboarding_ui\"\n"
           "Item { id: root; width: 1000; height: 700; property int calls: 0\n" +
           body + "\n}";
}

void clickOn(QQuickItem *item)
{
    if (!item) {
        ADD_FAILURE() << "nothing to click: the item is not on the page";
        return;
    }
    // Layouts place their items when the window polishes them before a frame; until then a
    // freshly made row may still sit where another one is, and the click would land there.
    EXPECT_TRUE(QQuickTest::qWaitForPolish(item->window(), 30000)) << "the page never settled its layout";
    // The centre is mapped to scene coordinates because mouseClick is given the window, not the
    // item.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    zuvo::test::runPostedEvents(); // the click's handlers ran in the call: what they posted
}

bool settleUntil(QmlHarness &h, const std::function<bool()> &done, std::chrono::milliseconds ceiling)
{
    return waitUntil(done, ceiling);
}

// The second lookup decides the result, so a wait that runs out returns nullptr and records no
// failure itself.
QQuickItem *itemOnceMade(QmlHarness &h, const QString &name)
{
    settleUntil(h, [&] { return h.item(name) != nullptr; });
    return h.item(name);
}

void signInLocally(const QString &email)
{
    zuvo::waitFor(SecureStorage::saveToken(QStringLiteral("test-token")));
    zuvo::waitFor(
        SecureStorage::saveUser(QStringLiteral("{\"email\":\"%1\",\"username\":\"%1\"}").arg(email)));
}

QString textOf(const QmlHarness &h, const QString &name)
{
    QObject *item = h.find(name);
    return item ? item->property("text").toString() : QString();
}

QString wrongCode(const QString &real)
{
    return real == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

// With code "123456" the input first gets "12345", then "x1234569", of which the state keeps
// "123456". The last checks follow without settling, so verifying must start during the assignment
// itself.
void typeCodeWithAStrayLetter(QmlHarness &h, const VerifyCodeFormState &state, const QString &input,
                              const QString &submit, const QString &code)
{
    h.find(input)->setProperty("text", code.left(5));
    h.settle();
    EXPECT_FALSE(state.verifying()) << "five digits wait";
    EXPECT_FALSE(h.item(submit)->isEnabled());
    h.find(input)->setProperty("text", "x" + code + "9");
    EXPECT_EQ(state.code(), code) << "digits only, at most six";
    EXPECT_TRUE(state.verifying()) << "the sixth digit sends the code";
}

void expectRefusalEndings(QmlHarness &h, const VerifyCodeFormState &state, const QString &input,
                          const QString &wrong, const QStringList &endings)
{
    for (const QString &ending : endings) {
        h.find(input)->setProperty("text", wrong);
        // An error left from the previous round cannot end this wait early, since a full code
        // turns verifying on as soon as it is set. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_TRUE(settleUntil(h, [&] { return !state.verifying() && !state.error().isEmpty(); }));
        EXPECT_TRUE(state.error().endsWith(ending)) << state.error().toStdString();
        EXPECT_TRUE(state.code().isEmpty()) << "the boxes are empty again";
        EXPECT_EQ(h.find(input)->property("text").toString(), "");
    }
}

void PoolPagesTest::SetUp()
{
    AuthService::resetForTest();
}

void PoolPagesTest::TearDown()
{
    // Replacing the pages comes first because members are destroyed in reverse order: left to the
    // destructors, the pool, declared after the harness, would go while pages still used it.
    h.load("import QtQuick\nItem {}");
    pool.reset();
    AuthService::resetForTest();
}

QString PoolPagesTest::uniqueEmail(const char *local)
{
    return QStringLiteral("%1-%2@firm.example")
        .arg(QLatin1String(local), QUuid::createUuid().toString(QUuid::Id128).left(10));
}

// The app is pointed at the new process before the auth service is initialised. If the process is
// not running, the ASSERT returns from here alone, and the caller carries on without either step.
void PoolPagesTest::startPool(QStringList arguments)
{
    pool = std::make_unique<UserPoolProcess>(UserPoolProcess::sharedKeyArguments() + arguments);
    ASSERT_TRUE(pool->running());
    pool->useForApp();
    AuthService::init();
}

QString PoolPagesTest::seedUser()
{
    const QString email = uniqueEmail("owner");
    startPool({"--seed-user", email + ":" + kPassword});
    return email;
}

QString PoolPagesTest::signUp(const char *local)
{
    startPool();
    const QString email = uniqueEmail(local);
    EXPECT_TRUE(json::flag(zuvo::waitFor(AuthService::signup(email, "Asha Rao", kPassword, std::nullopt)),
                           "success"));
    return email;
}

void PoolPagesTest::type(const QString &field, const QString &text)
{
    QObject *f = h.find(field);
    ASSERT_NE(f, nullptr) << field.toStdString();
    f->setProperty("text", text);
}

bool PoolPagesTest::visible(const QString &name) const
{
    QQuickItem *item = h.item(name);
    return item && item->isVisible();
}

} // namespace zuvo::test
