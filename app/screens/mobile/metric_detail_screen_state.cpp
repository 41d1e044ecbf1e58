#include "screens/mobile/metric_detail_screen_state.h"

#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "services/api/metrics_api.h"
#include "services/api/stock_api.h"
#include "services/exporters/xml_export_service.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/chart_period_grouping.h"
#include "widgets/message_helper.h"
#include "widgets/report_metric.h"
#include "widgets/snack_bar_queue.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace zuvo {

// Named, not anonymous: the load's coroutine frames hold these types.
namespace metric_detail_load {

const QString kLoading = QStringLiteral("Loading...");

ReportValue placeholderValue(const QString &label)
{
    return ReportValue{QStringLiteral("\u2014"), QString(), label, QString(), true};
}

QString displayDate(const QDateTime &at)
{
    return at.date().toString(QStringLiteral("dd-MM-yyyy"));
}

// A task's result or its failure, so the load waits for every request before it fails.
template <typename T> struct Settled
{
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

struct LoadInput
{
    MetricDetailScreenState::Ports ports;
    ReportMetric metric;
    ReportChartType chartType;
    QString guid, from, to;
};

QCoro::Task<MetricDetailLoad> loadStock(LoadInput in)
{
    const QList<StockItemInfo> items = co_await in.ports.stockClosing(in.guid, in.to);
    MetricDetailLoad out = MetricDetailScreenState::_stockLoad(items, in.chartType);
    Settled<SalesPurchaseChartData> combo = co_await settle(in.ports.salesPurchase(in.guid, in.from, in.to));
    if (combo.value)
        out.combo = std::move(*combo.value);
    else
        out.combo = SalesPurchaseChartData{{}, QStringLiteral("Sales vs Purchase")};
    out.totals = MetricDetailScreenState::_deriveRevExpProfitFromCombo(out.combo);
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
    for (const std::exception_ptr &e : {trend.error, combo.error, totals.error, value.error, items.error})
        if (e)
            std::rethrow_exception(e);
    out.trend = aggregateChartData(*trend.value, periodFor(int(trend.value->points.size())));
    out.combo = aggregateSalesPurchaseData(*combo.value, periodFor(int(combo.value->points.size())));
    out.totals = *totals.value;
    if (out.totals.revenue == 0 && out.totals.expense == 0)
        out.totals = MetricDetailScreenState::_deriveRevExpProfitFromCombo(out.combo);
    out.value = std::move(*value.value);
    out.topItems = std::move(*items.value);
    co_return out;
}

QCoro::Task<MetricDetailLoad> loadMetric(LoadInput in)
{
    if (in.metric == ReportMetric::stock)
        return loadStock(std::move(in));
    return loadFlow(std::move(in));
}

} // namespace metric_detail_load

using namespace metric_detail_load;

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

void MetricDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

MetricDetailScreenState::MetricDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_value(placeholderValue(kLoading))
{
    m_windowListener = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                               &MetricDetailScreenState::_onAppDateRangeChanged);
}

MetricDetailScreenState::~MetricDetailScreenState()
{
    disconnect(m_windowListener);
}

QString MetricDetailScreenState::metric() const
{
    return reportMetricInfo(m_metric).name;
}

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

QString MetricDetailScreenState::fromText() const
{
    return displayDate(m_period.from);
}

QString MetricDetailScreenState::toText() const
{
    return displayDate(m_period.to);
}

QString MetricDetailScreenState::periodText() const
{
    if (isStock())
        return QStringLiteral("Closing: ") + toText();
    return fromText() + QStringLiteral("  \u2192  ") + toText();
}

QVariantList MetricDetailScreenState::trendPoints() const
{
    QVariantList out;
    for (const ChartDataPoint &p : m_trend.points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
    return out;
}

QVariantList MetricDetailScreenState::trendLegend() const
{
    QVariantList out;
    for (const ChartLegendItem &l : m_trend.legend)
        out.append(QVariantMap{{QStringLiteral("label"), l.label},
                               {QStringLiteral("color"), QColor::fromRgba(l.color)}});
    return out;
}

QVariantList MetricDetailScreenState::comboPoints() const
{
    QVariantList out;
    for (const SalesPurchaseDataPoint &p : m_combo.points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label},
                               {QStringLiteral("sales"), p.sales},
                               {QStringLiteral("purchase"), p.purchase}});
    return out;
}

QString MetricDetailScreenState::topItemsTitle() const
{
    switch (m_metric) {
    case ReportMetric::sales:
        return QStringLiteral("Top Selling Items");
    case ReportMetric::purchase:
        return QStringLiteral("Top Purchased Items");
    case ReportMetric::stock:
        return QStringLiteral("Top Stock Items");
    default:
        return QStringLiteral("Top Items");
    }
}

QVariantList MetricDetailScreenState::topItemsForQml() const
{
    QVariantList out;
    for (int i = 0; i < m_topItems.size(); ++i) {
        const TopSellingItem &t = m_topItems[i];
        out.append(
            QVariantMap{{QStringLiteral("rank"), t.rank},
                        {QStringLiteral("name"), t.name},
                        {QStringLiteral("unitsText"), AmountFormatter::shortText(double(t.units))},
                        {QStringLiteral("amountText"), AmountFormatter::currencyShort(t.revenue)},
                        {QStringLiteral("changeText"),
                         QStringLiteral("+") + QString::number(t.growthPercent, 'f', 1) + QLatin1Char('%')},
                        {QStringLiteral("rising"), t.growthIsPositive},
                        {QStringLiteral("divider"), i + 1 < m_topItems.size()}});
    }
    return out;
}

QDate MetricDetailScreenState::fyEnd() const
{
    return getFyEndDate(Clock::instance().now().date());
}

std::optional<QDate> MetricDetailScreenState::_companyDate(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(QLatin1Char('-'))) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (text.size() < 8)
        return std::nullopt;
    bool y = false, m = false, d = false;
    const int year = text.mid(0, 4).toInt(&y), month = text.mid(4, 2).toInt(&m),
              day = text.mid(6, 2).toInt(&d);
    const QDate date(year, month, day);
    return y && m && d && date.isValid() ? std::optional(date) : std::nullopt;
}

QDate MetricDetailScreenState::stockFirstDate() const
{
    if (m_company) {
        if (const auto d = _companyDate(m_company->books_from.value_or(QString())))
            return *d;
        if (const auto d = _companyDate(m_company->starting_from))
            return *d;
    }
    return QDate(2000, 1, 1);
}

QDate MetricDetailScreenState::stockInitialDate() const
{
    return std::clamp(m_period.to.date(), stockFirstDate(), fyEnd());
}

std::pair<QString, QString> MetricDetailScreenState::loadDates() const
{
    const DateRangeFilter f = m_period.type == DateRangeType::ytd ? DateRangeFilter::ytd() : m_period;
    return {dateToString(f.from.date()), dateToString(f.to.date())};
}

RevenueExpenseProfitData
MetricDetailScreenState::_deriveRevExpProfitFromCombo(const SalesPurchaseChartData &combo)
{
    RevenueExpenseProfitData out;
    for (const SalesPurchaseDataPoint &p : combo.points) {
        out.revenue += std::abs(p.sales);
        out.expense += std::abs(p.purchase);
    }
    out.profit = out.revenue - out.expense;
    return out;
}

MetricDetailLoad MetricDetailScreenState::_stockLoad(const QList<StockItemInfo> &items, ReportChartType type)
{
    MetricDetailLoad out;
    double total = 0;
    QList<StockItemInfo> ranked;
    for (const StockItemInfo &item : items) {
        total += item.closingValue;
        if (std::abs(item.closingValue) > 0)
            ranked << item;
    }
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
        out.topItems << TopSellingItem{i + 1, ranked[i].itemName, 0, magnitude, 0, true};
    }
    return out;
}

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
    const int generation = ++m_generation;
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
    if (!m_everLoaded) {
        m_value.label = kLoading;
        emit changed();
    }
    const auto [from, to] = loadDates();
    runScreenTask(
        this, nullptr, loadMetric(LoadInput{m_ports, m_metric, m_chartType, guid, from, to}),
        [generation](MetricDetailScreenState &s, MetricDetailLoad load) {
            s.stored(generation, std::move(load));
        },
        [generation](MetricDetailScreenState &s, ScreenTaskError e) { s.failed(generation, e); });
}

void MetricDetailScreenState::stored(int generation, MetricDetailLoad load)
{
    if (generation != m_generation)
        return; // a newer load owns the screen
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
    if (!m_everLoaded)
        m_value = placeholderValue(QStringLiteral("Couldn\u2019t load this figure"));
    m_loading = false;
    m_chartLoading = false;
    emit changed();
    if (m_ports.snack)
        m_ports.snack(error);
}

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

void MetricDetailScreenState::applyRange(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return;
    const DateRange before = AppDateRange::notifier().value();
    AppDateRange::setRange({from, to});
    // A screen that follows the window was reloaded by its listener just now.
    const bool reloaded = followsWindow() && AppDateRange::notifier().value() != before;
    if (!reloaded)
        _onDateRangeChanged(
            DateRangeFilter::custom(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))));
}

bool MetricDetailScreenState::followsWindow() const
{
    return !isStock() && !(m_initialFrom.isValid() && m_initialTo.isValid());
}

void MetricDetailScreenState::applyStockDate(const QDate &day)
{
    if (!day.isValid())
        return;
    _onDateRangeChanged(
        DateRangeFilter::custom(QDateTime(getFyStartDate(day), QTime(0, 0)), QDateTime(day, QTime(0, 0))));
}

void MetricDetailScreenState::_onAppDateRangeChanged()
{
    if (!m_started || !followsWindow())
        return;
    const DateRange window = AppDateRange::notifier().value();
    _onDateRangeChanged(
        DateRangeFilter::custom(QDateTime(window.start, QTime(0, 0)), QDateTime(window.end, QTime(0, 0))));
}

void MetricDetailScreenState::setExporting(bool exporting)
{
    if (m_exporting == exporting)
        return;
    m_exporting = exporting;
    emit changed();
}

QString MetricDetailScreenState::reportCompanyName() const
{
    return m_company ? m_company->company_name : QStringLiteral("Demo Company");
}

void MetricDetailScreenState::openExcelExport()
{
    const QString guid = m_company ? m_company->company_guid : QString();
    if (guid.isEmpty()) {
        if (m_ports.notice)
            m_ports.notice(QStringLiteral("No company selected. Please select a company first."));
        return;
    }
    const QString name =
        m_company->company_name.isNull() ? QStringLiteral("Company") : m_company->company_name;
    setExporting(true);
    runScreenTask(
        this, &MetricDetailScreenState::setExporting, m_ports.stockItems(guid, name),
        [name](MetricDetailScreenState &s, ExcelExportResult result) {
            if (!result.rows.is_array() || result.rows.empty()) {
                if (s.m_ports.notice)
                    s.m_ports.notice(
                        QStringLiteral("No stock items found. Please sync stock items & vouchers "
                                       "with inventory entries first."));
                return;
            }
            QVariantList items;
            for (const Json &row : result.rows)
                items.append(json::toVariant(row));
            AppNavigator::instance()->push(QStringLiteral("stockItemsExport"),
                                           {{QStringLiteral("companyName"), name},
                                            {QStringLiteral("fileName"), XmlExportService::stockItemsFileName(
                                                                             name, QStringLiteral("xlsx"))},
                                            {QStringLiteral("items"), items},
                                            {QStringLiteral("fromDate"), s.m_period.from},
                                            {QStringLiteral("toDate"), s.m_period.to}});
        },
        [](MetricDetailScreenState &s, ScreenTaskError e) {
            if (s.m_ports.failure)
                s.m_ports.failure(e, QStringLiteral("generate the Excel"));
        });
}

void MetricDetailScreenState::captureFailed(const QString &why)
{
    setExporting(false);
    if (m_ports.failure)
        m_ports.failure(std::make_exception_ptr(std::runtime_error(why.toStdString())),
                        QStringLiteral("capture this screen"));
}

void MetricDetailScreenState::beginCapture()
{
    m_captures.clear();
    setExporting(true);
}

void MetricDetailScreenState::addCapture(const QImage &image)
{
    m_captures.append(image);
}

void MetricDetailScreenState::finishCapture()
{
    QVariantList images;
    for (const QImage &image : std::exchange(m_captures, {}))
        images.append(image);
    openPdfExport(images);
}

void MetricDetailScreenState::openPdfExport(const QVariantList &images)
{
    setExporting(false);
    if (images.isEmpty())
        return captureFailed(QStringLiteral("The report cards could not be drawn"));
    QVariantList pngs;
    for (const QVariant &image : images) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.value<QImage>().save(&buffer, "PNG"))
            return captureFailed(QStringLiteral("A report card could not be captured"));
        pngs.append(bytes);
    }
    AppNavigator::instance()->push(QStringLiteral("metricPdfExport"),
                                   {{QStringLiteral("metric"), metric()},
                                    {QStringLiteral("companyName"), reportCompanyName()},
                                    {QStringLiteral("valueText"), m_value.value},
                                    {QStringLiteral("unitText"), m_value.unit},
                                    {QStringLiteral("revenue"), m_totals.revenue},
                                    {QStringLiteral("expense"), m_totals.expense},
                                    {QStringLiteral("profit"), m_totals.profit},
                                    {QStringLiteral("fromDate"), m_period.from},
                                    {QStringLiteral("toDate"), m_period.to},
                                    {QStringLiteral("images"), pngs}});
}

} // namespace zuvo
