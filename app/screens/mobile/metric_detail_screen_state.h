#pragma once
// One dashboard metric of the selected company in detail: the headline value, the trend in the
// chosen chart kind, sales against purchases, revenue, expense and profit, and the top items, for
// the global analysis window or a period of the screen's own. Every load carries a generation and
// only the newest one's result (or failure) reaches the screen.

#include "models/api/chart_records.h"
#include "models/api/date_range_filter.h"
#include "models/company_model.h"
#include "models/stock/stock_item_info.h"
#include "services/exporters/excel_export_service.h"

#include <QCoroTask>
#include <QDate>
#include <QImage>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// What one load brings back, stored all together.
struct MetricDetailLoad
{
    std::optional<ReportValue> value; // none: the metric is not covered
    ReportChartData trend;
    SalesPurchaseChartData combo;
    RevenueExpenseProfitData totals;
    QList<TopSellingItem> topItems;
};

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
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString periodText READ periodText NOTIFY changed)
    Q_PROPERTY(QString trendTitle READ trendTitle NOTIFY changed)
    Q_PROPERTY(QVariantList trendPoints READ trendPoints NOTIFY changed)
    Q_PROPERTY(QVariantList trendLegend READ trendLegend NOTIFY changed)
    Q_PROPERTY(QString comboTitle READ comboTitle NOTIFY changed)
    Q_PROPERTY(QVariantList comboPoints READ comboPoints NOTIFY changed)
    Q_PROPERTY(double revenue READ revenue NOTIFY changed)
    Q_PROPERTY(double expense READ expense NOTIFY changed)
    Q_PROPERTY(double profit READ profit NOTIFY changed)
    Q_PROPERTY(QString topItemsTitle READ topItemsTitle NOTIFY changed)
    Q_PROPERTY(QVariantList topItems READ topItemsForQml NOTIFY changed)
    // The range dialog's and the stock date picker's dates.
    Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QDate fyEnd READ fyEnd NOTIFY changed)
    Q_PROPERTY(QDate stockFirstDate READ stockFirstDate NOTIFY changed)
    Q_PROPERTY(QDate stockInitialDate READ stockInitialDate NOTIFY changed)
    // An export is being made: the progress dialog covers the screen.
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)

public:
    struct Ports
    {
        std::function<std::optional<Company>()> company;
        std::function<QCoro::Task<ReportChartData>(ReportChartType, QString, QString, QString, QString)>
            trend;
        std::function<QCoro::Task<SalesPurchaseChartData>(QString, QString, QString)> salesPurchase;
        std::function<QCoro::Task<RevenueExpenseProfitData>(QString, QString, QString)> totals;
        std::function<QCoro::Task<ReportValue>(QString, QString, QString, QString)> value;
        std::function<QCoro::Task<QList<TopSellingItem>>(QString, QString, QString, QString)> topItems;
        std::function<QCoro::Task<QList<StockItemInfo>>(QString, QString)> stockClosing;
        std::function<void(std::exception_ptr)> snack; // a failed load
        std::function<QCoro::Task<ExcelExportResult>(QString, QString)> stockItems;
        std::function<void(QString)> notice;                      // a plain 4-second snack bar
        std::function<void(std::exception_ptr, QString)> failure; // a failed export, with its phrase
    };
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
    QString fromText() const;
    QString toText() const;
    QString periodText() const;
    QString trendTitle() const { return m_trend.title; }
    QVariantList trendPoints() const;
    QVariantList trendLegend() const;
    QString comboTitle() const { return m_combo.title; }
    QVariantList comboPoints() const;
    double revenue() const { return m_totals.revenue; }
    double expense() const { return m_totals.expense; }
    double profit() const { return m_totals.profit; }
    QString topItemsTitle() const;
    QVariantList topItemsForQml() const;
    QDate rangeStart() const { return m_period.from.date(); }
    QDate rangeEnd() const { return m_period.to.date(); }
    QDate fyEnd() const;
    QDate stockFirstDate() const;
    QDate stockInitialDate() const;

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
    // A range picked in the dialog: written to the global window, then applied here.
    Q_INVOKABLE void applyRange(const QDate &from, const QDate &to);
    // An as-on date picked for stock: the financial year to that day; the window is not touched.
    Q_INVOKABLE void applyStockDate(const QDate &day);

    bool exporting() const { return m_exporting; }
    void setExporting(bool exporting);
    // "Share as Excel": the company's stock items, then the export screen (or why not).
    Q_INVOKABLE void openExcelExport();
    // "Share as PDF": the five cards as the page captured them (PNG images, in order), then the
    // report's preview. An empty list is a capture that failed.
    Q_INVOKABLE void openPdfExport(const QVariantList &images);
    // The same, one card at a time as the page grabs them.
    Q_INVOKABLE void beginCapture();
    Q_INVOKABLE void addCapture(const QImage &image);
    Q_INVOKABLE void finishCapture();
    Q_INVOKABLE void captureFailed(const QString &why);
    // The company the report names: the selected one, else "Demo Company".
    QString reportCompanyName() const;

    // The pieces, for their own tests.
    static RevenueExpenseProfitData _deriveRevExpProfitFromCombo(const SalesPurchaseChartData &combo);
    static MetricDetailLoad _stockLoad(const QList<StockItemInfo> &items, ReportChartType type);
    // A company date that counts: ISO with "-", or eight leading digits as yyyymmdd.
    static std::optional<QDate> _companyDate(const QString &text);

signals:
    void changed();

private:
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
    bool m_exporting = false;
    QList<QImage> m_captures;
    QMetaObject::Connection m_windowListener;
};

} // namespace zuvo
