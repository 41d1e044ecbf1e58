#pragma once
// Receivables or payables of the selected company for a date range: the total, the ageing chart in
// any chart kind, the parties by days overdue (with a days filter) and by amount, the largest
// balances, and the outstanding per group or per ledger. The newest load decides; a failed load
// says so and the cards keep what they showed.

#include "models/company_model.h"
#include "screens/mobile/outstanding_detail_data.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class OutstandingDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString metric READ metric WRITE setMetric NOTIFY changed)
    Q_PROPERTY(QDateTime initialFrom MEMBER m_initialFrom NOTIFY changed)
    Q_PROPERTY(QDateTime initialTo MEMBER m_initialTo NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool receivable READ receivable NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY changed)
    Q_PROPERTY(QString totalValue READ totalValue NOTIFY changed)
    Q_PROPERTY(QString totalUnit READ totalUnit NOTIFY changed)
    Q_PROPERTY(QString metaId READ metaId NOTIFY changed)
    Q_PROPERTY(QString fromYmd READ fromYmd NOTIFY changed)
    Q_PROPERTY(QString toYmd READ toYmd NOTIFY changed)
    Q_PROPERTY(QString chartType READ chartType NOTIFY changed)
    Q_PROPERTY(QVariantList chartPoints READ chartPoints NOTIFY changed)
    Q_PROPERTY(QVariantList chartLegend READ chartLegend NOTIFY changed)
    Q_PROPERTY(int viewToggle MEMBER m_viewToggle NOTIFY changed)  // 0 Ledger, 1 Group
    Q_PROPERTY(int daysFilter READ daysFilter NOTIFY changed)      // -1: All
    Q_PROPERTY(int customDays READ customDaysValue NOTIFY changed) // -1: none
    Q_PROPERTY(bool dayWiseExpanded MEMBER m_dayWiseExpanded NOTIFY changed)
    Q_PROPERTY(bool valueWiseExpanded MEMBER m_valueWiseExpanded NOTIFY changed)
    Q_PROPERTY(bool ledgerExpanded MEMBER m_ledgerExpanded NOTIFY changed)
    // Rows as the cards show them: [{name, sub, amount, days, daysText, daysColor, ...}].
    Q_PROPERTY(QVariantList dayWiseRows READ dayWiseRows NOTIFY changed)
    Q_PROPERTY(QString dayWiseEmpty READ dayWiseEmpty NOTIFY changed)
    Q_PROPERTY(QString dayWiseMore READ dayWiseMore NOTIFY changed)
    Q_PROPERTY(QVariantList valueWiseRows READ valueWiseRows NOTIFY changed)
    Q_PROPERTY(QString valueWiseMore READ valueWiseMore NOTIFY changed)
    Q_PROPERTY(QVariantList largestRows READ largestRows NOTIFY changed)
    Q_PROPERTY(QVariantList vendorRows READ vendorRows NOTIFY changed)
    Q_PROPERTY(QVariantList groupRows READ groupRows NOTIFY changed)
    Q_PROPERTY(QVariantList ledgerRows READ ledgerRows NOTIFY changed)
    Q_PROPERTY(QString ledgerMore READ ledgerMore NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(QString periodMonths READ periodMonths NOTIFY changed)
    Q_PROPERTY(QVariantList fiscalYears READ fiscalYears NOTIFY changed)

public:
    struct Ports
    {
        std::function<std::optional<Company>()> company;
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> ledgers; // guid, group, from, to
        std::function<QCoro::Task<AgeingBuckets>(bool, QString, QString)> ageing; // receivable, guid, asOf
        std::function<void(std::exception_ptr)> snack;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit OutstandingDetailScreenState(QObject *parent = nullptr);
    ~OutstandingDetailScreenState() override;

    QString metric() const { return m_receivable ? QStringLiteral("receivable") : QStringLiteral("payable"); }
    void setMetric(const QString &name);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool refreshing() const { return m_refreshing; }
    bool receivable() const { return m_receivable; }
    QString title() const;
    QColor accent() const;
    QString totalLabel() const;
    QString totalValue() const { return m_totalValue; }
    QString totalUnit() const { return m_totalUnit; }
    QString metaId() const;
    QString fromYmd() const;
    QString toYmd() const;
    QString chartType() const { return reportChartTypeName(m_chartType); }
    QVariantList chartPoints() const;
    QVariantList chartLegend() const;
    int daysFilter() const { return m_daysFilter.value_or(-1); }
    int customDaysValue() const { return m_customDays.value_or(-1); }
    QVariantList dayWiseRows() const;
    QString dayWiseEmpty() const;
    QString dayWiseMore() const;
    QVariantList valueWiseRows() const;
    QString valueWiseMore() const;
    QVariantList largestRows() const;
    QVariantList vendorRows() const;
    QVariantList groupRows() const;
    QVariantList ledgerRows() const;
    QString ledgerMore() const;
    QString periodLabel() const;
    QString periodMonths() const;
    QVariantList fiscalYears() const;

    const OutstandingLoad &data() const { return m_data; }
    const QList<GroupOutstanding> &groups() const
    {
        return m_receivable ? m_receivableGroups : m_payableGroups;
    }
    QDate rangeStart() const { return m_from.date(); }
    QDate rangeEnd() const { return m_to.date(); }
    int selectedYear() const { return m_selectedYear; }

    Q_INVOKABLE void start();
    // -1 for All.
    Q_INVOKABLE void setDaysFilter(int days);
    // The custom dialog's Apply: true (and the filter set) when the text is a whole number above 0.
    Q_INVOKABLE bool applyCustomDays(const QString &text);
    Q_INVOKABLE void chooseChartType(const QString &type);
    Q_INVOKABLE void selectFiscalYear(int startYear);
    // The group at that row opens the list of its parties.
    Q_INVOKABLE void openGroup(int index);

signals:
    void changed();

private:
    void loadData();
    void onWindowChanged();
    void setRange(const QDateTime &from, const QDateTime &to);
    QString sideText(const PaymentDueParty &p, bool valueWise) const;
    QVariantMap partyRow(const PaymentDueParty &p, bool valueWise) const;

    Ports m_ports;
    bool m_receivable = true;
    QDateTime m_initialFrom, m_initialTo, m_from, m_to;
    bool m_started = false, m_loading = true, m_refreshing = false;
    QString m_guid;
    QString m_totalValue = QStringLiteral("\u2014"), m_totalUnit;
    ReportChartType m_chartType = ReportChartType::bar;
    OutstandingLoad m_data;
    QList<GroupOutstanding> m_receivableGroups, m_payableGroups;
    int m_viewToggle = 1;
    std::optional<int> m_daysFilter, m_customDays;
    bool m_dayWiseExpanded = false, m_valueWiseExpanded = false, m_ledgerExpanded = false;
    int m_selectedYear = 0;
    int m_generation = 0;
    QMetaObject::Connection m_windowListener;
};

} // namespace zuvo
