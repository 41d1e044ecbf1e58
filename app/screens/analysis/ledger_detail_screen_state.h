#pragma once
// The ledger statement screen: one ledger's opening balance, vouchers with running balances and
// monthly totals for a period of its own, changed only through the date-range dialog. Figures come
// from the backend; the running balance, the months and the footer are worked out here.

#include "screens/analysis/ledger_statement.h"
#include "screens/analysis/ledger_statement_exports_state.h"
#include "screens/analysis/ledger_statement_footer_state.h"
#include "screens/analysis/ledger_statement_list_model.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class LedgerDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY changed)
    Q_PROPERTY(QString ledgerName MEMBER m_ledgerName NOTIFY changed)
    Q_PROPERTY(QString from MEMBER m_fromArg NOTIFY changed)
    Q_PROPERTY(QString to MEMBER m_toArg NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString fromLabel READ fromLabel NOTIFY changed)
    Q_PROPERTY(QString toLabel READ toLabel NOTIFY changed)
    Q_PROPERTY(QString openingText READ openingText NOTIFY changed)
    Q_PROPERTY(bool openingIsDebit READ openingIsDebit NOTIFY changed)
    Q_PROPERTY(QString closingText READ closingText NOTIFY changed)
    Q_PROPERTY(bool closingIsDebit READ closingIsDebit NOTIFY changed)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    Q_PROPERTY(QString selectedMonth READ selectedMonth NOTIFY changed)
    Q_PROPERTY(QString selectedMonthName READ selectedMonthName NOTIFY changed)
    Q_PROPERTY(LedgerStatementListModel *list READ list CONSTANT)
    // The totals under the body.
    Q_PROPERTY(zuvo::LedgerStatementFooterState *footer READ footer CONSTANT)
    // The export sheet's actions.
    Q_PROPERTY(zuvo::LedgerStatementExportsState *exports READ exports CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<double>(QString, QString, QString)> opening;
        std::function<QCoro::Task<Json>(QString, QString, QString, QString)> vouchers;
        std::function<void(std::exception_ptr)> uncaught;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit LedgerDetailScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString _fromDate() const { return m_fromDate.value_or(m_fromArg); }
    QString _toDate() const { return m_toDate.value_or(m_toArg); }
    QString fromLabel() const;
    QString toLabel() const;
    QString openingText() const { return LedgerStatement::_formatBalance(m_statement.opening()); }
    bool openingIsDebit() const { return m_statement.opening() < 0; }
    QString closingText() const { return LedgerStatement::_formatBalance(m_statement.closing()); }
    bool closingIsDebit() const { return m_statement.closing() < 0; }
    bool hasRows() const { return !m_statement.rows().empty(); }
    int rowCount() const { return int(m_statement.rows().size()); }
    QString selectedMonth() const { return m_month; }
    QString selectedMonthName() const { return LedgerStatement::_monthName(m_month); }
    LedgerStatementListModel *list() { return &m_list; }
    LedgerStatementFooterState *footer() { return &m_footer; }
    LedgerStatementExportsState *exports() { return &m_exports; }
    const LedgerStatement &statement() const { return m_statement; }

    Q_INVOKABLE void loadVouchers();
    Q_INVOKABLE void selectMonth(const QString &month);
    // Back to the month list; false when it already shows (then back leaves the screen).
    Q_INVOKABLE bool clearMonth();
    // The dialog's opening dates: the period, To raised to From when it lies before.
    Q_INVOKABLE QDate dialogFrom() const;
    Q_INVOKABLE QDate dialogTo() const;
    Q_INVOKABLE void applyRange(const QDate &from, const QDate &to);
    Q_INVOKABLE void openVoucher(int row);

signals:
    void changed();
    // New figures are up: the body fades in again.
    void loaded();

private:
    friend class LedgerStatementFooterState;
    friend class LedgerStatementExportsState;

    struct Loaded
    {
        double opening = 0;
        Json rows;
    };
    static QCoro::Task<Loaded> _load(Ports ports, QString guid, QString ledger, QString from, QString to);

    Ports m_ports;
    QString m_companyGuid, m_companyName, m_ledgerName, m_fromArg, m_toArg;
    std::optional<QString> m_fromDate, m_toDate;
    bool m_loading = true;
    QString m_error;
    LedgerStatement m_statement;
    QString m_month;
    LedgerStatementListModel m_list;
    quint64 m_seq = 0;
    LedgerStatementFooterState m_footer{*this};
    LedgerStatementExportsState m_exports{*this};
};

} // namespace zuvo
