#pragma once
// The wizard's connect-Tally step: four live checks of this PC refreshed by the set-up monitor, the
// automatic set-up through Tally's own screens, and the four manual steps with their pictures.
// Continue is open as soon as Tally answers over its XML port.

#include "screens/onboarding/onboarding_flow_state.h"
#include "services/tally/tally_setup_status.h"
#include "services/tally/tally_step_monitor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ConnectTallyStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // [{title, detail, ok}] for the four checks, in their order.
    Q_PROPERTY(QVariantList checks READ checks NOTIFY readingChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY readingChanged)
    Q_PROPERTY(bool allReady READ allReady NOTIFY readingChanged)
    Q_PROPERTY(QString pillText READ pillText NOTIFY readingChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY readingChanged)
    Q_PROPERTY(bool setupRunning READ setupRunning NOTIFY setupChanged)
    Q_PROPERTY(QString setupMessage READ setupMessage NOTIFY setupChanged)
    Q_PROPERTY(bool setupWarning READ setupWarning NOTIFY setupChanged)
    // [{number, text, asset, source}] for the manual steps.
    Q_PROPERTY(QVariantList manualSteps READ manualSteps CONSTANT)

public:
    // The automatic set-up's two calls.
    struct BotPorts
    {
        std::function<QCoro::Task<bool>()> isTallyProcessRunning;
        std::function<QCoro::Task<bool>()> runFullSetup;
    };
    static BotPorts defaultBotPorts();
    static void setBotPortsForTest(std::optional<BotPorts> ports);
    // The monitor's probes for the next steps made; none gives the program's own.
    static void setProbesForTest(std::optional<TallyStepMonitor::Probes> probes);
    // Where the pictures are looked up ("qrc:/Zuvo/" unless a test points it elsewhere).
    static void setAssetRootForTest(std::optional<QString> root);
    static QString assetRoot();

    static inline const QString kNotOpen =
        QStringLiteral("Tally Prime is not open. Start Tally, open a company, then run this again.");
    static inline const QString kConfigured =
        QStringLiteral("Tally is configured. The checks below will turn green in a moment.");
    static inline const QString kNotFinished = QStringLiteral(
        "Could not finish automatically. Follow the manual steps on the right, then run the checks again.");

    explicit ConnectTallyStepState(QObject *parent = nullptr);
    ~ConnectTallyStepState() override;

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);

    const TallySetupStatus &reading() const { return m_reading; }
    QVariantList checks() const;
    int readyCount() const;
    bool allReady() const { return readyCount() == 4; }
    QString pillText() const;
    bool canContinue() const { return m_reading.xmlReachable; }
    bool setupRunning() const { return m_setupRunning; }
    QString setupMessage() const { return m_setupMessage.value_or(QString()); }
    bool setupWarning() const { return m_setupWarning; }
    QVariantList manualSteps() const;
    TallyStepMonitor *monitor() const { return m_monitor.get(); }

    Q_INVOKABLE void runBot();
    Q_INVOKABLE void runChecksAgain();
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skipWithoutTally();
    Q_INVOKABLE void back();

    // The screen-task helper's end of the set-up.
    void setLoading(bool) {}

signals:
    void flowChanged();
    void readingChanged();
    void setupChanged();

private:
    void onReading(const TallySetupStatus &status);
    void startMonitor();
    static QCoro::Task<std::optional<bool>> setup(BotPorts ports, QPointer<ConnectTallyStepState> self);
    void setupStarted();

    BotPorts m_bot;
    std::unique_ptr<TallyStepMonitor> m_monitor;
    QPointer<OnboardingFlowState> m_flow;
    TallySetupStatus m_reading;
    bool m_setupRunning = false;
    std::optional<QString> m_setupMessage;
    bool m_setupWarning = false;
    bool m_started = false;
};

} // namespace zuvo
