#include "screens/onboarding/steps/sample_dashboard_step_state.h"

#include "screens/onboarding/demo_questions.h"
#include "services/api/account_service.h"
#include "services/api/demo_api.h"
#include "services/api/metrics_api.h"
#include "services/session/demo_mode.h"
#include "services/sync/background_sync_service.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

bool kept(const ChartDataPoint &p)
{
    return std::abs(p.value) > 0.01;
}

} // namespace

SampleDashboardStepState::Ports SampleDashboardStepState::defaultPorts()
{
    return Ports{
        [](QString guid, QString from, QString metric, QString to) {
            return MetricsApi::instance().getTrend(ReportChartType::bar, std::move(guid), std::move(metric),
                                                   std::move(from), std::move(to));
        },
        [] { return AccountService::instance().selectedAccount(); },
        [] { return AccountService::instance().loadAccounts(); },
        [](AccountMembership m) { return AccountService::instance().selectAccount(std::move(m)); },
        [](const QString &guid) {
            const BackgroundSyncService &sync = BackgroundSyncService::instance();
            return sync.isRunning() || sync.hasSynced(guid);
        },
        [](QString guid, QString name) {
            BackgroundSyncService::instance().startFullSync(std::move(guid), std::move(name));
        },
        [](DemoCompany company) { return DemoMode::enter(std::move(company)); },
        [](const QString &message) { MessageHelper::showError(message); },
        [] { return DemoApi::instance().status(); },
        [] { return DemoApi::instance().requestSeed(); },
        [] { return Clock::instance().sleep(std::chrono::seconds(2)); },
    };
}

void SampleDashboardStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

SampleDashboardStepState::SampleDashboardStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void SampleDashboardStepState::setLoading(bool loading)
{
    if (m_chartLoading == loading)
        return;
    m_chartLoading = loading;
    emit changed();
}

void SampleDashboardStepState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void SampleDashboardStepState::setPreparing(bool preparing)
{
    if (m_preparing == preparing)
        return;
    m_preparing = preparing;
    emit changed();
}

void SampleDashboardStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow && !m_opened) {
        m_opened = true;
        loadChart();
    }
}

DemoCompany SampleDashboardStepState::company() const
{
    if (m_flow && m_flow->demoCompany())
        return *m_flow->demoCompany();
    return DemoMode::companies().value(0);
}

QString SampleDashboardStepState::firstSentence(const QString &text)
{
    const qsizetype stop = text.indexOf(QLatin1Char('.'));
    return (stop > 0 ? text.left(stop) : text).toLower();
}

QString SampleDashboardStepState::profileLine() const
{
    const DemoCompany c = company();
    return c.businessType + u"  ·  "_s + firstSentence(c.description);
}

QString SampleDashboardStepState::vouchers() const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(company().voucherCount);
}

QStringList SampleDashboardStepState::questions() const
{
    return demoQuestionsFor(company().key);
}

QString SampleDashboardStepState::questionsCaption() const
{
    return QString::number(questions().size()) + u" QUESTIONS TO TRY"_s;
}

QString SampleDashboardStepState::questionsSubtitle() const
{
    return demoQuestionSubtitleFor(company().key);
}

int SampleDashboardStepState::keptPointCount() const
{
    return int(std::count_if(m_points.begin(), m_points.end(), kept));
}

QString SampleDashboardStepState::chartEmptyText() const
{
    return m_chartError.value_or(u"Sales for this period will appear once the books open."_s);
}

QString SampleDashboardStepState::barLabel(const QString &label)
{
    if (looksLikePeriodKey(label))
        return formatPeriodLabel(label, true);
    if (label.size() > 16)
        return label.left(14) + u".."_s;
    return label;
}

std::vector<SampleDashboardStepState::Bar>
SampleDashboardStepState::barsFor(const QList<ChartDataPoint> &points, double available)
{
    std::vector<Bar> bars;
    const double area = std::clamp(available - 26, 40.0, 400.0);
    double scale = 0;
    qsizetype peak = -1;
    QList<ChartDataPoint> shown;
    for (const ChartDataPoint &p : points)
        if (kept(p))
            shown.append(p);
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (std::abs(shown.at(i).value) > scale) {
            scale = std::abs(shown.at(i).value);
            peak = i;
        }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const double h = std::clamp(std::abs(shown.at(i).value) / scale * area, 2.0, area);
        bars.push_back(Bar{barLabel(shown.at(i).label), h, i == peak});
    }
    return bars;
}

QVariantList SampleDashboardStepState::bars(double available) const
{
    QVariantList out;
    for (const Bar &bar : barsFor(m_points, available))
        out.append(QVariantMap{{u"label"_s, bar.label}, {u"height"_s, bar.height}, {u"peak"_s, bar.peak}});
    return out;
}

void SampleDashboardStepState::loadChart()
{
    setLoading(true);
    setPreparing(true);
    // The chart reads the sample books, so it waits for them; a page that gave up waiting still
    // asks, and shows what the server has.
    runScreenTask<SampleDashboardStepState, bool>(
        this, &SampleDashboardStepState::setPreparing, sampleReady(m_ports, company().companyGuid, this),
        [](SampleDashboardStepState &s, bool) { s.loadTrend(); },
        [](SampleDashboardStepState &s, ScreenTaskError e) {
            log::line(log::kDemoMode, u"sample books not checked: "_s + log::errorText(e));
            s.loadTrend();
        });
}

QCoro::Task<bool> SampleDashboardStepState::sampleReady(Ports ports, QString guid,
                                                        QPointer<const QObject> screen)
{
    DemoStatus status = co_await ports.demoStatus();
    if (status.isReady(guid))
        co_return true;
    // Its answer changes nothing: the looks below tell whether the books came.
    co_await ports.requestSeed();
    for (int look = 0; look < kSeedPolls; ++look) {
        if (!screen)
            co_return false;
        co_await ports.pause();
        status = co_await ports.demoStatus();
        if (status.isReady(guid))
            co_return true;
    }
    co_return false;
}

void SampleDashboardStepState::loadTrend()
{
    runScreenTask<SampleDashboardStepState, ReportChartData>(
        this,
        m_ports.getTrend(company().companyGuid, QString::fromLatin1(kFyStart), u"sales"_s,
                         QString::fromLatin1(kFyEnd)),
        [](SampleDashboardStepState &s, ReportChartData data) {
            s.m_points = std::move(data.points);
            emit s.changed();
        },
        [](SampleDashboardStepState &s, ScreenTaskError e) {
            s.m_chartError = UserMessages::friendly(e, u"load the chart"_s);
            emit s.changed();
        });
}

void SampleDashboardStepState::openQuestion(const QString &label)
{
    if (!m_flow)
        return;
    const DemoCompany c = company();
    // The Question Bank over the sample books opens the question's answer in its own place, or says
    // that this version does not have it.
    emit m_flow->pushRequested(u"questionBank"_s,
                               QVariantMap{{u"initialQuestion"_s, label},
                                           {u"companyGuid"_s, c.companyGuid},
                                           {u"companyName"_s, c.name},
                                           {u"fyStartYmd"_s, QString::fromLatin1(kFyStart)},
                                           {u"todayYmd"_s, QString::fromLatin1(kFyEnd)},
                                           {u"booksSyncedTillYmd"_s, QString::fromLatin1(kFyEnd)}});
}

QCoro::Task<SampleDashboardStepState::Outcome>
SampleDashboardStepState::enterSample(Ports ports, std::optional<QVariantMap> chosen, DemoCompany sample,
                                      QPointer<const QObject> screen)
{
    if (!ports.selectedAccount()) {
        const QList<AccountMembership> accounts = co_await ports.loadAccounts();
        if (accounts.size() != 1)
            co_return Outcome::needsWorkspace;
        co_await ports.selectAccount(accounts.first());
    }
    // A chosen company is where the user's own books arrive: the wizard ends on it, with its first
    // sync running (or just done: books up to date are not read again), not in sample mode over it.
    if (chosen) {
        const QString guid = chosen->value(u"company_guid"_s).toString();
        if (!ports.syncedOrSyncing(guid)) {
            const QString name = chosen->value(u"company_name"_s).toString();
            ports.startFullSync(guid, name.isEmpty() ? u"your company"_s : name);
        }
        co_return Outcome::ready;
    }
    // Sample mode opens only on books that are there: the shell would show zeros otherwise.
    const bool ready = co_await sampleReady(ports, sample.companyGuid, screen);
    if (!ready)
        co_return Outcome::sampleNotReady;
    co_await ports.enterDemo(sample);
    co_return Outcome::ready;
}

void SampleDashboardStepState::failed(std::exception_ptr error)
{
    m_ports.showError(UserMessages::friendly(error, u"open the sample books"_s));
}

void SampleDashboardStepState::continueStep()
{
    if (m_busy)
        return;
    setBusy(true);
    const std::optional<QVariantMap> chosen = m_flow ? m_flow->selectedCompany : std::nullopt;
    runScreenTask<SampleDashboardStepState, Outcome>(
        this, nullptr, enterSample(m_ports, chosen, company(), this),
        [](SampleDashboardStepState &s, Outcome outcome) {
            if (!s.m_flow) {
                s.setBusy(false);
                return;
            }
            if (outcome == Outcome::needsWorkspace) {
                s.setBusy(false);
                s.m_flow->goTo(OnbStep::workspace);
                return;
            }
            if (outcome == Outcome::sampleNotReady) {
                s.setBusy(false);
                s.m_ports.showError(u"The sample books are still being prepared. Try again in a moment."_s);
                return;
            }
            // Busy lasts until the shell replaces the wizard, or the completion mark fails.
            runScreenTask<SampleDashboardStepState>(
                &s, &SampleDashboardStepState::setBusy, s.m_flow->finish(), [](SampleDashboardStepState &) {},
                [](SampleDashboardStepState &st, ScreenTaskError e) { st.failed(e); });
        },
        [](SampleDashboardStepState &s, ScreenTaskError e) {
            s.setBusy(false);
            s.failed(e);
        });
}

void SampleDashboardStepState::back()
{
    if (!m_busy && m_flow)
        m_flow->back();
}

} // namespace zuvo
