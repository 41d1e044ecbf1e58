/*
 * Holds what the metric screen shows and decides when it is loaded again. The metric and initial
 * dates are set first, then start fixes the company and period and begins the first load. Later
 * changes of chart type, period or global date window each begin another. Every load takes a new
 * number from m_generation, and stored and failed ignore an answer whose number is no longer
 * current, so a slow old reply cannot overwrite a newer one. m_everLoaded separates a screen that
 * still shows placeholders from one with figures worth keeping.
 */
#include "screens/mobile/metric_detail_screen_state.h"

#include "screens/main/app_date_range.h"
#include "services/api/metrics_api.h"
#include "services/api/stock_api.h"
#include "state/app_state.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/report_metric.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo {

namespace {

const QString kLoading = QStringLiteral("Loading...");

// A dash with no unit, marked positive; the label says why there is no figure.
ReportValue placeholderValue(const QString &label)
{
    return ReportValue{QStringLiteral("\u2014"), QString(), label, QString(), true};
}

} // namespace

// The functions are matched to the fields of Ports by position, so a new port must be added at the
// same place in both. Each looks up its service when it is called, not when the ports are built.
MetricDetailScreenState::Ports MetricDetailScreenState::defaultPorts()
{
    return Ports{
        [] { return AppState::selectedCompany(); },
        [](ReportChartType type, QString guid, QString metric, QString from, QString to) {
            return MetricsApi::instance().getTrend(type, std::move(guid), std::move(metric), std::move(from),
                                                   std::move(to));
        },
        [](QString guid, QString from, QString to) {
            return MetricsApi::instance().getSalesPurchaseTrend(std::move(guid), std::move(from),
                                                                std::move(to));
        },
        [](QString guid, QString from, QString to) {
            return MetricsApi::instance().getRevenueExpenseProfit(std::move(guid), std::move(from),
                                                                  std::move(to));
        },
        [](QString guid, QString metric, QString from, QString to) {
            return MetricsApi::instance().getValue(std::move(guid), std::move(metric), std::move(from),
                                                   std::move(to));
        },
        [](QString guid, QString metric, QString from, QString to) {
            return MetricsApi::instance().getTopItems(std::move(guid), std::move(metric), std::move(from),
                                                      std::move(to));
        },
        [](QString guid, QString asOn) {
            return StockApi::instance().fetchCalculatedClosingStock(std::move(guid), std::move(asOn));
        },
        [](std::exception_ptr e) { UserMessages::showError(e, QStringLiteral("load this report")); },
        [](QString guid, QString name) {
            return ExcelExportService::generateStockItemsExcel(std::move(guid), std::move(name));
        },
        [](QString text) { MessageHelper::replaceWith(SnackBarQueue::Plain, text, std::chrono::seconds(4)); },
        [](std::exception_ptr e, QString phrase) { UserMessages::showError(e, phrase); },
    };
}

// Affects only states built afterwards, since the constructor takes its ports once.
void MetricDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

MetricDetailScreenState::MetricDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_value(placeholderValue(kLoading))
{
    // Connected before start has run; the handler ignores the window until then.
    m_windowListener = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                               &MetricDetailScreenState::_onAppDateRangeChanged);
}

MetricDetailScreenState::~MetricDetailScreenState()
{
    // Cut here while the members still exist. QObject's own destructor would drop the connection
    // only after they are gone.
    disconnect(m_windowListener);
}

QString MetricDetailScreenState::metric() const
{
    return reportMetricInfo(m_metric).name;
}

// An unknown name falls back to sales. Setting a metric does not load anything, so it has to be
// set before start.
void MetricDetailScreenState::setMetric(const QString &name)
{
    const ReportMetric m = reportMetricByName(name).value_or(ReportMetric::sales);
    if (m == m_metric)
        return;
    m_metric = m;
    emit changed();
}

void MetricDetailScreenState::setInitialFrom(const QDateTime &from)
{
    if (from == m_initialFrom)
        return;
    m_initialFrom = from;
    emit changed();
}

void MetricDetailScreenState::setInitialTo(const QDateTime &to)
{
    if (to == m_initialTo)
        return;
    m_initialTo = to;
    emit changed();
}

void MetricDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString MetricDetailScreenState::title() const
{
    return reportMetricInfo(m_metric).label;
}

QString MetricDetailScreenState::iconSource() const
{
    return svgImageAddress(reportMetricInfo(m_metric).iconSvg);
}

QColor MetricDetailScreenState::iconBgColor() const
{
    return reportMetricIconBg(m_metric);
}

QString MetricDetailScreenState::metaId() const
{
    return reportMetricInfo(m_metric).catalogueKey;
}

// A year-to-date period is built afresh for each load, while any other type is sent with its
// stored dates. m_period itself is left as it is.
std::pair<QString, QString> MetricDetailScreenState::loadDates() const
{
    const DateRangeFilter f = m_period.type == DateRangeType::ytd ? DateRangeFilter::ytd() : m_period;
    return {dateToString(f.from.date()), dateToString(f.to.date())};
}

// Runs once; later calls do nothing. A valid pair of initial dates comes first, then for stock the
// financial year up to now, then the global window. Stock opened on 10 May 2024 without initial
// dates covers 1 April to 10 May 2024.
void MetricDetailScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    m_company = m_ports.company();
    if (m_initialFrom.isValid() && m_initialTo.isValid()) {
        m_period = DateRangeFilter::custom(m_initialFrom, m_initialTo);
    } else if (isStock()) {
        const QDateTime now = Clock::instance().now();
        m_period = DateRangeFilter::custom(QDateTime(getFyStartDate(now.date()), QTime(0, 0)), now);
    } else {
        const DateRange window = AppDateRange::notifier().value();
        m_period =
            DateRangeFilter::custom(QDateTime(window.start, QTime(0, 0)), QDateTime(window.end, QTime(0, 0)));
    }
    emit changed();
    _loadData();
}

void MetricDetailScreenState::_loadData()
{
    // Counted up even when nothing will be asked below, so an answer still on its way for the
    // previous choice is dropped. If load 1 is waiting when the period changes, load 2 starts, and
    // 1 no longer matches when its answer comes.
    const int generation = ++m_generation;
    // During the first load m_loading already covers the screen; a later one marks only the chart
    // as busy and leaves the old figures visible.
    if (!m_loading) {
        m_chartLoading = true;
        emit changed();
    }
    const QString guid = m_company ? m_company->company_guid : QString();
    const bool covered = isStock() || MetricsApi::covers(reportMetricInfo(m_metric).backendKey);
    if (guid.isEmpty() || !covered) {
        // Nothing to load: the placeholders stay, without a "Loading..." that never ends.
        m_loading = false;
        m_chartLoading = false;
        if (!m_everLoaded)
            m_value.label.clear();
        emit changed();
        return;
    }
    // Also replaces the failure label when a load is tried again after an early error. Once a load
    // has succeeded, its label stays during the next one.
    if (!m_everLoaded) {
        m_value.label = kLoading;
        emit changed();
    }
    const auto [from, to] = loadDates();
    // No loading setter is handed over. stored and failed lower the flags themselves after
    // checking the generation, so an outdated answer cannot end a newer load's busy state.
    runScreenTask(
        this, nullptr,
        metric_detail_load::loadMetric(
            metric_detail_load::LoadInput{m_ports, m_metric, m_chartType, guid, from, to}),
        [generation](MetricDetailScreenState &s, MetricDetailLoad load) {
            s.stored(generation, std::move(load));
        },
        [generation](MetricDetailScreenState &s, ScreenTaskError e) { s.failed(generation, e); });
}

void MetricDetailScreenState::stored(int generation, MetricDetailLoad load)
{
    if (generation != m_generation)
        return; // a newer load owns the screen
    // A load without a value leaves the present figure in place. The remaining parts are replaced
    // together before the single changed signal, so QML does not see a mix of two loads.
    if (load.value)
        m_value = std::move(*load.value);
    m_trend = std::move(load.trend);
    m_combo = std::move(load.combo);
    m_totals = load.totals;
    m_topItems = std::move(load.topItems);
    m_everLoaded = true;
    m_loading = false;
    m_chartLoading = false;
    emit changed();
}

void MetricDetailScreenState::failed(int generation, std::exception_ptr error)
{
    if (generation != m_generation)
        return;
    // After an earlier success the old figures stay and only the snack bar tells of the failure.
    // An outdated load fails silently, by the check above.
    if (!m_everLoaded)
        m_value = placeholderValue(QStringLiteral("Couldn\u2019t load this figure"));
    m_loading = false;
    m_chartLoading = false;
    emit changed();
    if (m_ports.snack)
        m_ports.snack(error);
}

// The chart type is part of the trend request, so the data is asked for again rather than redrawn.
// Choosing the current type reloads as well.
void MetricDetailScreenState::chooseChartType(const QString &type)
{
    m_chartType = reportChartTypeFromName(type);
    emit changed();
    _loadData();
}

void MetricDetailScreenState::_onDateRangeChanged(const DateRangeFilter &filter)
{
    m_period = filter;
    emit changed();
    _loadData();
}

// One valid initial date is not enough to pin the period; start asks for both in the same way, and
// the two tests must agree.
bool MetricDetailScreenState::followsWindow() const
{
    return !isStock() && !(m_initialFrom.isValid() && m_initialTo.isValid());
}

void MetricDetailScreenState::_onAppDateRangeChanged()
{
    // Before start there is no company to load for, and start reads the window itself.
    if (!m_started || !followsWindow())
        return;
    const DateRange window = AppDateRange::notifier().value();
    _onDateRangeChanged(
        DateRangeFilter::custom(QDateTime(window.start, QTime(0, 0)), QDateTime(window.end, QTime(0, 0))));
}

} // namespace zuvo
