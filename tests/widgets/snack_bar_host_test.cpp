/*
 * Sends messages through the two C++ helpers and the QML singleton, and checks which snack bar
 * appears, in what colour and for how long. A message goes to one host's queue, which shows it at
 * once, holds it behind the current one, or lets it replace that one. Time comes from a fake
 * clock, installed before the hosts are made, so a test steps to just before and exactly onto the
 * moment a bar ends. After a message or a clock step, settle() lets the QML catch up before the
 * screen is read.
 */
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace std::chrono_literals;

namespace {
const QByteArray kHost = R"(
    import QtQuick
    import Zuvo
    Item { SnackBarHost {} })";

// Gives an empty string both when there is no bar and when the bar is hidden, so comparing with
// QString() means "nothing on screen". The visibility check comes first because a hidden bar's
// text item could still hold its last message.
QString shownText(test::QmlHarness &h)
{
    QQuickItem *bar = h.item(QStringLiteral("snackBar"));
    if (!bar || !bar->isVisible())
        return {};
    return h.item(QStringLiteral("snackBarText"))->property("text").toString();
}
} // namespace

TEST(SnackBarHost, ASecondSnackBarWaitsBehindTheFirst)
{
    auto &clock = test::installFakeClock();
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load(kHost), nullptr);
    auto *queue = qobject_cast<SnackBarQueue *>(h.find(QStringLiteral("snackBarQueue")));
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(shownText(h), QString());

    // Both messages are sent before the screen settles: the first takes the bar and the second is
    // the one counted as waiting.
    MessageHelper::showError(QStringLiteral("Could not save"));
    MessageHelper::showSuccess(QStringLiteral("Saved"));
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Could not save"));
    EXPECT_EQ(h.item(QStringLiteral("snackBar"))->property("color").value<QColor>(), QColor("#F44336"));
    EXPECT_EQ(h.item(QStringLiteral("snackBar"))->property("radius").toDouble(), 10.0);
    EXPECT_TRUE(h.item(QStringLiteral("snackBarIcon"))->isVisible());
    // For a QML Image, status 1 is Ready, so this catches an icon whose item is visible but whose
    // picture failed to load.
    EXPECT_EQ(h.item(QStringLiteral("snackBarIcon"))->property("status").toInt(), 1) << "icon not loaded";
    EXPECT_EQ(queue->waiting(), 1);

    // 2900 ms leaves the first bar up and 100 ms more, 3000 in all, brings in the second. The
    // second then gets a full 3000 ms counted from when it appears, not from when it was queued.
    clock.advance(2900ms);
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Could not save"));
    clock.advance(100ms);
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Saved"));
    EXPECT_EQ(h.item(QStringLiteral("snackBar"))->property("color").value<QColor>(), QColor("#4CAF50"));
    EXPECT_EQ(queue->waiting(), 0);

    clock.advance(3000ms);
    h.settle();
    EXPECT_EQ(shownText(h), QString());
}

TEST(SnackBarHost, UserMessagesReplacesTheOneShowingWithAPlainSnackBar)
{
    auto &clock = test::installFakeClock();
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load(kHost), nullptr);
    MessageHelper::showWarning(QStringLiteral("Tally is slow"));
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Tally is slow"));
    EXPECT_EQ(h.item(QStringLiteral("snackBar"))->property("color").value<QColor>(), QColor("#FF9800"));

    // The raw exception text never reaches the screen: it selects the "couldn't reach the server"
    // wording, and the second argument completes "Couldn't …". The call also skips the queue and
    // takes the place of the warning on show.
    UserMessages::showError(QStringLiteral("SocketException: refused"), QStringLiteral("load accounts"));
    h.settle();
    EXPECT_EQ(shownText(h),
              QStringLiteral("Couldn’t load accounts. Couldn’t reach the server. Please check your "
                             "connection and try again."));
    EXPECT_FALSE(h.item(QStringLiteral("snackBarIcon"))->isVisible());
    // The replaced one's timer is gone: the plain one keeps its own, longer time.
    clock.advance(3500ms);
    h.settle();
    EXPECT_FALSE(shownText(h).isEmpty());
    // 3500 + 500 makes 4000 ms, the moment the plain bar ends.
    clock.advance(500ms);
    h.settle();
    EXPECT_EQ(shownText(h), QString());
}

TEST(SnackBarHost, MessagesGoToTheInnermostLiveHostAndVanishWithoutOne)
{
    test::installFakeClock();
    MessageHelper::showError(QStringLiteral("nobody listens")); // no host: dropped, no crash
    // The queues are made directly, without QML, to show that creating one is enough to receive
    // messages. The later of the two takes them while both live.
    auto outer = std::make_unique<SnackBarQueue>();
    {
        // Its destruction at the end of the block must also take it off the list of receivers;
        // otherwise the next message would go to a dead object instead of to outer.
        SnackBarQueue inner;
        MessageHelper::showError(QStringLiteral("to inner"));
        EXPECT_EQ(inner.text(), QStringLiteral("to inner"));
        EXPECT_FALSE(outer->showing());
    }
    MessageHelper::showSuccess(QStringLiteral("to outer"));
    EXPECT_EQ(outer->text(), QStringLiteral("to outer"));
    EXPECT_EQ(outer->kind(), SnackBarQueue::Success);
}

TEST(SnackBarHost, ScreensShowSnackBarsThroughTheSingleton)
{
    test::installFakeClock();
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    // The warning is sent while the scene is still completing, so it also shows that a host
    // declared in the same root can receive messages that early.
    ASSERT_NE(h.load(R"(
        import QtQuick
        import Zuvo
        Item {
            SnackBarHost {}
            Component.onCompleted: MessageHelper.showWarning("Sync paused")
        })"),
              nullptr);
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Sync paused"));
    EXPECT_EQ(MessageHelper::instance()->currentHost()->kind(), SnackBarQueue::Warning);
}

TEST(SnackBarHost, AReplacementTakesItsOwnColourAndTime)
{
    auto &clock = test::installFakeClock();
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load(kHost), nullptr);
    // The success message is replaced before the first settle, and the replacement must not wait
    // behind it. The colour passed, #E53935, differs from the #F44336 an ordinary error gets, so
    // the check below passes only if the passed colour wins over the kind's own.
    MessageHelper::showSuccess(QStringLiteral("Saved"));
    MessageHelper::replaceWith(SnackBarQueue::Error, QStringLiteral("Couldn’t delete"), 4000ms,
                               QStringLiteral("#E53935"));
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Couldn’t delete")) << "the one showing is replaced";
    EXPECT_EQ(h.item(QStringLiteral("snackBar"))->property("color").value<QColor>(), QColor("#E53935"));
    // 3900 + 100 ms adds up to the 4000 ms passed in, rather than the 3000 ms of an ordinary
    // message.
    clock.advance(3900ms);
    h.settle();
    EXPECT_EQ(shownText(h), QStringLiteral("Couldn’t delete"));
    clock.advance(100ms);
    h.settle();
    EXPECT_EQ(shownText(h), QString());
}

// A page pushed over another, as the root stack does: the message goes to the host on screen, never
// to the covered page's host or to the host of a dialog that is closed; a page shown again takes
// the messages back, and an opened dialog with a host of its own takes them while it is open.
TEST(SnackBarHost, MessagesGoToTheHostOnScreenNotToACoveredPageOrAClosedDialog)
{
    test::installFakeClock();
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    // The dialog starts closed and the form hidden, so home's host is the only one on screen at
    // first, though all three exist.
    ASSERT_NE(h.load(R"(
        import QtQuick
        import QtQuick.Controls
        import Zuvo
        Item {
            width: 800; height: 600
            Item { objectName: "home"; anchors.fill: parent; SnackBarHost { objectName: "homeHost" } }
            Dialog {
                objectName: "dialog"
                width: 300; height: 200
                contentItem: Item { SnackBarHost { objectName: "dialogHost" } }
            }
            Item {
                objectName: "form"; anchors.fill: parent; visible: false
                SnackBarHost { objectName: "formHost" }
            }
        })"),
              nullptr);
    // Looks the queue up afresh by the host's object name, so the checks read each host's own
    // queue and not the one the helper currently picks.
    const auto queueOf = [&](const char *host) {
        return h.item(QString::fromLatin1(host))->property("queue").value<SnackBarQueue *>();
    };
    // Names the first host with a message showing, or gives an empty string if there is none. It
    // hides that message before returning: without this, homeHost would still be showing after the
    // first check and, being first in the list, would be named again in the next one.
    const auto receiver = [&]() -> QString {
        for (const char *host : {"homeHost", "dialogHost", "formHost"})
            if (queueOf(host)->showing()) {
                const QString name = QString::fromLatin1(host);
                queueOf(host)->hideCurrent();
                return name;
            }
        return {};
    };
    MessageHelper::showError(QStringLiteral("on home"));
    EXPECT_EQ(receiver(), QStringLiteral("homeHost")) << "not the closed dialog's host, made later";

    // The form is pushed: home is hidden under it.
    h.item(QStringLiteral("home"))->setVisible(false);
    // No settle follows: the choice of host must already be right for a message sent straight
    // after the pages change.
    h.item(QStringLiteral("form"))->setVisible(true);
    MessageHelper::showError(QStringLiteral("Pick a voucher type."));
    EXPECT_EQ(receiver(), QStringLiteral("formHost"));

    // Popped: home is shown again and the form goes.
    h.item(QStringLiteral("form"))->setVisible(false);
    h.item(QStringLiteral("home"))->setVisible(true);
    MessageHelper::showSuccess(QStringLiteral("back home"));
    EXPECT_EQ(receiver(), QStringLiteral("homeHost"));

    // The 300 ms give the dialog time to open before the message is sent, and the same wait after
    // close lets it go before home is expected to take over again.
    QMetaObject::invokeMethod(h.find(QStringLiteral("dialog")), "open");
    h.settle(300);
    MessageHelper::showWarning(QStringLiteral("in the dialog"));
    EXPECT_EQ(receiver(), QStringLiteral("dialogHost"));
    QMetaObject::invokeMethod(h.find(QStringLiteral("dialog")), "close");
    h.settle(300);
    MessageHelper::showWarning(QStringLiteral("dialog closed"));
    EXPECT_EQ(receiver(), QStringLiteral("homeHost"));
}
