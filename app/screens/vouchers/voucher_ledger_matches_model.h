#pragma once
// Ledger rows offered for a choice: a line's suggestions or the ledger sheet's matches, in master
// order, each with its parent group and whether it is bill-wise.

#include "services/voucher_entry/voucher_master_rows.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherLedgerMatchesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the matches")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role
    {
        GuidRole = Qt::UserRole + 1,
        NameRole,
        ParentRole,
        BillWiseRole,
    };

    explicit VoucherLedgerMatchesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    void setRows(QList<voucher_entry::LedgerRow> rows);
    const voucher_entry::LedgerRow *at(int row) const;

signals:
    void countChanged();

private:
    QList<voucher_entry::LedgerRow> m_rows;
};

} // namespace zuvo
