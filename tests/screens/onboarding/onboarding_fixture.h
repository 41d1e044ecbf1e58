#pragma once
// What the set-up wizard's tests share: kit documents loaded offscreen, clicks on named items, a
// signed-in user in the fresh stores, and waiting on the event loop for a condition.

#include "support/qml_harness.h"
#include "support/userpool_process.h"

#include <QQuickItem>
#include <QString>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo {
class VerifyCodeFormState;
}

namespace zuvo::test {

// A document that imports the module and the wizard's kit, with `body` inside a root Item that
// counts `calls`.
QByteArray kitDocument(const QByteArray &body);
void clickOn(QQuickItem *item);
// The item named `name` once the page has made it (list rows come with the list's layout), for
// within half a minute; nullptr when it never came.
QQuickItem *itemOnceMade(QmlHarness &h, const QString &name);
// Settles until `done` holds, within half a minute, or within `ceiling` for an event that takes
// longer (a sync: kSyncCeiling); whether it held.
bool settleUntil(QmlHarness &h, const std::function<bool()> &done,
                 std::chrono::milliseconds ceiling = std::chrono::seconds(30));
// Stores a signed-in user with this e-mail (a token and the user record).
void signInLocally(const QString &email);
// The text of the item named `name`, or "" when there is none.
QString textOf(const QmlHarness &h, const QString &name);

// A six-digit code that is not `real`.
QString wrongCode(const QString &real);
// Into the code input named `input`: five digits wait with the button named `submit` off; then
// a text with a letter and a seventh digit keeps the six digits of `code`, which go at once.
void typeCodeWithAStrayLetter(QmlHarness &h, const VerifyCodeFormState &state, const QString &input,
                              const QString &submit, const QString &code);
// Types `wrong` into the code input named `input` once per ending: each refusal ends so and the
// boxes are empty again.
void expectRefusalEndings(QmlHarness &h, const VerifyCodeFormState &state, const QString &input,
                          const QString &wrong, const QStringList &endings);

// Sign-in pages over a fresh user-pool stand-in: the pages go before the stand-in, fields are
// typed by name.
class PoolPagesTest : public ::testing::Test
{
public:
    static inline const QString kPassword = QStringLiteral("Ledger2024x");

protected:
    void SetUp() override;
    void TearDown() override;
    static QString uniqueEmail(const char *local);
    void startPool(QStringList arguments = {});
    // A confirmed password user in a fresh pool.
    QString seedUser();
    // An address signed up in a fresh pool and not confirmed yet.
    QString signUp(const char *local = "fresh");
    template <typename State> State *stateOf(const QString &page) const
    {
        QObject *item = h.find(page);
        return item ? item->property("stepState").value<State *>() : nullptr;
    }
    void type(const QString &field, const QString &text);
    bool visible(const QString &name) const;

    QmlHarness h;
    std::unique_ptr<UserPoolProcess> pool;
};

} // namespace zuvo::test
