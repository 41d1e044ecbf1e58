// The KPI strip: which entries it shows, its stored list, and the refresh of its figures, one entry
// after another. A refresh for a company or range no longer shown is neither shown nor stored.

#include "screens/mobile/dashboard_screen_state.h"
#include "screens/mobile/dashboard_texts.h"
#include "screens/theme/kpi_catalogue.h"
#include "services/api/metrics_api.h"
#include "utils/amount_formatter.h"
#include "utils/log.h"

namespace zuvo {

namespace {
// Entries the strip leaves out. remainingMetricConfigs applies this to the stored list and the
// catalogue alike, so a stored one is dropped and not added again.
bool hiddenFromStrip(const QString &id)
{
    return id == QLatin1String("sales") || id == QLatin1String("purchase") ||
           id == QLatin1String("receivable");
}

bool isBalance(const QString &id)
{
    return id == QLatin1String("receivable") || id == QLatin1String("payable") ||
           id == QLatin1String("stock");
}

// Works on a copy, so the id, badge and display order carry over. Value and unit become one text:
// "12.5" and "K" give "12.5 K".
KpiConfig withFigure(const KpiConfig &entry, const QString &value, const QString &unit, bool positive,
                     const QString &sub)
{
    KpiConfig out = entry;
    out.value = value + QLatin1Char(' ') + unit;
    out.sub = sub;
    out.isPositive = positive;
    return out;
}
} // namespace

// Keeps the stored entries in their stored order, minus hidden ones and ids the catalogue no
// longer knows, then appends the catalogue's remaining metrics with "--" as their figure. An empty
// stored list therefore yields the whole catalogue except the hidden entries.
QList<KpiConfig> DashboardScreenState::remainingMetricConfigs(const QList<KpiConfig> &stored) const
{
    QList<KpiConfig> kept;
    QStringList ids;
    for (const KpiConfig &c : stored)
        if (!hiddenFromStrip(c.metricId) && getMetricById(c.metricId)) {
            kept.append(c);
            ids.append(c.metricId);
        }
    for (const KpiMetric &metric : allKpiMetrics())
        if (!hiddenFromStrip(metric.id) && !ids.contains(metric.id))
            kept.append({metric.id, QStringLiteral("--"), metricSubLabel(metric.id), {}, true, 0});
    // Renumbers from 0 without gaps: if the first of three stored entries is dropped, the other
    // two become 0 and 1 and the first appended metric 2.
    for (int i = 0; i < kept.size(); ++i)
        kept[i].displayOrder = i;
    return kept;
}

QString DashboardScreenState::metricSubLabel(const QString &id) const
{
    // What is owed and what is in stock are balances on one date, never a range's movement.
    if (!isBalance(id))
        return periodSubLabel();
    return dashboard::balanceAsOnLabel(
        id == QLatin1String("stock") ? dashboard::Balance::stock : dashboard::Balance::owed, m_rangeEnd);
}

QCoro::Task<> DashboardScreenState::loadKpiConfigs()
{
    QPointer<DashboardScreenState> self(this);
    const QList<KpiConfig> stored = co_await KpiConfigStorage::load();
    if (!self)
        co_return;
    self->m_kpiConfigs = self->remainingMetricConfigs(stored);
    // Loading ends before the refresh, so the strip shows the stored figures, or "--", while new
    // ones are read.
    self->m_kpiLoading = false;
    emit self->changed();
    // Started but not awaited; the list is passed by value, so the refresh has its own copy.
    self->refreshKpiValues(self->m_kpiConfigs);
}

// Reads the figures into a separate list and replaces m_kpiConfigs once at the end, so a
// half-refreshed strip is never shown. Without a company or entries it does nothing.
QCoro::Task<> DashboardScreenState::refreshKpiValues(QList<KpiConfig> configs,
                                                     std::optional<QString> fromDate,
                                                     std::optional<QString> toDate)
{
    if (!m_companyGuid || configs.isEmpty())
        co_return;
    QPointer<DashboardScreenState> self(this);
    // Fixes the company and range this refresh is for; stillShows compares the screen with it
    // after the waits.
    const DashboardStamp started = stamp();
    const DashboardPorts ports = DashboardPorts::instance();
    const QString guid = started.companyGuid;
    QString from = dashboard::tallyDate(started.start);
    QString to = dashboard::tallyDate(started.end);
    // Given dates replace the screen's range. fromDate without toDate runs to the range's end;
    // toDate alone is not looked at.
    if (fromDate) {
        from = *fromDate;
        to = toDate.value_or(to);
    }
    QList<KpiConfig> fresh;
    for (const KpiConfig &entry : configs) {
        // A closed screen, or one showing another company or range now, reads nothing more.
        if (!self || !self->stillShows(started))
            co_return;
        const QString id = entry.metricId;
        // Inside the loop, so a failed read costs only its own entry. A finished pass appends one
        // entry on whichever path it takes, which keeps the list's length and order.
        try {
            // Taken before the wait, while self is known to exist; the code after a co_await in
            // this block must not use self until it is checked again.
            const QString sub = self->metricSubLabel(id);
            if (isBalance(id)) {
                double total = 0;
                // Stock is read for the end date alone, the bill totals for both dates.
                if (id == QLatin1String("stock"))
                    total = co_await stockTotal(ports, guid, to);
                else
                    total = co_await billWiseTotal(ports, guid, id == QLatin1String("receivable"), from, to);
                const ShortAmount a = AmountFormatter::format(total);
                // A total of exactly 0 counts as positive.
                fresh.append(withFigure(entry, a.value, a.unit, total >= 0, sub));
                continue;
            }
            const std::optional<ReportMetric> metric = metricFromId(id);
            // A metric without a reader keeps its old figure and label instead of vanishing from
            // the strip.
            if (!metric || !MetricsApi::covers(id)) {
                fresh.append(entry);
                continue;
            }
            const ReportValue v = co_await ports.value(guid, id, from, to);
            fresh.append(withFigure(entry, v.value, v.unit, v.positive, sub));
        } catch (const std::exception &e) {
            log::line(kLog, QStringLiteral("KPI FAILED metric=") + id + QStringLiteral(" guid=") + guid +
                                QStringLiteral(" window=") + from + QStringLiteral("..") + to +
                                QStringLiteral(" error=") + log::redactedWhat(e));
            fresh.append(entry); // its figure and its own period label, as the last refresh left them
        }
    }
    if (!self)
        co_return;
    // The check in the loop runs before each read, so a switch during the last one is caught only
    // here.
    if (!self->stillShows(started)) {
        log::line(kLog, QStringLiteral("dropped KPI figures of a company or range no longer shown"));
        co_return;
    }
    self->m_kpiConfigs = fresh;
    emit self->changed();
    // Stored so that the next loadKpiConfigs has these figures to show before its own refresh
    // ends.
    KpiConfigStorage::save(fresh);
}

QVariantList DashboardScreenState::kpiRows() const
{
    QVariantList rows;
    for (const KpiConfig &c : m_kpiConfigs) {
        const std::optional<KpiMetric> metric = getMetricById(c.metricId);
        if (!metric)
            continue; // takes no room
        rows.append(QVariantMap{{QStringLiteral("id"), c.metricId},
                                {QStringLiteral("icon"), svgImageAddress(metric->icon)},
                                {QStringLiteral("iconBackground"), metric->iconBg},
                                {QStringLiteral("title"), metric->title},
                                {QStringLiteral("valueText"), c.value},
                                {QStringLiteral("subtitle"), c.sub},
                                {QStringLiteral("badge"), c.badge},
                                {QStringLiteral("isPositive"), c.isPositive}});
    }
    // A second pass, because the last row is known only once unknown metrics are skipped: three
    // rows get true, true, false.
    for (int i = 0; i < rows.size(); ++i) {
        // toMap returns a copy, so the changed row must be written back.
        QVariantMap row = rows[i].toMap();
        row.insert(QStringLiteral("showDivider"), i < rows.size() - 1);
        rows[i] = row;
    }
    return rows;
}

} // namespace zuvo
