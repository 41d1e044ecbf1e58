/*
 * Checks the explanatory texts behind the profit and loss figures, looked up by id. The lookup
 * gives an optional, so the tests assert that an entry exists before reading its fields. A period
 * line is then built from the entry's time basis and two dates already written as text.
 */
#include "models/metric_meta.h"

#include <gtest/gtest.h>

using namespace zuvo;

TEST(MetricMeta, ExplainsTheFourProfitAndLossFigures)
{
    const auto sales = metricMetaById(QStringLiteral("net_sales"));
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->title, QStringLiteral("Net Sales"));
    EXPECT_EQ(sales->counted.size(), 2);
    EXPECT_EQ(sales->notCounted.size(), 3);
    EXPECT_TRUE(sales->worthKnowing.isEmpty());
    EXPECT_EQ(sales->gstBasis, GstBasis::excludes);

    const auto gross = metricMetaById(QStringLiteral("gross_profit"));
    ASSERT_TRUE(gross);
    EXPECT_EQ(gross->summary,
              QStringLiteral("Trading profit before overheads — sales less the cost of what you "
                             "sold, after adjusting stock."));
    EXPECT_EQ(gross->worthKnowing.size(), 1);

    const auto net = metricMetaById(QStringLiteral("net_profit"));
    ASSERT_TRUE(net);
    EXPECT_EQ(net->whereFrom,
              QStringLiteral("Gross profit plus indirect income, less indirect and other expenses."));
    EXPECT_EQ(net->notCounted,
              (QStringList{"GST throughout", "Tax provisions not yet booked in the ledgers"}));
    EXPECT_TRUE(metricMetaById(QStringLiteral("net_purchase")));
}

TEST(MetricMeta, IdsWithoutAnEntryGiveNone)
{
    // An unknown id gives an empty result and not a blank entry; Net_Sales shows that case counts.
    for (const char *id :
         {"receivables", "payables", "receipts", "payments", "gst", "stock", "Net_Sales", ""})
        EXPECT_EQ(metricMetaById(QString::fromLatin1(id)), std::nullopt) << id;
}

TEST(MetricMeta, PeriodLineFollowsTheTimeBasis)
{
    // This is a copy, so its time basis can be changed below without touching what later lookups
    // return.
    MetricMeta meta = *metricMetaById(QStringLiteral("net_sales"));
    EXPECT_EQ(meta.periodLine(QStringLiteral("01-Apr-2024"), QStringLiteral("31-Mar-2025")),
              QStringLiteral("01-Apr-2024 to 31-Mar-2025"));
    // A balance figure is read at one moment, so only the end date is used and the start date is
    // ignored.
    meta.timeBasis = TimeBasis::asOn;
    EXPECT_EQ(meta.periodLine(QStringLiteral("01-Apr-2024"), QStringLiteral("31-Mar-2025")),
              QStringLiteral("as on 31-Mar-2025"));
}
