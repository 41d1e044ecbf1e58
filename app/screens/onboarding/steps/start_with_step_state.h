#pragma once
// The wizard's company-type step: the ten business types, the one stored for the chosen company
// restored, and Continue, which stores the choice on this computer and picks the sample company
// that the next step shows.

#include "models/company_type.h"
#include "models/demo_company.h"
#include "screens/onboarding/onboarding_flow_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class StartWithStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // [{id, label}] for the ten types, in their order.
    Q_PROPERTY(QVariantList types READ types CONSTANT)
    // The chosen type's id, or "".
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>(std::optional<QString>)> getCompanyType;
        std::function<QCoro::Task<>(QString, std::optional<QString>)> saveCompanyType;
        std::function<void(const QString &)> showError;
        std::function<std::optional<DemoCompany>(const QString &)> sampleByKey;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit StartWithStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    QVariantList types() const;
    std::optional<CompanyType> selected() const { return m_selected; }
    QString selectedId() const { return m_selected ? companyTypeId(*m_selected) : QString(); }
    bool saving() const { return m_saving; }
    bool canContinue() const { return !m_saving && m_selected.has_value(); }
    // The chosen company's GUID in the flow, or none.
    std::optional<QString> companyGuid() const;

    Q_INVOKABLE void select(const QString &typeId);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

    void setLoading(bool saving);

signals:
    void flowChanged();
    void changed();

private:
    static QCoro::Task<std::optional<CompanyType>> restore(Ports ports, std::optional<QString> guid);

    Ports m_ports;
    QPointer<OnboardingFlowState> m_flow;
    std::optional<CompanyType> m_selected;
    bool m_saving = false;
    bool m_opened = false;
};

} // namespace zuvo
