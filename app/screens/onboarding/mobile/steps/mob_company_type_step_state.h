#pragma once
// The phone's last step: the sample companies by kind of business with the readiness of their
// books on the server (asking once for them to be prepared when none is ready, then looking again
// every 6 seconds until all are), opening the chosen one, or skipping into the shell with no data.

#include "models/account/account_membership.h"
#include "models/demo_company.h"
#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"
#include "services/api/demo_status.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobCompanyTypeStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY changed)
    // [{key, label, ready, selected}] of the rows shown.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // How many business types the collapsed list leaves out; 0 once expanded.
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    // "" while there is nothing to wait for.
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
    Q_PROPERTY(bool spinning READ spinning NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPollInterval{6};
    static constexpr int kCollapsedRows = 5;

    struct Ports
    {
        std::function<QCoro::Task<DemoStatus>()> status;
        std::function<QCoro::Task<bool>()> requestSeed;
        std::function<std::optional<AccountMembership>()> selectedAccount;
        std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts;
        std::function<QCoro::Task<>(AccountMembership)> selectAccount;
        std::function<QCoro::Task<>(DemoCompany)> enterDemo;
        std::function<void(const QString &)> showError;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MobCompanyTypeStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    QVariantList rows() const;
    int hiddenCount() const;
    QString bannerText() const;
    QString buttonLabel() const;
    bool canOpen() const;
    bool spinning() const { return m_statusLoading || m_busy; }
    bool busy() const { return m_busy; }
    const DemoCompany &selected() const { return m_selected; }
    const DemoStatus &status() const { return m_status; }
    bool polling() const { return m_poll != nullptr; }

    Q_INVOKABLE void select(const QString &key);
    Q_INVOKABLE void expand();
    Q_INVOKABLE void openWithDemo();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void back();

    void setLoading(bool) {}
    void setBusy(bool busy);

signals:
    void changed();

private:
    enum class Opened
    {
        needsWorkspace,
        ready
    };
    static QCoro::Task<Opened> enterSample(Ports ports, DemoCompany sample);
    static QCoro::Task<> seed(Ports ports);
    void loadStatus();
    void startPolling();
    void pollOnce();
    void finishFlow(const QString &whileDoing);
    void failed(std::exception_ptr error, const QString &whileDoing);

    Ports m_ports;
    QPointer<MobileOnboardingFlowState> m_flow;
    DemoCompany m_selected;
    DemoStatus m_status;
    bool m_statusLoading = true;
    bool m_seedRequested = false;
    bool m_expanded = false;
    bool m_busy = false;
    bool m_opened = false;
    std::unique_ptr<RepeatingTimer> m_poll;
};

} // namespace zuvo
