/*
 * Holds what the phone dashboard shows and follows the app-wide company, date range, sync status
 * and company type. A change of range or company made here is written to the shared app state
 * first and comes back through the listeners, which then start the loads. Another company or range
 * raises a generation number that each load's stamp carries, so late replies can be told from
 * current ones. QML reads texts and maps built on demand and reads them again on the changed
 * signal.
 */
#include "screens/mobile/dashboard_screen_state.h"

#include "decks/onb_deck_hosts.h"
#include "decks/onb_deck_launcher.h"
#include "screens/main/app_date_range.h"
#include "screens/main/app_navigator.h"
#include "screens/mobile/dashboard_texts.h"
#include "services/api/company_type_resolver.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/sync_logger.h"
#include "state/app_state.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/local_time.h"
#include "utils/log.h"
#include "widgets/message_helper.h"

#include <QTimer>

namespace zuvo {

// A box without a target, such as net profit, is not tappable and carries an empty target name.
// Being unavailable doesn't affect this.
QVariantMap MetricData::toMap() const
{
    return {{QStringLiteral("icon"), svgImageAddress(iconSvg)},
            {QStringLiteral("iconBackground"), iconBackground},
            {QStringLiteral("key"), key},
            {QStringLiteral("label"), label},
            {QStringLiteral("valueText"), valueText},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("subText"), subText},
            {QStringLiteral("unavailable"), unavailable},
            {QStringLiteral("tappable"), target.has_value()},
            {QStringLiteral("target"), target ? reportMetricInfo(*target).name : QString()}};
}

DashboardScreenState::DashboardScreenState(QObject *parent) : QObject(parent)
{
    // The members are set directly and not through setRange, so the starting range raises no
    // generation and sends no signal.
    const DateRange range = AppDateRange::notifier().value();
    m_rangeStart = range.start;
    m_rangeEnd = range.end;
}

// The senders are app-wide and outlive this screen. Disconnecting here, before the members are
// destroyed, keeps a late signal from reaching a half-destroyed object.
DashboardScreenState::~DashboardScreenState()
{
    for (const auto &c : std::as_const(m_listeners))
        disconnect(c);
}

// Starts the first loads, then listens for changes. The tasks are not awaited: a QCoro task starts
// at once and runs on after its handle is dropped.
void DashboardScreenState::componentComplete()
{
    loadKpiConfigs();
    loadCompanyAndMetrics();
    m_listeners << connect(&BackgroundSyncService::instance().status(), &ValueNotifierBase::changed, this,
                           &DashboardScreenState::onSyncStatusChanged)
                << connect(&AppState::selectedCompanyNotifier(), &ValueNotifierBase::changed, this,
                           &DashboardScreenState::onSelectedCompanyChanged)
                << connect(&CompanyTypeResolver::revision(), &ValueNotifierBase::changed, this,
                           &DashboardScreenState::onCompanyTypeChanged)
                << connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                           &DashboardScreenState::onAppDateRangeChanged)
                // The company list decides whether the company line can be tapped.
                << connect(&AppState::companiesNotifier(), &ValueNotifierBase::changed, this,
                           &DashboardScreenState::changed);
    loadLocalSyncTime();
}

// Without a company the guid in the stamp is empty.
DashboardStamp DashboardScreenState::stamp() const
{
    return {m_companyGuid.value_or(QString()), m_rangeStart, m_rangeEnd, m_generation};
}

void DashboardScreenState::setCompany(const Company &company)
{
    // Only another guid raises the generation. Fresh details of the same company replace m_company
    // and leave running loads valid.
    if (m_companyGuid != company.company_guid)
        ++m_generation;
    m_companyGuid = company.company_guid;
    m_company = company;
}

void DashboardScreenState::setRange(QDate start, QDate end)
{
    // Setting the same range again keeps the generation, so loads already running for it still
    // count.
    if (start != m_rangeStart || end != m_rangeEnd)
        ++m_generation;
    m_selectedPeriod = QStringLiteral("Custom");
    m_rangeStart = start;
    m_rangeEnd = end;
    emit changed();
}

void DashboardScreenState::onAppDateRangeChanged()
{
    const DateRange range = AppDateRange::notifier().value();
    // The range must be set before the load starts, because the load stamps it at its beginning.
    setRange(range.start, range.end);
    loadMetricData();
}

// Another type can mean another set of boxes. Company and range stay the same, so the generation
// does not move.
void DashboardScreenState::onCompanyTypeChanged()
{
    loadMetricData();
}

void DashboardScreenState::onSelectedCompanyChanged()
{
    const std::optional<Company> &selected = AppState::selectedCompany();
    // A notification for the company already shown, or for no company, reloads nothing.
    if (selected && selected->company_guid != m_companyGuid)
        refreshAll();
}

void DashboardScreenState::onSyncStatusChanged()
{
    const BackgroundSyncStatus status = BackgroundSyncService::instance().status().value();
    const bool completed = !status.running && status.completed;
    // Refreshes only after a run was seen in progress. A completed status left from before the
    // screen opened does nothing, and clearing the flag keeps repeated completed notices from
    // refreshing again.
    if (m_syncWasRunning && completed) {
        m_syncWasRunning = false;
        m_syncDoneAt = Clock::instance().now();
        emit changed();
        refreshAll();
    } else if (status.running) {
        m_syncWasRunning = true;
    }
}

// A failed read is logged and treated like no recorded sync: lastSyncedAt is then left with its
// other sources.
QCoro::Task<> DashboardScreenState::loadLocalSyncTime()
{
    QPointer<DashboardScreenState> self(this);
    std::optional<QDateTime> at;
    try {
        at = co_await SyncLogger::lastSuccessfulSync();
    } catch (const std::exception &e) {
        log::line(kLog, QStringLiteral("last sync time unreadable: ") + QString::fromUtf8(e.what()));
    }
    if (!self || !at)
        co_return;
    self->m_localSyncAt = at;
    emit self->changed();
}

// The first source that has a time wins: a sync that finished while this screen was open, then the
// company's own last_synced_at, then the time loadLocalSyncTime read.
std::optional<QDateTime> DashboardScreenState::lastSyncedAt() const
{
    if (m_syncDoneAt)
        return m_syncDoneAt;
    if (m_company && m_company->last_synced_at) {
        // The text is read as an ISO date and time and turned to local time:
        // "2024-05-01T06:30:00Z" becomes 12:00 at UTC+5:30. Text that doesn't parse falls through
        // to the local time.
        QDateTime at = QDateTime::fromString(m_company->last_synced_at->trimmed(), Qt::ISODateWithMs);
        if (at.isValid())
            return at.toLocalTime();
    }
    return m_localSyncAt;
}

QString DashboardScreenState::lastSyncText() const
{
    const std::optional<QDateTime> at = lastSyncedAt();
    if (!at)
        return {};
    return QStringLiteral("Synced ") + dashboard::relativeSince(*at, Clock::instance().now());
}

QDate DashboardScreenState::companyFYStart() const
{
    return getFyStartDate(dashboard::fyReferenceDate(m_company, Clock::instance().now()));
}

QDate DashboardScreenState::companyFYEnd() const
{
    return getFyEndDate(dashboard::fyReferenceDate(m_company, Clock::instance().now()));
}

// Taken from today's date and not from the company's books, unlike companyFYEnd.
QDate DashboardScreenState::lastSelectableDate() const
{
    return getFyEndDate(Clock::instance().now().date());
}

QString DashboardScreenState::companyLine() const
{
    const QString name = dashboard::shortCompanyName(companyName());
    return name.isEmpty() ? QStringLiteral("No company") : name;
}

bool DashboardScreenState::companyPickable() const
{
    return !AppState::companies().isEmpty();
}

// With no company set, m_companyGuid is an empty optional and equals no guid, so no entry is
// marked current.
QVariantList DashboardScreenState::companies() const
{
    QVariantList out;
    for (const Company &c : AppState::companies())
        out.append(QVariantMap{{QStringLiteral("guid"), c.company_guid},
                               {QStringLiteral("name"), c.company_name},
                               {QStringLiteral("address"), c.address.value_or(QString())},
                               {QStringLiteral("current"), c.company_guid == m_companyGuid}});
    return out;
}

QString DashboardScreenState::rangeText() const
{
    return fromText() + QStringLiteral("  to  ") + toText();
}

QString DashboardScreenState::fromText() const
{
    return dashboard::fmtDate(m_rangeStart);
}

QString DashboardScreenState::toText() const
{
    return dashboard::fmtDate(m_rangeEnd);
}

QString DashboardScreenState::periodSubLabel() const
{
    return dashboard::periodSubLabel(m_rangeStart, m_rangeEnd);
}

QVariantList DashboardScreenState::metricsForQml() const
{
    QVariantList out;
    for (const MetricData &m : m_metrics)
        out.append(m.toMap());
    return out;
}

// The switch has no default, so a compiler that checks enum switches can point out a new
// archetype; goods leaves the switch for the last return.
QString DashboardScreenState::archetypeLabel(CompanyArchetype archetype)
{
    switch (archetype) {
    case CompanyArchetype::making:
        return QStringLiteral("Manufacturing");
    case CompanyArchetype::services:
        return QStringLiteral("Services");
    case CompanyArchetype::goods:
        break;
    }
    return QStringLiteral("Trading");
}

// For goods this reads "Figures shown for a trading business".
QString DashboardScreenState::archetypeLine() const
{
    return QStringLiteral("Figures shown for a ") + archetypeLabel(m_archetype).toLower() +
           QStringLiteral(" business");
}

namespace {
QVariantList pointsForQml(const QList<ChartDataPoint> &points)
{
    QVariantList out;
    for (const ChartDataPoint &p : points)
        out.append(QVariantMap{{QStringLiteral("label"), p.label}, {QStringLiteral("value"), p.value}});
    return out;
}

// The quick actions, the guide's entries and the number in its intro all draw on this list, so a
// metric left out here is gone from each of them.
QList<ReportMetric> actionMetrics()
{
    QList<ReportMetric> out;
    for (ReportMetric m : allReportMetrics())
        if (m != ReportMetric::gst && m != ReportMetric::profit)
            out.append(m);
    return out;
}
} // namespace

QVariantList DashboardScreenState::salesTrendForQml() const
{
    return pointsForQml(m_salesTrend);
}
QVariantList DashboardScreenState::purchaseTrendForQml() const
{
    return pointsForQml(m_purchaseTrend);
}
QVariantList DashboardScreenState::profitTrendForQml() const
{
    return pointsForQml(m_profitTrend);
}

// DashboardLaunchState exposes this as a CONSTANT property, so it must not come to depend on the
// company or range: QML would not read it again.
QVariantList DashboardScreenState::quickActions()
{
    QVariantList out;
    for (ReportMetric m : actionMetrics()) {
        const ReportMetricInfo &info = reportMetricInfo(m);
        out.append(QVariantMap{{QStringLiteral("name"), info.name},
                               {QStringLiteral("label"), info.label},
                               {QStringLiteral("icon"), svgImageAddress(info.iconSvg)},
                               {QStringLiteral("iconBackground"), reportMetricIconBg(m)}});
    }
    return out;
}

QString DashboardScreenState::guideIntro() const
{
    return QString::number(actionMetrics().size()) + QStringLiteral(" reports on your own books, ") +
           fromText() + QStringLiteral(" to ") + toText() +
           QStringLiteral(". Open one to see exactly how its figure is worked out.");
}

QVariantList DashboardScreenState::guideEntries()
{
    QVariantList out;
    for (ReportMetric m : actionMetrics())
        if (const auto meta = metricMetaById(reportMetricInfo(m).catalogueKey))
            out.append(QVariantMap{{QStringLiteral("title"), meta->title},
                                   {QStringLiteral("summary"), meta->summary}});
    return out;
}

QVariantList DashboardScreenState::launchCards()
{
    // Title and subtitle are decoded as UTF-8 because a subtitle holds a long dash, which Latin-1
    // lacks; the action and icon names are plain ASCII.
    const auto card = [](const char *action, const char *title, const char *subtitle, const char *icon) {
        return QVariantMap{{QStringLiteral("action"), QLatin1String(action)},
                           {QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                           {QStringLiteral("icon"), QLatin1String(icon)}};
    };
    return {card("askZuvo", "Ask Zuvo", "Ask anything, answered from your books", "auto_awesome"),
            card("addVoucher", "Add Voucher", "Step-by-step entry, one question per screen", "checklist"),
            card("questionBank", "Question Bank", "Ready-made questions on your books", "quiz"),
            card("insightDecks", "Your business at a glance",
                 "Seven answers on sales, customers and items — ready now", "trending_up")};
}

// Receivable and payable open the outstanding page, other metrics the general one. An unknown name
// opens nothing.
void DashboardScreenState::openMetric(const QString &name)
{
    const std::optional<ReportMetric> metric = reportMetricByName(name);
    if (!metric)
        return;
    const bool outstanding = *metric == ReportMetric::receivable || *metric == ReportMetric::payable;
    AppNavigator::instance()->push(outstanding ? QStringLiteral("outstandingDetail")
                                               : QStringLiteral("metricDetail"),
                                   {{QStringLiteral("metric"), name}});
}

void DashboardScreenState::openOnboardingDeck()
{
    const std::optional<Company> &selected = AppState::selectedCompany();
    if (!selected || selected->company_guid.isEmpty()) {
        MessageHelper::replaceWithPlain(kSelectCompanyFirst); // the plain one stays 4 s
        return;
    }
    // The lambda captures nothing and takes its data as parameters. The lambda object is gone once
    // this statement ends, while parameters are copied into the coroutine and last through its
    // wait. Nobody awaits the task, so failures are caught and logged inside it.
    [](QPointer<QObject> screen, Company company) -> QCoro::Task<> {
        try {
            co_await OnbDeckLauncher::open(AppNavigator::instance(), screen, company);
        } catch (const std::exception &e) {
            log::line(kLog, QStringLiteral("insight decks not opened: ") + log::redactedWhat(e));
        }
    }(this, *selected);
}

// Writes only the app-wide range; onAppDateRangeChanged then takes it over and loads. If either
// date is invalid, the range stays as it was.
void DashboardScreenState::applyRange(const QDate &start, const QDate &end)
{
    if (start.isValid() && end.isValid())
        AppDateRange::setRange({start, end});
}

// Runs on each load of the company. The wiring calls are repeated each time, but the delayed
// signal is sent once until refreshAllTask clears the flag.
void DashboardScreenState::startDeckWarmup()
{
    if (!m_company || m_company->company_guid.isEmpty())
        return;
    wireOnbCollections();
    wireOnbOutflow();
    if (m_deckWarmupStarted)
        return;
    m_deckWarmupStarted = true;
    // Placed after the next frame, so the page shows before the decks start their reads.
    QTimer::singleShot(0, this, &DashboardScreenState::changed);
}

void DashboardScreenState::refreshAll()
{
    refreshAllTask();
}

QCoro::Task<> DashboardScreenState::refreshAllTask()
{
    QPointer<DashboardScreenState> self(this);
    ++m_refreshCount;
    ++m_refreshTick;
    // Cleared before the company loads again, so that startDeckWarmup sends its signal once more.
    m_deckWarmupStarted = false;
    emit changed();
    co_await loadKpiConfigs();
    // The screen may have closed during the wait; from here on members are reached through self.
    if (!self)
        co_return;
    co_await self->loadCompanyAndMetrics();
}

// A guid that is not in the company list is ignored.
void DashboardScreenState::changeCompany(const QString &guid)
{
    for (const Company &c : AppState::companies())
        if (c.company_guid == guid) {
            changeCompanyTask(c);
            return;
        }
}

// The company is taken by value, because the caller passes an entry of the shared list, which may
// change during the wait.
QCoro::Task<> DashboardScreenState::changeCompanyTask(Company company)
{
    if (company.company_guid == m_companyGuid)
        co_return;
    // Saved before the selection changes, so the listeners that react to the new company find its
    // guid already stored. If saving throws, the selection stays. m_companyGuid isn't set here;
    // the reload that follows does it through setCompany.
    co_await SecureStorage::saveCompanyGuid(company.company_guid);
    AppState::setSelectedCompany(company);
    SecureStorage::bumpCompaniesListVersion();
}

void DashboardScreenState::selectCompanyByGuid(const QString &guid)
{
    selectCompanyByGuidTask(guid);
}

QCoro::Task<> DashboardScreenState::selectCompanyByGuidTask(QString guid)
{
    if (guid.isEmpty())
        co_return;
    for (const Company &c : AppState::companies())
        if (c.company_guid == guid) {
            // A copy kept in the coroutine. The loop ends right after the wait and so never steps
            // on through a list that may have changed meanwhile.
            const Company chosen = c;
            co_await changeCompanyTask(chosen);
            co_return;
        }
}

} // namespace zuvo
