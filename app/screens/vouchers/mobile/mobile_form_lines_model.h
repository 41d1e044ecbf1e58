#pragma once
// The phone form's ledger lines: one row per line of the draft with its side, ledger, amount and
// whether its card is open. The state owns the lines and says which rows it touched.

#include "services/voucher_entry/voucher_draft.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>

namespace zuvo {

class MobileFormLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form's state holds the lines")

public:
    enum Role
    {
        IsDebitRole = Qt::UserRole + 1,
        LedgerNameRole, // "Tap to pick ledger" without a ledger of the list
        HasLedgerRole,
        AmountTextRole,  // as typed
        AmountLabelRole, // "₹12.00" or "No amount"
        BillWiseRole,
        BillsTextRole, // "Bills (n)"
        RemovableRole,
        OpenRole,
    };

    // The lists belong to the state and outlive the model.
    MobileFormLinesModel(QList<voucher_entry::EntryModel> *entries, QList<bool> *open,
                         const QList<voucher_entry::LedgerRow> *ledgers, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(bool isDebit);
    void remove(int row);
    void touched(int row);
    void reset();

private:
    QList<voucher_entry::EntryModel> *m_entries;
    QList<bool> *m_open;
    const QList<voucher_entry::LedgerRow> *m_ledgers;
};

} // namespace zuvo
