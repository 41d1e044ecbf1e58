#pragma once
// The wizard's last page: a look at the sample company picked for the user's kind of business, its
// key figures, monthly sales for 2025-26 and questions to try. The sample books are seeded on the
// server when they are not there yet, and the page waits for them. Continue settles the workspace
// and finishes: on the company the user chose, whose first full sync it starts when none runs, or,
// when none was chosen, in sample mode on the sample company.

#include "models/account/account_membership.h"
#include "models/api/chart_records.h"
#include "models/demo_company.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "services/api/demo_status.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class SampleDashboardStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnboardingFlowState *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY flowChanged)
    Q_PROPERTY(QString profileLine READ profileLine NOTIFY flowChanged)
    Q_PROPERTY(QString turnover READ turnover NOTIFY flowChanged)
    Q_PROPERTY(QString vouchers READ vouchers NOTIFY flowChanged)
    Q_PROPERTY(QString findings READ findings NOTIFY flowChanged)
    Q_PROPERTY(QStringList questions READ questions NOTIFY flowChanged)
    Q_PROPERTY(QString questionsCaption READ questionsCaption NOTIFY flowChanged)
    Q_PROPERTY(QString questionsSubtitle READ questionsSubtitle NOTIFY flowChanged)
    Q_PROPERTY(bool chartLoading READ chartLoading NOTIFY changed)
    Q_PROPERTY(QString chartEmptyText READ chartEmptyText NOTIFY changed)
    Q_PROPERTY(int keptPointCount READ keptPointCount NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The sample books are being seeded on the server.
    Q_PROPERTY(bool preparing READ preparing NOTIFY changed)

public:
    static constexpr const char *kFyStart = "20250401";
    static constexpr const char *kFyEnd = "20260331";

    struct Ports
    {
        std::function<QCoro::Task<ReportChartData>(QString guid, QString from, QString metric, QString to)>
            getTrend;
        std::function<std::optional<AccountMembership>()> selectedAccount;
        std::function<QCoro::Task<QList<AccountMembership>>()> loadAccounts;
        std::function<QCoro::Task<>(AccountMembership)> selectAccount;
        // The company's sync runs, or one finished without a fault since the program started.
        std::function<bool(const QString &guid)> syncedOrSyncing;
        std::function<void(QString guid, QString name)> startFullSync;
        std::function<QCoro::Task<>(DemoCompany)> enterDemo;
        std::function<void(const QString &)> showError;
        std::function<QCoro::Task<DemoStatus>()> demoStatus;
        std::function<QCoro::Task<bool>()> requestSeed;
        // The wait between two looks at the seeding.
        std::function<QCoro::Task<>()> pause;
    };
    // How many looks at the seeding before the page gives up waiting (two seconds apart).
    static constexpr int kSeedPolls = 90;
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    // One bar of the chart.
    struct Bar
    {
        QString label;
        double height = 0;
        bool peak = false;
    };
    // The kept points (|value| above 0.01) as bars for the height available to the chart.
    static std::vector<Bar> barsFor(const QList<ChartDataPoint> &points, double available);
    static QString barLabel(const QString &label);
    static QString firstSentence(const QString &text);

    explicit SampleDashboardStepState(QObject *parent = nullptr);

    OnboardingFlowState *flow() const { return m_flow; }
    void setFlow(OnboardingFlowState *flow);
    DemoCompany company() const;
    QString companyName() const { return company().name; }
    QString profileLine() const;
    QString turnover() const { return company().turnover; }
    QString vouchers() const;
    QString findings() const { return QString::number(company().findingCount); }
    QStringList questions() const;
    QString questionsCaption() const;
    QString questionsSubtitle() const;
    bool chartLoading() const { return m_chartLoading; }
    QString chartEmptyText() const;
    int keptPointCount() const;
    bool busy() const { return m_busy; }
    bool preparing() const { return m_preparing; }

    // [{label, height, peak}] for the chart's available height.
    Q_INVOKABLE QVariantList bars(double available) const;
    Q_INVOKABLE void openQuestion(const QString &label);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void back();

    void setLoading(bool loading);
    void setBusy(bool busy);
    void setPreparing(bool preparing);

signals:
    void flowChanged();
    void changed();

private:
    enum class Outcome
    {
        needsWorkspace,
        sampleNotReady,
        ready
    };
    static QCoro::Task<Outcome> enterSample(Ports ports, std::optional<QVariantMap> chosen,
                                            DemoCompany sample, QPointer<const QObject> screen);
    // Seeds the sample books when the server lacks them and waits until they are ready; false when
    // they are still not ready after every look, or the screen closed.
    static QCoro::Task<bool> sampleReady(Ports ports, QString guid, QPointer<const QObject> screen);
    void loadChart();
    void loadTrend();
    void failed(std::exception_ptr error);

    Ports m_ports;
    QPointer<OnboardingFlowState> m_flow;
    QList<ChartDataPoint> m_points;
    bool m_chartLoading = true;
    std::optional<QString> m_chartError;
    bool m_busy = false;
    bool m_preparing = false;
    bool m_opened = false;
};

} // namespace zuvo
