#pragma once
// The backend reads of the phone dashboard, one callable each; the real families by default, so a
// test can hold a reply back or fail one read.

#include "models/api/chart_records.h"
#include "models/company_type.h"
#include "models/stock/stock_item_info.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo {

struct DashboardPorts
{
    std::function<QCoro::Task<Json>(QString guid, QString from, QString to)> profitLoss;
    std::function<QCoro::Task<Json>(QString guid, QString group, QString from, QString to)> billWise;
    std::function<QCoro::Task<QList<StockItemInfo>>(QString guid, QString asOn)> stockClosing;
    std::function<QCoro::Task<ReportChartData>(QString guid, QString metric, QString from, QString to)> trend;
    std::function<QCoro::Task<ReportValue>(QString guid, QString metric, QString from, QString to)> value;
    std::function<QCoro::Task<std::optional<CompanyType>>(QString guid)> companyType;

    static DashboardPorts real();
    static DashboardPorts &instance();
};

} // namespace zuvo
