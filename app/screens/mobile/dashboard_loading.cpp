// The dashboard's reads: profit and loss, receivables, the archetype and its boxes, the trend series
// with their two fallbacks, and the stock and bill-wise totals the boxes and the KPI strip share.

#include "reports/ageing/outstanding_figure.h"
#include "screens/mobile/dashboard_screen_state.h"
#include "screens/mobile/dashboard_texts.h"
#include "screens/theme/app_colors.h"
#include "services/session/demo_mode.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/log.h"
#include "widgets/dashboard_trend_data.h"

#include <cmath>

namespace zuvo {

namespace {

// A box whose key the metric catalogue does not explain is still titled in words:
// "closing_stock" reads "Closing Stock".
QString keyWords(const QString &key)
{
    // Empty parts are dropped, so each part left has a first character to raise: "_net__sales"
    // gives "Net Sales".
    QStringList words = key.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString &w : words)
        w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// A reply that is no object, a missing key and a value that is no number (null, or a number sent
// as text) all read as 0, so a caller can't tell a missing figure from a true zero.
double pnlNumber(const Json &reply, const char *key)
{
    if (!reply.is_object())
        return 0;
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() ? it->get<double>() : 0;
}

// The bound counts as negligible and the sign doesn't matter: 0.01 and -0.005 pass, 0.02 does not.
bool negligible(double amount)
{
    return std::abs(amount) <= 0.01;
}

// Guards the loading flag of one load, however it ends.
struct LoadingScope
{
    // Turns null when the screen state is destroyed, so a load that ends after that skips the
    // callback instead of touching a dead object.
    QPointer<DashboardScreenState> self;
    std::function<void(DashboardScreenState &)> end;
    // Runs on each way out of the coroutine that holds the scope: an early co_return, the normal
    // end or an exception.
    ~LoadingScope()
    {
        if (self)
            end(*self);
    }
};
} // namespace

// Builds the four boxes in the order they are shown. Services have a set of their own; making and
// goods share the other one.
QList<MetricData> DashboardScreenState::boxesFor(CompanyArchetype archetype, bool receivablesFailed,
                                                 double closingStock, double directExpenses,
                                                 double directIncomes, double indirectExpenses,
                                                 double netProfit, double purchase, double sales,
                                                 double receivables)
{
    const auto box = [](ReportMetric iconOf, QColor tile, const char *key, double amount,
                        std::optional<ReportMetric> target, bool unavailable) {
        // subText stays empty here; loadMetricData fills it for the two balance boxes, which it
        // finds by their key.
        MetricData d;
        d.iconSvg = reportMetricInfo(iconOf).iconSvg;
        d.iconBackground = tile;
        d.key = QLatin1String(key);
        d.meta = metricMetaById(d.key);
        d.label = d.meta ? d.meta->title : keyWords(d.key);
        const ShortAmount a = AmountFormatter::format(amount);
        d.valueText = a.value;
        d.unit = a.unit;
        // Zero counts as positive.
        d.isPositive = amount >= 0;
        d.unavailable = unavailable;
        d.target = target;
        return d;
    };
    // Both sets end with this box. It is unavailable only when its read failed, so a true zero
    // still shows as a figure.
    const auto receivableBox = box(ReportMetric::receivable, reportMetricIconBg(ReportMetric::receivable),
                                   "receivables", receivables, ReportMetric::receivable, receivablesFailed);
    if (archetype == CompanyArchetype::services) {
        // Both kinds of expense count: direct 30,000 and indirect 50,000 give a cost of 80,000.
        // Revenue below adds direct incomes to sales in the same way. A negligible cost marks its
        // box unavailable, while revenue and net profit show even at zero.
        const double cost = directExpenses + indirectExpenses;
        return {
            box(ReportMetric::sales, reportMetricIconBg(ReportMetric::sales), "revenue",
                sales + directIncomes, ReportMetric::sales, false),
            box(ReportMetric::payments, AppColors::iconBgAmber(), "operating_cost", cost,
                ReportMetric::purchase, negligible(cost)),
            box(ReportMetric::profit, AppColors::iconBgGreen(), "net_profit", netProfit, std::nullopt, false),
            receivableBox};
    }
    // Purchase is unavailable only when closing stock is negligible too. With purchase 0 and stock
    // 5,000 the purchase box shows its zero; with both at 0 the purchase and stock boxes are both
    // unavailable.
    return {box(ReportMetric::sales, reportMetricIconBg(ReportMetric::sales), "net_sales", sales,
                ReportMetric::sales, false),
            box(ReportMetric::purchase, reportMetricIconBg(ReportMetric::purchase), "net_purchase", purchase,
                ReportMetric::purchase, negligible(purchase) && negligible(closingStock)),
            box(ReportMetric::stock, AppColors::iconBgRed(), "closing_stock", closingStock,
                ReportMetric::stock, negligible(closingStock)),
            receivableBox};
}

// "gst" is turned away before the lookup by name, so it gives no metric even if the lookup would
// know it.
std::optional<ReportMetric> DashboardScreenState::metricFromId(const QString &id)
{
    if (id == QLatin1String("gst"))
        return std::nullopt;
    return reportMetricByName(id);
}

// Settles which company is shown, then loads its figures. In demo mode the demo company's local
// row is ensured first, unless that company is already the selected one.
QCoro::Task<> DashboardScreenState::loadCompanyAndMetrics()
{
    QPointer<DashboardScreenState> self(this);
    if (const std::optional<DemoCompany> demo = DemoMode::active()) {
        const std::optional<Company> &selected = AppState::selectedCompany();
        if (!selected || selected->company_guid != demo->companyGuid) {
            const DemoCompany sample = *demo;
            co_await DemoMode::ensureLocalRow(sample);
            if (!self)
                co_return;
        }
    }
    // Read afresh, because the selection may have changed during the wait above. With nothing
    // selected, the company set earlier stays.
    if (const std::optional<Company> selected = AppState::selectedCompany())
        self->setCompany(*selected);
    // Must follow setCompany, as the warm-up does nothing without a company.
    self->startDeckWarmup();
    co_await self->loadMetricData();
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait. No
// items give 0; a failed read is left to the caller.
QCoro::Task<double> DashboardScreenState::stockTotal(DashboardPorts ports, QString guid, QString to)
{
    // As on the range's end, as its row's label says and as the Closing Stock box and Tally's P&L
    // for the range value it: the latest stock month can lie elsewhere (books entered ahead).
    const QList<StockItemInfo> items = co_await ports.stockClosing(guid, to);
    double total = 0;
    for (const StockItemInfo &item : items)
        total += item.closingValue;
    co_return total;
}

// Returns a size without a sign: a total of -2,500 comes back as 2,500. The end date goes through
// asOnYmd first, so the date read may differ from the range's end.
QCoro::Task<double> DashboardScreenState::billWiseTotal(DashboardPorts ports, QString guid, bool receivable,
                                                        QString from, QString to)
{
    const QString group = receivable ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
    const QString asOn = outstanding_figure::asOnYmd(to);
    const Json ledgers = co_await ports.billWise(guid, group, from, asOn);
    co_return std::abs(outstanding_figure::total(ledgers));
}

// A company type that resolves decides alone. Without one the books' figures are weighed, and if
// they settle nothing either, the company counts as goods.
QCoro::Task<CompanyArchetype> DashboardScreenState::resolveArchetype(DashboardPorts ports, QString guid,
                                                                     double closingStock,
                                                                     double directExpenses,
                                                                     double indirectExpenses, double purchase)
{
    const std::optional<CompanyType> type = co_await ports.companyType(guid);
    if (type)
        co_return archetypeForType(*type);
    co_return archetypeFromBooks(closingStock, directExpenses, indirectExpenses, purchase)
        .value_or(CompanyArchetype::goods);
}

// Builds the series from one profit and loss read for each financial year (April to March) that
// the range touches, one after the other. From 1 Jan 2024 to 30 Jun 2024 it reads 1 Jan to 31 Mar
// as FY23, then 1 Apr to 30 Jun as FY24. A start after the end gives empty series.
QCoro::Task<DashboardScreenState::TrendSeries>
DashboardScreenState::loadPnlTrendFallback(DashboardPorts ports, QString guid, QDate end, QDate start)
{
    TrendSeries out;
    QDate cursor = start;
    while (cursor <= end) {
        // January to March belong to the year that began the April before: February 2024 gives
        // 2023, April 2024 gives 2024.
        const int fyStartYear = cursor.month() <= 3 ? cursor.year() - 1 : cursor.year();
        const QDate fyEnd(fyStartYear + 1, 3, 31);
        // The last slice stops at the range's end, not at the year's.
        const QDate sliceEnd = fyEnd < end ? fyEnd : end;
        // Two digits, padded with a zero: 2009 gives "FY09".
        const QString label = QStringLiteral("FY%1").arg(fyStartYear % 100, 2, 10, QLatin1Char('0'));
        const Json reply =
            co_await ports.profitLoss(guid, dashboard::tallyDate(cursor), dashboard::tallyDate(sliceEnd));
        out.sales.append({label, pnlNumber(reply, "sales")});
        out.purchase.append({label, pnlNumber(reply, "purchase")});
        // The profit series carries gross profit, the same figure loadTrends uses for its single
        // point.
        out.profit.append({label, pnlNumber(reply, "gross_profit")});
        cursor = sliceEnd.addDays(1); // a calendar day, whatever the clock does that night
    }
    co_return out;
}

// Tries three sources in turn: the trend charts, the yearly profit and loss slices, then one point
// made from the range's totals. The later two are used only when the earlier series hold no value
// although the totals do, so a range with no figures costs no further reads.
QCoro::Task<DashboardScreenState::TrendSeries>
DashboardScreenState::loadTrends(DashboardPorts ports, QString guid, QDate start, QDate end, double sales,
                                 double purchase, double grossProfit)
{
    const QString from = dashboard::tallyDate(start);
    const QString to = dashboard::tallyDate(end);
    // Sent together, awaited together.
    QCoro::Task<ReportChartData> salesRead = ports.trend(guid, QStringLiteral("sales"), from, to);
    QCoro::Task<ReportChartData> purchaseRead = ports.trend(guid, QStringLiteral("purchase"), from, to);
    QCoro::Task<ReportChartData> profitRead = ports.trend(guid, QStringLiteral("profit"), from, to);
    const ReportChartData salesData = co_await std::move(salesRead);
    const ReportChartData purchaseData = co_await std::move(purchaseRead);
    const ReportChartData profitData = co_await std::move(profitRead);
    TrendSeries out{salesData.points, purchaseData.points, profitData.points};
    const bool totals = !negligible(sales) || !negligible(purchase) || !negligible(grossProfit);
    const QList<ReportChartData> replies{salesData, purchaseData, profitData};
    if (!trendHasAnyValue(replies) && totals)
        out = co_await loadPnlTrendFallback(ports, guid, end, start);
    // One series with a value is enough to keep all three as they are; a flat purchase series
    // beside real sales is left alone.
    const bool anyValue =
        hasAnyChartValue(out.sales) || hasAnyChartValue(out.purchase) || hasAnyChartValue(out.profit);
    if (!anyValue && totals) {
        // Each series becomes one point under the range's label: sales 500, purchase 300 and gross
        // profit 200 give three series of one point each.
        const QString label = rangeTrendLabel(start, end);
        out = TrendSeries{{{label, sales}}, {{label, purchase}}, {{label, grossProfit}}};
    }
    co_return out;
}

// Reads profit and loss, receivables and the archetype, shows the boxes, then reads and shows the
// trends. Several loads can overlap, so after each of these waits the load checks that its company
// and range are still the ones shown before it writes to the screen.
QCoro::Task<> DashboardScreenState::loadMetricData()
{
    if (!m_companyGuid)
        co_return;
    QPointer<DashboardScreenState> self(this);
    // The company and range may change during a wait, so the reads below take them from this stamp
    // and not from the members.
    const DashboardStamp started = stamp();
    // A copy, so replacing a callable in the shared set doesn't change a load that is under way.
    const DashboardPorts ports = DashboardPorts::instance();
    const QString guid = started.companyGuid;
    // One entry for each running load, even when two share a generation; removeOne takes out a
    // single entry, so the first to finish doesn't end the other's loading state.
    m_loadsRunning.append(started.generation);
    emit changed();
    // Set up right after the append, before the first wait, so that no way out leaves the entry
    // behind.
    LoadingScope scope{self, [generation = started.generation](DashboardScreenState &s) {
                           s.m_loadsRunning.removeOne(generation);
                           emit s.changed();
                       }};
    const QString fromDate = dashboard::tallyDate(started.start);
    const QString toDate = dashboard::tallyDate(started.end);
    const QDateTime startAt(started.start, QTime(0, 0));
    const QDateTime endAt(started.end, QTime(0, 0));
    log::line(kLog, QStringLiteral("=== DASHBOARD LOAD === company=\"") + companyName() +
                        QStringLiteral("\" guid=") + guid + QStringLiteral(" period=") + m_selectedPeriod +
                        QStringLiteral(" FY: ") + (m_company ? m_company->starting_from : QString()) +
                        QStringLiteral(" -> ") + (m_company ? m_company->ending_at : QString()) +
                        QStringLiteral(" range: ") + startAt.toString() + QStringLiteral(" -> ") +
                        endAt.toString());
    // The strip follows the range whatever becomes of the boxes' reads.
    refreshKpiValues(m_kpiConfigs, fromDate, toDate);
    // A closed screen, or one showing another company or range now, reads and shows nothing more.
    const auto dropped = [&] {
        // self is tested first because the screen may be gone; the log line is written only while
        // it still exists.
        if (self && !self->stillShows(started))
            log::line(kLog, QStringLiteral("dropped the figures of a company or range no longer shown"));
        return !self || !self->stillShows(started);
    };
    try {
        // A failure here goes to the outer catch and ends the load, since the boxes and the trend
        // fallbacks rest on these figures.
        const Json pnl = co_await ports.profitLoss(guid, fromDate, toDate);
        const double sales = pnlNumber(pnl, "sales");
        const double purchase = pnlNumber(pnl, "purchase");
        const double grossProfit = pnlNumber(pnl, "gross_profit");
        const double netProfit = pnlNumber(pnl, "net_profit");
        const double directExpenses = pnlNumber(pnl, "direct_expenses_total");
        const double indirectExpenses = pnlNumber(pnl, "indirect_expenses_total");
        const double directIncomes = pnlNumber(pnl, "direct_incomes_total");
        const double closingStock = pnlNumber(pnl, "closing_stock");

        if (dropped())
            co_return;
        double receivables = 0;
        bool receivablesFailed = false;
        // Has a try of its own so that a failed receivables read marks one box and the others
        // still show.
        try {
            receivables = co_await billWiseTotal(ports, guid, true, fromDate, toDate);
        } catch (const std::exception &e) {
            receivablesFailed = true;
            log::line(kLog, QStringLiteral("Receivables read failed: ") + log::redactedWhat(e));
        }
        if (dropped())
            co_return;
        const CompanyArchetype archetype =
            co_await resolveArchetype(ports, guid, closingStock, directExpenses, indirectExpenses, purchase);
        if (dropped())
            co_return;
        self->m_archetype = archetype;
        // The amounts are all doubles, so a swapped pair would compile unnoticed; keep them in the
        // order boxesFor declares.
        self->m_metrics = boxesFor(archetype, receivablesFailed, closingStock, directExpenses, directIncomes,
                                   indirectExpenses, netProfit, purchase, sales, receivables);
        // What is owed and what is in stock are balances on one date, the first maybe today rather
        // than the range's end: the box names it, so it never reads as another figure beside Home's
        // money card.
        for (MetricData &box : self->m_metrics)
            if (box.key == QLatin1String("receivables"))
                box.subText = dashboard::balanceAsOnLabel(dashboard::Balance::owed, started.end);
            else if (box.key == QLatin1String("closing_stock"))
                box.subText = dashboard::balanceAsOnLabel(dashboard::Balance::stock, started.end);
        // Sent before the trends are read, so the boxes don't wait for the charts.
        emit self->changed();

        const TrendSeries trends =
            co_await loadTrends(ports, guid, started.start, started.end, sales, purchase, grossProfit);
        if (dropped())
            co_return;
        // The three series are replaced together with no wait between them, so the charts never
        // mix two loads.
        self->m_salesTrend = trends.sales;
        self->m_purchaseTrend = trends.purchase;
        self->m_profitTrend = trends.profit;
        emit self->changed();
    } catch (const std::exception &e) {
        // The boxes and series keep what the last load left.
        log::line(kLog, QStringLiteral("load failed: ") + log::redactedWhat(e));
    }
}

} // namespace zuvo
