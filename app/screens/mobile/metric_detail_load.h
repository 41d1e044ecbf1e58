#pragma once
// The metric detail screen's load, apart from its state: the reads it asks (replaceable by tests),
// what one load brings back, and the stock and flow loads that fill it.

#include "models/api/chart_records.h"
#include "models/company_model.h"
#include "models/stock/stock_item_info.h"
#include "services/exporters/excel_export_service.h"
#include "widgets/report_metric.h"

#include <QCoroTask>
#include <exception>
#include <functional>
#include <optional>

namespace zuvo {

struct MetricDetailPorts
{
    std::function<std::optional<Company>()> company;
    std::function<QCoro::Task<ReportChartData>(ReportChartType, QString, QString, QString, QString)> trend;
    std::function<QCoro::Task<SalesPurchaseChartData>(QString, QString, QString)> salesPurchase;
    std::function<QCoro::Task<RevenueExpenseProfitData>(QString, QString, QString)> totals;
    std::function<QCoro::Task<ReportValue>(QString, QString, QString, QString)> value;
    std::function<QCoro::Task<QList<TopSellingItem>>(QString, QString, QString, QString)> topItems;
    std::function<QCoro::Task<QList<StockItemInfo>>(QString, QString)> stockClosing;
    std::function<void(std::exception_ptr)> snack; // a failed load
    std::function<QCoro::Task<ExcelExportResult>(QString, QString)> stockItems;
    std::function<void(QString)> notice;                      // a plain 4-second snack bar
    std::function<void(std::exception_ptr, QString)> failure; // a failed export, with its phrase
};

// What one load brings back, stored all together.
struct MetricDetailLoad
{
    std::optional<ReportValue> value; // none: the metric is not covered
    ReportChartData trend;
    SalesPurchaseChartData combo;
    RevenueExpenseProfitData totals;
    QList<TopSellingItem> topItems;
};

// Revenue and expense as the magnitudes of the series' sales and purchases, profit between them.
RevenueExpenseProfitData _deriveRevExpProfitFromCombo(const SalesPurchaseChartData &combo);
// The stock figures from the closing items: the signed total, the ten largest magnitudes charted.
MetricDetailLoad _stockLoad(const QList<StockItemInfo> &items, ReportChartType type);

// Named, not anonymous: the load's coroutine frames hold these types.
namespace metric_detail_load {

struct LoadInput
{
    MetricDetailPorts ports;
    ReportMetric metric;
    ReportChartType chartType;
    QString guid, from, to;
};

// Stock as on `to`; any other metric from `from` to `to` (nothing for one the backend does not cover).
QCoro::Task<MetricDetailLoad> loadMetric(LoadInput in);

} // namespace metric_detail_load

} // namespace zuvo
