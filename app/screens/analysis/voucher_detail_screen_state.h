#pragma once
// One voucher as the cloud copy holds it: the header first, then its ledger lines with Debit and
// Credit totals. The screen only reads; a reload without a header keeps the voucher shown.

#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    Q_PROPERTY(QString voucherGuid MEMBER m_voucherGuid NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY changed)
    Q_PROPERTY(QString voucherType READ voucherType NOTIFY changed)
    Q_PROPERTY(QString voucherNumber READ voucherNumber NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString reference READ reference NOTIFY changed)
    Q_PROPERTY(QString party READ party NOTIFY changed)
    Q_PROPERTY(bool isInvoice READ isInvoice NOTIFY changed)
    Q_PROPERTY(QString narration READ narration NOTIFY changed)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(QString totalDebit READ totalDebit NOTIFY changed)
    Q_PROPERTY(QString totalCredit READ totalCredit NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<Json>>(QString, QString)> header;
        std::function<QCoro::Task<Json>(QString, QString)> entries;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit VoucherDetailScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    bool hasHeader() const { return m_header.has_value(); }
    QString voucherType() const;   // "-" when absent
    QString voucherNumber() const; // "-" when absent
    QString dateText() const;      // 05-Apr-2024; "-" without a date
    QString reference() const;     // empty: no row
    QString party() const;         // empty: no row
    bool isInvoice() const;
    QString narration() const; // trimmed; empty shows "— blank —"
    // [{ledger, debit, credit}]: each cell a magnitude text or "-" from the line's amount.
    QVariantList lines() const;
    QString totalDebit() const { return _formatAmount(_calculateTotal("debit")); }
    QString totalCredit() const { return _formatAmount(_calculateTotal("credit")); }

    static QString _formatAmount(double amount);
    // A line without "debit" and "credit" takes them from its amount, so the totals never read
    // 0.00 under lines that carry amounts.
    double _calculateTotal(const char *key) const;

    Q_INVOKABLE void _loadVoucherDetails();

signals:
    void changed();

private:
    QString headerText(const char *key) const;
    void loadEntries();

    Ports m_ports;
    QString m_companyGuid, m_voucherGuid;
    bool m_loading = true;
    QString m_error;
    std::optional<Json> m_header;
    Json m_lines = Json::array();
};

} // namespace zuvo
