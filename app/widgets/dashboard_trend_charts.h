#pragma once
// The three trend cards' inputs for QML: the dashboard's sales, purchase and profit series in, one
// map per card out (what it draws, or that it shows its no-data card, or nothing).

#include "models/api/chart_records.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class DashboardTrendCharts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{label, value}] each.
    Q_PROPERTY(QVariantList sales READ sales WRITE setSales NOTIFY changed)
    Q_PROPERTY(QVariantList purchase READ purchase WRITE setPurchase NOTIFY changed)
    Q_PROPERTY(QVariantList profit READ profit WRITE setProfit NOTIFY changed)
    Q_PROPERTY(QVariantMap combined READ combined NOTIFY changed)
    Q_PROPERTY(QVariantMap gap READ gap NOTIFY changed)
    Q_PROPERTY(QVariantMap margin READ margin NOTIFY changed)

public:
    using QObject::QObject;

    QVariantList sales() const { return m_sales; }
    QVariantList purchase() const { return m_purchase; }
    QVariantList profit() const { return m_profit; }
    void setSales(const QVariantList &v);
    void setPurchase(const QVariantList &v);
    void setProfit(const QVariantList &v);

    // Each: "visible" (false: the card takes no room), "hasData" (false: the no-data card), and the
    // touch tooltips per position, each a list of items {text, color}: "lineTips" and "barTips" of
    // the combined card, "tips" of the other two.
    QVariantMap combined() const;
    QVariantMap gap() const;
    QVariantMap margin() const;

    static QVariantList toVariant(const QList<ChartDataPoint> &points);
    static QList<ChartDataPoint> fromVariant(const QVariantList &points);

signals:
    void changed();

private:
    QVariantList m_sales, m_purchase, m_profit;
};

} // namespace zuvo
