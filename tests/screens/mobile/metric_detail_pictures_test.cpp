// Pictures of the phone's metric detail over the simulator's synced books: Net Sales as bars, as a
// line and in the dark theme, the stock as-on figure, the information sheet, the share sheet and
// the two export screens. Taken when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots).

#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/metric_detail_screen_state.h"
#include "screens/mobile/reports_overview_screen_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/exporters/excel_export_service.h"
#include "state/app_state.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/json.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace zuvo::test {
namespace {

// Drives the phone screens over the synced books and saves what they show as PNG files. SetUp
// skips the test unless a folder is named, then fixes the clock, the range and the company so that
// the pictures are repeatable. A test loads a screen into the one harness, gives it phone size,
// waits until its state has finished loading and then grabs the window. Each load brings a new
// screen, so items and states have to be looked up again after it.
class MetricDetailPictures : public SimBooksTest
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        // Comes before the base SetUp, so a run without pictures does not go through the set-up of
        // the synced books.
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only. Without
        // this check the lines below would go on to use a world that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
        AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
        Company c;
        c.company_guid = world().companyGuid();
        c.company_name = world().companyName();
        c.books_from = "20240401";
        AppState::setCompanies({c});
        AppState::setSelectedCompany(c);
    }
    // GoogleTest calls this after a skipped SetUp as well, so nothing here may rely on the company
    // or the clock having been set.
    void TearDown() override
    {
        // The screen goes first, so that it does not react to the company being cleared or the
        // clock being taken away.
        h.load("import QtQuick\nItem {}");
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
        AppBrightness::set(AppBrightness::Light);
        Clock::setInstance(nullptr);
    }
    // The screen at phone size, loaded.
    QQuickItem *open(const QString &metric, bool dark = false)
    {
        // The theme is set in two places: AppBrightness for the program's own state, and
        // Material.theme in the QML for the Material controls.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        QQuickItem *root = h.load(
            QByteArray(
                "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
            (dark ? "Material.Dark" : "Material.Light") +
            "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
            "MetricDetailScreen { objectName: 'screen'; anchors.fill: parent; metric: '" +
            metric.toUtf8() + "' } }");
        // Returning null lets the caller's ASSERT stop the test before it looks for items on a
        // screen that did not load.
        if (!root)
            return nullptr;
        root->window()->resize(390, 844);
        // The screen fills its parent, which is the root, so the root's size decides the layout;
        // resizing the window alone is not relied on.
        root->setSize(QSizeF(390, 844));
        auto *s = h.item("screen")->property("detailState").value<MetricDetailScreenState *>();
        // The figures and the chart load separately, and both must be done before a picture. With
        // no state the condition stays false and the wait runs out.
        pumpUntil([&] { return s && !s->loading() && !s->chartLoading(); });
        return root;
    }
    // Looked up at each call because open() replaces the screen and its state; a pointer kept
    // across a load would dangle.
    MetricDetailScreenState *state() const
    {
        return h.item("screen")->property("detailState").value<MetricDetailScreenState *>();
    }
    // Clicks the item's centre in scene coordinates, so the item has to be scrolled into the
    // window first. The ASSERT leaves only this function: after a missing item the calling test
    // carries on.
    void tap(const char *name)
    {
        QQuickItem *item = h.item(name);
        ASSERT_TRUE(item) << name;
        QTest::mouseClick(item->window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void save(const char *name)
    {
        // Gives animations and late layout time to finish, so that a sheet is not caught half
        // open. A picture that cannot be written fails the test but does not end it.
        h.settle(800);
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"))) << name;
    }
    void scrollToEnd()
    {
        QQuickItem *page = h.item("metricDetailPage");
        // The furthest offset is the content's height less the page's: content 2000 high on a page
        // of 800 scrolls to 1200.
        page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
    }

    QString dir;
    // Built with the fixture and not in SetUp, so TearDown has a harness to load into even when
    // the test was skipped.
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_F(MetricDetailPictures, NetSalesAndStock)
{
    ASSERT_TRUE(open("sales"));
    EXPECT_FALSE(state()->trend().points.isEmpty());
    save("metric-detail");
    scrollToEnd();
    save("metric-detail-cards");
    // The page is still at its end from the picture before; the line chart is to be taken from the
    // top.
    h.item("metricDetailPage")->setProperty("contentY", 0);
    state()->chooseChartType("line");
    // Choosing a type starts a chart load of its own, and a picture taken before it ends could
    // miss the line.
    pumpUntil([&] { return !state()->chartLoading(); });
    save("metric-detail-line");
    tap("metricInfoButton");
    save("metric-info-sheet");

    // Loading afresh also gets rid of the information sheet, which was left open.
    ASSERT_TRUE(open("sales", true));
    save("metric-detail-dark");

    // The share sheet, then the report's preview from the five cards it captures.
    ASSERT_TRUE(open("sales"));
    // The spy has to be connected before the tap, or the push would be missed.
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    tap("metricShare");
    save("metric-share-sheet");
    tap("shareAsPdf");
    // The report's cards are captured over several turns of the event loop, so the push does not
    // come with the click.
    pumpUntil([&] { return !pushes.isEmpty(); });
    ASSERT_EQ(pushes.size(), 1);
    // Argument 1 of the push holds the next screen's properties. The test hands them to the export
    // screen itself, so the preview is built from what the share sheet really sent.
    const QVariantMap report = pushes[0][1].toMap();
    ASSERT_EQ(report["images"].toList().size(), 5);
    h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nPdfExportScreen { objectName: "
           "'pdf' }",
           report);
    h.root()->window()->resize(390, 844);
    h.root()->setSize(QSizeF(390, 844));
    save("pdf-export-screen");
    QObject *preview = h.item("pdf")->property("exportState").value<QObject *>();
    const QVariantList pages = preview->property("pages").toList();
    ASSERT_FALSE(pages.isEmpty());
    // Saves the pages themselves at their own size, numbered from 1, and not the preview as it
    // appears on the phone.
    for (int i = 0; i < pages.size(); ++i)
        pages[i].value<QImage>().save(QDir(dir).filePath(QString("metric-report-page-%1.png").arg(i + 1)));

    // The stock items as the stand-in serves them.
    const ExcelExportResult items = zuvo::waitFor(
        ExcelExportService::generateStockItemsExcel(world().companyGuid(), world().companyName()));
    ASSERT_FALSE(items.rows.empty());
    // The export's rows are Json, which QML cannot read, so each one is turned into a QVariant
    // first.
    QVariantList rows;
    for (const Json &row : items.rows)
        rows.append(json::toVariant(row));
    h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nExcelExportScreen { }",
           {{"companyName", world().companyName()},
            {"items", rows},
            {"fromDate", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
            {"toDate", QDateTime(QDate(2025, 3, 31), QTime(0, 0))}});
    // The load made a new root, which has to be given the phone size again.
    h.root()->window()->resize(390, 844);
    h.root()->setSize(QSizeF(390, 844));
    save("excel-export-screen");

    ASSERT_TRUE(open("stock"));
    EXPECT_EQ(state()->valueLabel(), "Closing Stock");
    save("metric-detail-stock");
}

TEST_F(MetricDetailPictures, Outstanding)
{
    // Does for the outstanding screen what open() does for a metric, always in the light theme.
    // Its state is reached by property name, and both loading and refreshing must be over, since a
    // refresh can still change the figures.
    const auto show = [&](const char *metric) -> QQuickItem * {
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "Item { Material.theme: Material.Light\n"
                              "OutstandingDetailScreen { objectName: 'screen'; anchors.fill: parent; "
                              "metric: '") +
                   metric + "' } }");
        if (!root)
            return nullptr;
        root->window()->resize(390, 844);
        root->setSize(QSizeF(390, 844));
        auto *s = h.item("screen")->property("outstandingState").value<QObject *>();
        pumpUntil([&] { return !s->property("loading").toBool() && !s->property("refreshing").toBool(); });
        return root;
    };
    ASSERT_TRUE(show("receivable"));
    save("outstanding-receivable");
    QQuickItem *page = h.item("outstandingPage");
    page->setProperty("contentY", 900);
    save("outstanding-receivable-lists");
    page->setProperty("contentY", 0);
    ASSERT_TRUE(show("payable"));
    save("outstanding-payable");
    QQuickItem *days = h.item("dayWiseCard");
    // The card's own y as the scroll offset brings it to the top of the page. The tap works on
    // scene positions, so the scroll must settle before it.
    h.item("outstandingPage")->setProperty("contentY", days->y());
    h.settle(200);
    tap("pill_custom");
    h.settle(300);
    QQuickItem *field = h.item("customDaysField");
    // The field is looked for only after the custom pill has been tapped and the page has settled.
    ASSERT_TRUE(field);
    field->setProperty("text", "45");
    save("outstanding-custom-days");

    // A group's parties, as a group row opens them.
    ASSERT_TRUE(show("receivable"));
    QObject *state = h.item("screen")->property("outstandingState").value<QObject *>();
    QSignalSpy pushes(AppNavigator::instance(), &AppNavigator::pushRequested);
    // Called by name because the state is held as a plain QObject. The push is expected before the
    // call returns, so nothing is pumped in between.
    QMetaObject::invokeMethod(state, "openGroup", Q_ARG(int, 0));
    ASSERT_EQ(pushes.size(), 1);
    QVariantMap group = pushes[0][1].toMap();
    // Until the stand-in's rows carry "group_name", their one group has no name; the parties of
    // the Sundry Debtors group stand for it in the picture.
    if (group["groupName"].toString().isEmpty())
        group["groupName"] = "Sundry Debtors";
    h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nGroupOutstandingDetailScreen { }",
           group);
    h.root()->window()->resize(390, 844);
    h.root()->setSize(QSizeF(390, 844));
    // The screen is the root itself here, with no Item around it, so its state is read straight
    // from the root.
    pumpUntil(
        [&] { return !h.root()->property("groupState").value<QObject *>()->property("loading").toBool(); });
    save("group-outstanding");
}

TEST_F(MetricDetailPictures, ReportsTab)
{
    // The rows give view mode, dark theme, file name and font scale. The two xl pictures repeat
    // the light grid and list at 1.3 times the text size, where tight layouts would break first.
    for (const auto &[mode, dark, name, fontScale] : {std::tuple{"grid", false, "reports-grid", 1.0},
                                                      {"list", false, "reports-list", 1.0},
                                                      {"list", true, "reports-list-dark", 1.0},
                                                      {"grid", false, "reports-grid-xl", 1.3},
                                                      {"list", false, "reports-list-xl", 1.3}}) {
        // Scale, view mode and theme are set before the load, so that the new screen starts out
        // with them.
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScale));
        PreferencesStore::instance().setValue("reports_view_mode", QString::fromLatin1(mode));
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        QQuickItem *root = h.load(QByteArray("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                             "Item { Material.theme: ") +
                                  (dark ? "Material.Dark" : "Material.Light") +
                                  "\nRectangle { anchors.fill: parent; color: AppColors.background }\n"
                                  "ReportsOverviewScreen { objectName: 'screen'; anchors.fill: parent } }");
        ASSERT_TRUE(root);
        root->window()->resize(390, 844);
        root->setSize(QSizeF(390, 844));
        auto *s = h.item("screen")->property("reportsState").value<ReportsOverviewScreenState *>();
        pumpUntil([&] { return s->loaded().size() == 7; });
        // The pump's result is dropped, so this is what fails when a metric never loads.
        EXPECT_EQ(s->loaded().size(), 7);
        // In the list a row's chart points can arrive after its figure. Only the first row is
        // waited for; the settling in save() gives the others some time.
        if (QLatin1String(mode) == QLatin1String("list"))
            pumpUntil([&] { return s->figures()[0].toMap()["pointsReady"].toBool(); });
        save(name);
    }
    // The view mode and the font scale outlive the screen, and TearDown does not reset them, so
    // they would carry over into later tests.
    PreferencesStore::instance().remove("reports_view_mode");
    FontScaleNotifier::instance()->resetForTest();
}

} // namespace
} // namespace zuvo::test
