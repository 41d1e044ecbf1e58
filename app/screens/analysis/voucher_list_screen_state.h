#pragma once
// One voucher register (payments, receipts, …) of the selected company within the global analysis
// window: search and amount filter over the loaded rows, the count and total, one voucher's ledger
// lines in a sheet, another window picked for every screen that follows it, and the list saved as a
// workbook or a PDF. The newest load decides; a failed load ends the spinner and says so.

#include "database/sqlite_connection.h"
#include "models/voucher_register_kind.h"
#include "screens/analysis/export_files.h"
#include "screens/analysis/voucher_list_filter_state.h"
#include "screens/analysis/voucher_list_period_state.h"
#include "screens/analysis/voucher_list_rows.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherListScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed) // the register's Tally type name
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString accent READ accent NOTIFY changed)
    Q_PROPERTY(QString companyText READ companyText NOTIFY changed)
    Q_PROPERTY(QString totalCaption READ totalCaption NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool showExport READ showExport NOTIFY changed)
    Q_PROPERTY(double noColWidth READ noColWidth NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY changed)
    // The search and the amount bounds.
    Q_PROPERTY(zuvo::VoucherListFilterState *filter READ filter CONSTANT)
    // The window listed and the range dialog.
    Q_PROPERTY(zuvo::VoucherListPeriodState *period READ period CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        // Company, voucher type, from, to (yyyymmdd) and party side.
        std::function<QCoro::Task<Json>(QString, QString, QString, QString, QString)> vouchers;
        std::function<QCoro::Task<Json>(QString, QString)> entries;
        export_files::SaveFile saveFile;
        std::function<void(QString)> snack;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit VoucherListScreenState(QObject *parent = nullptr);

    QString kind() const { return m_kind.typeName; }
    void setKind(const QString &typeName);
    const VoucherRegisterKind &registerKind() const { return m_kind; }
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);
    bool wide() const { return m_windowWidth >= 600; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString title() const { return m_kind.title; }
    QString icon() const { return m_kind.icon; }
    QString accent() const { return m_kind.colour; }
    QString companyText() const;
    QString totalCaption() const;
    QString totalText() const;
    QString countText() const; // "12 Vouchers", "3 of 12"
    bool showExport() const { return !m_loading && !m_all.empty(); }
    double noColWidth() const { return m_noColWidth; }
    // [{number, party, hasNarration, narration, date, amount}] of the filtered rows.
    QVariantList rows() const;
    QString emptyText() const;
    QString emptyIcon() const;
    Json _filtered() const { return voucher_list::filtered(m_all, m_filter); }
    const Json &allRows() const { return m_all; }
    VoucherListFilterState *filter() { return &m_filterPart; }
    VoucherListPeriodState *period() { return &m_period; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop(); // the screen is closing
    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void _showDetails(int row);
    Q_INVOKABLE void _export(const QString &format);

signals:
    void changed();
    // The details sheet: {number, date, lines: [{ledger, group, amount, debit}]}.
    void detailsReady(const QVariantMap &details);

private:
    friend class VoucherListFilterState;
    friend class VoucherListPeriodState;

    void _onAppDateRangeChanged();

    Ports m_ports;
    VoucherRegisterKind m_kind;
    int m_windowWidth = 1024;
    bool m_loading = true, m_closed = false, m_held = false;
    QString m_error;
    std::optional<QString> m_companyGuid, m_companyName, m_from, m_to;
    Json m_all = Json::array();
    double m_noColWidth = 56;
    voucher_list::Filter m_filter;
    int m_generation = 0;
    QMetaObject::Connection m_window;
    VoucherListFilterState m_filterPart{*this};
    VoucherListPeriodState m_period{*this};
};

} // namespace zuvo
