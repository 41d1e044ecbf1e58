// Pictures of the Home and Analytics tabs, the date filter, the sync strip and a tab's tip, taken when
// ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots runs them under Xvfb).

#include "platform/app_brightness.h"
#include "screens/desktop/analytics_dashboard_state.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

QByteArray shell(bool dark)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
           "AppShell { objectName: \"shell\"; anchors.fill: parent } }";
}

// Each shot first writes the stored and shared state, then builds its own shell over it, so a
// picture does not depend on the one before.
TEST(HomePictures, HomeAnalyticsDateFilterAndSyncStrip)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    // Fixed figures keep the pictures the same from run to run; the negative net_profit,
    // -125000.75, puts a loss among them.
    AnalyticsDashboardState::setPortsForTest(
        AnalyticsDashboardState::Ports{[]() -> QCoro::Task<std::optional<SqlRow>> {
                                           co_return SqlRow{{"company_guid", "g-1"},
                                                            {"company_name", "Sharma Traders Pvt Ltd"},
                                                            {"starting_from", "20240401"},
                                                            {"ending_at", "20250331"}};
                                       },
                                       [](QString, QString, QString) -> QCoro::Task<Json> {
                                           const Json figures{{"sales", 12345678.5},
                                                              {"purchase", 8765432.25},
                                                              {"net_profit", -125000.75},
                                                              {"closing_stock", 2345678.0}};
                                           co_return figures;
                                       }});
    zuvo::waitFor(
        SecureStorage::saveUser(R"({"user_id": 7, "email": "owner@sharma.in", "full_name": "R Sharma", )"
                                R"("created_at": "2024-05-01T10:00:00Z"})"));
    auto &status = BackgroundSyncService::instance().status();
    // One picture. A `tab` of 0 is Home and any other value Analytics. An `action` of running,
    // failed or tip shapes the published sync status, filter opens the date range once the page is
    // up, and empty does neither; tip also moves the pointer.
    struct Shot
    {
        const char *file;
        bool dark, company;
        int tab;
        const char *action;
    };
    const Shot shots[] = {
        {"home-desktop-light.png", false, true, 0, ""},
        {"home-desktop-dark.png", true, true, 0, ""},
        {"home-no-company.png", false, false, 0, ""},
        {"analytics-desktop.png", false, true, 1, ""},
        {"date-filter.png", false, true, 0, "filter"},
        {"sync-strip-running.png", false, true, 0, "running"},
        {"sync-strip-failed.png", false, true, 0, "failed"},
        {"tab-tip.png", false, true, 1, "tip"},
    };
    for (const Shot &shot : shots) {
        AppBrightness::set(shot.dark ? AppBrightness::Dark : AppBrightness::Light);
        // An empty GUID stands for no chosen company, which brings up the no-company page.
        zuvo::waitFor(SecureStorage::saveCompanyGuid(shot.company ? "g-1" : ""));
        // Starts blank on each round, so the error or progress of the last shot cannot show in the
        // next.
        BackgroundSyncStatus s;
        s.companyName = "Sharma Traders Pvt Ltd";
        // Wrapped in QByteArray to compare the characters; == on two const char pointers would
        // compare addresses.
        if (QByteArray(shot.action) == "running" || QByteArray(shot.action) == "tip") {
            s.running = true;
            s.percent = 0.38;
        } else if (QByteArray(shot.action) == "failed") {
            s.error = QString(
                "Couldn’t sync your data. Your role does not allow this action in the selected account.");
        }
        // Published before the shell is loaded, so the shell starts out with this shot's status.
        status.publish(s);
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        ASSERT_NE(h.load(shell(shot.dark)), nullptr);
        h.find("shell")->setProperty("isMobile", false);
        QMetaObject::invokeMethod(h.find("tab_" + QString(shot.tab == 0 ? "Home" : "Analytics")), "clicked");
        h.settle(900);
        // The range button is pressed only after the tab has been chosen and has settled.
        if (QByteArray(shot.action) == "filter") {
            QMetaObject::invokeMethod(h.item("changeRange"), "clicked");
            h.settle(600);
        }
        if (QByteArray(shot.action) == "tip") {
            // The pointer rests on the Home tab while a sync runs.
            QQuickItem *tab = h.item("tab_Home");
            // Aims at the tab's centre in scene coordinates: a tab 80 by 48 gives the local point
            // (40, 24) before mapping. Analytics is the selected tab in this shot, so the tip
            // belongs to a tab that is not open.
            QTest::mouseMove(tab->window(), tab->mapToScene({tab->width() / 2, tab->height() / 2}).toPoint());
            h.settle(900);
        }
        // A failed save is reported with its file name and the remaining shots still run.
        EXPECT_TRUE(h.grab().save(dir + '/' + shot.file)) << shot.file;
    }
    // The status, ports, session and brightness are shared by the whole process, so they are put
    // back for the tests that run after this one.
    status.publish(BackgroundSyncStatus{});
    AnalyticsDashboardState::setPortsForTest(std::nullopt);
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    zuvo::waitFor(SecureStorage::clearSession());
    AppBrightness::set(AppBrightness::Light);
}

} // namespace
