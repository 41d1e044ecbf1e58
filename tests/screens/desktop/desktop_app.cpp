/*
 * Drives the whole application the way a user on the desktop would: it loads the app, swaps in the
 * shell, taps a card and follows the navigator to the page that opens. Both card helpers note the
 * current route, tap, wait for the new page, then pop and wait for the old route, so calls can be
 * chained from the same page. They need the shell to be on screen first. A failed assertion leaves
 * only the helper, and the calling test goes on.
 */
#include "desktop_app.h"

#include "screens/main/app_navigator.h"
#include "support/wait_until.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

bool settleUntil(QmlHarness &h, const std::function<bool()> &done)
{
    return waitUntil(done, std::chrono::seconds(30));
}

bool openDesktopShell(QmlHarness &h)
{
    if (!h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"))
        return false;
    AppNavigator::instance()->replace(QStringLiteral("shell"), {{QStringLiteral("isMobile"), false}});
    return settleUntil(h, [&] { return h.find(QStringLiteral("appShell")) != nullptr; });
}

void expectOpens(QmlHarness &h, const QString &item, const QString &route, const QVariantMap &arguments)
{
    AppNavigator *nav = AppNavigator::instance();
    const QString before = nav->currentRoute();
    // Empties the record of opened pages, since the comparison below wants exactly one entry; a
    // card that opened its page twice would fail it.
    nav->resetForTest();
    QObject *card = h.find(item);
    ASSERT_NE(card, nullptr) << item.toStdString();
    QMetaObject::invokeMethod(card, "clicked");
    ASSERT_TRUE(settleUntil(h, [&] { return !nav->placeholdersOpened().isEmpty(); }))
        << item.toStdString() << " opened nothing";
    EXPECT_EQ(nav->currentRoute(), route) << item.toStdString();
    EXPECT_EQ(nav->placeholdersOpened(),
              (QVariantList{
                  QVariantMap{{QStringLiteral("route"), route}, {QStringLiteral("arguments"), arguments}}}))
        << item.toStdString();
    nav->pop();
    EXPECT_TRUE(settleUntil(h, [&] { return nav->currentRoute() == before; })) << item.toStdString();
}

void expectOpensScreen(QmlHarness &h, const QString &item, const QString &route, const QString &screen)
{
    AppNavigator *nav = AppNavigator::instance();
    const QString before = nav->currentRoute();
    QObject *card = h.find(item);
    ASSERT_NE(card, nullptr) << item.toStdString();
    QMetaObject::invokeMethod(card, "clicked");
    // The route can change before the screen is built, so both must hold.
    ASSERT_TRUE(settleUntil(h, [&] { return nav->currentRoute() == route && h.find(screen); }))
        << item.toStdString() << " did not show " << screen.toStdString();
    nav->pop();
    EXPECT_TRUE(settleUntil(h, [&] { return nav->currentRoute() == before; })) << item.toStdString();
}

} // namespace zuvo::test
