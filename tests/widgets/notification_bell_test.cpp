// The notification bell: its badge, the relative times of its rows, the moments it asks for fresh
// notifications, and the read marks that closing its sheet leaves in the stand-in.

#include "services/notifications/notifications_service.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/standin_fixture.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/notification_bell_state.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

TEST(NotificationBellBadge, CountsUpToNine)
{
    for (const auto &[count, text] :
         QList<std::pair<int, const char *>>{{0, ""}, {1, "1"}, {9, "9"}, {10, "9+"}, {250, "9+"}})
        EXPECT_EQ(NotificationBellState::badgeFor(count), QString::fromUtf8(text)) << count;
}

TEST(NotificationBellAgo, ThresholdsOfTheRelativeTime)
{
    const QDateTime now(QDate(2025, 2, 10), QTime(12, 0), Qt::UTC);
    // A time two minutes ahead still counts as just now. The days follow elapsed hours, not the
    // calendar: 47 hours before noon on the 10th is the 8th, yet it reads as yesterday. From seven
    // days on the date appears, day first.
    const QList<std::pair<qint64, const char *>> cases{
        {-120, "Just now"},        {59, "Just now"},
        {3600, "1 hr ago"},        {23 * 3600 + 59 * 60, "23 hr ago"},
        {24 * 3600, "Yesterday"},  {47 * 3600, "Yesterday"},
        {48 * 3600, "2 days ago"}, {6 * 86400 + 23 * 3600, "6 days ago"},
        {7 * 86400, "03-02-2025"}, {5 * 60, "5 min ago"},
    };
    for (const auto &[ago, text] : cases)
        EXPECT_EQ(NotificationBellState::ago(now.addSecs(-ago), now), QString::fromUtf8(text)) << ago;
}

TEST(NotificationBellSheet, DragsBetweenItsSmallestAndLargestHeights)
{
    NotificationBellState bell;
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.55);
    bell.dragSheetBy(0.2);
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.75);
    // The drag adds up to 1.25 while the height shown stops at 0.9. The excess is remembered, so
    // 0.2 back gives 1.05 and nothing moves, and 0.4 more gives 0.65.
    bell.dragSheetBy(0.5);
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.9);
    bell.dragSheetBy(-0.2); // the finger comes back to the top before the sheet moves
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.9);
    bell.dragSheetBy(-0.4);
    EXPECT_NEAR(bell.sheetFraction(), 0.65, 1e-9);
    EXPECT_FALSE(bell.releaseSheet());
    EXPECT_NEAR(bell.sheetFraction(), 0.65, 1e-9);

    // This reaches 0.25 underneath while 0.3 is shown, and 0.05 below the limit is not enough to
    // close on release.
    bell.dragSheetBy(-0.4);
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.3);
    EXPECT_FALSE(bell.releaseSheet()) << "a little below the smallest height snaps back";
    bell.dragSheetBy(-0.11);
    // The height shown never gives the closing away; only the release decides it.
    EXPECT_DOUBLE_EQ(bell.sheetFraction(), 0.3);
    EXPECT_TRUE(bell.releaseSheet()) << "well below it closes";
}

class NotificationBell : public test::StandinTest
{
protected:
    void SetUp() override
    {
        test::StandinTest::SetUp();
        // The base set-up can skip or fail, and the lines below need the world it prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        sql("DELETE FROM backend.notifications WHERE user_email = $1", {world->owner});
        zuvo::waitFor(NotificationsService::instance().reset());
        actAs(world->owner, world->accountA);
        // The port is shared by all bells and captures this fixture, so the tear-down must put an
        // uncaptured one back.
        NotificationBellState::refreshPort() = [this]() {
            ++refreshes;
            return NotificationsService::instance().refresh();
        };
    }
    void TearDown() override
    {
        NotificationBellState::refreshPort() = [] { return NotificationsService::instance().refresh(); };
        h.load("import QtQuick\nItem {}");
        zuvo::waitFor(NotificationsService::instance().reset());
        test::StandinTest::TearDown();
    }
    bool until(const std::function<bool()> &done)
    {
        return zuvo::test::waitUntil(done, std::chrono::seconds(30));
    }
    void add(const char *title, const QString &companyGuid = {})
    {
        // An empty company guid is stored as null, which makes a notification that belongs to no
        // company.
        sql("INSERT INTO backend.notifications (user_email, kind, title, body, company_guid) "
            "VALUES ($1, 'sync', $2, 'Body text', $3)",
            {world->owner, QString::fromUtf8(title),
             companyGuid.isEmpty() ? std::nullopt : std::optional<QString>(companyGuid)});
    }
    static void appGoes(Qt::ApplicationState state)
    {
        // Emits the signal without changing the application's real state. The direct connection
        // runs it before this call returns, so a test can check the refresh count on the next
        // line.
        QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                                  Q_ARG(Qt::ApplicationState, state));
    }
    test::FastAnimations fast;
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    int refreshes = 0;
};

TEST_F(NotificationBell, RefreshesAfterTheFirstFrameOnResumeAndOnOpening)
{
    add("Books synced");
    ASSERT_NE(h.load("import Zuvo\nNotificationBell {}"), nullptr);
    // The count rises when the refresh starts, so the badge is read only after the service has
    // also finished.
    ASSERT_TRUE(until([&] { return refreshes == 1 && !NotificationsService::instance().refreshing(); }));
    EXPECT_EQ(h.item("notificationBadgeText")->property("text").toString(), "1");

    appGoes(Qt::ApplicationInactive);
    appGoes(Qt::ApplicationSuspended);
    EXPECT_EQ(refreshes, 1) << "going to the background asks for nothing";
    appGoes(Qt::ApplicationActive);
    EXPECT_EQ(refreshes, 2);
    ASSERT_TRUE(until([&] { return !NotificationsService::instance().refreshing(); }));

    QMetaObject::invokeMethod(h.find("notificationBellButton"), "clicked");
    ASSERT_TRUE(until([&] { return h.find("notificationSheet")->property("opened").toBool(); }));
    EXPECT_EQ(refreshes, 3);
}

TEST_F(NotificationBell, TheHandleDragsTheSheetAndADragDownClosesIt)
{
    add("Books synced");
    ASSERT_NE(h.load("import Zuvo\nNotificationBell {}"), nullptr);
    QQuickWindow *window = h.root()->window();
    const double screen = window->contentItem()->height();
    QMetaObject::invokeMethod(h.find("notificationBellButton"), "clicked");
    QObject *drawer = h.find("notificationSheet");
    ASSERT_TRUE(until([&] { return drawer->property("opened").toBool(); }));
    EXPECT_NEAR(drawer->property("height").toDouble(), 0.55 * screen, 1);

    const auto drag = [&](double byFraction) {
        QQuickItem *handle = h.item("notificationSheetHandle");
        // Worked out anew for each drag, because the handle moves with the sheet.
        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, 10)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            // Screen y grows downwards, so a positive fraction is subtracted and pulls the sheet
            // up; on a height of 800, 0.2 makes ten steps of 16 pixels.
            QTest::mouseMove(window, start - QPoint(0, int(byFraction * screen * i / steps)));
            h.settle(5);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(0, int(byFraction * screen)));
        h.settle(20);
    };
    drag(0.2);
    EXPECT_NEAR(drawer->property("height").toDouble(), 0.75 * screen, 3);
    drag(0.4);
    EXPECT_NEAR(drawer->property("height").toDouble(), 0.9 * screen, 1) << "no taller than 90 %";
    EXPECT_TRUE(drawer->property("opened").toBool());

    // Counted from 0.9 this ends at 0.1, far enough down to close. Had the release before it kept
    // the overshoot of 1.15, it would end at 0.35 and the sheet would stay open.
    drag(-0.8);
    ASSERT_TRUE(until([&] { return !drawer->property("visible").toBool(); })) << "dragged down, it closes";
    ASSERT_TRUE(until([&] {
        return count(QString("SELECT COUNT(*) FROM backend.notifications WHERE user_email = '%1' AND read")
                         .arg(world->owner)) == 1;
    })) << "and marks what it showed read";
}

TEST_F(NotificationBell, ClosingTheSheetMarksAllReadForGood)
{
    // One row has a company and the other has none, so the marking must cover both kinds.
    add("First company synced", world->companyGuid);
    add("Second company synced");
    ASSERT_NE(h.load("import Zuvo\nNotificationBell {}"), nullptr);
    ASSERT_TRUE(until([&] { return NotificationsService::instance().unread() == 2; }));
    QMetaObject::invokeMethod(h.find("notificationBellButton"), "clicked");
    QObject *sheet = h.find("notificationSheet");
    ASSERT_TRUE(until([&] { return sheet->property("opened").toBool(); }));
    EXPECT_TRUE(h.find("notificationRow_1") != nullptr);
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(until([&] {
        return count(QString("SELECT COUNT(*) FROM backend.notifications WHERE user_email = '%1' AND read")
                         .arg(world->owner)) == 2;
    }));
    EXPECT_TRUE(h.item("notificationBadge")->property("visible").toBool() == false);

    // A fresh start reads them back as read.
    h.load("import QtQuick\nItem {}");
    zuvo::waitFor(NotificationsService::instance().reset());
    zuvo::waitFor(NotificationsService::instance().refresh());
    // Both rows are still listed, so the zero below means they were read and not that the list
    // came back empty.
    EXPECT_EQ(NotificationsService::instance().notifications().size(), 2);
    EXPECT_EQ(NotificationsService::instance().unread(), 0);
}

} // namespace
