#pragma once
// One voucher register (payments, receipts, …) of the selected company within the global analysis
// window: search and amount filter over the loaded rows, the count and total, one voucher's ledger
// lines in a sheet, another window picked for every screen that follows it, and the list saved as a
// workbook or a PDF. The newest load decides; a failed load ends the spinner and says so.

#include "database/sqlite_connection.h"
#include "models/voucher_register_kind.h"
#include "screens/analysis/export_files.h"
#include "screens/analysis/voucher_list_rows.h"

#include <QCoroTask>
#include <QDate>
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
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString totalCaption READ totalCaption NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool boundsSet READ boundsSet NOTIFY changed)
    Q_PROPERTY(bool showExport READ showExport NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(QString minText READ minText NOTIFY changed)
    Q_PROPERTY(QString maxText READ maxText NOTIFY changed)
    Q_PROPERTY(double noColWidth READ noColWidth NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY changed)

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
    QString rangeText() const; // "01-Apr-2024  →  31-Mar-2025"
    QString totalCaption() const;
    QString totalText() const;
    QString countText() const; // "12 Vouchers", "3 of 12"
    bool boundsSet() const { return m_filter.min || m_filter.max; }
    bool showExport() const { return !m_loading && !m_all.empty(); }
    QString searchText() const { return m_filter.search; }
    void setSearchText(const QString &text);
    QString minText() const { return voucher_list::boundText(m_filter.min); }
    QString maxText() const { return voucher_list::boundText(m_filter.max); }
    double noColWidth() const { return m_noColWidth; }
    // [{number, party, hasNarration, narration, date, amount}] of the filtered rows.
    QVariantList rows() const;
    QString emptyText() const;
    QString emptyIcon() const;
    Json _filtered() const { return voucher_list::filtered(m_all, m_filter); }
    const Json &allRows() const { return m_all; }
    QString fromYmd() const { return m_from.value_or(QString()); }
    QString toYmd() const { return m_to.value_or(QString()); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop(); // the screen is closing
    Q_INVOKABLE void _loadData();
    Q_INVOKABLE void applyBounds(const QString &minText, const QString &maxText);
    Q_INVOKABLE void clearBounds();
    // The range dialog's opening dates: from and to, or from twice when to lies before it.
    Q_INVOKABLE QDate dialogFrom() const;
    Q_INVOKABLE QDate dialogTo() const;
    Q_INVOKABLE void rangePicked(const QDate &from, const QDate &to);
    Q_INVOKABLE void _showDetails(int row);
    Q_INVOKABLE void _export(const QString &format);

    static QDate _parseWindowDate(const std::optional<QString> &text);

signals:
    void changed();
    // The details sheet: {number, date, lines: [{ledger, group, amount, debit}]}.
    void detailsReady(const QVariantMap &details);

private:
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
};

} // namespace zuvo
