/*
 * Presents one MetricDetailScreenState to QML as three helpers that hold a reference to it, so the
 * state must outlive them. The dates and cards helpers compute their values on each read and pass
 * on the state's changed signal. A picked date goes back through the state's _onDateRangeChanged,
 * which starts a new load. The exports helper has its own progress flag and signal, gathers rows
 * or card images, and ends by pushing an export screen or reporting why it could not. A capture
 * runs as beginCapture, addCapture for each card, then finishCapture.
 */
#include "screens/mobile/metric_detail_parts.h"

#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/metric_detail_screen_state.h"
#include "services/exporters/xml_export_service.h"
#include "utils/amount_formatter.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/screen_task.h"

#include <QBuffer>
#include <algorithm>
#include <stdexcept>

namespace zuvo {

namespace {

// An invalid date gives an empty string, as QDate::toString does.
QString displayDate(const QDateTime &at)
{
    return at.date().toString(QStringLiteral("dd-MM-yyyy"));
}

// An item's change with its sign ("+12.5%", "-3.0%"); empty when no change is known.
QString changeText(std::optional<double> percent)
{
    if (!percent)
        return QString();
    // Only the plus is added by hand, since QString::number writes the minus itself. Zero counts
    // as a rise and reads "+0.0%".
    return (*percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(*percent, 'f', 1) +
           QLatin1Char('%');
}

} // namespace

MetricDetailDates::MetricDetailDates(MetricDetailScreenState &state) : m_state(state)
{
    // Whatever changed in the state, the signal is passed on, so QML reads the date properties
    // again.
    connect(&state, &MetricDetailScreenState::changed, this, &MetricDetailDates::changed);
}

QString MetricDetailDates::fromText() const
{
    return displayDate(m_state.m_period.from);
}

QString MetricDetailDates::toText() const
{
    return displayDate(m_state.m_period.to);
}

QString MetricDetailDates::periodText() const
{
    // Stock is a figure as on one day, so only the end of the period is shown for it.
    if (m_state.isStock())
        return QStringLiteral("Closing: ") + toText();
    return fromText() + QStringLiteral("  \u2192  ") + toText();
}

QDate MetricDetailDates::fyEnd() const
{
    return getFyEndDate(Clock::instance().now().date());
}

// "2023-04-01T00:00:00" and "20230401" both give 1 April 2023. "20230230" gives nothing because
// there is no such day, and "1-4-2023" gives nothing because the hyphen sends it to the ISO
// parser.
std::optional<QDate> MetricDetailDates::_companyDate(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The first ten characters are the date part, so a time after them is ignored.
    if (text.contains(QLatin1Char('-'))) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (text.size() < 8)
        return std::nullopt;
    // toInt returns 0 for text that is not a number, so the flags are what tell a failed part from
    // a real one. Characters after the eighth are not looked at.
    bool y = false, m = false, d = false;
    const int year = text.mid(0, 4).toInt(&y), month = text.mid(4, 2).toInt(&m),
              day = text.mid(6, 2).toInt(&d);
    const QDate date(year, month, day);
    return y && m && d && date.isValid() ? std::optional(date) : std::nullopt;
}

// The first usable date wins: books_from, then starting_from, then 1 January 2000. A date that
// does not parse counts as missing and the next one is tried.
QDate MetricDetailDates::stockFirstDate() const
{
    if (m_state.m_company) {
        if (const auto d = _companyDate(m_state.m_company->books_from.value_or(QString())))
            return *d;
        if (const auto d = _companyDate(m_state.m_company->starting_from))
            return *d;
    }
    return QDate(2000, 1, 1);
}

// Moves the period's end into the range the picker offers: with a first date of 1 April 2023, an
// end in 2022 opens the picker on 1 April 2023.
QDate MetricDetailDates::stockInitialDate() const
{
    return std::clamp(m_state.m_period.to.date(), stockFirstDate(), fyEnd());
}

void MetricDetailDates::applyRange(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return;
    // Must be read before setRange, which may already reload this screen through the state's
    // window listener. Comparing the window before and after tells whether that happened. If the
    // same range is picked again the window does not change, so the load is started below; without
    // the check, a screen that follows the window would load twice for one new range.
    const DateRange before = AppDateRange::notifier().value();
    AppDateRange::setRange({from, to});
    // A screen that follows the window was reloaded by its listener just now.
    const bool reloaded = m_state.followsWindow() && AppDateRange::notifier().value() != before;
    if (!reloaded)
        m_state._onDateRangeChanged(
            DateRangeFilter::custom(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))));
}

void MetricDetailDates::applyStockDate(const QDate &day)
{
    if (!day.isValid())
        return;
    // Picking 10 May 2024 gives a period from 1 April 2024 to 10 May 2024. The stock items are
    // read as on the last day, while the sales and purchase series covers the whole span.
    m_state._onDateRangeChanged(
        DateRangeFilter::custom(QDateTime(getFyStartDate(day), QTime(0, 0)), QDateTime(day, QTime(0, 0))));
}
QDate MetricDetailDates::rangeStart() const
{
    return m_state.m_period.from.date();
}

QDate MetricDetailDates::rangeEnd() const
{
    return m_state.m_period.to.date();
}

MetricDetailCards::MetricDetailCards(MetricDetailScreenState &state) : m_state(state)
{
    connect(&state, &MetricDetailScreenState::changed, this, &MetricDetailCards::changed);
}

QString MetricDetailCards::trendTitle() const
{
    return m_state.m_trend.title;
}

QString MetricDetailCards::comboTitle() const
{
    return m_state.m_combo.title;
}

double MetricDetailCards::revenue() const
{
    return m_state.m_totals.revenue;
}

double MetricDetailCards::expense() const
{
    return m_state.m_totals.expense;
}

double MetricDetailCards::profit() const
{
    return m_state.m_totals.profit;
}

QVariantList MetricDetailCards::trendPoints() const
{
    QVariantList out;
    for (const ChartDataPoint &p : m_state.m_trend.points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
    return out;
}

QVariantList MetricDetailCards::trendLegend() const
{
    QVariantList out;
    // The legend colour carries its alpha in the top byte, as in 0xFF2563EB. fromRgba keeps that
    // byte, while QColor's constructor from a plain QRgb ignores it.
    for (const ChartLegendItem &l : m_state.m_trend.legend)
        out.append(QVariantMap{{QStringLiteral("label"), l.label},
                               {QStringLiteral("color"), QColor::fromRgba(l.color)}});
    return out;
}

QVariantList MetricDetailCards::comboPoints() const
{
    QVariantList out;
    for (const SalesPurchaseDataPoint &p : m_state.m_combo.points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label},
                               {QStringLiteral("sales"), p.sales},
                               {QStringLiteral("purchase"), p.purchase}});
    return out;
}

QString MetricDetailCards::topItemsTitle() const
{
    switch (m_state.m_metric) {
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

QVariantList MetricDetailCards::topItemRows() const
{
    QVariantList out;
    // The divider is set on every row but the last: with three items, the first two have it.
    for (int i = 0; i < m_state.m_topItems.size(); ++i) {
        const TopSellingItem &t = m_state.m_topItems[i];
        out.append(QVariantMap{{QStringLiteral("rank"), t.rank},
                               {QStringLiteral("name"), t.name},
                               {QStringLiteral("unitsText"), AmountFormatter::shortText(double(t.units))},
                               {QStringLiteral("amountText"), AmountFormatter::currencyShort(t.revenue)},
                               {QStringLiteral("changeText"), changeText(t.growthPercent)},
                               {QStringLiteral("rising"), t.growthIsPositive},
                               {QStringLiteral("divider"), i + 1 < m_state.m_topItems.size()}});
    }
    return out;
}
// The state's changed signal is not passed on here, because the one property of this class depends
// on m_exporting alone.
MetricDetailExports::MetricDetailExports(MetricDetailScreenState &state) : m_state(state) {}

// Signals only on a real change, so the paths that lower the flag twice, such as openPdfExport
// followed by captureFailed, notify QML once.
void MetricDetailExports::setExporting(bool exporting)
{
    if (m_exporting == exporting)
        return;
    m_exporting = exporting;
    emit changed();
}

QString MetricDetailExports::reportCompanyName() const
{
    return m_state.m_company ? m_state.m_company->company_name : QStringLiteral("Demo Company");
}

void MetricDetailExports::openExcelExport()
{
    // No company and a company without an id both end up as an empty guid and get the same notice.
    // Past this check m_company is known to be set, which the lines below rely on.
    const QString guid = m_state.m_company ? m_state.m_company->company_guid : QString();
    if (guid.isEmpty()) {
        if (m_state.m_ports.notice)
            m_state.m_ports.notice(QStringLiteral("No company selected. Please select a company first."));
        return;
    }
    const QString name = m_state.m_company->company_name.isNull() ? QStringLiteral("Company")
                                                                  : m_state.m_company->company_name;
    setExporting(true);
    // The name is captured by value because the handlers can run after this function has returned.
    // They reach the object through the reference they are given.
    runScreenTask(
        this, &MetricDetailExports::setExporting, m_state.m_ports.stockItems(guid, name),
        [name](MetricDetailExports &s, ExcelExportResult result) {
            // A reply without rows is reported as a notice, not as a failure, and no screen is
            // opened.
            if (!result.rows.is_array() || result.rows.empty()) {
                if (s.m_state.m_ports.notice)
                    s.m_state.m_ports.notice(
                        QStringLiteral("No stock items found. Please sync stock items & vouchers "
                                       "with inventory entries first."));
                return;
            }
            // The rows become variants so that they can travel as a navigation argument. The
            // period sent with them is the one in force when the rows arrive, not when they were
            // asked for.
            QVariantList items;
            for (const Json &row : result.rows)
                items.append(json::toVariant(row));
            AppNavigator::instance()->push(QStringLiteral("stockItemsExport"),
                                           {{QStringLiteral("companyName"), name},
                                            {QStringLiteral("fileName"), XmlExportService::stockItemsFileName(
                                                                             name, QStringLiteral("xlsx"))},
                                            {QStringLiteral("items"), items},
                                            {QStringLiteral("fromDate"), s.m_state.m_period.from},
                                            {QStringLiteral("toDate"), s.m_state.m_period.to}});
        },
        [](MetricDetailExports &s, ScreenTaskError e) {
            if (s.m_state.m_ports.failure)
                s.m_state.m_ports.failure(e, QStringLiteral("generate the Excel"));
        });
}

// The flag is lowered first, so the progress dialog is no longer called for when the message
// appears. The reason is wrapped in an exception because the failure port takes one.
void MetricDetailExports::captureFailed(const QString &why)
{
    setExporting(false);
    if (m_state.m_ports.failure)
        m_state.m_ports.failure(std::make_exception_ptr(std::runtime_error(why.toStdString())),
                                QStringLiteral("capture this screen"));
}

void MetricDetailExports::beginCapture()
{
    // Drops images left over from a capture that was begun but never finished, which would
    // otherwise end up in this report.
    m_captures.clear();
    setExporting(true);
}

void MetricDetailExports::addCapture(const QImage &image)
{
    m_captures.append(image);
}

void MetricDetailExports::finishCapture()
{
    QVariantList images;
    // exchange empties m_captures while handing over its images, so they are not held after the
    // export and their order is kept.
    for (const QImage &image : std::exchange(m_captures, {}))
        images.append(image);
    openPdfExport(images);
}

void MetricDetailExports::openPdfExport(const QVariantList &images)
{
    setExporting(false);
    if (images.isEmpty())
        return captureFailed(QStringLiteral("The report cards could not be drawn"));
    QVariantList pngs;
    // The cards go on as PNG bytes in the order given. A single card that cannot be written
    // abandons the export, so a report with a card missing is never opened. A variant that holds
    // no image gives a null QImage, whose save fails and takes the same way out.
    for (const QVariant &image : images) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.value<QImage>().save(&buffer, "PNG"))
            return captureFailed(QStringLiteral("A report card could not be captured"));
        pngs.append(bytes);
    }
    // The figures are passed along as they stand now, so they belong to the load on screen at this
    // moment.
    AppNavigator::instance()->push(QStringLiteral("metricPdfExport"),
                                   {{QStringLiteral("metric"), m_state.metric()},
                                    {QStringLiteral("companyName"), reportCompanyName()},
                                    {QStringLiteral("valueText"), m_state.m_value.value},
                                    {QStringLiteral("unitText"), m_state.m_value.unit},
                                    {QStringLiteral("revenue"), m_state.m_totals.revenue},
                                    {QStringLiteral("expense"), m_state.m_totals.expense},
                                    {QStringLiteral("profit"), m_state.m_totals.profit},
                                    {QStringLiteral("fromDate"), m_state.m_period.from},
                                    {QStringLiteral("toDate"), m_state.m_period.to},
                                    {QStringLiteral("images"), pngs}});
}
} // namespace zuvo
