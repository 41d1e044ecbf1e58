#pragma once
// The ledger entry table of the voucher form: one row per ledger line of the draft, which the
// form's state owns and changes; the state tells the model which rows it touched.

#include "services/voucher_entry/voucher_draft.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherEntryLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the lines")

public:
    enum Role
    {
        IsDebitRole = Qt::UserRole + 1,
        SideRole,  // "DR" or "CR"
        LabelRole, // "L1"
        LedgerNameRole,
        AmountTextRole,
        BillWiseRole,
        BillsTextRole, // "Bills (n)"
        RemovableRole,
    };

    // Both lists belong to the state and outlive the model.
    VoucherEntryLinesModel(QList<voucher_entry::EntryModel> *entries,
                           const QList<voucher_entry::LedgerRow> *ledgers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isBillWise(int row) const;
    void append(bool isDebit);
    void remove(int row);
    void touched(int row);
    // The draft's lines or the masters were replaced.
    void reset();

private:
    QList<voucher_entry::EntryModel> *m_entries;
    const QList<voucher_entry::LedgerRow> *m_ledgers;
};

} // namespace zuvo
