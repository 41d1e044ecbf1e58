#pragma once
// The wizard's choose-company step: brings Tally's company list into the local store and the cloud,
// lists the selected workspace's companies, and on Continue makes the chosen one the selected
// company and starts its first full sync in the background.

#include "screens/onboarding/onboarding_flow_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ChooseCompanyStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // [{guid, name, gstin, location, highlighted}] in the local store's order.
    Q_PROPERTY(QVariantList rows READ rowsForScreen NOTIFY changed)
    Q_PROPERTY(QString highlightedGuid READ highlightedGuid NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<>()> syncCompanyList;
        std::function<QCoro::Task<QList<QVariantMap>>()> getAllCompanies;
        std::function<QCoro::Task<std::optional<QString>>()> getSelectedCompanyGuid;
        std::function<QCoro::Task<>(QString)> saveCompanyGuid;
        std::function<void()> bumpCompaniesListVersion;
        std::function<bool()> fullSyncRunning;
        // Started, not awaited: the sync outlives the step.
        std::function<void(QString guid, QString name)> startFullSync;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit ChooseCompanyStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    const QList<QVariantMap> &rows() const { return m_rows; }
    QVariantList rowsForScreen() const;
    QString highlightedGuid() const { return m_highlighted.value_or(QString()); }
    bool busy() const { return m_busy; }
    QString error() const { return m_error.value_or(QString()); }
    bool canContinue() const { return !m_busy && selectedRow().has_value(); }
    std::optional<QVariantMap> selectedRow() const;

    static QString gstinOf(const QVariantMap &row);
    static QString locationOf(const QVariantMap &row);

    // Refreshes the list from Tally ("Company missing? Refresh list").
    Q_INVOKABLE void refresh() { fetch(false); }
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void back();

    void setLoading(bool busy);

signals:
    void flowChanged();
    void changed();

private:
    struct Listing
    {
        std::optional<QString> fetchError; // the company-list sync's sentence
        std::optional<QString> readError;  // the local read's sentence
        std::optional<QList<QVariantMap>> rows;
        std::optional<QString> savedGuid;
    };
    static QCoro::Task<Listing> fetchAndRead(Ports ports);
    static QCoro::Task<> saveSelection(Ports ports, QString guid);
    void fetch(bool initial);
    void show(Listing listing);

    Ports m_ports;
    QPointer<OnboardingFlowState> m_flow;
    QList<QVariantMap> m_rows;
    std::optional<QString> m_highlighted;
    bool m_busy = true;
    bool m_opened = false;
    std::optional<QString> m_error;
};

} // namespace zuvo
