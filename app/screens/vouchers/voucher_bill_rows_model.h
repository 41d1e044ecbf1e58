#pragma once
// The bill allocation dialog's rows: the bills of one ledger line, edited in place on the line.

#include "services/voucher_entry/voucher_draft.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherBillRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the bills")

public:
    enum Role
    {
        BillTypeRole = Qt::UserRole + 1,
        NameRole,
        AmountTextRole,
    };

    explicit VoucherBillRowsModel(QList<voucher_entry::EntryModel> *entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line whose bills are shown; -1 for none.
    void showLine(int line);
    int line() const { return m_line; }
    QList<voucher_entry::BillModel> *bills() const;
    void append(voucher_entry::BillModel bill);
    void remove(int row);
    void touched(int row);

private:
    QList<voucher_entry::EntryModel> *m_entries;
    int m_line = -1;
};

} // namespace zuvo
