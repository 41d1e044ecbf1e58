/*
 * Checks that the seven home figures take their icon backgrounds from the palette handed in, not
 * from fixed colours, and are found by exact id.
 */
#include "models/kpi_metric.h"

#include <gtest/gtest.h>

using namespace zuvo;

TEST(KpiMetric, EachFigureSitsOnTheTileItIsGiven)
{
    // Each tile differs in its red channel, so two swapped colours cannot pass unnoticed.
    const KpiTileColors tiles{QColor(1, 0, 0), QColor(2, 0, 0), QColor(3, 0, 0), QColor(4, 0, 0),
                              QColor(5, 0, 0)};
    const QList<KpiMetric> metrics = buildKpiMetrics(tiles);
    ASSERT_EQ(metrics.size(), 7);
    const QList<std::pair<const char *, QColor>> expected = {
        {"sales", tiles.blue},  {"purchase", tiles.amber}, {"receivable", tiles.green},
        {"payable", tiles.red}, {"receipts", tiles.green}, {"payments", tiles.red},
        {"stock", tiles.purple}};
    for (const auto &[id, colour] : expected)
        EXPECT_EQ(findMetricById(metrics, QString::fromLatin1(id))->iconBg, colour) << id;
    EXPECT_EQ(findMetricById(metrics, QStringLiteral("Sales")), std::nullopt); // ids are exact
}
