/*
 * Declares the asynchronous calls behind the dashboard's numbers, charts, top sellers and group
 * ledgers, each narrowed to one company and a from/to pair of date strings. The calls go through
 * one shared instance, while the metric check and the label helpers are static and need none. As
 * coroutines they take their strings by value, so a caller's temporaries may end while a call is
 * suspended.
 */
#pragma once
// Headline figures and trends of the dashboards.

#include "models/api/chart_records.h"
#include "utils/json.h"

#include <QCoroTask>

namespace zuvo {

class MetricsApi
{
public:
    static MetricsApi &instance();
    QCoro::Task<ReportValue> getValue(QString companyGuid, QString metric, QString fromDate, QString toDate);
    QCoro::Task<ReportChartData> getTrend(ReportChartType chartType, QString companyGuid, QString metric,
                                          QString fromDate, QString toDate);
    QCoro::Task<SalesPurchaseChartData> getSalesPurchaseTrend(QString companyGuid, QString fromDate,
                                                              QString toDate);
    QCoro::Task<RevenueExpenseProfitData> getRevenueExpenseProfit(QString companyGuid, QString fromDate,
                                                                  QString toDate);
    QCoro::Task<QList<TopSellingItem>> getTopItems(QString companyGuid, QString metric, QString fromDate,
                                                   QString toDate);
    QCoro::Task<Json> getLedgersForGroup(QString companyGuid, QString groupName, QString fromDate,
                                         QString toDate);
    static bool covers(const QString &metric);

    static QString _normaliseTrendLabel(const Json &label);
    static QString metricLabel(const QString &metric);

private:
    // Private, so callers reach the class through instance() instead of building their own.
    MetricsApi() = default;
};

} // namespace zuvo
