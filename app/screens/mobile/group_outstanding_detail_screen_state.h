#pragma once
// The parties of one account group with what each owes or is owed, loaded once when the screen
// opens. A failed load says so; the total card shows the group's own figures.

#include "models/company_model.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

struct GroupParty
{
    QString ledgerName;
    double amount = 0; // never negative
    int days = 0;
    bool otherSide = false; // its balance stands on the other side: a debtor in advance
};

class GroupOutstandingDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString groupName MEMBER m_groupName NOTIFY changed)
    Q_PROPERTY(int ledgerCount MEMBER m_ledgerCount NOTIFY changed)
    Q_PROPERTY(double amount MEMBER m_amount NOTIFY changed)
    Q_PROPERTY(bool isReceivable MEMBER m_receivable NOTIFY changed)
    Q_PROPERTY(QString fromDate MEMBER m_from NOTIFY changed) // yyyymmdd
    Q_PROPERTY(QString toDate MEMBER m_to NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString totalValue READ totalValue NOTIFY changed)
    Q_PROPERTY(QString totalUnit READ totalUnit NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString partiesHeading READ partiesHeading NOTIFY changed)
    // [{name, initial, amount, daysText}]
    Q_PROPERTY(QVariantList partyRows READ partyRows NOTIFY changed)

public:
    struct Ports
    {
        std::function<std::optional<Company>()> company;
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> ledgers;
        std::function<void(std::exception_ptr)> snack;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit GroupOutstandingDetailScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QColor accent() const;
    QString totalValue() const;
    QString totalUnit() const;
    QString countText() const { return QString::number(m_ledgerCount) + QStringLiteral(" parties"); }
    QString partiesHeading() const { return QStringLiteral("Parties in ") + m_groupName.toUpper(); }
    QVariantList partyRows() const;
    const QList<GroupParty> &parties() const { return m_parties; }

    Q_INVOKABLE void start();

    // The rows that count, in the reply's order.
    static QList<GroupParty> _parties(const Json &rows);

signals:
    void changed();

private:
    Ports m_ports;
    QString m_groupName, m_from, m_to;
    int m_ledgerCount = 0;
    double m_amount = 0;
    bool m_receivable = true;
    bool m_loading = true;
    bool m_started = false;
    QList<GroupParty> m_parties;
};

} // namespace zuvo
