// The chart components drawn offscreen: every kind paints a picture of a twelve-month series, zeros
// show the empty text, tooltips answer a touch, and a destroyed chart leaves no animation behind.
// With ZUVO_SCREENSHOT_DIR set (scripts/screenshots) the pictures are saved there.

#include "models/api/chart_records.h"
#include "platform/app_brightness.h"
#include "support/qml_harness.h"
#include "widgets/charts/chart_scene_item.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Twelve months from April 2024, a dip in the middle.
QByteArray monthsJs(bool combo, bool zeros = false)
{
    // Builds a JavaScript array literal, not JSON, so the keys stay unquoted and the text can
    // stand directly after "points:" in a QML document. The combo form carries sales and purchase,
    // the plain form a single value. The labels run from 202404 to 202503.
    QStringList items;
    const double sales[] = {420000, 385000, 510000, 460000, 300000, 275000,
                            350000, 610000, 580000, 495000, 530000, 720000};
    QDate m(2024, 4, 1);
    for (int i = 0; i < 12; ++i, m = m.addMonths(1)) {
        // With zeros set, the twelve points stay and only their values become 0, so the empty text
        // is tested against all-zero points and not against an empty list.
        const double s = zeros ? 0 : sales[i];
        // QString::arg prints a double with six significant digits, which is enough here: 420000
        // stays 420000, and its purchase, 420000 * 0.7, reads 294000.
        items << (combo ? QString("{label: '%1', sales: %2, purchase: %3}")
                              .arg(m.toString("yyyyMM"))
                              .arg(s)
                              .arg(s * 0.7)
                        : QString("{label: '%1', value: %2}").arg(m.toString("yyyyMM")).arg(s));
    }
    return ("[" + items.join(", ") + "]").toUtf8();
}

// The body is pasted inside the root's braces, so it must be complete QML. The dark flag sets only
// Material's theme; AppBrightness is separate, and a test that depends on it has to set it as
// well.
QByteArray chartDocument(const QByteArray &body, bool dark = false)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nRectangle { width: 420; "
               "height: 320; Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") + "; color: Material.background\n" + body + "\n}";
}

QByteArray reportChart(const QString &kind, bool zeros = false)
{
    return "ReportChart { objectName: 'chart'; x: 10; y: 10; width: 400; chartType: '" + kind.toUtf8() +
           "'; points: " + monthsJs(false, zeros) + " }";
}

// Pixels that differ from the background in the chart's box.
int inkIn(const QImage &image, const QRect &box)
{
    // The point (2, 2) lies in the bare strip outside a chart placed at (10, 10), so it gives the
    // background colour in either theme. A chart moved into the corner would break the count. The
    // comparison is exact, so axis lines, text and softened edges count as ink too.
    const QRgb background = image.pixel(2, 2);
    int ink = 0;
    // QRect's bottom() and right() still belong to the box, hence the <=: QRect(10, 10, 400, 200)
    // is read over x 10 to 409 and y 10 to 209. The image bounds cut off a box that hangs over the
    // edge.
    for (int y = box.top(); y <= box.bottom() && y < image.height(); ++y)
        for (int x = box.left(); x <= box.right() && x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ++ink;
    return ink;
}

class ReportChartView : public ::testing::TestWithParam<ReportChartType>
{
};

// Runs once for each chart kind. The inner block destroys the first harness before the second is
// created, so the two documents never live side by side.
TEST_P(ReportChartView, EveryKindDrawsTwelveMonthsAndTheEmptyTextForZeros)
{
    const QString kind = reportChartTypeName(GetParam());
    {
        QmlHarness h{QmlHarness::Engine::Program};
        ASSERT_NE(h.load(chartDocument(reportChart(kind))), nullptr);
        // This longer settling is meant to outlast the 300 ms chart animation, so that the grab
        // shows a finished drawing.
        h.settle(450);
        auto *canvas = qobject_cast<ChartSceneItem *>(h.item("reportChartCanvas"));
        ASSERT_NE(canvas, nullptr);
        EXPECT_NE(canvas->kind(), "empty");
        // The box holds 400 * 200 = 80000 pixels, so more than 2.5 percent of it has to be drawn;
        // a few stray marks do not pass.
        EXPECT_GT(inkIn(h.grab(), QRect(10, 10, 400, 200)), 2000) << kind.toStdString();
    }
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(reportChart(kind, true))), nullptr);
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("No data for selected period")) << kind.toStdString();
}
// The kind's name becomes the suffix of the test's name, and googletest demands that suffixes are
// unique and made of letters, digits or underscores. A kind added to allReportChartTypes() is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(Kinds, ReportChartView, ::testing::ValuesIn(allReportChartTypes()),
                         [](const auto &info) { return reportChartTypeName(info.param).toStdString(); });

TEST(ReportChartViewTouch, TouchingABarShowsItsTooltipAndLiftingEndsIt)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(reportChart("bar"))), nullptr);
    h.settle(450);
    auto *canvas = qobject_cast<ChartSceneItem *>(h.item("reportChartCanvas"));
    ASSERT_NE(canvas, nullptr);
    // The first of twelve bars sits in the first twelfth of the plot, right of the 58-unit axis.
    canvas->touchAt(58 + (400 - 62) / 24.0, 100);
    // touchAt() takes the canvas's own coordinates, so the chart's offset of 10 is not added. The
    // plot is 400 - 62 = 338 wide and a slot 338 / 12 = 28.2, so half a slot past 58 touches at
    // about 72. The label 202404 reads Apr-24.
    EXPECT_TRUE(canvas->tooltipText().startsWith("Apr-24\n")) << canvas->tooltipText().toStdString();
    canvas->releaseTouch();
    EXPECT_TRUE(canvas->tooltipText().isEmpty());
}

TEST(ReportChartViewTouch, MouseKeepsItsTooltipAfterReleaseAndALiftedFingerEndsIt)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(reportChart("bar"))), nullptr);
    h.settle(450);
    auto *canvas = qobject_cast<ChartSceneItem *>(h.item("reportChartCanvas"));
    ASSERT_NE(canvas, nullptr);
    // The last bar: the chart stands at (10, 10); the plot runs from 58 to 396 of its 400 units.
    const QPoint lastBar(10 + int(58 + (400 - 62) * 23 / 24.0), 100);
    QQuickWindow *window = canvas->window();
    // In window coordinates: 338 * 23 / 24 = 323.9, plus 58 is 381.9, cut to 381, and the chart's
    // offset makes it 391. The last bar's slot runs from about 378 to 406 there.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, lastBar);
    EXPECT_TRUE(canvas->tooltipText().startsWith("Mar-25\n")) << canvas->tooltipText().toStdString();
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, lastBar);
    EXPECT_FALSE(canvas->tooltipText().isEmpty());
    // Clears the tooltip that the mouse left, so that the finger's press has to bring up its own.
    canvas->releaseTouch();

    static QPointingDevice *finger = QTest::createTouchDevice();
    // The touch sequence is sent when the temporary dies at the end of the statement. Press and
    // release are therefore two events, each followed by a settle() before the tooltip is read.
    QTest::touchEvent(window, finger).press(0, lastBar, window);
    h.settle();
    EXPECT_TRUE(canvas->tooltipText().startsWith("Mar-25\n")) << canvas->tooltipText().toStdString();
    QTest::touchEvent(window, finger).release(0, lastBar, window);
    h.settle();
    EXPECT_TRUE(canvas->tooltipText().isEmpty());
}

TEST(ReportChartViewTouch, RangeLineAndCandlestickShowTheirLegendRows)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(reportChart("candlestick"))), nullptr);
    h.settle();
    // The points hold just a label and a value, with no open or close figures, and the candlestick
    // still has to show its two legend rows.
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("Up"));
    EXPECT_TRUE(texts.contains("Down"));
}

TEST(ReportChartViewTouch, ADestroyedChartLeavesNoRunningAnimation)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(reportChart("line"))), nullptr);
    QQuickItem *chart = h.item("chart");
    ASSERT_NE(chart, nullptr);
    chart->setProperty("chartType", "area"); // a change starts the 300 ms animation
    auto *animation = h.item("reportChartCanvas")->findChild<QAbstractAnimation *>("chartAnimation");
    ASSERT_NE(animation, nullptr);
    // The animation has to run before the chart is deleted; otherwise the null check at the end
    // would say nothing about one in progress.
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    // QPointer turns null when its object is destroyed. After the delete only this pointer may be
    // read, since the raw chart and animation pointers dangle.
    QPointer<QAbstractAnimation> watched(animation);
    delete chart;
    h.settle();
    EXPECT_TRUE(watched.isNull());
}

class ChartPictures : public ::testing::Test
{
protected:
    // Without the variable, GTEST_SKIP returns from SetUp and the test body does not run, though
    // TearDown still does. The folder is made here because saving an image does not create one.
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        QDir().mkpath(dir);
    }
    // take() changes the brightness for the whole process, so it is put back to light for the
    // tests that follow.
    void TearDown() override { AppBrightness::set(AppBrightness::Light); }

    // The brightness is set before the document loads, and the same flag goes to Material's theme,
    // so the two agree in a picture. A failed ASSERT leaves only take(), and the caller goes on to
    // the next picture.
    void take(const QString &name, const QByteArray &body, bool dark = false, int height = 320)
    {
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        QmlHarness h{QmlHarness::Engine::Program};
        QQuickItem *root = h.load(chartDocument(body, dark));
        ASSERT_NE(root, nullptr);
        // The root and its window get the same height, and the grab is then cropped to it, so a
        // short mini chart is saved without empty space for a 320-high document.
        root->setHeight(height);
        root->window()->resize(420, height);
        h.settle(700);
        EXPECT_TRUE(h.grab().copy(0, 0, 420, height).save(dir + "/" + name + ".png"));
    }
    QString dir;
};

TEST_F(ChartPictures, EveryKindComboAndMiniChart)
{
    for (ReportChartType type : allReportChartTypes())
        take("chart-" + reportChartTypeName(type), reportChart(reportChartTypeName(type)));
    take("chart-bar-dark", reportChart("bar"), true);
    for (const char *kind : {"bar", "line", "area", "pie", "horizontalBar"})
        take(QString("chart-combo-") + kind,
             "SalesPurchaseComboChart { x: 10; y: 10; width: 400; chartType: '" + QByteArray(kind) +
                 "'; points: " + monthsJs(true) + " }");
    // The months 202405 and 202408 are negative, so the signedTrend picture has points on both
    // sides of zero.
    const QByteArray signedPoints =
        "[{label:'202404',value:120000},{label:'202405',value:-45000},{label:'202406',value:80000},"
        "{label:'202407',value:150000},{label:'202408',value:-20000},{label:'202409',value:95000}]";
    take("chart-mini-trend",
         "MetricMiniChart { x: 10; y: 10; width: 400; shape: 'trend'; points: " + monthsJs(false) + " }",
         false, 170);
    take("chart-mini-signed",
         "MetricMiniChart { x: 10; y: 10; width: 400; shape: 'signedTrend'; color: '#16A34A'; "
         "points: " +
             signedPoints + " }",
         false, 170);
    take("chart-mini-ranking",
         "MetricMiniChart { x: 10; y: 10; width: 400; shape: 'ranking'; color: '#16A34A'; points: "
         "[{label:'Sharma Electricals',value:480000},{label:'Mehta Trading Co',value:260000},"
         "{label:'Gupta & Sons',value:130000},{label:'',value:45000},{label:'Patel Hardware',value:12000}] }",
         false, 200);
}

} // namespace
} // namespace zuvo::test

namespace zuvo::test {
namespace {

TEST(ReportChartViewTouch, ShimmerPlaceholderIsABlueSpinnerInTheChartsPlace)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument("ChartShimmerPlaceholder { width: 400 }")), nullptr);
    h.settle();
    QQuickItem *box = h.item("shimmer-trend");
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->height(), 200);
    QQuickItem *spinner = h.item("chartSpinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_DOUBLE_EQ(spinner->width(), 32);
    EXPECT_TRUE(spinner->property("running").toBool());
    // Its blue arc is drawn, centred in the box.
    const QImage image = h.grab();
    // A 32-wide spinner centred in the 400 by 200 box covers x 184 to 215 and y 84 to 115, exactly
    // the pixels read here. A pale background has too much red to count as blue.
    int blue = 0;
    for (int y = 84; y < 116; ++y)
        for (int x = 184; x < 216; ++x)
            if (QColor(image.pixel(x, y)).blue() > 180 && QColor(image.pixel(x, y)).red() < 120)
                ++blue;
    EXPECT_GT(blue, 20);
}

TEST(ReportChartViewTouch, MiniChartRanksInRowsAndDrawsItsLineOtherwise)
{
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(
        h.load(chartDocument("MetricMiniChart { objectName: 'mini'; width: 300; shape: 'ranking'; points: "
                             "[{label: 'Sharma Electricals', value: 500}, {label: '', value: 250}] }")),
        nullptr);
    h.settle(400);
    const QList<QQuickItem *> bars = h.items("rankBar");
    ASSERT_EQ(bars.size(), 2);
    // Only the ratio is checked, 250 / 500 = 0.5, so the test does not depend on the width that
    // the rows leave for their bars.
    EXPECT_NEAR(bars[1]->width() / bars[0]->width(), 0.5, 0.01);
    EXPECT_TRUE(h.visibleTexts().contains("—"));
    h.item("mini")->setProperty("shape", "trend");
    h.settle();
    EXPECT_TRUE(h.item("miniChartCanvas")->isVisible());
    EXPECT_DOUBLE_EQ(h.item("mini")->height(), 150);
}

} // namespace
} // namespace zuvo::test

namespace zuvo::test {
namespace {

TEST(ReportChartViewTouch, LegendColoursFromQmlAndTheThemeReachTheModel)
{
    // The destructor restores the light setting even when an ASSERT returns early. Declared before
    // the harness, it runs after the harness is gone, because locals are destroyed in reverse
    // order.
    struct LightAfter
    {
        ~LightAfter() { AppBrightness::set(AppBrightness::Light); }
    } restore;
    // The document keeps Material.Light, as chartDocument() is called without its dark flag. The
    // dark axis colour expected below therefore follows AppBrightness, not the Material theme.
    AppBrightness::set(AppBrightness::Dark);
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load(chartDocument(
                  "ReportChart { objectName: 'chart'; width: 400; points: [{label: 'Cash', value: 10}, "
                  "{label: 'Bank', value: 20}]; legend: [{label: 'Cash', color: '#16A34A'}, "
                  "{label: 'Bank', color: Qt.color('#8B5CF6')}] }")),
              nullptr);
    h.settle();
    auto *canvas = qobject_cast<ChartSceneItem *>(h.item("reportChartCanvas"));
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->scene().bars.size(), 2);
    // One legend colour arrives as a string and the other as a QML colour value, and both must end
    // up as the bar's QColor. QColor ignores the alpha byte of a plain 0xRRGGBB number and makes
    // it opaque.
    EXPECT_EQ(canvas->scene().bars[0].color, QColor(0x16A34A));
    EXPECT_EQ(canvas->scene().bars[1].color, QColor(0x8B5CF6));
    EXPECT_EQ(canvas->scene().axisColor, QColor(0x2C2C3A));

    AppBrightness::set(AppBrightness::Light);
    h.settle();
    EXPECT_EQ(canvas->scene().axisColor, QColor(0xE5E7EB)); // rebuilt for the theme in force
    h.item("chart")->setProperty("points", QVariantList{});
    h.settle();
    EXPECT_EQ(canvas->kind(), "empty");
    EXPECT_EQ(canvas->mutedColor(), QColor(0x6B7280));
}

} // namespace
} // namespace zuvo::test
