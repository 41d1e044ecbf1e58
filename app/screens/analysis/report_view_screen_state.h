#pragma once
// A saved statement (Trial Balance, Profit and Loss or Balance Sheet) of the selected company for
// one stored period, read from the backend. The newest load decides: a slow reply for an earlier
// company or period is dropped. A failure ends the spinner; with nothing held it shows an error.

#include "database/database_helper.h"
#include "models/report_model.h"
#include "screens/analysis/report_period.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ReportViewScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString reportType READ reportType WRITE setReportType NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(bool hasPeriods READ hasPeriods NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString stripText READ stripText NOTIFY changed)
    Q_PROPERTY(QStringList periodLabels READ periodLabels NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QVariantList sheetSections READ sheetSections NOTIFY changed)
    Q_PROPERTY(QVariantMap body READ body NOTIFY changed)
    Q_PROPERTY(QVariantMap narrowBody READ narrowBody NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        std::function<QCoro::Task<Json>(QString, QString)> periods;
        std::function<QCoro::Task<std::vector<Report>>(QString, QString, QString, QString)> lines;
        std::function<void(std::exception_ptr)> snack; // a failure while lines are on screen
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit ReportViewScreenState(QObject *parent = nullptr);
    ~ReportViewScreenState() override;

    QString reportType() const;
    void setReportType(const QString &type); // "trialBalance", "profitLoss", "balanceSheet"
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString title() const;
    QString companyName() const { return m_companyName.value_or(QString()); }
    bool hasPeriods() const { return !m_periods.isEmpty(); }
    QString emptyText() const;
    QString stripText() const; // "As on 31 Mar 2025" / "As at 31 Mar 2025"
    QStringList periodLabels() const;
    int selectedIndex() const;
    QVariantList sheetSections() const;
    const QList<Report> &visibleLines() const { return m_visible; }
    QVariantMap body() const;       // the wide form
    QVariantMap narrowBody() const; // below 600 px
    const std::optional<ReportPeriod> &selected() const { return m_selected; }

    Q_INVOKABLE void _init();
    Q_INVOKABLE void _onPeriodChanged(int index);
    void _onCompanyChanged();

signals:
    void changed();

private:
    void failed(int generation, std::exception_ptr e);

    Ports m_ports;
    ReportType m_type = ReportType::trialBalance;
    bool m_loading = true;
    QString m_error;
    std::optional<QString> m_companyGuid, m_companyName;
    QList<ReportPeriod> m_periods;
    std::optional<ReportPeriod> m_selected;
    QList<Report> m_visible;
    int m_generation = 0;
    QMetaObject::Connection m_notifier;
};

} // namespace zuvo
