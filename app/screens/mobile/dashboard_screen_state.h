#pragma once
// The phone's Home tab: the selected company over the global range. Four boxes chosen by the
// company's archetype, the KPI strip, three trend series, the money cards' refresh tick and the
// launch actions; it follows the range, the selected company, the company-type revision and the
// background sync. Every load carries the company, the range and a generation: a result that no
// longer matches what the screen shows is dropped, so a slow read never overwrites a newer one.

#include "models/api/chart_records.h"
#include "models/company_archetype.h"
#include "models/company_model.h"
#include "models/metric_meta.h"
#include "screens/mobile/dashboard_parts.h"
#include "screens/mobile/dashboard_ports.h"
#include "widgets/kpi_config.h"
#include "widgets/report_metric.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

struct BackgroundSyncStatus;

struct MetricData
{
    QString iconSvg;
    QColor iconBackground;
    QString key; // the catalogue key
    QString label;
    QString valueText;
    QString unit;
    QString subText; // the basis line where the catalogue has none ("as on 31-03-2026")
    bool isPositive = true;
    std::optional<MetricMeta> meta;
    bool unavailable = false;
    std::optional<ReportMetric> target; // none: the card is not tappable

    QVariantMap toMap() const;
};

// What one load was started for; a result is kept only while it still matches.
struct DashboardStamp
{
    QString companyGuid;
    QDate start;
    QDate end;
    quint64 generation = 0;
    bool operator==(const DashboardStamp &) const = default;
};

class DashboardScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid READ companyGuidText NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QString companyLine READ companyLine NOTIFY changed)
    Q_PROPERTY(bool companyPickable READ companyPickable NOTIFY changed)
    // While it holds, the page keeps the decks' warm-up for the selected company.
    Q_PROPERTY(bool deckWarmupStarted READ deckWarmupStarted NOTIFY changed)
    Q_PROPERTY(QVariantList companies READ companies NOTIFY changed)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY changed)
    // The range shown and its date dialog.
    Q_PROPERTY(zuvo::DashboardRangeState *range READ range CONSTANT)
    Q_PROPERTY(bool metricsLoading READ metricsLoading NOTIFY changed)
    Q_PROPERTY(bool kpiLoading READ kpiLoading NOTIFY changed)
    Q_PROPERTY(QVariantList metrics READ metricsForQml NOTIFY changed)
    Q_PROPERTY(QString archetypeLine READ archetypeLine NOTIFY changed)
    Q_PROPERTY(QVariantList kpiRows READ kpiRows NOTIFY changed)
    Q_PROPERTY(QVariantList salesTrend READ salesTrendForQml NOTIFY changed)
    Q_PROPERTY(QVariantList purchaseTrend READ purchaseTrendForQml NOTIFY changed)
    Q_PROPERTY(QVariantList profitTrend READ profitTrendForQml NOTIFY changed)
    Q_PROPERTY(int refreshTick READ refreshTick NOTIFY changed)
    // The quick actions, the guide and the launch cards.
    Q_PROPERTY(zuvo::DashboardLaunchState *launch READ launch CONSTANT)

public:
    explicit DashboardScreenState(QObject *parent = nullptr);
    ~DashboardScreenState() override;
    void classBegin() override {}
    void componentComplete() override; // initState

    // Fields, readable by tests.
    const QString &selectedPeriod() const { return m_selectedPeriod; }
    const QList<KpiConfig> &kpiConfigs() const { return m_kpiConfigs; }
    bool kpiLoading() const { return m_kpiLoading; }
    const QList<MetricData> &metrics() const { return m_metrics; }
    const QList<ChartDataPoint> &salesTrend() const { return m_salesTrend; }
    const QList<ChartDataPoint> &purchaseTrend() const { return m_purchaseTrend; }
    const QList<ChartDataPoint> &profitTrend() const { return m_profitTrend; }
    // A load of a company or range no longer shown keeps no spinner up.
    bool metricsLoading() const { return m_loadsRunning.contains(m_generation); }
    const std::optional<QString> &companyGuid() const { return m_companyGuid; }
    const std::optional<Company> &company() const { return m_company; }
    CompanyArchetype archetype() const { return m_archetype; }
    int refreshTick() const { return m_refreshTick; }
    // How many full refreshes have started; tests count them.
    int refreshCount() const { return m_refreshCount; }

    // QML.
    QString companyGuidText() const { return m_companyGuid.value_or(QString()); }
    QString companyName() const { return m_company ? m_company->company_name : QString(); }
    QString companyLine() const;
    bool companyPickable() const;
    QVariantList companies() const;
    QString lastSyncText() const;
    QVariantList metricsForQml() const;
    QString archetypeLine() const;
    QVariantList kpiRows() const;
    QVariantList salesTrendForQml() const;
    QVariantList purchaseTrendForQml() const;
    QVariantList profitTrendForQml() const;
    DashboardRangeState *range() { return &m_range; }
    DashboardLaunchState *launch() { return &m_launch; }

    // Operations.
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void changeCompany(const QString &guid);
    Q_INVOKABLE void selectCompanyByGuid(const QString &guid);
    Q_INVOKABLE void openMetric(const QString &name);

    QCoro::Task<> loadKpiConfigs();
    QCoro::Task<> changeCompanyTask(Company company);
    QCoro::Task<> selectCompanyByGuidTask(QString guid);

signals:
    void changed();

private:
    friend class DashboardRangeState;
    friend class DashboardLaunchState;

    // The range (DashboardRangeState).
    QDate rangeStart() const { return m_rangeStart; }
    QDate rangeEnd() const { return m_rangeEnd; }
    QString rangeText() const;
    QString fromText() const;
    QString toText() const;
    QDate lastSelectableDate() const;
    // The date dialog's answer.
    void applyRange(const QDate &start, const QDate &end);

    // The launch actions (DashboardLaunchState).
    static QVariantList quickActions();
    QString guideIntro() const;
    static QVariantList guideEntries();
    static QVariantList launchCards();
    // The launch card's deck action: the decks, or "Select a company first".
    void openOnboardingDeck();
    bool deckWarmupStarted() const { return m_deckWarmupStarted; }
    void startDeckWarmup();

    QCoro::Task<> loadCompanyAndMetrics();
    QCoro::Task<> loadMetricData();
    QCoro::Task<> refreshKpiValues(QList<KpiConfig> configs, std::optional<QString> fromDate = std::nullopt,
                                   std::optional<QString> toDate = std::nullopt);
    QCoro::Task<> refreshAllTask();
    QCoro::Task<> loadLocalSyncTime();

    // Pure pieces.
    static QList<MetricData> boxesFor(CompanyArchetype archetype, bool receivablesFailed, double closingStock,
                                      double directExpenses, double directIncomes, double indirectExpenses,
                                      double netProfit, double purchase, double sales, double receivables);
    static std::optional<ReportMetric> metricFromId(const QString &id);
    static QString archetypeLabel(CompanyArchetype archetype);
    QList<KpiConfig> remainingMetricConfigs(const QList<KpiConfig> &stored) const;
    QString periodSubLabel() const;
    // A Key Metrics row's line: the range, or "as on …" for a balance.
    QString metricSubLabel(const QString &id) const;
    std::optional<QDateTime> lastSyncedAt() const;
    QDate companyFYStart() const;
    QDate companyFYEnd() const;

    static constexpr const char *kLog = "[Dashboard] ";
    static inline const QString kSelectCompanyFirst = QStringLiteral("Select a company first");

    DashboardStamp stamp() const;
    bool stillShows(const DashboardStamp &stamp) const { return stamp == this->stamp(); }
    void setCompany(const Company &company);
    void setRange(QDate start, QDate end);
    void onAppDateRangeChanged();
    void onCompanyTypeChanged();
    void onSelectedCompanyChanged();
    void onSyncStatusChanged();

    static QCoro::Task<double> stockTotal(DashboardPorts ports, QString guid, QString to);
    static QCoro::Task<double> billWiseTotal(DashboardPorts ports, QString guid, bool receivable,
                                             QString from, QString to);
    struct TrendSeries
    {
        QList<ChartDataPoint> sales, purchase, profit;
    };
    static QCoro::Task<TrendSeries> loadPnlTrendFallback(DashboardPorts ports, QString guid, QDate end,
                                                         QDate start);
    static QCoro::Task<TrendSeries> loadTrends(DashboardPorts ports, QString guid, QDate start, QDate end,
                                               double sales, double purchase, double grossProfit);
    static QCoro::Task<CompanyArchetype> resolveArchetype(DashboardPorts ports, QString guid,
                                                          double closingStock, double directExpenses,
                                                          double indirectExpenses, double purchase);

    QString m_selectedPeriod = QStringLiteral("Custom");
    QDate m_rangeStart;
    QDate m_rangeEnd;
    QList<KpiConfig> m_kpiConfigs;
    bool m_kpiLoading = true;
    QList<MetricData> m_metrics;
    QList<ChartDataPoint> m_salesTrend, m_purchaseTrend, m_profitTrend;
    QList<quint64> m_loadsRunning; // the generation each load under way was started for
    std::optional<QString> m_companyGuid;
    std::optional<Company> m_company;
    std::optional<QDateTime> m_syncDoneAt;
    std::optional<QDateTime> m_localSyncAt;
    CompanyArchetype m_archetype = CompanyArchetype::goods;
    bool m_syncWasRunning = false;
    bool m_deckWarmupStarted = false;
    int m_refreshTick = 0;
    int m_refreshCount = 0;
    quint64 m_generation = 0; // raised whenever the company or the range shown changes
    QList<QMetaObject::Connection> m_listeners;
    DashboardRangeState m_range{*this};
    DashboardLaunchState m_launch{*this};
};

} // namespace zuvo
