// The sign-in kit offscreen: the code entry's rules and boxes, buttons and links that must not act,
// the shell's back chip, and the artwork that the components draw.

#include "auth_screen_fixture.h"
#include "screens/auth/auth_code_entry.h"
#include "screens/auth/auth_ui.h"
#include "screens/theme/app_colors.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Wraps the body in a root item with two properties, calls and code. Handlers in the body write to
// them, and the tests read them back from C++ to see what acted.
QByteArray document(const QByteArray &body)
{
    return "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
           "Item { id: root; property int calls: 0; property string code\n" +
           body + "\n}";
}

// Sends a real mouse click to the item's centre in window coordinates. Unlike invoking a signal,
// this respects a disabled item, which the tests for dead buttons rely on. The item must exist and
// sit in a window.
void clickOn(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    zuvo::test::runPostedEvents(); // the click's handlers ran in the call: what they posted
}

// The raw text given to the entry, and the digits expected to be left of it.
struct FilterCase
{
    const char *typed;
    const char *kept;
};

class AuthCodeRules : public ::testing::TestWithParam<FilterCase>
{
};

// The value that input returns is the filtered text, so the rule can be tested without a field on
// screen.
TEST_P(AuthCodeRules, KeepsOnlyTheFirstSixDigits)
{
    AuthCodeEntry entry;
    EXPECT_EQ(entry.input(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().kept));
}

// Separators are dropped before the six are counted: "12-34 56" has eight characters and still
// gives a full code, while "1234567" loses its seventh digit. Text without a usable digit gives an
// empty string.
INSTANTIATE_TEST_SUITE_P(AuthKit, AuthCodeRules,
                         ::testing::Values(FilterCase{"12-34 56", "123456"}, FilterCase{"1234567", "123456"},
                                           FilterCase{" 9 8 7", "987"}, FilterCase{"abc", ""},
                                           // Other scripts' digits are not what the pool sends.
                                           FilterCase{"\u0661\u0662\u0663456", "456"}, FilterCase{"", ""}));

class AuthKit : public ::testing::Test
{
protected:
    QQuickItem *load(const QByteArray &body)
    {
        QQuickItem *root = h.load(document(body));
        if (root) {
            // Active focus and key presses need an active window, so the focus checks would fail
            // without this request and the wait that follows.
            root->window()->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(root->window()));
            h.settle();
        }
        return root;
    }
    int calls() const { return h.root()->property("calls").toInt(); }
    test::QmlHarness h;
};

// The current box is the count of digits, held at 5, and -1 without focus. Five digits give box 5,
// and so do six, because the boxes are numbered 0 to 5.
TEST_F(AuthKit, TheCodeIsFilledOncePerReachingSixAndTheCurrentBoxFollows)
{
    AuthCodeEntry entry;
    QSignalSpy filled(&entry, &AuthCodeEntry::filled);
    QSignalSpy edited(&entry, &AuthCodeEntry::edited);
    EXPECT_EQ(entry.currentBox(), -1) << "no box without focus";
    entry.setFocused(true);
    EXPECT_EQ(entry.currentBox(), 0);
    entry.input(QStringLiteral("12345"));
    EXPECT_EQ(entry.currentBox(), 5);
    EXPECT_EQ(filled.count(), 0);
    entry.input(QStringLiteral("123456"));
    EXPECT_EQ(filled.count(), 1);
    EXPECT_EQ(entry.currentBox(), 5) << "the last box stays current when all are in";
    // The filter cuts this back to "123456", the text already held, so neither edited nor filled
    // fires. The two edits counted below are "12345" and "123456".
    entry.input(QStringLiteral("1234567"));
    EXPECT_EQ(filled.count(), 1) << "a seventh digit changes nothing";
    EXPECT_EQ(edited.count(), 2);
    // A reset empties the boxes without an edited signal, and it also lets the next complete code
    // fire filled again, as the input after it shows.
    entry.reset(QString());
    EXPECT_EQ(edited.count(), 2) << "the screen's own change is not an edit";
    EXPECT_EQ(entry.currentBox(), 0);
    entry.input(QStringLiteral("654321"));
    EXPECT_EQ(filled.count(), 2);
    EXPECT_EQ(filled.last().first().toString(), QStringLiteral("654321"));
}

// The field's text is bound to root.code, and onEdited writes back to it. Both ends are read,
// because the input could show one text while the document holds another.
TEST_F(AuthKit, PastingIntoTheCodeEntryKeepsTheDigitsAndCompletesOnce)
{
    ASSERT_NE(load(R"(AuthCodeField { width: 420; text: root.code; onEdited: t => root.code = t
                          completion: c => root.calls++ })"),
              nullptr);
    QQuickItem *input = h.item(QStringLiteral("codeInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasActiveFocus()) << "the entry focuses itself";
    // Hands over the whole text in one step, as a paste does, separators included. Completion has
    // to be counted once for that single change, not once for each digit.
    QMetaObject::invokeMethod(input, "insert", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("12-34 56")));
    h.settle();
    EXPECT_EQ(h.root()->property("code").toString(), QStringLiteral("123456"));
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("123456"));
    EXPECT_EQ(calls(), 1);

    // The key first reaches the input itself, so the field has to put its own text back to six
    // digits as well as leave the document's code alone. A second completion here would submit the
    // code twice.
    QTest::keyClick(input->window(), Qt::Key_7);
    h.settle();
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("123456")) << "a seventh digit is ignored";
    EXPECT_EQ(h.root()->property("code").toString(), QStringLiteral("123456"));
    EXPECT_EQ(calls(), 1);
}

TEST_F(AuthKit, TheCurrentBoxIsOutlinedOnlyWhileTheEntryHasFocus)
{
    ASSERT_NE(load(R"(AuthCodeField { width: 420; text: root.code; onEdited: t => root.code = t }
                      TextField { objectName: "elsewhere"; y: 200 })"),
              nullptr);
    QQuickItem *input = h.item(QStringLiteral("codeInput"));
    // Six digits and one Backspace leave five, so the current box is the last one, index 5, and it
    // is empty.
    test::typeKeys(input->window(), QStringLiteral("123456"));
    QTest::keyClick(input->window(), Qt::Key_Backspace);
    h.settle();
    EXPECT_EQ(h.root()->property("code").toString(), QStringLiteral("12345"));
    // Reads colour and width together, since the current box differs in both. border is a grouped
    // QML property, reached from C++ as an object with properties of its own.
    auto outline = [&](int box) {
        QQuickItem *item = h.item(QStringLiteral("codeBox%1").arg(box));
        return std::pair(item->property("border").value<QObject *>()->property("color").value<QColor>(),
                         item->property("border").value<QObject *>()->property("width").toDouble());
    };
    for (int box = 0; box < 6; ++box)
        EXPECT_EQ(outline(box),
                  box == 5 ? std::pair(AuthUi::accent(), 1.5) : std::pair(AppColors::divider(), 1.0))
            << "box " << box;

    // The five digits stay in place while the focus moves away, so the accent outline must depend
    // on focus and not just on the count.
    h.item(QStringLiteral("elsewhere"))->forceActiveFocus();
    h.settle();
    for (int box = 0; box < 6; ++box)
        EXPECT_EQ(outline(box), std::pair(AppColors::divider(), 1.0)) << "box " << box << " unfocused";
}

// The actions add different amounts so that the total tells which one ran: 0 after the four dead
// controls, 10 after the live link, and 11 once the loading button works again.
TEST_F(AuthKit, ButtonsAndLinksWithoutAWayToActDoNothing)
{
    ASSERT_NE(load(R"(Column { width: 400; spacing: 10
        AuthPrimaryButton { objectName: "loadingButton"; width: 400; label: "Login"; loading: true
                            action: () => root.calls++ }
        AuthPrimaryButton { objectName: "idleButton"; width: 400; label: "Login" }
        AuthSocialButton { objectName: "social"; width: 200; label: "Google" }
        AuthTextLink { objectName: "deadLink"; text: "Resend code" }
        AuthTextLink { objectName: "liveLink"; text: "Resend code"; action: () => root.calls += 10 } })"),
              nullptr);
    // loadingButton has an action but is loading, while the other three have no action at all.
    // Both reasons must stop a click.
    for (const char *name : {"loadingButton", "idleButton", "social", "deadLink"})
        clickOn(h.item(QString::fromUtf8(name)));
    EXPECT_EQ(calls(), 0);
    EXPECT_FALSE(h.item(QStringLiteral("loadingButton"))->isEnabled());
    EXPECT_TRUE(h.item(QStringLiteral("authButtonRing"))->isVisible());
    EXPECT_FALSE(h.item(QStringLiteral("idleButton"))->isEnabled());
    EXPECT_FALSE(h.item(QStringLiteral("social"))->isEnabled());
    EXPECT_EQ(h.item(QStringLiteral("deadLink"))->property("color").value<QColor>(),
              AppColors::textSecondary());

    EXPECT_EQ(h.item(QStringLiteral("liveLink"))->property("color").value<QColor>(), AuthUi::accent());
    clickOn(h.item(QStringLiteral("liveLink")));
    EXPECT_EQ(calls(), 10);
    // Clearing loading has to enable the button again through its binding; it is the same item,
    // with the action it had from the start.
    h.item(QStringLiteral("loadingButton"))->setProperty("loading", false);
    h.settle();
    clickOn(h.item(QStringLiteral("loadingButton")));
    EXPECT_EQ(calls(), 11) << "the same button presses once it stops loading";
}

TEST_F(AuthKit, TheBackChipIsThereOnlyWithABackAction)
{
    ASSERT_NE(load(R"(AuthShell { anchors.fill: parent; AuthHeader { title: "Sign in to Zuvo" } })"),
              nullptr);
    // The chip must not exist at all without a back action. A hidden one would still be found by
    // its name.
    EXPECT_EQ(h.find(QStringLiteral("authBackChip")), nullptr);
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Zuvo")));

    ASSERT_NE(load(R"(AuthShell { anchors.fill: parent; backAction: () => root.calls++ })"), nullptr);
    QQuickItem *chip = h.item(QStringLiteral("authBackChip"));
    ASSERT_NE(chip, nullptr);
    // No label was given to the shell, so this text is its default.
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Back to sign in")));
    clickOn(chip);
    EXPECT_EQ(calls(), 1);
}

// Covers four sources of artwork: the shell's own brand picture, a named icon, and two marks asked
// for in a given colour.
TEST_F(AuthKit, TheArtworkLoads)
{
    ASSERT_NE(load(R"(Column {
        AuthShell { width: 500; height: 300 }
        AuthIcon { objectName: "mailIcon"; name: "mail" }
        Image { objectName: "googleMark"; source: AuthUi.mark("google", "black") }
        Image { objectName: "appleMark"; source: AuthUi.mark("apple", AppColors.textPrimary) } })"),
              nullptr);
    h.settle();
    const QList<const char *> names{"authBrandIcon", "mailIcon", "googleMark", "appleMark"};
    // The images load off the event loop: each has loaded or failed once none is Image.Loading.
    EXPECT_TRUE(zuvo::test::waitUntil(
        [&] {
            // Status 2 is Image.Loading. An item that was not found counts as not loading, so the
            // wait ends early and the assertion below names what is absent.
            return std::none_of(names.begin(), names.end(), [&](const char *name) {
                QQuickItem *image = h.item(QString::fromUtf8(name));
                return image && image->property("status").toInt() == 2;
            });
        },
        std::chrono::seconds(30)));
    for (const char *name : names) {
        QQuickItem *image = h.item(QString::fromUtf8(name));
        ASSERT_NE(image, nullptr) << name;
        // Status 1 is Image.Ready. A failed image has left Loading too, so the end of the wait is
        // not enough to show that the picture is there.
        EXPECT_EQ(image->property("status").toInt(), 1) << name << " did not load";
    }
    // An unknown icon name gives an empty result, not an address that leads nowhere.
    EXPECT_TRUE(AuthUi::icon(QStringLiteral("no such icon"), Qt::black).isEmpty());
}

} // namespace
