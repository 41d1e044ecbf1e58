#pragma once
// Receivables or payables of the selected company for a date range: the total, the ageing chart in
// any chart kind, the parties by days overdue (with a days filter) and by amount, the largest
// balances, and the outstanding per group or per ledger. The newest load decides; a failed load
// says so and the cards keep what they showed. The party lists and the top parties are parts of
// their own (lists, top).

#include "models/company_model.h"
#include "screens/mobile/outstanding_detail_data.h"
#include "screens/mobile/outstanding_detail_parts.h"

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
    Q_PROPERTY(int viewToggle MEMBER m_viewToggle NOTIFY changed) // 0 Ledger, 1 Group
    // [{name, amount, countText, shareText, share}], largest first.
    Q_PROPERTY(QVariantList groupRows READ groupRows NOTIFY changed)
    // The party lists with the days filter; the largest balances or top vendors with their year.
    Q_PROPERTY(zuvo::OutstandingPartyLists *lists READ lists CONSTANT)
    Q_PROPERTY(zuvo::OutstandingTopParties *top READ top CONSTANT)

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
    // The date the figures are taken as on: the range's end, or today while that end is to come.
    QString asOnYmd() const;
    QString chartType() const { return reportChartTypeName(m_chartType); }
    QVariantList chartPoints() const;
    QVariantList chartLegend() const;
    QVariantList groupRows() const;
    OutstandingPartyLists *lists() { return &m_lists; }
    OutstandingTopParties *top() { return &m_top; }

    const OutstandingLoad &data() const { return m_data; }
    const QList<GroupOutstanding> &groups() const
    {
        return m_receivable ? m_receivableGroups : m_payableGroups;
    }
    QDate rangeStart() const { return m_from.date(); }
    QDate rangeEnd() const { return m_to.date(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void chooseChartType(const QString &type);
    // The group at that row opens the list of its parties.
    Q_INVOKABLE void openGroup(int index);
    // A party of the lists opens its bills, as on the figures' date.
    Q_INVOKABLE void openParty(const QString &ledgerName);

signals:
    void changed();

private:
    friend class OutstandingPartyLists;
    friend class OutstandingTopParties;

    void loadData();
    void onWindowChanged();
    void setRange(const QDateTime &from, const QDateTime &to);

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
    int m_selectedYear = 0;
    int m_generation = 0;
    QMetaObject::Connection m_windowListener;
    OutstandingPartyLists m_lists{*this};
    OutstandingTopParties m_top{*this};
};

} // namespace zuvo
