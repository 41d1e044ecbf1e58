/*
 * Checks the desktop host from its plugin registry up to a window showing the QML root. The
 * registry tests fill a local registry, publish it, and then call plugins by channel name through
 * the static PluginChannels, so publishing has to come before any invoke. The URL and web sign-in
 * tests work on their channel classes directly and open nothing. The window test is the one that
 * needs a QApplication. Tests that publish a registry or install the engine end by clearing a
 * property on the application object, which outlives them.
 */
#include "main_window.h"
#include "platform/plugin_channels.h"
#include "plugin_registry.h"
#include "plugins/url_launcher_channel.h"
#include "plugins/web_auth_channel.h"
#include "support/build_paths.h"
#include "support/posted_events.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QApplication>
#include <QCoroTask>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

// The host needs a widgets application; the shared test main makes a QGuiApplication, so these
// tests check what needs no widgets first and make widgets only where QApplication exists.
static bool haveWidgets()
{
    // The cast gives null when the running application is a plain QGuiApplication.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

TEST(HostPlugins, EveryPluginIsRegisteredInItsOrder)
{
    host::PluginRegistry registry;
    host::registerGeneratedPlugins(&registry, nullptr);
    const QStringList expected{
        channels::kWebViewWindow,      channels::kFilePicker,    channels::kFileSelector,
        channels::kLocalNotifications, channels::kWebAuth,       channels::kDesktopNotifier,
        channels::kDirectories,        channels::kPrinting,      channels::kShare,
        channels::kPreferences,        channels::kSqliteChannel, channels::kSqliteLibrary,
        channels::kUrlLauncher,        channels::kWindowToFront};
    // The lists are compared element by element, so a plugin registered out of its place fails
    // just as a missing one does.
    EXPECT_EQ(registry.channelNames(), expected);

    registry.publish();
    EXPECT_EQ(PluginChannels::registeredChannels(), expected);
    const QVariant tmp =
        zuvo::waitFor(PluginChannels::invoke(channels::kDirectories, "getTemporaryDirectory"));
    EXPECT_FALSE(tmp.toString().isEmpty());
    // The call carries no arguments, so the plugin refuses it; the error crosses the coroutine and
    // is thrown again by waitFor.
    EXPECT_THROW(zuvo::waitFor(PluginChannels::invoke(channels::kSqliteChannel, "openDatabase")),
                 PluginException);
    // Setting an invalid QVariant removes a dynamic property, so the application keeps nothing
    // under this name once the local registry is destroyed.
    QCoreApplication::instance()->setProperty("zuvoPluginRegistry", QVariant());
}

TEST(HostPlugins, PreferencesRoundTrip)
{
    host::PluginRegistry registry;
    host::registerGeneratedPlugins(&registry, nullptr);
    registry.publish();
    // Waiting for the write to finish before asking for all values keeps the read from overtaking
    // it.
    zuvo::waitFor(PluginChannels::invoke(channels::kPreferences, "setValue",
                                         QVariantMap{{"key", "app_theme_mode"}, {"value", "dark"}}));
    const QVariantMap all = zuvo::waitFor(PluginChannels::invoke(channels::kPreferences, "getAll")).toMap();
    EXPECT_EQ(all.value("app_theme_mode").toString(), QStringLiteral("dark"));
    QCoreApplication::instance()->setProperty("zuvoPluginRegistry", QVariant());
}

struct UrlCase
{
    const char *url;
    bool launchable;
};

class HostUrlLauncher : public ::testing::TestWithParam<UrlCase>
{
};

TEST_P(HostUrlLauncher, OnlyWebAndMailAddressesOpen)
{
    EXPECT_EQ(host::UrlLauncherChannel::isLaunchable(QUrl(GetParam().url)), GetParam().launchable);
}

// The file and javascript addresses are well-formed URLs, so they show that the scheme decides,
// not whether the text parses.
INSTANTIATE_TEST_SUITE_P(Schemes, HostUrlLauncher,
                         ::testing::Values(UrlCase{"https://zuvo.app/help", true},
                                           UrlCase{"mailto:a@b.in", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false}, UrlCase{"", false}));

TEST(HostWebAuth, AnswersTheCallbackOfItsOwnSchemeOnly)
{
    host::PluginRegistry registry;
    auto *channel = new host::WebAuthChannel(QStringLiteral("web_auth"), &registry);
    // The spy is attached before the call because the refusal is sent while invoke is still
    // running; no event loop turns before the count is read.
    QSignalSpy replies(channel, &host::MethodChannel::reply);
    // A non-web address is refused without opening anything.
    channel->invoke(1, "authenticate", QVariantMap{{"url", "file:///etc/passwd"}});
    ASSERT_EQ(replies.count(), 1);
    // The third signal argument holds the error text. Taking the entry out also empties the spy,
    // so the next count starts from zero.
    EXPECT_FALSE(replies.takeFirst().at(2).toString().isEmpty());

    channel->receiveCallback(QUrl("zuvolink://callback?code=1")); // nothing pending: ignored
    EXPECT_EQ(replies.count(), 0);
}

TEST(HostWindow, KeepsItsFrameWhenTheEngineViewGoesInAndLoadsApp)
{
    // Building a QWidget without a QApplication aborts the whole process, so the test stops here
    // instead.
    ASSERT_TRUE(haveWidgets());
    // The import path has to be in the environment before installEngine loads the QML that depends
    // on it.
    qputenv("ZUVO_QML_IMPORT_PATH", test::qmlImportDir().toUtf8());
    host::MainWindow window;
    window.setGeometry(200, 150, 900, 640);
    window.show();
    const QRect frame = window.geometry();
    window.installEngine(QUrl(QStringLiteral("qrc:/host/qml/HostRoot.qml")));
    ASSERT_NE(window.view(), nullptr);
    // The wait ends on any status but Loading, so a failed load stops it early; the check after it
    // tells Ready from Error.
    EXPECT_TRUE(test::waitUntil([&] { return window.view()->status() != QQuickWidget::Loading; },
                                std::chrono::seconds(30)));
    EXPECT_EQ(window.view()->status(), QQuickWidget::Ready);
    zuvo::test::runPostedEvents(); // a resize the view posted would land here
    EXPECT_EQ(window.geometry(), frame);
    ASSERT_NE(window.view()->rootObject(), nullptr);
    EXPECT_EQ(window.view()->rootObject()->objectName(), QStringLiteral("zuvoRoot"));
    EXPECT_EQ(window.registry()->channelNames().size(), 14);
    QCoreApplication::instance()->setProperty("zuvoPluginRegistry", QVariant());
}
