#include "screens/onboarding/steps/connect_tally_step_state.h"

#include "services/tally/tally_interaction_bot.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

struct ManualStep
{
    const char *text;
    const char *asset;
};

const std::array<ManualStep, 4> &manualStepTable()
{
    static const std::array<ManualStep, 4> steps = {{
        {"In Tally, press F1 → Settings", "assets/tally_setup/step1_f1_settings.png"},
        {"Open Connectivity", "assets/tally_setup/step2_connectivity.png"},
        {"Open Client/Server configuration", "assets/tally_setup/step3_client_server.png"},
        {"Acts as: Both  ·  Port: 9000  ·  Accept", "assets/tally_setup/step4_port_9000.png"},
    }};
    return steps;
}

struct AssetRoot
{
    std::optional<QString> root;
};

AssetRoot &assetRootOverride()
{
    static AssetRoot holder;
    return holder;
}

QVariantMap check(const QString &title, bool ok, const QString &whenOk, const QString &whenNot)
{
    return {{u"title"_s, title}, {u"ok"_s, ok}, {u"detail"_s, ok ? whenOk : whenNot}};
}

} // namespace

ConnectTallyStepState::BotPorts ConnectTallyStepState::defaultBotPorts()
{
    return BotPorts{
        []() -> QCoro::Task<bool> {
            TallyInteractionBot bot;
            co_return co_await bot.isTallyProcessRunning();
        },
        []() -> QCoro::Task<bool> {
            TallyInteractionBot bot;
            co_return co_await bot.runFullSetup();
        },
    };
}

void ConnectTallyStepState::setBotPortsForTest(std::optional<BotPorts> ports)
{
    PortsOverride<BotPorts>::install(std::move(ports));
}

void ConnectTallyStepState::setProbesForTest(std::optional<TallyStepMonitor::Probes> probes)
{
    PortsOverride<TallyStepMonitor::Probes>::install(std::move(probes));
}

void ConnectTallyStepState::setAssetRootForTest(std::optional<QString> root)
{
    assetRootOverride().root = std::move(root);
}

QString ConnectTallyStepState::assetRoot()
{
    return assetRootOverride().root.value_or(u"qrc:/Zuvo/"_s);
}

ConnectTallyStepState::ConnectTallyStepState(QObject *parent)
    : QObject(parent), m_bot(PortsOverride<BotPorts>::current(&defaultBotPorts)),
      m_monitor(std::make_unique<TallyStepMonitor>(
          PortsOverride<TallyStepMonitor::Probes>::current([] { return TallyStepMonitor::defaultProbes(); })))
{
    m_reading = m_monitor->lastStatus();
    connect(m_monitor.get(), &TallyStepMonitor::statusStream, this, &ConnectTallyStepState::onReading);
}

ConnectTallyStepState::~ConnectTallyStepState()
{
    // Leaving the step ends the checks: the timer stops and the stream closes.
    disconnect(m_monitor.get(), nullptr, this, nullptr);
    m_monitor->dispose();
}

void ConnectTallyStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (m_flow && !m_started) {
        m_started = true;
        startMonitor();
    }
}

void ConnectTallyStepState::onReading(const TallySetupStatus &status)
{
    m_reading = status;
    emit readingChanged();
    if (allReady())
        m_monitor->stop();
}

int ConnectTallyStepState::readyCount() const
{
    return int(m_reading.processRunning) + int(m_reading.companyOpen) + int(m_reading.portOpen) +
           int(m_reading.xmlReachable);
}

QString ConnectTallyStepState::pillText() const
{
    if (allReady())
        return u"All 4 ready"_s;
    return QString::number(readyCount()) + u" of 4 ready"_s;
}

QVariantList ConnectTallyStepState::checks() const
{
    const QString title = m_reading.windowTitle && !m_reading.windowTitle->trimmed().isEmpty()
                              ? *m_reading.windowTitle
                              : u"Company loaded in Tally"_s;
    // The port row names the port Zuvo knocks on, the configured Tally's.
    const quint16 port = TallyStepMonitor::configuredPort();
    return {
        check(u"Tally Prime is running"_s, m_reading.processRunning,
              u"TallyPrime.exe found on this machine"_s, u"Start Tally Prime on this PC"_s),
        check(u"A company is open"_s, m_reading.companyOpen, title, u"Open the company you want to sync"_s),
        check(u"XML port %1 is open"_s.arg(port), m_reading.portOpen,
              u"Acts as: Both  ·  ODBC: Yes  ·  Port: %1"_s.arg(port),
              u"Turn on Acts as: Both and port %1"_s.arg(port)),
        check(u"Tally answers Zuvo"_s, m_reading.xmlReachable, u"Company list came back over the XML port"_s,
              u"Waiting for the company list…"_s),
    };
}

QVariantList ConnectTallyStepState::manualSteps() const
{
    QVariantList rows;
    int number = 0;
    for (const ManualStep &step : manualStepTable()) {
        ++number;
        const QString asset = QString::fromUtf8(step.asset);
        rows.append(QVariantMap{{u"number"_s, number},
                                {u"text"_s, QString::fromUtf8(step.text)},
                                {u"asset"_s, asset},
                                {u"source"_s, assetRoot() + asset}});
    }
    return rows;
}

void ConnectTallyStepState::setupStarted()
{
    m_setupRunning = true;
    m_setupWarning = false;
    m_setupMessage.reset();
    emit setupChanged();
}

// Nothing when Tally is not running (the set-up never started); else whether it finished.
QCoro::Task<std::optional<bool>> ConnectTallyStepState::setup(BotPorts ports,
                                                              QPointer<ConnectTallyStepState> self)
{
    bool running = false;
    try {
        running = co_await ports.isTallyProcessRunning();
    } catch (...) {
        log::line(u"[TALLY] Process check failed: "_s + log::errorText(std::current_exception()));
    }
    if (!running)
        co_return std::nullopt;
    if (self)
        self->setupStarted();
    bool done = false;
    try {
        done = co_await ports.runFullSetup();
    } catch (...) {
        // Any failure of the run is a set-up that did not finish; the message says what to do.
        log::line(u"[TALLY] Automatic set-up failed: "_s + log::errorText(std::current_exception()));
    }
    co_return done;
}

void ConnectTallyStepState::runBot()
{
    if (m_setupRunning)
        return;
    runScreenTask<ConnectTallyStepState, std::optional<bool>>(
        this, nullptr, setup(m_bot, this),
        [](ConnectTallyStepState &s, std::optional<bool> result) {
            s.m_setupRunning = false;
            s.m_setupWarning = !result.value_or(false);
            s.m_setupMessage = !result ? kNotOpen : *result ? kConfigured : kNotFinished;
            emit s.setupChanged();
        },
        [](ConnectTallyStepState &s, ScreenTaskError) {
            s.m_setupRunning = false;
            s.m_setupWarning = true;
            s.m_setupMessage = kNotFinished;
            emit s.setupChanged();
        });
}

void ConnectTallyStepState::runChecksAgain()
{
    startMonitor();
}

void ConnectTallyStepState::startMonitor()
{
    m_monitor->start();
    // A first check that answered at once arrived before the timer was set up.
    if (allReady())
        m_monitor->stop();
}

void ConnectTallyStepState::continueStep()
{
    if (canContinue() && m_flow)
        m_flow->goTo(OnbStep::chooseCompany);
}

void ConnectTallyStepState::skipWithoutTally()
{
    if (m_flow)
        m_flow->goTo(OnbStep::startWith);
}

void ConnectTallyStepState::back()
{
    if (m_flow)
        m_flow->back();
}

} // namespace zuvo
