#pragma once
// The phone's install-connector step: the five steps of setting up the Windows connector, the
// download address from the connector_download_url setting with Copy, and Share, which sends the
// whole instructions. The invited addresses in the flow make it the team member's instructions.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobInstallConnectorStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow READ flow WRITE setFlow NOTIFY changed)
    Q_PROPERTY(bool delegated READ delegated NOTIFY changed)
    Q_PROPERTY(QString loginEmail READ loginEmail NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // [{title, text}] of the five steps.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    // The download address, or "Download link not configured".
    Q_PROPERTY(QString linkText READ linkText CONSTANT)
    Q_PROPERTY(bool linkConfigured READ linkConfigured CONSTANT)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY changed)

public:
    static constexpr const char *kShareSubject = "Install Zuvo for Windows and sync Tally";
    static constexpr const char *kNotConfigured = "Download link not configured";

    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> getUserEmail;
        std::function<std::optional<QString>()> downloadUrl;
        std::function<void(QString)> copyToClipboard;
        std::function<QCoro::Task<>(QString text, QString subject)> share;
        std::function<void(QString)> showSnack;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MobInstallConnectorStepState(QObject *parent = nullptr);

    MobileOnboardingFlowState *flow() const { return m_flow; }
    void setFlow(MobileOnboardingFlowState *flow);
    bool delegated() const;
    QString workspace() const;
    QString loginEmail() const;
    QString title() const;
    QString text() const;
    QVariantList steps() const;
    QString linkText() const { return m_url.value_or(QString::fromLatin1(kNotConfigured)); }
    bool linkConfigured() const { return m_url.has_value(); }
    QString shareLabel() const;
    QString shareMessage() const;

    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void share();
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

    void setLoading(bool) {}

signals:
    void changed();

private:
    Ports m_ports;
    QPointer<MobileOnboardingFlowState> m_flow;
    std::optional<QString> m_url;
    QString m_userEmail;
    bool m_opened = false;
};

} // namespace zuvo
