// The trading margin card over months of every kind, negative margins among them: each month's
// point lies inside the chart's plot area and under its highest labelled grid line, and the
// average's label stands at its dashed line without covering the line or a point, whole, at normal
// and Extra Large text. Pictures of the card
// are taken when ZUVO_SCREENSHOT_DIR names a folder.

#include "screens/theme/font_scale_notifier.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"
#include "widgets/dashboard_trend_charts.h"

#include <QDate>
#include <QDir>
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

struct MarginCase
{
    const char *name;
    QList<double> sales, purchase;
    double textScale = 1;
};

QVariantList months(const QList<double> &values)
{
    QList<ChartDataPoint> out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QDate month = QDate(2024, 4, 1).addMonths(int(i));
        out.append({month.toString(QStringLiteral("yyyyMM")), values[i]});
    }
    return DashboardTrendCharts::toVariant(out);
}

class ProfitMarginCard : public ::testing::TestWithParam<MarginCase>
{
protected:
    void TearDown() override { FontScaleNotifier::instance()->resetForTest(); }
};

TEST_P(ProfitMarginCard, EveryMonthsPointLiesInsideThePlot)
{
    const MarginCase &c = GetParam();
    zuvo::waitFor(FontScaleNotifier::instance()->setScale(c.textScale));
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load(QByteArray("import QtQuick\nimport Zuvo\nRectangle { color: AppColors.background\n"
                                "DashboardTrendCharts { id: t; objectName: \"trends\" }\n"
                                "ProfitMarginChart { objectName: \"card\"; y: 12; width: 412; "
                                "textScale: ") +
                     QByteArray::number(c.textScale) + "; trend: t.margin } }"),
              nullptr);
    h.root()->window()->resize(412, 420);
    h.root()->setSize({412, 420});
    QObject *trends = h.find("trends");
    trends->setProperty("sales", months(c.sales));
    trends->setProperty("purchase", months(c.purchase));
    h.settle(300);

    QObject *chart = h.find("marginChartView");
    ASSERT_TRUE(chart);
    const QRectF plot = chart->property("plotArea").toRectF();
    ASSERT_GT(plot.height(), 0);
    const QVariantList margins = trends->property("margin").toMap().value("margins").toList();
    ASSERT_EQ(margins.size(), c.sales.size());
    // The highest grid line the card draws over the plot, in the chart's own coordinates.
    double topLine = plot.bottom();
    for (QQuickItem *line : h.items("gridLine", h.item("card")))
        topLine = std::min(topLine, line->y());
    for (qsizetype i = 0; i < margins.size(); ++i) {
        QPointF at;
        // On the first series' axes, which every series of the card shares.
        ASSERT_TRUE(QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, at),
                                              Q_ARG(QPointF, QPointF(double(i), margins[i].toDouble()))));
        EXPECT_GE(at.y(), plot.top() - 0.5) << "month " << i << " at " << margins[i].toDouble() << " %";
        EXPECT_GE(at.y(), topLine - 0.5) << "month " << i << " above the last labelled line";
        EXPECT_LE(at.y(), plot.bottom() + 0.5) << "month " << i << " at " << margins[i].toDouble() << " %";
    }
    // The average's label, in the chart's coordinates (both fill one item), against the line's
    // points, their dots and the segments between them.
    QQuickItem *label = h.item("marginAverageLabel");
    ASSERT_TRUE(label);
    const QRectF box(label->x(), label->y(), label->width(), label->height());
    ASSERT_FALSE(box.isEmpty());
    const auto *chartItem = qobject_cast<QQuickItem *>(chart);
    EXPECT_LE(box.right(), chartItem->width() + 0.5) << "the label is cut at the card's edge";
    EXPECT_GE(box.left(), 0);
    const double average = trends->property("margin").toMap().value("average").toDouble();
    QPointF lineAt;
    ASSERT_TRUE(QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, lineAt),
                                          Q_ARG(QPointF, QPointF(0, average))));
    EXPECT_LE(std::abs(box.center().y() - lineAt.y()), box.height()) << "the label is off its line";
    constexpr double kDot = 5;   // the dot's radius with its border
    constexpr double kPen = 1.5; // half the line's width, and a little
    QList<QPointF> points;
    for (qsizetype i = 0; i < margins.size(); ++i) {
        QPointF at;
        ASSERT_TRUE(QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, at),
                                              Q_ARG(QPointF, QPointF(double(i), margins[i].toDouble()))));
        EXPECT_FALSE(box.intersects(QRectF(at - QPointF(kDot, kDot), QSizeF(2 * kDot, 2 * kDot))))
            << "the label covers month " << i;
        points.append(at);
    }
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        for (int step = 0; step <= 40; ++step) {
            const QPointF on = points[i] + (points[i + 1] - points[i]) * (step / 40.0);
            EXPECT_FALSE(box.adjusted(-kPen, -kPen, kPen, kPen).contains(on))
                << "the label covers the line between months " << i << " and " << i + 1;
        }
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/margin-card-%1.png").arg(QLatin1String(c.name))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, ProfitMarginCard,
    ::testing::Values(
        MarginCase{"healthy", {100, 120, 90, 110}, {70, 80, 60, 75}},
        MarginCase{"loss_months", {100, 120, 90, 110}, {130, 80, 150, 75}},
        MarginCase{"all_losses", {100, 100, 100}, {180, 240, 160}},
        MarginCase{"deep_loss", {100, 10, 100}, {60, 400, 80}},
        MarginCase{"no_purchases", {100, 120, 90}, {0, 0, 0}},
        MarginCase{"no_sales", {0, 0, 0}, {50, 60, 70}},
        MarginCase{"loss_months_xl", {100, 120, 90, 110}, {130, 80, 150, 75}, 1.3},
        // A trader's year whose purchases run ahead of its sales, the most months below zero.
        MarginCase{
            "trading_year",
            {74314, 88551, 121130, 85985, 91348, 115802, 52867, 74836, 75190, 63416, 64341, 83252},
            {163259, 84742, 63374, 153997, 111553, 141375, 149310, 150929, 131216, 96292, 110477, 94976}},
        MarginCase{
            "trading_year_xl",
            {74314, 88551, 121130, 85985, 91348, 115802, 52867, 74836, 75190, 63416, 64341, 83252},
            {163259, 84742, 63374, 153997, 111553, 141375, 149310, 150929, 131216, 96292, 110477, 94976},
            1.3}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
