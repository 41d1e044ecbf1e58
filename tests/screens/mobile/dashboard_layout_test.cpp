// The phone dashboard's page: company names, the collapsing header, the quick actions and their
// guide, where a tap leads, and the deck card without a company.

#include "dashboard_fakes.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/dashboard_layout.h"
#include "screens/mobile/dashboard_texts.h"
#include "screens/mobile/mobile_profile_tab_state.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

TEST(MobileDashboardLayout, CompanyNamesLoseTheirLegalSuffix)
{
    // The suffix goes only from the end of the name, in either case, and outer spaces are trimmed:
    // "  Sample Mills Private Limited " gives "Sample Mills", while "Ltd Works" keeps its first
    // word. A name of spaces alone falls back to the prompt shown when no company is chosen.
    const QList<std::pair<const char *, const char *>> cases{
        {"Example Traders Pvt. Ltd.", "Example Traders"},
        {"EXAMPLE LIMITED", "EXAMPLE"},
        {"Ltd Works", "Ltd Works"},
        {"  Sample Mills Private Limited ", "Sample Mills"},
        {"Acme Pvt Ltd", "Acme"},
        {"   ", "Select company"},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(dashboard::shortCompanyName(QString::fromUtf8(name)), QString::fromUtf8(shown)) << name;
}

TEST(MobileDashboardLayout, TheHeaderCollapsesAsThePageScrolls)
{
    // The title stays opaque for the first 34 points of scroll, then fades to nothing at 100; 67
    // is halfway between, (67 - 34) / 66 = 0.5.
    EXPECT_DOUBLE_EQ(DashboardLayout::titleOpacity(0), 1);
    EXPECT_DOUBLE_EQ(DashboardLayout::titleOpacity(34), 1);
    EXPECT_DOUBLE_EQ(DashboardLayout::titleOpacity(67), 0.5);
    EXPECT_DOUBLE_EQ(DashboardLayout::titleOpacity(100), 0);
    // The first argument is the status inset, added on top of the header's own height. That height
    // is 169 at rest and 69 after 100 points of scroll, and scrolling on to 400 shrinks it no
    // further.
    EXPECT_DOUBLE_EQ(DashboardLayout::headerHeight(24, 100), 24 + 69);
    EXPECT_DOUBLE_EQ(DashboardLayout::headerHeight(24, 400), 24 + 69);
    EXPECT_DOUBLE_EQ(DashboardLayout::headerHeight(24, 0), 24 + 169);
    EXPECT_DOUBLE_EQ(DashboardLayout::metricCardWidth(412), 180);
    EXPECT_DOUBLE_EQ(DashboardLayout::launchCardWidth(372, 2), 180);
    EXPECT_DOUBLE_EQ(DashboardLayout::launchCardWidth(372, 3), 372);
}

class MobileDashboardPage : public ::testing::Test
{
protected:
    // The range is pinned because the guide's intro prints it; with a range taken from today the
    // expected text would change from day to day.
    void SetUp() override { AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)}); }
    QQuickItem *load()
    {
        QQuickItem *root = h.load("import Zuvo\nDashboardScreen { width: 412; height: 860 }");
        h.settle();
        return root;
    }
    // Declared before the harness, so destroyed after it: the page and its engine go while the
    // fake reads still exist.
    DashboardFakes fakes;
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(MobileDashboardPage, QuickActionsCountAndLeadToTheirReports)
{
    fakes.books["q"].pnl = Json{{"sales", 1000}};
    DashboardFakes::select(DashboardFakes::company("q", "Example Traders Pvt. Ltd."));
    ASSERT_NE(load(), nullptr);
    EXPECT_EQ(h.item("companyName")->property("text").toString(), "Example Traders");
    EXPECT_EQ(h.item("quickActionsCount")->property("text").toString(), "7 reports  ›");
    auto *state = h.root()->property("dashboardState").value<DashboardScreenState *>();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(
        state->launch()->guideIntro().startsWith("7 reports on your own books, 01-04-2024 to 31-03-2025."));
    // The guide lists the actions the metric catalogue explains, in action order.
    const QVariantList entries = DashboardLaunchState::guideEntries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries[0].toMap().value("title").toString(), "Net Sales");

    // The spy starts after the page has settled, so it holds only the pushes that the taps below
    // cause.
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    for (const char *name : {"payable", "receipts"}) {
        QObject *action = h.find(QStringLiteral("quickAction_") + name);
        ASSERT_NE(action, nullptr) << name;
        // Emits the button's own signal instead of sending a pointer event, so the result does not
        // depend on where the button lies or whether it is scrolled into view.
        QMetaObject::invokeMethod(action, "clicked");
    }
    // The size is asserted before the rows are indexed. Payable leads to a different route from
    // receipts, and both carry their metric in the argument map.
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_EQ(pushes[0][0].toString(), "outstandingDetail");
    EXPECT_EQ(pushes[0][1].toMap().value("metric").toString(), "payable");
    EXPECT_EQ(pushes[1][0].toString(), "metricDetail");
    EXPECT_EQ(pushes[1][1].toMap().value("metric").toString(), "receipts");
}

TEST_F(MobileDashboardPage, WithoutACompanyTheDeckCardAsksForOne)
{
    SnackRecorder snacks;
    ASSERT_NE(load(), nullptr);
    EXPECT_EQ(h.item("companyName")->property("text").toString(), "Select company");
    const QList<QQuickItem *> grid = h.item("metricGrid")->childItems();
    // Counted by object name, so that other children of the grid do not change the result.
    EXPECT_EQ(std::count_if(grid.begin(), grid.end(),
                            [](QQuickItem *i) { return i->objectName() == "metricPlaceholder"; }),
              4);
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    QMetaObject::invokeMethod(h.find("launch_insightDecks"), "clicked");
    // Settling before the checks gives a late push time to arrive; without it the zero below could
    // pass too early.
    h.settle();
    EXPECT_TRUE(snacks.saw("plain: Select a company first")) << snacks.shown.join(", ").toStdString();
    EXPECT_EQ(pushes.size(), 0);
}

} // namespace

namespace {

TEST_F(MobileDashboardPage, ThePhoneShellsHomeTabIsTheDashboard)
{
    fakes.books["h"].pnl = Json{{"sales", 1000}};
    ASSERT_NE(h.load("import Zuvo\nAppShell { isMobile: true }"), nullptr);
    // The profile tab's first load sets the selected company from the local rows (none here): it
    // ends before this test selects one, or it would take the selection back.
    auto *profile = h.find("mobileProfileTab")->findChild<MobileProfileTabState *>();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !profile->loading(); }, std::chrono::seconds(30)));
    DashboardFakes::select(DashboardFakes::company("h", "Ltd Works"));
    // The dashboard is looked up again on each turn, since it need not exist yet when the company
    // is selected. The name read afterwards starts with "Ltd", which the header must leave in
    // place.
    ASSERT_TRUE(waitUntil([&] { return h.find("dashboardScreen") != nullptr; }, std::chrono::seconds(30)));
    EXPECT_EQ(h.item("companyName")->property("text").toString(), "Ltd Works");
}

} // namespace
