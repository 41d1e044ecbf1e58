#pragma once
// The phone's Reports tab: seven figures of the selected company for the global analysis window,
// loaded three at a time, shown as a grid of cards or a list of rows with small charts. Each load
// carries a generation: a newer load, or a detail screen opened meanwhile, drops what an older one
// brings back.

#include "models/api/chart_records.h"
#include "models/company_model.h"
#include "models/stock/stock_item_info.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// One figure's load: its value and, for the ranked figures, its top five.
struct ReportFigure
{
    ReportValue value;
    std::optional<QList<ChartDataPoint>> series;
};

class ReportsOverviewScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString viewMode READ viewMode NOTIFY changed) // "grid" or "list"
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QDate fyEnd READ fyEnd NOTIFY changed)
    Q_PROPERTY(bool anyLoaded READ anyLoaded NOTIFY changed)
    // [{metric, label, icon, iconBg, accent, loaded, failed, value, unit, points, pointsReady,
    //   chartFailed, shape, caption, emptyText}]
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    // Rises the first time the loaded figures become non-empty: the content fades in then.
    Q_PROPERTY(int fadeCount READ fadeCount NOTIFY changed)

public:
    struct Ports
    {
        std::function<std::optional<Company>()> company;
        std::function<QCoro::Task<ReportValue>(QString, QString, QString, QString)>
            value; // guid, metric, from, to
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> ledgers; // guid, group, from, to
        std::function<QCoro::Task<QList<StockItemInfo>>(QString, QString)> stock;     // guid, asOn
        std::function<QCoro::Task<ReportChartData>(QString, QString, QString, QString)> trend;
        std::function<QString()> storedMode;
        std::function<void(QString)> storeMode;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit ReportsOverviewScreenState(QObject *parent = nullptr);
    ~ReportsOverviewScreenState() override;

    static const QList<ReportMetric> &visibleMetrics();

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString viewMode() const { return m_list ? QStringLiteral("list") : QStringLiteral("grid"); }
    QString rangeText() const;
    QDate rangeStart() const { return m_from; }
    QDate rangeEnd() const { return m_to; }
    QDate fyEnd() const;
    bool anyLoaded() const { return !m_loaded.isEmpty(); }
    QVariantList figures() const;
    int fadeCount() const { return m_fadeCount; }
    const QMap<ReportMetric, ReportFigure> &values() const { return m_values; }
    const QSet<ReportMetric> &loaded() const { return m_loaded; }
    const QMap<ReportMetric, QList<ChartDataPoint>> &series() const { return m_series; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setViewMode(const QString &mode);
    Q_INVOKABLE void applyRange(const QDate &from, const QDate &to);
    // A tap on a figure: a failed one loads again, a loaded one opens its detail.
    Q_INVOKABLE void openMetric(const QString &name);
    // Back on the tab from a detail screen: the figures and charts whose loads the detail dropped
    // are asked for again, and only those.
    Q_INVOKABLE void returned();

    // The top five of a ranking, by magnitude.
    static QList<ChartDataPoint> _topFive(QList<ChartDataPoint> points);

signals:
    void changed();

private:
    void loadTrends(int generation);
    void runTrendBatch(int generation, QList<ReportMetric> left);
    void batchDone(int generation, QList<ReportMetric> left,
                   QList<std::pair<ReportMetric, std::optional<ReportFigure>>> batch);
    // The figures left, three at a time; each batch goes out once the one before has answered.
    void runBatch(int generation, QList<ReportMetric> left);
    void finish(int generation);

    Ports m_ports;
    QDate m_from, m_to;
    QString m_guid;
    bool m_started = false, m_loading = true, m_list = false, m_detailOpened = false;
    QString m_error;
    QMap<ReportMetric, ReportFigure> m_values;
    QSet<ReportMetric> m_loaded, m_failed, m_trendDone, m_trendFailed;
    QMap<ReportMetric, QList<ChartDataPoint>> m_series;
    int m_generation = 0, m_trendGeneration = -1, m_fadeCount = 0;
    QMetaObject::Connection m_windowListener;
};

} // namespace zuvo
