#pragma once
// One party's open bills under its total outstanding: a table from 600 px of window width with
// full amounts, cards with short amounts below that. The bills and the total come from the backend
// as they are; the tone follows the ledger type alone.

#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class BillWiseDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    Q_PROPERTY(QString ledgerName MEMBER m_ledgerName NOTIFY changed)
    Q_PROPERTY(QString fromYmd MEMBER m_fromYmd NOTIFY changed)
    Q_PROPERTY(QString toYmd MEMBER m_toYmd NOTIFY changed)
    Q_PROPERTY(QDate fromDate MEMBER m_fromDate NOTIFY changed)
    Q_PROPERTY(QDate toDate MEMBER m_toDate NOTIFY changed)
    Q_PROPERTY(QString ledgerType MEMBER m_ledgerType NOTIFY changed)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool receivables READ receivables NOTIFY changed)
    Q_PROPERTY(QString dateCardText READ dateCardText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString billCountLabel READ _billCountLabel NOTIFY changed)
    Q_PROPERTY(QVariantList bills READ bills NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<Json>(QString, QString, QString, QString, QString)> bills;
        std::function<void(std::exception_ptr)> uncaught;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit BillWiseDetailScreenState(QObject *parent = nullptr);

    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);
    bool wide() const { return m_windowWidth >= 600; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    bool receivables() const { return m_ledgerType == QLatin1String("Receivables"); }
    QString dateCardText() const;
    double totalOutstanding() const { return m_total; }
    QString totalText() const { return _formatMoney(m_total); }
    QString _billCountLabel() const;
    // [{reference, date, billed, paid, payments, outstanding}] as the current width shows them.
    QVariantList bills() const;

    QString _formatMoney(double amount) const;
    // A bill's outstanding; one paid beyond its amount shows the advance with " Cr" (receivables)
    // or " Dr" (payables).
    QString _outstandingText(double amount) const;
    static constexpr double kHalfPaisa = 0.005;
    static double _asDouble(const Json &value);
    static qint64 _asInt(const Json &value);
    static QString _parseTallyDate(const Json &value);

    Q_INVOKABLE void loadBills();

signals:
    void changed();

private:
    Ports m_ports;
    QString m_companyGuid, m_ledgerName, m_fromYmd, m_toYmd, m_ledgerType;
    QDate m_fromDate, m_toDate;
    int m_windowWidth = 1024;
    bool m_loading = true;
    QString m_error;
    Json m_rows = Json::array();
    double m_total = 0;
};

} // namespace zuvo
