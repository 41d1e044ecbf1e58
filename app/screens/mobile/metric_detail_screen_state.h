#pragma once
// One dashboard metric of the selected company in detail: the headline value, the trend in the
// chosen chart kind, sales against purchases, revenue, expense and profit, and the top items, for
// the global analysis window or a period of the screen's own. Every load carries a generation and
// only the newest one's result (or failure) reaches the screen. The period bar, the cards and the
// exports are parts of their own (dates, cards, exports).

#include "models/api/date_range_filter.h"
#include "screens/mobile/metric_detail_load.h"
#include "screens/mobile/metric_detail_parts.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MetricDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "sales", "stock", ... as the routes name the metrics.
    Q_PROPERTY(QString metric READ metric WRITE setMetric NOTIFY changed)
    // A period of the screen's own (the Reports tab's); both invalid: follow the global window.
    Q_PROPERTY(QDateTime initialFrom READ initialFrom WRITE setInitialFrom NOTIFY changed)
    Q_PROPERTY(QDateTime initialTo READ initialTo WRITE setInitialTo NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool chartLoading READ chartLoading NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY changed)
    Q_PROPERTY(QColor iconBgColor READ iconBgColor NOTIFY changed)
    Q_PROPERTY(QString metaId READ metaId NOTIFY changed)
    Q_PROPERTY(bool isStock READ isStock NOTIFY changed)
    Q_PROPERTY(QString chartType READ chartType NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString unitText READ unitText NOTIFY changed)
    Q_PROPERTY(QString valueLabel READ valueLabel NOTIFY changed)
    // The period bar and its pickers; the cards' series, totals and top items; the share sheet.
    Q_PROPERTY(zuvo::MetricDetailDates *dates READ dates CONSTANT)
    Q_PROPERTY(zuvo::MetricDetailCards *cards READ cards CONSTANT)
    Q_PROPERTY(zuvo::MetricDetailExports *exports READ exports CONSTANT)

public:
    using Ports = MetricDetailPorts;
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit MetricDetailScreenState(QObject *parent = nullptr);
    ~MetricDetailScreenState() override;

    QString metric() const;
    void setMetric(const QString &name);
    QDateTime initialFrom() const { return m_initialFrom; }
    void setInitialFrom(const QDateTime &from);
    QDateTime initialTo() const { return m_initialTo; }
    void setInitialTo(const QDateTime &to);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool chartLoading() const { return m_chartLoading; }
    QString title() const;
    QString iconSource() const;
    QColor iconBgColor() const;
    QString metaId() const;
    bool isStock() const { return m_metric == ReportMetric::stock; }
    QString chartType() const { return reportChartTypeName(m_chartType); }
    QString valueText() const { return m_value.value; }
    QString unitText() const { return m_value.unit; }
    QString valueLabel() const { return m_value.label; }
    MetricDetailDates *dates() { return &m_dates; }
    MetricDetailCards *cards() { return &m_cards; }
    MetricDetailExports *exports() { return &m_exports; }

    const DateRangeFilter &period() const { return m_period; }
    const ReportChartData &trend() const { return m_trend; }
    const SalesPurchaseChartData &combo() const { return m_combo; }
    const RevenueExpenseProfitData &totals() const { return m_totals; }
    const QList<TopSellingItem> &topItems() const { return m_topItems; }
    const ReportValue &value() const { return m_value; }
    const std::optional<Company> &company() const { return m_company; }
    // The from and to dates of the next load (yyyymmdd).
    std::pair<QString, QString> loadDates() const;

    // The first load; QML calls it once the arguments are set.
    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseChartType(const QString &type);

signals:
    void changed();

private:
    friend class MetricDetailDates;
    friend class MetricDetailCards;
    friend class MetricDetailExports;

    bool followsWindow() const;
    void _onDateRangeChanged(const DateRangeFilter &filter);
    void _onAppDateRangeChanged();
    void _loadData();
    void stored(int generation, MetricDetailLoad load);
    void failed(int generation, std::exception_ptr error);

    Ports m_ports;
    ReportMetric m_metric = ReportMetric::sales;
    QDateTime m_initialFrom, m_initialTo;
    bool m_started = false;
    bool m_loading = true;
    bool m_chartLoading = false;
    bool m_everLoaded = false;
    DateRangeFilter m_period = DateRangeFilter::ytd();
    ReportChartType m_chartType = ReportChartType::bar;
    ReportValue m_value;
    ReportChartData m_trend;
    SalesPurchaseChartData m_combo;
    RevenueExpenseProfitData m_totals;
    QList<TopSellingItem> m_topItems;
    std::optional<Company> m_company;
    int m_generation = 0;
    QMetaObject::Connection m_windowListener;
    MetricDetailDates m_dates{*this};
    MetricDetailCards m_cards{*this};
    MetricDetailExports m_exports{*this};
};

} // namespace zuvo
