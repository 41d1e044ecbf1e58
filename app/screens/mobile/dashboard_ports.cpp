/*
 * Binds each backend read of the dashboard to its real API and keeps the one shared set that a
 * load copies when it starts.
 */
#include "screens/mobile/dashboard_ports.h"

#include "services/api/bill_wise_api.h"
#include "services/api/company_type_resolver.h"
#include "services/api/metrics_api.h"
#include "services/api/pnl_api.h"
#include "services/api/stock_api.h"

namespace zuvo {

DashboardPorts DashboardPorts::real()
{
    DashboardPorts p;
    p.profitLoss = [](QString guid, QString from, QString to) {
        return PnlApi::instance().getProfitLossDetailed(guid, from, to);
    };
    p.billWise = [](QString guid, QString group, QString from, QString to) {
        return BillWiseApi::instance().getBillWiseOutstandingLedgers(guid, group, from, to);
    };
    p.stockClosing = [](QString guid, QString asOn) {
        return StockApi::instance().fetchCalculatedClosingStock(guid, asOn);
    };
    // The chart type is fixed to bar here, so callers choose only the metric and the dates.
    p.trend = [](QString guid, QString metric, QString from, QString to) {
        return MetricsApi::instance().getTrend(ReportChartType::bar, guid, metric, from, to);
    };
    p.value = [](QString guid, QString metric, QString from, QString to) {
        return MetricsApi::instance().getValue(guid, metric, from, to);
    };
    p.companyType = [](QString guid) { return CompanyTypeResolver::resolve(guid); };
    return p;
}

// Built on the first call. The reference is writable, so a callable can be replaced; a load that
// has already taken its copy keeps the old one.
DashboardPorts &DashboardPorts::instance()
{
    static DashboardPorts ports = real();
    return ports;
}

} // namespace zuvo
