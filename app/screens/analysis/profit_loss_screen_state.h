#pragma once
// The profit and loss screen: the selected company's Trading and Profit & Loss accounts for one
// period, which follows the app's analysis window and writes the user's own choices back to it.
// The figures come from the backend; this class keeps the period, its label, the picker's months
// and the last good reply, and lays the two accounts out through pnl_layout.

#include "database/sqlite_connection.h"
#include "screens/analysis/profit_loss_accounts_state.h"
#include "screens/analysis/profit_loss_layout.h"
#include "screens/analysis/profit_loss_period_state.h"
#include "screens/main/app_date_range.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ProfitLossScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool isMobile READ _isMobile NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    // The period's label, the picker and its picks.
    Q_PROPERTY(zuvo::ProfitLossPeriodState *period READ period CONSTANT)
    // The net result and the two accounts with their taps.
    Q_PROPERTY(zuvo::ProfitLossAccountsState *accounts READ accounts CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        // Writes the active sample company's local row; false when no sample company is active.
        std::function<QCoro::Task<bool>()> ensureDemoRow;
        std::function<QCoro::Task<Json>(QString, QString, QString)> profitLoss;
        // Where a failed load's error is reported besides the snack bar.
        std::function<void(std::exception_ptr)> uncaught;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit ProfitLossScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);
    bool _isMobile() const { return m_windowWidth < 600; }
    QString companyName() const { return m_companyName.value_or(QString()); }
    ProfitLossPeriodState *period() { return &m_period; }
    ProfitLossAccountsState *accounts() { return &m_accounts; }

    QDate periodStart() const { return m_start; }
    QDate periodEnd() const { return m_end; }
    const QStringList &availableMonths() const { return m_months; }
    const Json &reply() const { return m_reply; }
    std::optional<QString> companyGuid() const { return m_companyGuid; }

    // Registers with the global window and starts the first load.
    Q_INVOKABLE void start();
    // The screen is closing: it stops following the window, and loads still running change nothing.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void loadData() { _loadData(); }

    void _loadData();
    void _applyPeriod(QDate start, QDate end, QString label, bool shareWithApp = true);
    void _onAppDateRangeChanged();
    void _buildAvailableMonths();

    static QString _fyLabelForYear(int startYear);
    static QString _fyLabelForDate(QDate date);
    static QString _fyLabelOfYmd(const QString &ymd);
    static QString _monthLabel(const QString &ymd);
    static std::optional<QDate> _parseYmdDate(const QVariant &value);
    // The label that names a range: its financial year or its month when it is exactly one, else
    // its two dates.
    static QString _labelForRange(QDate start, QDate end);

signals:
    void changed();
    // A load has put new figures up: the page fades in again.
    void loaded();

private:
    friend class ProfitLossAccountsState;
    friend class ProfitLossPeriodState;

    // The period (ProfitLossPeriodState).
    QString chipText() const { return m_label.isEmpty() ? QStringLiteral("Select Period") : m_label; }
    QString periodLabel() const { return m_label; }
    QString periodLine() const;
    QVariantMap pickerContent() const;
    void onCurrentFy();
    void onLastFy();
    void onMonthPicked(const QString &monthEnd);

    void companyRead(quint64 seq, std::optional<SqlRow> row);
    void failed(quint64 seq, std::exception_ptr error);
    static QCoro::Task<std::optional<SqlRow>> _readCompany(Ports ports);

    Ports m_ports;
    bool m_loading = true;
    bool m_started = false;
    bool m_closed = false;
    QMetaObject::Connection m_window;
    int m_windowWidth = 1024;
    std::optional<QString> m_companyGuid, m_companyName;
    QString m_booksFrom;
    Json m_reply = Json::object();
    QDate m_start, m_end;
    bool m_firstLoadDone = false;
    QStringList m_months;
    QString m_label;
    pnl_layout::Expanded m_expanded{};
    quint64 m_seq = 0; // the latest load; replies of earlier ones are dropped
    ProfitLossPeriodState m_period{*this};
    ProfitLossAccountsState m_accounts{*this};
};

} // namespace zuvo
