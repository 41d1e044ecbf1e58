#pragma once
// The desktop inbox's cards: one row per voucher of the local inbox, newest fetched first, with
// what a card shows worked out here (amount, status colour and icon, date and side counts).

#include "services/vouchers/local_voucher_inbox_service.h"

#include <QAbstractListModel>
#include <QColor>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class VoucherInboxListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The inbox page's state holds the list")

public:
    enum Role
    {
        RemoteIdRole = Qt::UserRole + 1,
        StatusRole,
        StatusLabelRole,
        StatusColourRole,
        StatusIconRole,
        AmountTextRole,
        DateLineRole,
        TallyIdLineRole,
        ErrorMessageRole,
    };

    explicit VoucherInboxListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<LocalInboxVoucher> rows);
    const LocalInboxVoucher *find(const QString &remoteId) const;

    static QColor statusColour(const QString &status);
    static QString statusIcon(const QString &status);
    // "₹1180.00".
    static QString amountText(double amount);
    // "15-Apr-2024", or "—" without a date.
    static QString formatDate(const std::optional<QString> &date);
    // "15-04-2024 10:05" in local time; text that is not a time stamp as it stands.
    static QString formatDateTime(const QString &stamp);
    // "15-Apr-2024 · 1 Dr · 3 Cr".
    static QString dateLine(const LocalInboxVoucher &row);

private:
    std::vector<LocalInboxVoucher> m_rows;
};

} // namespace zuvo
