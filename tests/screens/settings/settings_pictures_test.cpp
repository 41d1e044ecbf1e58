// Pictures of the desktop settings page (light, dark) and of the sample-company sheet with its
// preparing band, taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots runs them
// under Xvfb).

#include "database/database_helper.h"
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"
#include "widgets/demo_company_picker_state.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Wraps the body in an Item that carries the Material theme, which child controls inherit; the
// page is loaded here without the app around it to set one. The body is pasted in as is, so it
// must consist of complete child objects.
QByteArray themed(bool dark, const QByteArray &body)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n" + body + " }";
}

TEST(SettingsPictures, SettingsPageAndSamplePicker)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    zuvo::waitFor(SecureStorage::saveUser(
        R"({"user_id": 7, "email": "owner@sharma.in", "full_name": "Rakesh Sharma", "is_verified": true, )"
        R"("created_at": "2024-05-01T10:00:00Z", "last_login": "2025-06-10T10:00:00Z"})"));
    // 25 * 60 * 1000 is 1,500,000 ms, so the last sync lies 25 minutes before the picture is
    // taken.
    PreferencesStore::instance().setValue("last_sync_at_ms",
                                          QDateTime::currentMSecsSinceEpoch() - 25 * 60 * 1000);
    // The same "ws-1" must appear in this preference, in the company row and in the published
    // membership, as they describe one workspace.
    PreferencesStore::instance().setValue("selected_account_id", "ws-1");
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(db->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                              "starting_from, ending_at, address, created_at) VALUES ('g-1', 'ws-1', 1, "
                              "'Sharma Traders Pvt Ltd', '20240401', '20250331', 'MG Road, Pune', '1')"));
    zuvo::waitFor(SecureStorage::saveCompanyGuid("g-1"));
    AccountMembership owner;
    owner.accountId = "ws-1";
    owner.accountName = "Sharma Group";
    owner.role = "owner";
    owner.status = "active";
    // Published straight to the notifier, so the workspace section has its data without a
    // membership load from a server.
    AccountService::instance().selectedAccountNotifier().publish(owner);

    for (const auto &[file, dark] :
         {std::pair{"settings-desktop-light.png", false}, {"settings-desktop-dark.png", true}}) {
        // Brightness is set before the harness is made, and each theme gets a new harness, so the
        // page is built in its final colours.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        ASSERT_NE(h.load(themed(dark, "DesktopSettingsScreen { anchors.fill: parent }")), nullptr);
        // A fixed wait instead of a condition: the picture should show the page after its loads
        // and animations have run out.
        h.settle(1500);
        EXPECT_TRUE(h.grab().save(dir + '/' + file)) << file;
        // The foot and the sign-out question are taken in light only; the dark round ends with its
        // one picture.
        if (dark)
            continue;
        // The foot of the page: workspace, sign-out and version.
        QQuickItem *flick = h.item("settingsContent")->childItems().value(0);
        ASSERT_NE(flick, nullptr);
        // The largest scroll offset is the content height less the visible height: 2600 of content
        // in a view of 800 gives 1800, which puts the last line at the bottom edge.
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        h.settle(300);
        EXPECT_TRUE(h.grab().save(dir + "/settings-desktop-light-foot.png"));
        // The question before signing out, its red button over the page.
        QObject *danger = h.find("dangerDialog");
        ASSERT_NE(danger, nullptr);
        // The dialog is asked directly, so no sign-out hangs on the answer. Untyped parameters of
        // a QML function are QVariant, and invokeMethod finds the function only if the arguments
        // are passed as such.
        QMetaObject::invokeMethod(danger, "ask", Q_ARG(QVariant, "Sign Out"),
                                  Q_ARG(QVariant, "Are you sure you want to sign out?"),
                                  Q_ARG(QVariant, "Sign Out"));
        h.settle(600);
        EXPECT_TRUE(h.grab().save(dir + "/settings-sign-out.png"));
        QMetaObject::invokeMethod(danger, "close");
        h.settle(300);
    }

    AppBrightness::set(AppBrightness::Light);
    // Starts from the default ports and replaces the status alone, so the picture does not depend
    // on how far the samples have really been prepared.
    DemoCompanyPickerState::Ports ports = DemoCompanyPickerState::defaultPorts();
    ports.status = []() -> QCoro::Task<DemoStatus> {
        DemoStatus s;
        const QList<DemoCompany> &all = DemoCompany::all();
        // The first three companies, indexes 0 to 2, are ready and the others are not. That must
        // agree with readyCount below, as the sheet is given both the single flags and the totals.
        for (int i = 0; i < all.size(); ++i)
            s.readiness.append({all[i].companyGuid, i < 3});
        s.readyCount = 3;
        s.totalCount = all.size();
        co_return s;
    };
    // Has to come before the sheet is loaded, so that its state finds the replaced status.
    DemoCompanyPickerState::setPortsForTest(ports);
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load(themed(false, "Rectangle { anchors.fill: parent; color: AppColors.background }\n"
                                   "DemoCompanyPicker { objectName: \"sheet\" }")),
              nullptr);
    QMetaObject::invokeMethod(h.find("sheet"), "show");
    h.settle(1200);
    EXPECT_TRUE(h.grab().save(dir + "/demo-picker.png"));
    // The ports and the selected membership are process-wide and would outlive this test, so both
    // are withdrawn here.
    DemoCompanyPickerState::setPortsForTest(std::nullopt);
    AccountService::instance().selectedAccountNotifier().publish(std::nullopt);
    zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
}

} // namespace
