// The phone's Analytics tab: the shell's tab 1 under its company key, the three sections and their
// rows, a row opening its screen, the icon of an unknown register, the menu as it was on return,
// and its pictures, light and dark.
#include "database/database_helper.h"
#include "platform/app_brightness.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_shell_state.h"
#include "screens/mobile/mobile_analytics_menu.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/session/demo_mode.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Checks the phone's menu of reports from three sides: as the plain list that feeds it, as a
// screen loaded alone, and as a tab inside the shell. The selected company, the navigator, the
// brightness and the database are shared by the whole process, so the fixture clears the company
// on both sides of a test and unloads the page before it closes the database. Row clicks are
// observed as route requests on the navigator, not as screens that open. A further test saves
// pictures and is skipped unless a folder is named.
QStringList titles(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap()["title"].toString();
    return out;
}

class MobileAnalyticsMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { AppState::setSelectedCompany(std::nullopt); }
    void TearDown() override
    {
        // An empty item takes the page's place first, so that no live page reacts to the resets
        // below or still reads the database while it closes.
        h.load("import QtQuick\nItem {}");
        DemoMode::resetForTest();
        AppState::setSelectedCompany(std::nullopt);
        zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    }
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(MobileAnalyticsMenuTest, ThePhoneShellsSecondTabIsTheMenuUnderItsCompanyKey)
{
    ASSERT_NE(
        h.load(
            "import QtQuick\nimport Zuvo\nItem { width: 412; height: 900\n AppShell { objectName: 'shell'; "
            "anchors.fill: parent; isMobile: true } }"),
        nullptr);
    // The profile tab's first load sets the selected company from the local rows (none here): it
    // ends before this test selects one.
    auto *profile = h.find("mobileProfileTab")->findChild<MobileProfileTabState *>();
    ASSERT_NE(profile, nullptr);
    // Without this wait the load could finish after the company is set below and overwrite it with
    // none.
    pumpUntil([&] { return !profile->loading(); });
    Company c;
    c.company_guid = "g-1";
    c.company_name = "Sharma Traders";
    AppState::setSelectedCompany(c);
    h.settle();
    QObject *slot = h.find("tabSlot_Analytics");
    ASSERT_NE(slot, nullptr);
    // The company's guid is part of the key, so another company gives another key: g-1 ends up as
    // mobile-analytics-g-1.
    EXPECT_EQ(slot->property("key").toString(), "mobile-analytics-g-1");
    auto *shell = h.find("shell")->property("shellState").value<AppShellState *>();
    shell->goToTab("Analytics");
    h.settle();
    EXPECT_NE(h.find("mobileAnalyticsScreen"), nullptr);
    // The tab is still Analytics; only the company goes, and the menu must go with it.
    AppState::setSelectedCompany(std::nullopt);
    h.settle();
    EXPECT_EQ(h.find("mobileAnalyticsScreen"), nullptr) << "the shell's own state while no company is chosen";
}

TEST_F(MobileAnalyticsMenuTest, ThreeSectionsWithTheirRowsInOrder)
{
    const QVariantList sections = MobileAnalyticsMenu::sections();
    // The indexing below needs all three. The lists are compared whole, so a row that is added,
    // renamed or moved has to be changed here too.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].toMap()["title"], "Financial Reports");
    EXPECT_EQ(titles(sections[0].toMap()["rows"].toList()),
              (QStringList{"Profit & Loss A/c", "Balance Sheet", "Trial Balance", "Stock Calculation"}));
    EXPECT_EQ(sections[1].toMap()["title"], "Account Books");
    EXPECT_EQ(
        titles(sections[1].toMap()["rows"].toList()),
        (QStringList{"Ledgers", "Payment Vouchers", "Receipt Vouchers", "Contra Vouchers", "Sales Vouchers",
                     "Purchase Vouchers", "Journal Vouchers", "Debit Notes", "Credit Notes"}));
    EXPECT_EQ(sections[2].toMap()["title"], "Other Reports");
    EXPECT_EQ(titles(sections[2].toMap()["rows"].toList()),
              (QStringList{"Stock Summary", "Bill-Wise Receivables", "Bill-Wise Payables"}));
    const QVariantMap ledgers = sections[1].toMap()["rows"].toList()[0].toMap();
    EXPECT_EQ(ledgers["route"], "ledgerList");
    EXPECT_EQ(ledgers["arguments"].toMap()["mode"], "allLedgers");
    // An unknown register falls back to the icon of Receipt. The next check shows that this is not
    // simply one icon for all: Payment has a different one.
    EXPECT_EQ(MobileAnalyticsMenu::_iconForVoucher("Stock Journal"),
              MobileAnalyticsMenu::_iconForVoucher("Receipt"));
    EXPECT_NE(MobileAnalyticsMenu::_iconForVoucher("Payment"),
              MobileAnalyticsMenu::_iconForVoucher("Receipt"));
}

TEST_F(MobileAnalyticsMenuTest, ARowOpensItsScreenAndComingBackLeavesTheMenuAsItWas)
{
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nMobileAnalyticsScreen { width: 412; height: 900 }"),
              nullptr);
    h.settle();
    QStringList routes;
    QList<QVariantMap> arguments;
    // The navigator outlives the test but the two lists do not. With the root as its context, the
    // connection ends when the root is destroyed.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, h.root(),
                     [&](const QString &route, const QVariantMap &p) {
                         routes << route;
                         arguments << p;
                     });
    // Taken before the first click, as the state the menu must be back in at the end.
    const QStringList before = h.visibleTexts();
    QObject *payments = h.find("analyticsRow_Payment Vouchers");
    ASSERT_NE(payments, nullptr);
    // Emits the row's signal directly, without a pointer position, so a row scrolled out of view
    // can be opened too.
    QMetaObject::invokeMethod(payments, "clicked");
    h.settle();
    // The screen stands alone, without the shell, so what is checked is the request: the route and
    // its arguments.
    ASSERT_EQ(routes, QStringList{"voucherList"});
    EXPECT_EQ(arguments[0]["kind"], "Payment");
    QMetaObject::invokeMethod(h.find("analyticsRow_Bill-Wise Payables"), "clicked");
    QMetaObject::invokeMethod(h.find("analyticsRow_Trial Balance"), "clicked");
    h.settle();
    EXPECT_EQ(routes, (QStringList{"voucherList", "billWiseOutstanding", "reportView"}));
    EXPECT_EQ(arguments[1]["side"], "Payables");
    EXPECT_EQ(arguments[2]["reportType"], "trialBalance");
    AppNavigator::instance()->pop();
    h.settle();
    EXPECT_EQ(h.visibleTexts(), before);
}

// Taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots runs it under Xvfb).
TEST_F(MobileAnalyticsMenuTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        // The theme is given twice, here and as Material.theme in the page, and both follow the
        // same flag. It is set before the load so the page is built in its theme.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        ASSERT_NE(
            h.load(QByteArray(
                       "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { width: 412; "
                       "height: 1100; Material.theme: ") +
                   (dark ? "Material.Dark" : "Material.Light") +
                   "\n MobileAnalyticsScreen { anchors.fill: parent } }"),
            nullptr);
        h.root()->window()->resize(412, 1100);
        h.root()->setSize(QSizeF(412, 1100));
        h.settle(500);
        EXPECT_TRUE(
            h.grab().save(QDir(dir).filePath(dark ? "mobile-analytics-dark.png" : "mobile-analytics.png")));
    }
    // The brightness is shared by the process, so the dark pass must not colour later tests.
    AppBrightness::set(AppBrightness::Light);
}

} // namespace

} // namespace zuvo::test
