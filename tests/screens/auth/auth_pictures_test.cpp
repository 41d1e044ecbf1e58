// Pictures of the sign-in screens when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots).

#include "platform/app_brightness.h"
#include "services/session/secure_storage.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Builds the document for one screen. properties is QML source pasted into the screen's braces,
// with several bindings separated by semicolons, so a mistake in it shows as a failed load.
QByteArray themed(const char *screen, const char *properties, bool dark)
{
    return QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                      "Item { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n" + screen +
           " { anchors.fill: parent; " + properties + " } }";
}

TEST(AuthPictures, EverySignInScreen)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    // One picture: its file name, the screen's QML type, the bindings it needs, the brightness,
    // and whether a remembered profile is stored before the screen loads.
    struct Shot
    {
        const char *file;
        const char *screen;
        const char *properties;
        bool dark;
        bool remembered;
    };
    const Shot shots[] = {
        {"login.png", "LoginScreen", "", false, false},
        {"login-dark.png", "LoginScreen", "", true, false},
        {"login-remembered.png", "LoginScreen", "", false, true},
        {"signup.png", "SignupScreen", "", false, false},
        {"otp.png", "OtpVerificationScreen", "email: \"asha@firm.example\"; returnToLogin: true", false,
         false},
        {"forgot-password.png", "ForgotPasswordScreen", "", false, false},
        {"reset-password.png", "ResetPasswordScreen", "email: \"asha@firm.example\"", false, false},
    };
    for (const Shot &shot : shots) {
        // Brightness is set in two places, here for AppBrightness and in the document for
        // Material. Both follow shot.dark, or one picture would mix light and dark parts.
        AppBrightness::set(shot.dark ? AppBrightness::Dark : AppBrightness::Light);
        // The stored profile outlives a loop round, so each shot either writes or clears it.
        // Without the clearing, a plain login picture could show the tile instead of the form.
        if (shot.remembered)
            zuvo::waitFor(SecureStorage::saveRememberedProfile(
                "asha@firm.example", QStringLiteral("Asha Mehta"), QStringLiteral("google")));
        else
            zuvo::waitFor(SecureStorage::clearRememberedProfile());
        // A new harness for each shot keeps the focus, typed text and window size of one screen
        // out of the next picture.
        test::QmlHarness h;
        QQuickItem *root = h.load(themed(shot.screen, shot.properties, shot.dark));
        ASSERT_NE(root, nullptr) << shot.file;
        h.root()->window()->resize(1280, 860);
        root->setSize(h.root()->window()->size());
        // An active window, so the field or code entry that takes the keyboard shows it.
        h.root()->window()->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(h.root()->window())) << shot.file;
        h.settle(700);
        // The cut gives each file the same 1280 by 860 size, even if the grabbed window came out
        // larger.
        EXPECT_TRUE(h.grab().copy(0, 0, 1280, 860).save(dir + '/' + QString::fromUtf8(shot.file)))
            << shot.file;
    }
    AppBrightness::set(AppBrightness::Light);
}

} // namespace
