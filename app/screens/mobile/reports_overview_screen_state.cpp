/*
 * Fetches the figures of the Reports tab, keeps them per metric and builds the rows that QML
 * draws. The coroutines at the top do the fetching and turn a failed request into an empty
 * optional, so the rest of its batch still arrives. A load goes from reload() to runBatch() and
 * batchDone(), which hand the remaining metrics to each other until finish() ends it; in list mode
 * loadTrends() then fetches the missing charts. Continuations compare their generation with
 * m_generation before they write results. start() has to run once, as it connects the window
 * listener and begins the first load.
 */
#include "screens/mobile/reports_overview_screen_state.h"

#include "platform/preferences_store.h"
#include "reports/ageing/outstanding_figure.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "services/api/bill_wise_api.h"
#include "services/api/metrics_api.h"
#include "services/api/stock_api.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"
#include "utils/log.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "widgets/report_metric.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zuvo {

namespace reports_overview_load {

using Batch = QList<std::pair<ReportMetric, std::optional<ReportFigure>>>;

// The sign travels as a flag: zero and above count as positive, and figures() puts the minus in
// front of the text when the flag is false.
ReportValue valueOf(double amount, const QString &label)
{
    const ShortAmount s = AmountFormatter::format(amount);
    return ReportValue{s.value, s.unit, label, QString(), amount >= 0};
}

// Three routes by metric: outstanding ledgers and stock items are fetched as rows and bring their
// own ranking, while the other metrics bring a single value and no series. Parameters are taken by
// value because the coroutine goes on after the caller's arguments are gone.
QCoro::Task<ReportFigure> figure(ReportsOverviewScreenState::Ports ports, ReportMetric metric, QString guid,
                                 QString from, QString to)
{
    if (metric == ReportMetric::receivable || metric == ReportMetric::payable) {
        const bool receivable = metric == ReportMetric::receivable;
        const QString group =
            receivable ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
        const Json rows = co_await ports.ledgers(guid, group, from, outstanding_figure::asOnYmd(to));
        const double total = outstanding_figure::total(rows);
        QList<ChartDataPoint> points;
        // An answer that is not an array gives no points. The conditional yields a temporary that
        // the range-for keeps alive for the whole loop.
        for (const Json &row : rows.is_array() ? rows : Json::array()) {
            const double amount = json::numberOf(row.value("outstanding", Json()));
            // A row without a text name still takes part in the ranking, with an empty label.
            points << ChartDataPoint{row.contains("ledger_name") && row["ledger_name"].is_string()
                                         ? QString::fromStdString(row["ledger_name"].get<std::string>())
                                         : QString(),
                                     amount};
        }
        ReportFigure out{
            valueOf(total, receivable ? QStringLiteral("Receivables") : QStringLiteral("Payables")),
            ReportsOverviewScreenState::_topFive(points)};
        co_return out;
    }
    if (metric == ReportMetric::stock) {
        // Stock is a position on one day, so only the end of the window is used.
        const QList<StockItemInfo> items = co_await ports.stock(guid, to);
        double total = 0;
        QList<ChartDataPoint> points;
        for (const StockItemInfo &i : items) {
            total += i.closingValue;
            points << ChartDataPoint{i.itemName, i.closingValue};
        }
        // The total covers every item with its sign, the series at most five without it: closing
        // values 100, -40 and 10 give a total of 70 and the points 100, 40, 10.
        ReportFigure out{valueOf(total, QStringLiteral("Closing Stock")),
                         ReportsOverviewScreenState::_topFive(points)};
        co_return out;
    }
    const ReportValue value = co_await ports.value(guid, reportMetricInfo(metric).backendKey, from, to);
    // With no series, batchDone() leaves the metric out of m_trendDone, and that is how
    // loadTrends() knows its chart is still to be fetched.
    co_return ReportFigure{value, std::nullopt};
}

// Turns an exception into nullopt, which batchDone() records in m_failed. The metric is passed
// along only to name the figure in the log.
QCoro::Task<std::optional<ReportFigure>> settled(QCoro::Task<ReportFigure> task, ReportMetric metric)
{
    std::optional<ReportFigure> out;
    try {
        ReportFigure f = co_await std::move(task);
        out.emplace(std::move(f));
    } catch (const std::exception &e) {
        // The figure's cell says it could not load, and a tap on it loads again.
        log::line(QStringLiteral("Reports: value load failed for ") + reportMetricInfo(metric).name +
                  QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    co_return out;
}

// Answers come back in the order of the metrics, whichever request finishes first, so the batch
// lasts as long as its slowest member. The ports are a copy held by the coroutine, independent of
// the screen object's own.
QCoro::Task<Batch> batch(ReportsOverviewScreenState::Ports ports, QList<ReportMetric> metrics, QString guid,
                         QString from, QString to)
{
    // All of the batch under way before the first answer is awaited.
    std::vector<QCoro::Task<std::optional<ReportFigure>>> running;
    // QCoro::Task can be moved but not copied, hence a std::vector here and not a QList.
    for (ReportMetric m : metrics)
        running.push_back(settled(figure(ports, m, guid, from, to), m));
    Batch out;
    for (size_t i = 0; i < running.size(); ++i) {
        std::optional<ReportFigure> f = co_await std::move(running[i]);
        // running and metrics share their index; leaving a metric out of the loop above would
        // attach later figures to the wrong metric.
        out.append({metrics[qsizetype(i)], std::move(f)});
    }
    co_return out;
}

using TrendBatch = QList<std::pair<ReportMetric, std::optional<ReportChartData>>>;

// The counterpart of settled() for charts: nullopt here ends up in m_trendFailed.
QCoro::Task<std::optional<ReportChartData>> settledTrend(QCoro::Task<ReportChartData> task, QString key)
{
    std::optional<ReportChartData> out;
    try {
        ReportChartData data = co_await std::move(task);
        out.emplace(std::move(data));
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Reports: trend load failed for ") + key + QStringLiteral(": ") +
                  QString::fromUtf8(e.what()));
    }
    co_return out;
}

QCoro::Task<TrendBatch> trendBatch(ReportsOverviewScreenState::Ports ports, QList<ReportMetric> metrics,
                                   QString guid, QString from, QString to)
{
    std::vector<QCoro::Task<std::optional<ReportChartData>>> running;
    for (ReportMetric m : metrics) {
        const QString key = reportMetricInfo(m).backendKey;
        running.push_back(settledTrend(ports.trend(guid, key, from, to), key));
    }
    TrendBatch out;
    for (size_t i = 0; i < running.size(); ++i) {
        std::optional<ReportChartData> d = co_await std::move(running[i]);
        out.append({metrics[qsizetype(i)], std::move(d)});
    }
    co_return out;
}

} // namespace reports_overview_load

using namespace reports_overview_load;

// The lambdas are matched to the fields of Ports by position. Inside them the arguments are all
// QString, so two swapped ones would still compile.
ReportsOverviewScreenState::Ports ReportsOverviewScreenState::defaultPorts()
{
    return Ports{
        [] { return AppState::selectedCompany(); },
        [](QString guid, QString metric, QString from, QString to) {
            return MetricsApi::instance().getValue(std::move(guid), std::move(metric), std::move(from),
                                                   std::move(to));
        },
        [](QString guid, QString group, QString from, QString to) {
            return BillWiseApi::instance().getBillWiseOutstandingLedgers(std::move(guid), std::move(group),
                                                                         std::move(from), std::move(to));
        },
        [](QString guid, QString asOn) {
            return StockApi::instance().fetchCalculatedClosingStock(std::move(guid), std::move(asOn));
        },
        [](QString guid, QString metric, QString from, QString to) {
            return MetricsApi::instance().getTrend(ReportChartType::bar, std::move(guid), std::move(metric),
                                                   std::move(from), std::move(to));
        },
        [] { return PreferencesStore::instance().text(QStringLiteral("reports_view_mode")); },
        [](QString mode) {
            PreferencesStore::instance().setValue(QStringLiteral("reports_view_mode"), mode);
        },
    };
}

// The constructor copies the ports once, so an override has to be installed before the state
// object is created.
void ReportsOverviewScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// Only takes over the window; nothing is fetched until start(). m_loading is true from the
// beginning, so the screen shows as loading in between.
ReportsOverviewScreenState::ReportsOverviewScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    const DateRange window = AppDateRange::notifier().value();
    m_from = window.start;
    m_to = window.end;
}

ReportsOverviewScreenState::~ReportsOverviewScreenState()
{
    // Cut here, while the members the listener writes to still exist. If start() never ran, the
    // connection is empty and disconnect() does nothing.
    disconnect(m_windowListener);
}

// The order is that of the cards and also of the loading: sales, purchase and receivable go first,
// then payable, receipts and payments, then stock alone.
const QList<ReportMetric> &ReportsOverviewScreenState::visibleMetrics()
{
    static const QList<ReportMetric> shown{
        ReportMetric::sales,    ReportMetric::purchase, ReportMetric::receivable, ReportMetric::payable,
        ReportMetric::receipts, ReportMetric::payments, ReportMetric::stock};
    return shown;
}

// Changes the flag only: it neither starts nor stops a load, and the next batch to land sets it to
// false again.
void ReportsOverviewScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString ReportsOverviewScreenState::rangeText() const
{
    const auto display = [](const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); };
    return display(m_from) + QStringLiteral("  \u2192  ") + display(m_to);
}

QDate ReportsOverviewScreenState::fyEnd() const
{
    // Without a valid window end, today decides the financial year.
    return getFyEndDate(m_to.isValid() ? m_to : QDate::currentDate());
}

// The list is a copy, so the caller's order stays as it was. Values of -300, 100 and 200 come out
// as 300, 200, 100; equal magnitudes keep their incoming order, and fewer than five points are all
// kept.
QList<ChartDataPoint> ReportsOverviewScreenState::_topFive(QList<ChartDataPoint> points)
{
    std::stable_sort(points.begin(), points.end(), [](const ChartDataPoint &a, const ChartDataPoint &b) {
        return std::abs(a.value) > std::abs(b.value);
    });
    QList<ChartDataPoint> out;
    for (const ChartDataPoint &p : points.mid(0, 5))
        out << ChartDataPoint{p.label, std::abs(p.value)};
    return out;
}

// Rebuilt in full on each read, always with one row per visible metric, loaded or not.
QVariantList ReportsOverviewScreenState::figures() const
{
    QVariantList out;
    for (ReportMetric m : visibleMetrics()) {
        const ReportMetricInfo &info = reportMetricInfo(m);
        const bool ranked =
            m == ReportMetric::receivable || m == ReportMetric::payable || m == ReportMetric::stock;
        const bool loaded = m_loaded.contains(m);
        // reload() does not clear m_values, so this may be the number of an earlier load; the
        // loaded flag tells the two apart.
        const ReportFigure f = m_values.value(m);
        QVariantList points;
        for (const ChartDataPoint &p : m_series.value(m))
            points.append(
                QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
        // pointsReady means that the chart request has settled, not that it succeeded: a failed
        // trend is in both sets, so chartFailed must be read with it. failed stays false while
        // m_loading is set.
        out.append(QVariantMap{
            {QStringLiteral("metric"), info.name},
            {QStringLiteral("label"), info.label},
            {QStringLiteral("icon"), svgImageAddress(info.iconSvg)},
            {QStringLiteral("iconBg"), reportMetricIconBg(m)},
            {QStringLiteral("accent"), info.accent},
            {QStringLiteral("loaded"), loaded},
            {QStringLiteral("failed"), !m_loading && !loaded && m_failed.contains(m)},
            // A figure below zero shows its sign.
            {QStringLiteral("value"), (f.value.positive ? QString() : QStringLiteral("-")) + f.value.value},
            {QStringLiteral("unit"), f.value.unit},
            {QStringLiteral("points"), points},
            {QStringLiteral("pointsReady"), m_trendDone.contains(m)},
            {QStringLiteral("chartFailed"), m_trendFailed.contains(m)},
            {QStringLiteral("shape"), ranked ? QStringLiteral("ranking") : QStringLiteral("trend")},
            {QStringLiteral("caption"), m == ReportMetric::stock
                                            ? QStringLiteral("Top 5 items by closing value")
                                        : ranked ? QStringLiteral("Top 5 parties by outstanding")
                                                 : QStringLiteral("Month by month")},
            {QStringLiteral("emptyText"), m == ReportMetric::stock
                                              ? QStringLiteral("No stock value on this date")
                                          : ranked ? QStringLiteral("Nothing outstanding")
                                                   : QStringLiteral("No movement in this period")}});
    }
    return out;
}

void ReportsOverviewScreenState::start()
{
    // A second call would connect the listener again and load twice for each window change.
    if (m_started)
        return;
    m_started = true;
    const QString stored = m_ports.storedMode ? m_ports.storedMode() : QString();
    m_list = stored == QLatin1String("list"); // anything but "list" is the grid
    m_windowListener = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this, [this] {
        const DateRange window = AppDateRange::notifier().value();
        m_from = window.start;
        m_to = window.end;
        reload();
    });
    reload();
}

void ReportsOverviewScreenState::reload()
{
    // Raised before anything else, so that answers still under way from an earlier load no longer
    // match and are dropped, even when this load ends early for want of a company.
    const int generation = ++m_generation;
    m_loading = true;
    m_loaded.clear();
    m_failed.clear();
    m_series.clear();
    m_trendDone.clear();
    m_trendFailed.clear();
    m_error.clear();
    // Asked for on each load, so a change of company takes effect with the next reload.
    const std::optional<Company> company = m_ports.company();
    m_guid = company ? company->company_guid : QString();
    if (m_guid.isEmpty()) {
        m_loading = false;
        m_error = QStringLiteral("No company selected. Please sync your data first.");
        emit changed();
        return;
    }
    // Lets the view show the cleared, loading state before the first request goes out.
    emit changed();
    runBatch(generation, visibleMetrics());
}

// The company and the dates are read again for each batch. They change only on the way into
// reload(), which raises the generation, so batches of one generation agree on them.
void ReportsOverviewScreenState::runBatch(int generation, QList<ReportMetric> left)
{
    if (generation != m_generation)
        return;
    if (left.isEmpty())
        return finish(generation);
    // Seven metrics go out as 3, 3 and 1; the call after that finds nothing left and finishes the
    // load.
    const QList<ReportMetric> metrics = left.mid(0, 3);
    runScreenTask(
        this, nullptr, batch(m_ports, metrics, m_guid, dateToString(m_from), dateToString(m_to)),
        [generation, rest = left.mid(3)](ReportsOverviewScreenState &s, Batch done) {
            s.batchDone(generation, rest, std::move(done));
        },
        [generation](ReportsOverviewScreenState &s, ScreenTaskError e) {
            log::line(QStringLiteral("Reports: a batch failed: ") + log::errorText(e));
            if (generation == s.m_generation)
                s.finish(generation);
        });
}

void ReportsOverviewScreenState::batchDone(int generation, QList<ReportMetric> left, Batch done)
{
    if (generation != m_generation)
        return; // a newer load, or a detail screen opened meanwhile
    // Taken before the loop adds to m_loaded, otherwise the first arrival could not be recognised
    // below.
    const bool wasEmpty = m_loaded.isEmpty();
    for (auto &[metric, figure] : done) {
        if (!figure) {
            m_failed.insert(metric);
            continue;
        }
        // A ranked figure carries its chart, so its chart counts as done and loadTrends() has
        // nothing to fetch for it. The series has to be copied before the figure is moved into
        // m_values.
        if (figure->series) {
            m_series[metric] = *figure->series;
            m_trendDone.insert(metric);
        }
        m_values[metric] = std::move(*figure);
        m_loaded.insert(metric);
    }
    // Loading ends with the first batch, not the last: the tab can be used while later figures are
    // still coming.
    m_loading = false;
    // The content fades in the first time it has a value on it, whichever batch brings it.
    if (wasEmpty && !m_loaded.isEmpty())
        ++m_fadeCount;
    emit changed();
    // A slot on changed() may have started another load; runBatch() checks the generation again.
    runBatch(generation, left);
}

// Sets the page-wide error only when no figure at all is loaded. After a partial failure the cells
// concerned report it themselves.
void ReportsOverviewScreenState::finish(int generation)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    if (m_loaded.isEmpty())
        m_error = QStringLiteral("Failed to load reports. Tap to retry.");
    emit changed();
    if (m_list)
        loadTrends(generation);
}

// Reached from finish(), setViewMode() and returned(), but runs once per generation. If the user
// switches to the list after the first batch, the charts load alongside the remaining figures and
// the call from finish() returns at once.
void ReportsOverviewScreenState::loadTrends(int generation)
{
    if (m_trendGeneration == generation || m_guid.isEmpty())
        return; // asked for in this load already
    m_trendGeneration = generation;
    QList<ReportMetric> missing;
    // The ranked metrics are not listed, as their charts arrive with their figures. Charts kept
    // from before a detail screen was opened are skipped.
    for (ReportMetric m :
         {ReportMetric::sales, ReportMetric::purchase, ReportMetric::receipts, ReportMetric::payments})
        if (!m_trendDone.contains(m))
            missing << m;
    runTrendBatch(generation, missing);
}

// Works like runBatch(), with four charts at most, so as 3 and 1. Figures and m_loading are left
// alone.
void ReportsOverviewScreenState::runTrendBatch(int generation, QList<ReportMetric> left)
{
    if (generation != m_generation || left.isEmpty())
        return;
    runScreenTask(
        this, nullptr, trendBatch(m_ports, left.mid(0, 3), m_guid, dateToString(m_from), dateToString(m_to)),
        [generation, rest = left.mid(3)](ReportsOverviewScreenState &s, TrendBatch done) {
            if (generation != s.m_generation)
                return;
            for (auto &[m, data] : done) {
                if (data)
                    s.m_series[m] = data->points;
                else
                    s.m_trendFailed.insert(m);
                // Marked done after a failure too, so returned() does not ask for this chart
                // again; reload() does, since it clears the set.
                s.m_trendDone.insert(m);
            }
            emit s.changed();
            s.runTrendBatch(generation, rest);
        },
        [](ReportsOverviewScreenState &, ScreenTaskError e) {
            log::line(QStringLiteral("Reports: a trend batch failed: ") + log::errorText(e));
        });
}

// Any mode other than "list" selects the grid. Choosing the current mode neither writes the
// preference nor emits.
void ReportsOverviewScreenState::setViewMode(const QString &mode)
{
    const bool list = mode == QLatin1String("list");
    if (list == m_list)
        return;
    m_list = list;
    if (m_ports.storeMode)
        m_ports.storeMode(viewMode());
    emit changed();
    // While the first batch is still out, finish() will start the charts, as m_list is already
    // set.
    if (m_list && !m_loading)
        loadTrends(m_generation);
}

// The dates of this object are not touched here. They follow through the listener, so start() must
// have run for a new range to show.
void ReportsOverviewScreenState::applyRange(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return;
    AppDateRange::setRange({from, to}); // the listener reloads when the window really changes
}

void ReportsOverviewScreenState::openMetric(const QString &name)
{
    const std::optional<ReportMetric> metric = reportMetricByName(name);
    if (!metric)
        return;
    if (!m_loaded.contains(*metric)) {
        // A retry loads the whole tab again, not only the figure that was tapped.
        if (m_failed.contains(*metric) && !m_loading)
            reload();
        return;
    }
    ++m_generation; // later batches of this load are dropped
    // Tells returned() that the line above may have dropped work, so there is something to make up
    // for.
    m_detailOpened = true;
    const bool outstanding = *metric == ReportMetric::receivable || *metric == ReportMetric::payable;
    AppNavigator::instance()->push(outstanding ? QStringLiteral("outstandingDetail")
                                               : QStringLiteral("metricDetail"),
                                   {{QStringLiteral("metric"), name},
                                    {QStringLiteral("from"), QDateTime(m_from, QTime(0, 0))},
                                    {QStringLiteral("to"), QDateTime(m_to, QTime(0, 0))}});
}

void ReportsOverviewScreenState::returned()
{
    // The exchange also clears the flag, so a second call without another detail screen does
    // nothing.
    if (!std::exchange(m_detailOpened, false) || m_guid.isEmpty())
        return; // nothing was dropped: what is under way still lands
    // Failed figures are not in m_loaded either, so coming back retries them as well.
    QList<ReportMetric> missing;
    for (ReportMetric m : visibleMetrics())
        if (!m_loaded.contains(m))
            missing << m;
    // Nothing is loaded, for instance because a window change began a new load behind the detail
    // screen, so a full reload replaces the partial one.
    if (missing.size() == visibleMetrics().size())
        return reload();
    // The new number also differs from m_trendGeneration, which lets loadTrends() fetch charts
    // that were dropped midway.
    const int generation = ++m_generation; // whatever the detail dropped is asked for anew
    m_failed.clear();
    // This way ends in finish(), which starts the charts itself; the call below serves the case
    // where no figure is missing.
    if (!missing.isEmpty())
        return runBatch(generation, missing);
    if (m_list)
        loadTrends(generation);
}

} // namespace zuvo
