#pragma once
// The pending page's cards: one row per queued voucher of the signed-in user, with what a card shows
// worked out here (the debit total, the side counts, the status colour and icon).

#include "models/voucher_queue/pending_voucher.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

struct PendingStatusStyle
{
    QColor colour;
    QString icon; // a MaterialIcon name
};

class PendingVoucherListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pending page's state holds the list")

public:
    enum Role
    {
        RemoteIdRole = Qt::UserRole + 1,
        CompanyGuidRole,
        StatusRole,
        StatusLabelRole,
        StatusColourRole,
        StatusIconRole,
        AmountTextRole,
        DateLabelRole,
        NarrationRole,
        EntriesTextRole,
        TallyVoucherIdRole,
        ErrorMessageRole,
        CanCancelRole,
        TitleRole,
    };

    explicit PendingVoucherListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A list with the same vouchers in the same order changes in place, so a silent refresh keeps
    // the user's scroll position; any other list replaces the rows.
    void setRows(std::vector<PendingVoucherRow> rows);
    const std::vector<PendingVoucherRow> &rows() const { return m_rows; }
    const PendingVoucherRow *find(const QString &remoteId) const;
    // The names of a company's voucher types and ledgers by GUID, for the cards' titles.
    void setNames(const QString &companyGuid, QHash<QString, QString> names);
    bool hasNames(const QString &companyGuid) const { return m_names.contains(companyGuid); }

    static PendingStatusStyle statusStyle(const QString &status);
    // "₹ " and the sum of the debit lines with two decimals, grouped in lakhs ("₹ 1,23,456.70").
    static QString amountText(const VoucherQueuePayload &payload);
    // "2 Dr • 1 Cr".
    static QString entriesText(const VoucherQueuePayload &payload);
    // "Sales · Mehta Mart": the voucher type's name and the party's (the party ledger, else the buyer
    // on the invoice, else the first ledger of the side a party sits on: Cr for a receipt, else Dr);
    // either part left out while its name is not known.
    static QString title(const VoucherQueuePayload &payload, const QHash<QString, QString> &names);

private:
    std::vector<PendingVoucherRow> m_rows;
    QHash<QString, QHash<QString, QString>> m_names; // company GUID -> master GUID -> name
};

} // namespace zuvo
