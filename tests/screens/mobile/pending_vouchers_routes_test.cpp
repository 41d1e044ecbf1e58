// The phone's voucher form and the pending page inside the root application: Profile's classic form
// opens the form, the form's "Pending" icon pushes the page, the page's "New voucher" puts the form
// in its place; and the pending page's pictures, light and dark, over rows of every status.

#include "platform/app_brightness.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "screens/vouchers/mobile/mobile_pending_vouchers_screen_state.h"
#include "support/fake_clock.h"
#include "support/fast_animations.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "utils/json.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Rows of every status, served without a database.
MobilePendingVouchersScreenState::Ports fixturePorts()
{
    MobilePendingVouchersScreenState::Ports ports;
    // Supplies the stored user record that the page asks for first; a port that gave nullopt here
    // would end in the login message instead of a list.
    ports.getUser = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral(R"({"user_id": 42, "email": "asha@firm.example", "full_name": "Asha Rao",
                                     "created_at": "2025-01-02T03:04:05.000Z"})");
    };
    ports.listForUser = [](QString) -> QCoro::Task<std::vector<PendingVoucherRow>> {
        // A null tallyId or error leaves that field of the row unset. The narration is tested
        // through its first character, so it must be "" and not null when there is none.
        struct Fixture
        {
            const char *status;
            double amount;
            const char *narration;
            const char *tallyId;
            const char *error;
        };
        // The long posted narration is there for the ellipsis, and the fetched row's empty one for
        // a card without that text.
        const Fixture fixtures[] = {
            {"queued", 12500.0, "Office rent for April, paid from the HDFC current account", nullptr,
             nullptr},
            {"fetched", 2360.0, "", nullptr, nullptr},
            {"posting", 980.5, "Courier charges", nullptr, nullptr},
            {"posted", 45000.0,
             "Sales to Gupta & Sons against order 118, two lines of a longer narration that the "
             "card cuts with an ellipsis when it runs past its second line",
             "4711", nullptr},
            {"failed", 1500.0, "Freight", nullptr, "Ledger 'Freight Inward' does not exist in Tally"},
            {"cancelled", 300.0, "Tea and snacks", nullptr, nullptr},
        };
        std::vector<PendingVoucherRow> rows;
        int n = 0;
        for (const Fixture &f : fixtures) {
            PendingVoucherRow r;
            // The counter goes up here, before the date below uses it, so the order of these
            // statements matters: the first row is fixture-1 dated 20250419, the sixth fixture-6
            // dated 20250414.
            r.remote_id = QStringLiteral("fixture-%1").arg(++n);
            r.status = QString::fromLatin1(f.status);
            r.payload.date = QStringLiteral("202504%1").arg(20 - n, 2, 10, QLatin1Char('0'));
            r.payload.voucher_type_guid = QStringLiteral("vt");
            if (*f.narration)
                r.payload.narration = QString::fromLatin1(f.narration);
            // Two entries of the same amount on opposite sides keep the voucher balanced. The
            // guids a and b, like vt above, are keys of the masterNames port, which lets the card
            // find its title.
            r.payload.entries = {{QStringLiteral("a"), true, f.amount, {}},
                                 {QStringLiteral("b"), false, f.amount, {}}};
            if (f.tallyId)
                r.tally_voucher_id = QString::fromLatin1(f.tallyId);
            if (f.error)
                r.error_message = QString::fromLatin1(f.error);
            rows.push_back(r);
        }
        co_return rows;
    };
    // Refuses every cancel without touching a queue, so no picture or route depends on stored
    // state.
    ports.cancelQueued = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    ports.masterNames = [](QString) -> QCoro::Task<QHash<QString, QString>> {
        co_return QHash<QString, QString>{{"vt", "Payment"}, {"a", "Office Rent"}, {"b", "HDFC Bank"}};
    };
    return ports;
}

// Runs the real QML against fixed ports and a fake clock. Page changes finish some time after the
// call that starts them, so the tests alternate an action, an until() on the top screen's name,
// and a settle() before the next click.
class PendingVouchersRoutes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and the ports are in place before any test loads QML, so a page finds both
        // from its first moment. The fixture only points at the clock and does not own it.
        clock = &test::installFakeClock();
        MobilePendingVouchersScreenState::setPortsForTest(fixturePorts());
    }
    void TearDown() override
    {
        // A bare item takes the place of the scene before the ports go back, so that a page still
        // running does not see them change under it.
        h.load("import QtQuick\nItem {}");
        MobilePendingVouchersScreenState::setPortsForTest(std::nullopt);
    }

    // Waits for the condition while the fake clock is pumped, for at most 30 seconds of real time.
    // A miss is a non-fatal failure: the test carries on, and the later checks report as well.
    void until(const std::function<bool()> &done, const char *what)
    {
        QDeadlineTimer deadline(std::chrono::seconds(30));
        try {
            test::pumpWithFakeClock(
                *clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
        } catch (const std::exception &) {
        }
        // The pump may have ended by success, by the deadline or by an exception, so the condition
        // itself is asked once more to tell these apart.
        if (!done())
            ADD_FAILURE() << "waited in vain for " << what;
    }
    // Moves the fake clock by 20 steps of 50 ms, one second in all. Small steps with the posted
    // events run in between let work started by one timer set the next, which a single jump of a
    // second could skip over.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            clock->advance(std::chrono::milliseconds(50));
            test::runPostedEvents(); // what the timers the fake clock let go posted
        }
        h.waitForRest(); // the popups they moved, and the layout
    }
    // Gives the screen inside the stack's current item, or null when there is no stack, no current
    // item or a transition is under way. Callers polling through until() simply keep waiting on
    // null.
    QQuickItem *top() const
    {
        QQuickItem *stack = h.item(QStringLiteral("rootStack"));
        if (!stack || stack->property("busy").toBool())
            return nullptr;
        auto *scope = stack->property("currentItem").value<QQuickItem *>();
        return scope ? scope->property("screenItem").value<QQuickItem *>() : nullptr;
    }
    QString topName() const
    {
        QQuickItem *screen = top();
        return screen ? screen->objectName() : QString();
    }
    // Searches under the top screen alone, since a covered page may hold a button of the same
    // name. A failed ASSERT leaves only this function, not the test that called it.
    void click(const QString &objectName)
    {
        QQuickItem *screen = top();
        ASSERT_NE(screen, nullptr);
        QQuickItem *target = screen->findChild<QQuickItem *>(objectName);
        ASSERT_NE(target, nullptr) << objectName.toStdString();
        // The centre is worked out once, in scene coordinates: a 40 by 20 button is hit at (20,
        // 10) of its own area. The layout must therefore be at rest before a click.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Declared ahead of the harness, so it is set up before the engine exists and outlives it.
    test::FastAnimations fast;
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    test::FakeClock *clock = nullptr;
};

TEST_F(PendingVouchersRoutes, TheFormOpensThePendingPageAndNewVoucherPutsTheFormInItsPlace)
{
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    h.root()->window()->resize(480, 900);
    h.root()->setSize(h.root()->window()->size());
    // The empty name has to be ruled out too: topName() is empty during a transition, and an empty
    // string also differs from splashScreen, which would end the wait too early.
    until([&] { return !topName().isEmpty() && topName() != QStringLiteral("splashScreen"); },
          "the splash to hand over");
    // Replacing whatever the splash led to makes the form the sole entry, which is what the depths
    // below count from.
    AppNavigator::instance()->replace(QStringLiteral("mobileAddVoucher"));
    until([&] { return topName() == QStringLiteral("mobileAddVoucherScreen"); }, "the voucher form");
    settle();
    click(QStringLiteral("openPendingButton"));
    until([&] { return topName() == QStringLiteral("pendingVouchersScreen"); }, "the pending page");
    // The form and the page pushed over it.
    EXPECT_EQ(AppNavigator::instance()->depth(), 2);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("pendingVouchers"));
    settle();
    click(QStringLiteral("newVoucherButton"));
    until([&] { return topName() == QStringLiteral("mobileAddVoucherScreen"); },
          "the form in the page's place");
    // Still 2, because the page was replaced and not covered: a push would give 3, a pop back to
    // the first form 1.
    EXPECT_EQ(AppNavigator::instance()->depth(), 2);
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), QStringLiteral("mobileAddVoucher"));
}

TEST_F(PendingVouchersRoutes, ProfilesClassicVoucherFormOpensTheFormAndItsPendingActionOpensTheListOverIt)
{
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    h.root()->window()->resize(412, 915);
    h.root()->setSize(h.root()->window()->size());
    until([&] { return !topName().isEmpty() && topName() != QStringLiteral("splashScreen"); },
          "the splash to hand over");
    // Taken as a base because the screen after the splash is not fixed here. From a depth of 1,
    // the form makes 2 and the pending page 3.
    const int below = AppNavigator::instance()->depth();
    // The state object stands alone, with no Profile tab on screen; its action reaches the running
    // application through the shared navigator.
    MobileProfileTabState profile;
    profile.actions()->openClassicVoucherForm();
    until([&] { return topName() == QStringLiteral("mobileAddVoucherScreen"); }, "the one-page form");
    EXPECT_EQ(AppNavigator::instance()->depth(), below + 1);
    settle();
    click(QStringLiteral("openPendingButton"));
    until([&] { return topName() == QStringLiteral("pendingVouchersScreen"); }, "the pending page");
    EXPECT_EQ(AppNavigator::instance()->depth(), below + 2);
    AppNavigator::instance()->pop();
    until([&] { return topName() == QStringLiteral("mobileAddVoucherScreen"); }, "the form again");
}

TEST_F(PendingVouchersRoutes, PicturesLightAndDark)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        // Set before the load, so the page is built in this brightness; the Material theme in the
        // QML text has to agree with it.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        const QByteArray theme = dark ? "Material.Dark" : "Material.Light";
        ASSERT_NE(h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                         "Item { Material.theme: " +
                         theme +
                         "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
                         "MobilePendingVouchersScreen { anchors.fill: parent } }"),
                  nullptr);
        // Tall enough for a card of every status.
        h.root()->window()->resize(400, 1120);
        h.root()->setSize(h.root()->window()->size());
        settle();
        // settle() moves just the fake clock, so this waits in real time.
        QTest::qWait(400); // pictures only: the page's animations end
        const QImage picture = h.grab().copy(0, 0, 400, 1120);
        // The result of mkpath is not looked at, so a directory that cannot be written shows up
        // here as a failed save.
        EXPECT_TRUE(picture.save(dir + (dark ? QStringLiteral("/pending-vouchers-dark.png")
                                             : QStringLiteral("/pending-vouchers-light.png"))));
    }
    // The brightness is set for the whole process, so later tests would otherwise inherit dark.
    AppBrightness::set(AppBrightness::Light);
}

} // namespace
