/*
 * Checks the fixed list of metrics, their SVG icons and the lookup by id. The steps depend on
 * their order: the list is first asked for while the brightness is dark, and the switch to light
 * follows before anything is compared. A background that still shows its dark value at the end was
 * therefore fixed at that first call.
 */
#include "platform/app_brightness.h"
#include "screens/theme/kpi_catalogue.h"

#include <QStringList>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace zuvo;

// One test owns the catalogue's first use, made here under the dark brightness.
TEST(KpiMetrics, CatalogueIsBuiltOnceInTheBrightnessOfItsFirstUse)
{
    AppBrightness::set(AppBrightness::Dark);
    const QList<KpiMetric> &metrics = allKpiMetrics();
    AppBrightness::set(AppBrightness::Light);

    QStringList ids, titles;
    for (const KpiMetric &m : metrics) {
        ids << m.id;
        titles << m.title;
        // The renderer takes the SVG text itself as bytes, not a file name, so a malformed icon
        // shows here as an invalid renderer.
        QSvgRenderer svg(m.icon.toUtf8());
        EXPECT_TRUE(svg.isValid()) << m.id.toStdString();
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, 24, 24)) << m.id.toStdString();
        EXPECT_TRUE(m.icon.contains(QStringLiteral("fill=\"none\""))) << m.id.toStdString();
    }
    EXPECT_EQ(ids,
              (QStringList{"sales", "purchase", "receivable", "payable", "receipts", "payments", "stock"}));
    EXPECT_EQ(titles, (QStringList{"Net Sales", "Net Purchase", "Receivables", "Payables", "Receipts",
                                   "Payments", "Stock Value"}));

    // The theme has moved to light since, yet the backgrounds keep their dark values.
    EXPECT_EQ(getMetricById(QStringLiteral("sales"))->iconBg, QColor::fromRgba(0xFF1E3A5F));
    EXPECT_EQ(getMetricById(QStringLiteral("payments"))->iconBg, QColor::fromRgba(0xFF4D1F1F));
    EXPECT_EQ(getMetricById(QStringLiteral("stock"))->iconBg, QColor::fromRgba(0xFF2D2150));
    EXPECT_TRUE(getMetricById(QStringLiteral("payments"))->icon.contains(QStringLiteral("#F59E0B")));
    EXPECT_TRUE(getMetricById(QStringLiteral("stock"))->icon.contains(QStringLiteral("#8B5CF6")));

    EXPECT_EQ(getMetricById(QStringLiteral("receivables")), std::nullopt); // the id is "receivable"
    // A null id must match no metric and give nullopt, not the first entry.
    EXPECT_EQ(getMetricById(QString()), std::nullopt);
    EXPECT_EQ(getMetricById(QStringLiteral("sales"))->toMap().value("title").toString(),
              QStringLiteral("Net Sales"));
}
