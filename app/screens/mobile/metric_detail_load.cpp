/*
 * Gathers what one showing of the metric screen needs, through request functions handed in by the
 * caller. Control enters at loadMetric, which picks the stock path or the path for the other
 * metrics. The stock path builds its figures from the closing items and then adds the sales and
 * purchase series; the other path runs five requests side by side and groups the two series by
 * period. Nothing is kept between calls: input travels by value and the result comes back as a
 * single MetricDetailLoad.
 */
#include "screens/mobile/metric_detail_load.h"

#include "services/api/metrics_api.h"
#include "utils/amount_formatter.h"
#include "widgets/chart_period_grouping.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

// Signs are dropped point by point, before adding: sales of 100 and -40 with purchases of -30 and
// 0 give revenue 140, expense 30 and profit 110. Profit keeps its sign and is negative when
// expense is larger.
RevenueExpenseProfitData _deriveRevExpProfitFromCombo(const SalesPurchaseChartData &combo)
{
    RevenueExpenseProfitData out;
    for (const SalesPurchaseDataPoint &p : combo.points) {
        out.revenue += std::abs(p.sales);
        out.expense += std::abs(p.purchase);
    }
    out.profit = out.revenue - out.expense;
    return out;
}

// Closing values of 500, -800 and 0 give a total of -300, which is formatted as it stands, while
// the chart gets 800 and then 500. The zero item adds nothing and is not ranked.
MetricDetailLoad _stockLoad(const QList<StockItemInfo> &items, ReportChartType type)
{
    MetricDetailLoad out;
    double total = 0;
    QList<StockItemInfo> ranked;
    for (const StockItemInfo &item : items) {
        total += item.closingValue;
        if (std::abs(item.closingValue) > 0)
            ranked << item;
    }
    // The stable sort keeps items of equal magnitude in the order received, so their ranks do not
    // change between loads of the same list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const StockItemInfo &a, const StockItemInfo &b) {
        return std::abs(a.closingValue) > std::abs(b.closingValue);
    });
    ranked = ranked.mid(0, 10);
    const ShortAmount shortForm = AmountFormatter::format(total);
    out.value =
        ReportValue{shortForm.value, shortForm.unit, QStringLiteral("Closing Stock"), QString(), total >= 0};
    out.trend.chartType = type;
    out.trend.title = QStringLiteral("Closing Stock by Item");
    out.trend.legend = {ChartLegendItem{QStringLiteral("Stock"), 0xFF2563EB}};
    for (int i = 0; i < ranked.size(); ++i) {
        const double magnitude = std::abs(ranked[i].closingValue);
        out.trend.points << ChartDataPoint{ranked[i].itemName, magnitude};
        // Ranks start at 1. No growth is given, so the card's change text comes out empty for
        // stock.
        out.topItems << TopSellingItem{i + 1, ranked[i].itemName, 0, magnitude, std::nullopt, true};
    }
    return out;
}

// Named, not anonymous: the load's coroutine frames hold these types.
namespace metric_detail_load {

// A task's result or its failure, so the load waits for every request before it fails.
template <typename T> struct Settled
{
    // After settle exactly one of the two is set, so a missing error means the value can be
    // dereferenced.
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T> QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> out;
    try {
        T value = co_await std::move(task);
        out.value.emplace(std::move(value));
    } catch (...) {
        out.error = std::current_exception(); // rethrown by the load once all have answered
    }
    co_return out;
}

ChartPeriod periodFor(int points)
{
    return autoSelectPeriod(points);
}

// The closing items are awaited bare, so their failure fails the whole load. The input is taken by
// value because the coroutine still reads it after it has been suspended.
QCoro::Task<MetricDetailLoad> loadStock(LoadInput in)
{
    const QList<StockItemInfo> items = co_await in.ports.stockClosing(in.guid, in.to);
    MetricDetailLoad out = _stockLoad(items, in.chartType);
    // This read is settled instead: if it fails, the stock figures are still shown, beside an
    // empty series that carries a title.
    Settled<SalesPurchaseChartData> combo = co_await settle(in.ports.salesPurchase(in.guid, in.from, in.to));
    if (combo.value)
        out.combo = std::move(*combo.value);
    else
        out.combo = SalesPurchaseChartData{{}, QStringLiteral("Sales vs Purchase")};
    out.totals = _deriveRevExpProfitFromCombo(out.combo);
    co_return out;
}

QCoro::Task<MetricDetailLoad> loadFlow(LoadInput in)
{
    const QString key = reportMetricInfo(in.metric).backendKey;
    MetricDetailLoad out;
    if (!MetricsApi::covers(key))
        co_return out;
    // All five are under way before the first answer is awaited.
    QCoro::Task<Settled<ReportChartData>> trendRead =
        settle(in.ports.trend(in.chartType, in.guid, key, in.from, in.to));
    QCoro::Task<Settled<SalesPurchaseChartData>> comboRead =
        settle(in.ports.salesPurchase(in.guid, in.from, in.to));
    QCoro::Task<Settled<RevenueExpenseProfitData>> totalsRead =
        settle(in.ports.totals(in.guid, in.from, in.to));
    QCoro::Task<Settled<ReportValue>> valueRead = settle(in.ports.value(in.guid, key, in.from, in.to));
    QCoro::Task<Settled<QList<TopSellingItem>>> itemsRead =
        settle(in.ports.topItems(in.guid, key, in.from, in.to));
    Settled<ReportChartData> trend = co_await std::move(trendRead);
    Settled<SalesPurchaseChartData> combo = co_await std::move(comboRead);
    Settled<RevenueExpenseProfitData> totals = co_await std::move(totalsRead);
    Settled<ReportValue> value = co_await std::move(valueRead);
    Settled<QList<TopSellingItem>> items = co_await std::move(itemsRead);
    // One failure fails the load, and the order of this list decides which is reported: if combo
    // and items both failed, combo's error is thrown. Past this loop all five values are present.
    for (const std::exception_ptr &e : {trend.error, combo.error, totals.error, value.error, items.error})
        if (e)
            std::rethrow_exception(e);
    out.trend = aggregateChartData(*trend.value, periodFor(int(trend.value->points.size())));
    out.combo = aggregateSalesPurchaseData(*combo.value, periodFor(int(combo.value->points.size())));
    out.totals = *totals.value;
    // Totals of exactly zero on both sides are replaced by sums over the series, which has already
    // been grouped by this point.
    if (out.totals.revenue == 0 && out.totals.expense == 0)
        out.totals = _deriveRevExpProfitFromCombo(out.combo);
    out.value = std::move(*value.value);
    out.topItems = std::move(*items.value);
    co_return out;
}

// Not a coroutine itself: it hands over the input and returns the chosen load's own task.
QCoro::Task<MetricDetailLoad> loadMetric(LoadInput in)
{
    if (in.metric == ReportMetric::stock)
        return loadStock(std::move(in));
    return loadFlow(std::move(in));
}

} // namespace metric_detail_load

} // namespace zuvo
