#pragma once
// The ledgers of one account group for a period: each ledger's opening, debits, credits and
// closing with the column totals. A tap opens the ledger's statement for the same period.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class GroupDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY changed)
    Q_PROPERTY(QString groupName MEMBER m_groupName NOTIFY changed)
    Q_PROPERTY(QString fromDate MEMBER m_fromDate NOTIFY changed)
    Q_PROPERTY(QString toDate MEMBER m_toDate NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString periodText READ periodText NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> ledgers;
        std::function<void(std::exception_ptr)> snack; // a failure while rows are on screen
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit GroupDetailScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString periodText() const; // 01-Apr-2024 to 31-Mar-2025
    // [{name, opening, debit, credit, closing, opens}]; a row without a name shows "-" and opens nothing.
    QVariantList rows() const;
    // {label: "Total (n ledgers)", opening, debit, credit, closing}
    QVariantMap totals() const;

    static QString _formatAmount(double amount);
    static QString _formatBalance(double amount);
    double _calculateTotal(const char *key) const;

    Q_INVOKABLE void _loadLedgers();
    Q_INVOKABLE void openLedger(int row) const;

signals:
    void changed();

private:
    Ports m_ports;
    QString m_companyGuid, m_companyName, m_groupName, m_fromDate, m_toDate;
    bool m_loading = true;
    QString m_error;
    Json m_rows = Json::array();
    bool m_held = false; // a load has succeeded: a later failure keeps the rows
    int m_generation = 0;
};

} // namespace zuvo
