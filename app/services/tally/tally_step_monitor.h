#pragma once
// Checks every 3 seconds whether Tally runs, whether its XML port is open, whether the XML server
// answers and which companies are open, and publishes each changed picture on statusStream. Passes
// may overlap (the company check waits up to 5 s); each compares with the last published picture when
// it finishes, so listeners see only changes, in the order the passes finish.

#include "services/tally/preflight/preflight_result.h"
#include "services/tally/tally_setup_status.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace zuvo {

class TallyStepMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kInterval{3};

    // The four probes of a pass; each never fails to its caller.
    struct Probes
    {
        std::function<QCoro::Task<bool>()> processRunning;
        std::function<QCoro::Task<bool>()> portOpen;
        std::function<QCoro::Task<PreflightResult>()> companies;
        std::function<QCoro::Task<std::optional<QString>>()> windowTitle;
    };
    // The window helper's probes and a company check against AppConfig's Tally address (5 s); the
    // port knocked on is that address's, so a run with its own Tally never reads another's.
    static Probes defaultProbes(quint16 port = configuredPort());
    // The port of AppConfig's Tally address (Tally's 9000 when it names none).
    static quint16 configuredPort();

    explicit TallyStepMonitor(QObject *parent = nullptr);
    explicit TallyStepMonitor(Probes probes, QObject *parent = nullptr);
    ~TallyStepMonitor() override;

    void start();
    void stop();
    void dispose();

    const TallySetupStatus &lastStatus() const { return m_last; }

signals:
    void statusStream(const zuvo::TallySetupStatus &status);
    void streamClosed();

private:
    static QCoro::Task<> check(QPointer<TallyStepMonitor> self, Probes probes);
    void runPass();

    Probes m_probes;
    std::unique_ptr<RepeatingTimer> m_timer;
    TallySetupStatus m_last;
    bool m_disposed = false;
};

} // namespace zuvo
