#pragma once
// The analytics dashboard, embedded in Home (header, its own date range, four quick stats, the
// financial report cards) or as the Analytics tab (account books and other reports). It follows the
// selected company; the range is its own and never the global one.
//
// Loads are numbered and carry the company they were started for: only the latest one's result is
// shown, so a slow reply for the company before never lands under the new one.

#include "database/sqlite_connection.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <exception>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AnalyticsDashboardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY embeddedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString companyGuid READ companyGuid NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString fromDate READ fromDate NOTIFY changed)
    Q_PROPERTY(QString toDate READ toDate NOTIFY changed)
    Q_PROPERTY(QString startingFrom READ startingFrom NOTIFY changed)
    Q_PROPERTY(QString endingAt READ endingAt NOTIFY changed)
    Q_PROPERTY(QVariantList kpis READ kpis NOTIFY changed) // [{label, text, negative, icon}]
    Q_PROPERTY(QVariantList financialReports READ financialReports CONSTANT)
    Q_PROPERTY(QVariantList accountBooks READ accountBooks CONSTANT)
    Q_PROPERTY(QVariantList otherReports READ otherReports CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompanyRow;
        std::function<QCoro::Task<Json>(QString guid, QString from, QString to)> profitLoss;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit AnalyticsDashboardState(QObject *parent = nullptr);
    // The first load starts once QML has set `embedded`.
    void classBegin() override {}
    void componentComplete() override { loadData(); }

    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    QString companyGuid() const { return m_companyGuid.value_or(QString()); }
    QString headerTitle() const;
    QString rangeText() const;
    QString fromDate() const { return m_fromDate.value_or(QString()); }
    QString toDate() const { return m_toDate.value_or(QString()); }
    QString startingFrom() const { return m_startingFrom.value_or(QString()); }
    QString endingAt() const { return m_endingAt.value_or(QString()); }
    QVariantList kpis() const;
    double sales() const { return m_sales; }
    double purchase() const { return m_purchase; }
    double netProfit() const { return m_netProfit; }
    double closingStock() const { return m_closingStock; }
    // Each card: {title, subtitle, icon, route, arguments}.
    static QVariantList financialReports();
    static QVariantList accountBooks();
    static QVariantList otherReports();

    // Also the refresh button and pull-to-refresh.
    Q_INVOKABLE void loadData();
    // The date filter's applied range; reloads.
    Q_INVOKABLE void setRange(const QString &fromDate, const QString &toDate);
    // Opens a card's route when a company is known, else says so.
    Q_INVOKABLE void open(const QString &route, const QVariantMap &arguments = {});

    // Two decimals, Indian grouping, "-" before the rupee sign for a value below 0.
    Q_INVOKABLE static QString _formatAmount(double value);

    static inline const QString kNoCompanyMessage = QStringLiteral("Please select a company first.");

signals:
    void embeddedChanged();
    void changed();
    void loaded(); // a load ended well: the content fades in

private:
    struct Stats
    {
        double sales = 0, purchase = 0, netProfit = 0, closingStock = 0;
    };
    struct Outcome
    {
        int generation = 0;
        std::optional<SqlRow> row;
        bool rowRead = false;
        std::optional<Stats> stats;
        std::exception_ptr error;
    };
    static QCoro::Task<Outcome> load(Ports ports, int generation, bool embedded, QString from, QString to);
    void apply(Outcome outcome);
    void onSelectedCompanyChanged();

    Ports m_ports;
    bool m_embedded = false;
    bool m_loading = true;
    int m_generation = 0;
    std::optional<QString> m_companyGuid, m_companyName;
    std::optional<QString> m_fromDate, m_toDate, m_startingFrom, m_endingAt;
    std::optional<QString> m_seenCompanyGuid;
    double m_sales = 0, m_purchase = 0, m_netProfit = 0, m_closingStock = 0;
};

} // namespace zuvo
