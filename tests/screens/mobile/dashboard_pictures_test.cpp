// Pictures of the phone's Home tab (light, dark, scrolled to the money cards, scrolled to the charts
// with a finger on one) and the notification sheet, taken when ZUVO_SCREENSHOT_DIR names a folder
// (scripts/screenshots runs them under Xvfb).

#include "dashboard_fakes.h"
#include "decks/home_usp_ports.h"
#include "platform/app_brightness.h"
#include "screens/main/app_date_range.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/notifications/notifications_service.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"
#include "widgets/notification_bell_state.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The page draws its text at the route's text scale, as the root's stack gives it.
QByteArray phoneScene(bool dark)
{
    // The theme is set here for the Material controls and by AppBrightness for the app's own
    // colours, so a caller passes the same choice to both. The font follows the text scale: 14
    // pixels at 1.0, and round(18.2) = 18 at 1.3.
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
           "Rectangle { anchors.fill: parent; color: AppColors.background }\n"
           "DashboardScreen { objectName: \"dash\"; anchors.fill: parent; statusInset: 24\n"
           "  font.pixelSize: Math.round(14 * FontScaleNotifier.textScale) } }";
}

QList<ChartDataPoint> sampleSeries(std::initializer_list<double> values)
{
    // Labels are year and two-digit month, starting at 202404. The ninth value gets 202412, the
    // tenth rolls over to 202501, and twelve values end at 202503, the last month of the range the
    // pictures use.
    QList<ChartDataPoint> out;
    int month = 4, year = 2024;
    for (double v : values) {
        out.append({QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')), v});
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return out;
}

// The money cards' reads, as the decks' data layer would give them for the sample books.
void serveMoneyCards()
{
    // Overwrites the ports of the one shared instance, so the caller copies them first and puts
    // them back afterwards.
    HomeUspPorts &p = HomeUspPorts::instance();
    p.available = true;
    // The lambdas are coroutines and capture nothing: a capture would live in the lambda object,
    // not in the coroutine's frame. Arguments come by value, so the frame has its own copies.
    p.outstanding = [](QString, QString side,
                       QDateTime) -> QCoro::Task<std::optional<HomeOutstandingSnapshot>> {
        HomeOutstandingSnapshot s;
        s.asOn = "20250331";
        s.booksEnd = true;
        // One port answers for both sides; a side other than "payable" gets the receivable
        // figures.
        const bool payable = side == "payable";
        s.total = payable ? 1654000 : 2745300;
        s.parties = {{payable ? "Orbit Supplies" : "Asha Stores", payable ? 612000.0 : 845200.0, 94},
                     {"Bharat Mart", 402100, 61},
                     {"City Traders", 288000, 33}};
        // Nine small parties after the three named ones make twelve, a list longer than the few
        // large debtors or creditors.
        for (int i = 0; i < 9; ++i)
            s.parties.append({QStringLiteral("Party %1").arg(i + 1), 90000, 20});
        s.buckets = {{"0-30d", 1210000}, {"31-60d", 780300}, {"61-90d", 455000}, {"90d+", 300000}};
        co_return s;
    };
    p.sales = [](QString, QDateTime) -> QCoro::Task<std::optional<HomeSalesSnapshot>> {
        HomeSalesSnapshot s;
        s.periodLabel = "This FY";
        s.salesTotal = 18456320.5;
        s.salesVouchers = 412;
        s.hasItemLines = true;
        s.rankedItemsMerged = {{"Basmati Rice 25 kg", 4120000},
                               {"Sunflower Oil 15 L", 3385000},
                               {"Toor Dal 30 kg", 2870500},
                               {"Sugar 50 kg", 1900000}};
        co_return s;
    };
    p.companyType = [](QString) -> QCoro::Task<std::optional<CompanyType>> {
        co_return CompanyType::trading;
    };
    // The figures served here are fixed, so there is nothing to invalidate or forget.
    p.invalidateType = [](QString) {};
    p.forget = [](QString) {};
}

// Scrolls the page so that `target` sits `below` points under the header's top.
void scrollTo(QmlHarness &h, const char *target, double below)
{
    // The assertion below returns from this helper alone; the calling test carries on, with the
    // failure recorded.
    QQuickItem *item = h.item(target);
    QQuickItem *page = h.item("dashboardPage");
    ASSERT_TRUE(item && page);
    // The position is taken relative to the content item, which moves with the scroll, so the
    // result is the same wherever the page stands now. An item at 900 in the content with `below`
    // 120 gives a contentY of 780.
    page->setProperty(
        "contentY",
        item->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - below);
    h.settle(600);
}

TEST(DashboardPictures, HomeTabChartsAndNotificationSheet)
{
    // An ordinary test run has no folder set and skips before it touches any shared state.
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    DashboardFakes fakes;
    DashboardBooks &b = fakes.books["sample"];
    b.pnl =
        Json{{"sales", 18456320.5},      {"purchase", 12980440.0},     {"gross_profit", 4120880.0},
             {"net_profit", 1876540.25}, {"closing_stock", 3245600.0}, {"direct_expenses_total", 640000.0}};
    b.type = CompanyType::trading;
    // Receivables, stock and payables repeat the amounts in the profit and loss above and in the
    // money cards, so one picture does not contradict another. Payables are negative here and
    // positive in the cards.
    b.receivables = 2745300;
    b.stock = 3245600;
    b.values = {{"payable", -1654000}, {"receipts", 16234000}, {"payments", 11875000}};
    b.salesTrend = sampleSeries({1320000, 1410000, 1265000, 1580000, 1725000, 1890000, 1640000, 1510000,
                                 1455000, 1370000, 1530000, 1760000});
    b.purchaseTrend = sampleSeries({980000, 1020000, 1110000, 1090000, 1240000, 1310000, 1180000, 1040000,
                                    990000, 1010000, 1080000, 1260000});
    b.profitTrend = sampleSeries(
        {310000, 340000, 150000, 420000, 410000, 480000, 390000, 400000, 390000, 300000, 380000, 420000});
    Company sample = DashboardFakes::company("sample", "Example Traders Pvt. Ltd.");
    // Counted back from the present, so the age of the sync is the same on whatever day the
    // pictures are taken.
    sample.last_synced_at = QDateTime::currentDateTime().addSecs(-2 * 3600).toString(Qt::ISODate);
    DashboardFakes::select(sample);
    DashboardFakes::select(DashboardFakes::company("other", "EXAMPLE LIMITED"));
    // Selecting the second company moved the selection to it; this brings the sample back before a
    // page is built.
    AppState::setSelectedCompany(sample);
    // A copy, not a reference: a reference would follow the replacement on the next line and leave
    // nothing to restore.
    const HomeUspPorts saved = HomeUspPorts::instance();
    serveMoneyCards();

    struct Shot
    {
        const char *file;
        bool dark;
        const char *action;
        double fontScale = 1.0;
    };
    for (const Shot &shot :
         {Shot{"mobile-dashboard.png", false, ""}, Shot{"mobile-dashboard-dark.png", true, ""},
          Shot{"mobile-dashboard-charts.png", false, "charts"},
          Shot{"mobile-dashboard-margin.png", false, "margin"},
          Shot{"mobile-dashboard-xl.png", false, "", 1.3},
          Shot{"mobile-dashboard-xl-money.png", false, "money", 1.3},
          Shot{"notification-sheet.png", false, "bell"}}) {
        // Scale and brightness are in place before the harness builds the page, so the first
        // layout already uses them. The wait lets the scale change finish.
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(shot.fontScale));
        AppBrightness::set(shot.dark ? AppBrightness::Dark : AppBrightness::Light);
        // A new harness for each shot, so scroll position, open sheets and pointer state do not
        // carry over to the next one.
        QmlHarness h{QmlHarness::Engine::Program};
        // A phone's width, so the sheets span it: the window is sized before the page is built.
        ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
        h.root()->window()->resize(412, 768);
        h.settle();
        ASSERT_NE(h.load(phoneScene(shot.dark)), nullptr);
        h.settle(900);
        if (QByteArray(shot.action) == "money") {
            scrollTo(h, "homeUspStrip", 150);
        } else if (QByteArray(shot.action) == "charts") {
            scrollTo(h, "combinedTrendChart", 120);
            // A finger on the sixth month, above its bar: both lines' points.
            QQuickItem *touch = h.item("combinedTouch");
            ASSERT_TRUE(touch);
            const QRectF plot = touch->property("plotArea").toRectF();
            // The sixth month is slot index 5 and its middle lies at 5.5 slots. With a plot 360
            // wide and 12 months a slot is 30, so the finger lands 165 from the left edge, between
            // 150 and 180.
            const double slot = plot.width() / touch->property("count").toDouble();
            const QPointF at(plot.x() + slot * 5.5, plot.y() + plot.height() * 0.2);
            // Pressed without a release, because the picture must show the chart while the finger
            // is down; the release follows the grab.
            QTest::mousePress(touch->window(), Qt::LeftButton, {}, touch->mapToScene(at).toPoint());
            h.settle(300);
        } else if (QByteArray(shot.action) == "margin") {
            scrollTo(h, "profitMarginChart", 120);
        } else if (QByteArray(shot.action) == "bell") {
            QMetaObject::invokeMethod(h.find("notificationBellButton"), "clicked");
            h.settle(900);
        }
        // A picture that cannot be saved is reported and the remaining shots are still taken.
        EXPECT_TRUE(h.grab().save(dir + '/' + shot.file)) << shot.file;
        if (QByteArray(shot.action) == "charts")
            QTest::mouseRelease(h.root()->window(), Qt::LeftButton);
    }
    // Ports, brightness and text scale are shared by the whole program, so later tests would
    // otherwise run with the values of these pictures.
    HomeUspPorts::instance() = saved;
    AppBrightness::set(AppBrightness::Light);
    FontScaleNotifier::instance()->resetForTest();
}

} // namespace
