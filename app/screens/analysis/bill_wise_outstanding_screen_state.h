#pragma once
// What the selected company's parties owe it (receivables) or it owes them (payables) for the
// current financial year: one line per party ("Ledger Wise") or per open bill across them ("Bill
// Wise", gathered one party at a time and then kept), with the total and count, a party's bills on
// a tap, and the view saved or shared as a workbook. The newest load decides, and gathered bills
// always belong to the ledger rows shown.

#include "database/sqlite_connection.h"
#include "screens/analysis/bill_wise_rows.h"
#include "screens/analysis/export_files.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class BillWiseOutstandingScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString side READ side WRITE setSide NOTIFY changed)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool receivables READ receivables NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QString viewMode READ viewMode NOTIFY changed)
    Q_PROPERTY(bool billRowsLoading READ billRowsLoading NOTIFY changed)
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString countLabel READ _countLabel NOTIFY changed)
    Q_PROPERTY(bool currentRowsEmpty READ _currentRowsEmpty NOTIFY changed)
    Q_PROPERTY(QVariantList ledgers READ ledgersForQml NOTIFY changed)
    Q_PROPERTY(QVariantList bills READ billsForQml NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        // Company, group, from, to.
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> ledgers;
        // Company, ledger, from, to, ledger type.
        std::function<QCoro::Task<Json>(QString, QString, QString, QString, QString)> detail;
        export_files::SaveFile saveFile;
        export_files::ShareFiles shareFiles;
        std::function<void(QString)> snack;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit BillWiseOutstandingScreenState(QObject *parent = nullptr);

    QString side() const { return m_side; }
    void setSide(const QString &side);
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);
    bool wide() const { return m_windowWidth >= 600; }
    bool receivables() const { return BillWiseRows::receivables(m_side); }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString title() const { return BillWiseRows::title(receivables()); }
    QString companyName() const { return m_companyName.value_or(QString()); }
    QString viewMode() const
    {
        return m_billWise ? QStringLiteral("Bill Wise") : QStringLiteral("Ledger Wise");
    }
    bool billRowsLoading() const { return m_billLoading; }
    bool exporting() const { return m_exporting; }
    QString fromYmd() const { return m_from; }
    QString toYmd() const { return m_to; }

    Json _visibleLedgers() const { return BillWiseRows::open(m_ledgers); }
    Json _visibleBillRows() const { return BillWiseRows::open(m_bills); }
    const Json &billRows() const { return m_bills; }
    double _displayTotal() const;
    int _displayCount() const;
    QString _countLabel() const;
    bool _currentRowsEmpty() const;
    QString totalText() const { return BillWiseRows::_formatSided(_displayTotal(), wide(), receivables()); }
    // [{name, group, txns, balance, opens}] and [{party, reference, date, billed, paid, payments,
    // outstanding, miniDate}] as the current width shows them.
    QVariantList ledgersForQml() const;
    QVariantList billsForQml() const;

    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void _setViewMode(const QString &mode);
    Q_INVOKABLE void _ensureBillRows();
    Q_INVOKABLE void _navigateToDetail(int visibleRow) const;
    Q_INVOKABLE void _saveCurrentViewExcel();
    Q_INVOKABLE void _shareCurrentViewExcel();
    Q_INVOKABLE void stop(); // the screen is closing

signals:
    void changed();

private:
    enum class Export
    {
        none,
        save,
        share
    };
    void startExport(Export kind);
    void runExport(Export kind);
    void endExport(std::optional<QString> message);

    Ports m_ports;
    QString m_side = QStringLiteral("Receivables");
    int m_windowWidth = 1024;
    bool m_loading = true, m_closed = false, m_held = false;
    QString m_error;
    QString m_from, m_to;
    std::optional<QString> m_companyGuid, m_companyName;
    Json m_ledgers = Json::array(), m_bills = Json::array();
    bool m_billWise = false, m_billLoading = false, m_exporting = false;
    Export m_pending = Export::none; // an export waiting for the gathering to end
    int m_generation = 0;            // the newest load
    int m_ledgerGeneration = 0;      // the ledger rows shown; a gathering over older ones is dropped
};

} // namespace zuvo
